"""The track map's level cards: one picture per level of "levels.plist"
(a window onto that level's own race backdrop and props), the open frame
"level-bg.png" around it, the closed frame "level-bg-close.png" (a frosted
veil with a padlock, hung from just above the card's top), and the price
tag "price-bg-level.png" whose coin leaves room for the price on its right.

Cards are CARD_W x CARD_H at 1x. The map draws "roadSelect-lock.png" over
every card (a glass shine, see assets/art/road-select.py), so the cards
themselves stay matt.
"""
from __future__ import annotations

import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))
import sources  # noqa: E402
from _roadkit import gloss, setup_pose, shadow, star  # noqa: E402
from svgkit import INK, OUTLINE, OUTLINE_SMALL, P, coin, stroke, svg  # noqa: E402

CARD_W, CARD_H = 440, 320
RADIUS = 34
FRAME = 14  # the frame's band over the card's edge
MARGIN = 16  # room around the card in the frame pictures
LEVELS = {1: "safari", 2: "space", 3: "christmas", 4: "antarctica", 5: "village", 6: "halloween"}

_counter = [0]


def embed(text: str, x: float, y: float, scale: float, width: float | None = None, height: float | None = None) -> str:
    """Another picture's SVG placed at (x, y) and scaled, its ids made unique."""
    _counter[0] += 1
    uid = f"e{_counter[0]}_"
    inner = text[text.index(">", text.index("<svg")) + 1:text.rindex("</svg>")]
    inner = re.sub(r'id="([^"]+)"', lambda m: f'id="{uid}{m.group(1)}"', inner)
    inner = re.sub(r'url\(#([^)]+)\)', lambda m: f'url(#{uid}{m.group(1)})', inner)
    sx = scale if width is None else width
    sy = scale if height is None else height
    return f'<g transform="translate({x} {y}) scale({sx} {sy})">{inner}</g>'


def _modules():
    art = os.path.dirname(HERE)
    return (sources.load_module(os.path.join(art, "race-parallax.py")).pictures(),
            sources.load_module(os.path.join(art, "race-props.py")).pictures())


def size_of(text: str) -> tuple[float, float]:
    m = re.search(r'width="([\d.]+)" height="([\d.]+)"', text)
    return float(m.group(1)), float(m.group(2))


def card(level: int, bg: dict, props: dict) -> str:
    clip = (f'<clipPath id="card"><rect x="0" y="0" width="{CARD_W}" height="{CARD_H}" rx="{RADIUS}"/></clipPath>')
    s = 0.5
    body = embed(bg[f"r-bg-{level}-0.png"], 0, -300, 1, CARD_W / 64, 1)
    sun = bg["r-bg-6-sun.png" if level == 6 else "desert-sun.png"]
    body += embed(sun, CARD_W - 150, -10, 0.6 if level != 6 else 0.5)
    lift = 60  # the near ground's crest sits about a third up the card
    for k, extra in ((2, 0), (3, 0), (4, lift)):
        pic = bg[f"r-bg-{level}-{k}.png"]
        w, h = size_of(pic)
        body += embed(pic, -60, CARD_H - h * s + extra, s)
    base_y = CARD_H - 400 * s + lift  # top of the near layer at card scale

    def put(name, fx, fy, scale=1.0):
        pic = props[name]
        w, h = size_of(pic)
        cx, cy = -60 + fx * 1024 * s, base_y + (1 - fy) * 400 * s
        return embed(pic, cx - w * s * scale / 2, cy - h * s * scale / 2, s * scale)

    if level == 1:
        body += put("desert-palm-big.png", 0.5, 0.79) + put("desert-cactus-bg.png", 0.17, 0.65)
    elif level == 2:  # the race's rocket flying over the moon, drawn in its setup pose
        rocket = sources.load_module(os.path.join(os.path.dirname(HERE), "road-spine", "race.py")).rocket(150)
        art, _ = setup_pose(rocket.sk, rocket.pieces)
        body += f'<g transform="translate(300 150) scale(0.42) rotate(18)">{art}</g>'
        body += embed(props["road-coin.png"], 150, 60, 0.55) + embed(props["road-coin.png"], 186, 44, 0.55)
    elif level == 3:
        body += put("vilage-sheep.png", 0.492, 0.607) + put("vilage-telega.png", 0.642, 0.582)
    elif level == 4:
        body += put("winter-water.png", 0.5, 0.46 + 0.07) + put("winter-pingv-1.png", 0.62, 0.7, 0.6)
        body += put("winter-wigwam-1.png", 0.8, 0.84)
    elif level == 5:
        body += put("vilage-5-sheep.png", 0.62, 0.607) + put("vilage-5-telega.png", 0.78, 0.582)
    else:
        body += put("vilage-6-telega.png", 0.66, 0.682)
    out = f'<g clip-path="url(#card)">{body}</g>'
    return svg(CARD_W, CARD_H, out, clip)


def frame_ring(x: float, y: float, colour: str) -> str:
    """A rounded band over the edge of a card whose top left is (x, y): a light
    face between ink outlines, lying a little inside the card's edge."""
    inset = 3
    rect = (f'x="{x + inset}" y="{y + inset}" width="{CARD_W - 2 * inset}" height="{CARD_H - 2 * inset}" '
            f'rx="{RADIUS - inset}" fill="none"')
    return (f'<rect {rect} stroke="{INK}" stroke-width="{FRAME + 2 * OUTLINE}"/>'
            f'<rect {rect} stroke="{colour}" stroke-width="{FRAME}"/>'
            f'<path d="M {x + RADIUS + 6} {y + inset - 3} L {x + CARD_W - RADIUS - 6} {y + inset - 3}" stroke="#FFFFFF" '
            f'stroke-width="3" stroke-linecap="round" opacity="0.8"/>')


def frame_open() -> str:
    return svg(CARD_W + 2 * MARGIN, CARD_H + 2 * MARGIN, frame_ring(MARGIN, MARGIN, P["cream"]))


def frame_closed() -> str:
    """Hung by its top centre 3.4 % of the card above the card's top: a veil and
    a padlock over the card, the frame where the open frame would lie."""
    y0 = 0.034 * CARD_H  # the card's top in this picture
    w, h = CARD_W + 2 * MARGIN, int(round(y0 + CARD_H + MARGIN))
    veil = (f'<rect x="{MARGIN}" y="{y0}" width="{CARD_W}" height="{CARD_H}" rx="{RADIUS}" fill="#3A3F7A" opacity="0.62"/>'
            f'<clipPath id="v"><rect x="{MARGIN}" y="{y0}" width="{CARD_W}" height="{CARD_H}" rx="{RADIUS}"/></clipPath>'
            f'<g clip-path="url(#v)">'
            + "".join(f'<path d="M {x} {y0} l -90 {CARD_H}" stroke="#FFFFFF" stroke-width="18" opacity="0.08"/>'
                      for x in range(40, CARD_W + 140, 70)) + '</g>')
    ring = frame_ring(MARGIN, y0, "#C9CDE6")
    cx, cy = w / 2, y0 + CARD_H / 2
    shackle = f"M {cx - 28} {cy - 10} L {cx - 28} {cy - 34} A 28 28 0 0 1 {cx + 28} {cy - 34} L {cx + 28} {cy - 10}"
    lock = (shadow(cx, cy + 66, 56, 8, 0.3)
            + f'<path d="{shackle}" fill="none" stroke="{INK}" stroke-width="{16 + 2 * OUTLINE}" stroke-linecap="round"/>'
            + f'<path d="{shackle}" fill="none" stroke="{P["grey"]}" stroke-width="16" stroke-linecap="round"/>'
            + f'<rect x="{cx - 52}" y="{cy - 16}" width="104" height="78" rx="20" fill="{P["yellow"]}" {stroke(OUTLINE)}/>'
            + gloss(cx, cy + 20, 40, 200, 240, 6)
            + f'<circle cx="{cx}" cy="{cy + 16}" r="11" fill="{INK}"/>'
            + f'<path d="M {cx} {cy + 20} L {cx} {cy + 40}" stroke="{INK}" stroke-width="9" stroke-linecap="round"/>')
    return svg(w, h, veil + ring + lock)


def price_tag() -> str:
    w, h = 190, 72
    body = (f'<rect x="22" y="14" width="{w - 28}" height="{h - 26}" rx="{(h - 26) / 2}" fill="{INK}" opacity="0.2" transform="translate(0 4)"/>'
            f'<rect x="22" y="14" width="{w - 28}" height="{h - 26}" rx="{(h - 26) / 2}" fill="{P["purple"]}" {stroke(OUTLINE)}/>'
            f'<path d="M {w * 0.3} 22 L {w - 30} 22" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.35"/>'
            + coin(34, h / 2 - 1, 27, OUTLINE_SMALL))
    return svg(w, h, body)


def pictures():
    bg, props = _modules()
    out = {f"level-{name}.png": card(level, bg, props) for level, name in LEVELS.items()}
    out["level-bg.png"] = frame_open()
    out["level-bg-close.png"] = frame_closed()
    out["price-bg-level.png"] = price_tag()
    return out
