"""The race's heads-up pictures: the progress bar with its finish flag, the
racers' markers (each hero's face, drawn from the hero skeleton's setup
pose), the fuel icons on the bar, the five control buttons with their
pressed ("-on") pictures, the fuel gauge, the start light, and the finish
arch ("finish-back.png" behind the cars, "finish-front.png" before them)."""
from __future__ import annotations

import math

from _roadkit import gloss, hero_recipe, label, setup_pose, shadow
from svgkit import INK, OUTLINE, OUTLINE_SMALL, P, outlined, round_button, stroke, svg

O = OUTLINE_SMALL
BAR_W, BAR_H = 520, 36
START_W = 26  # the start block at the bar's left end


def bar_shape(x0, y0, w, h) -> str:
    return f'M {x0 + h / 2} {y0} L {x0 + w - h / 2} {y0} A {h / 2} {h / 2} 0 0 1 {x0 + w - h / 2} {y0 + h} L {x0 + h / 2} {y0 + h} A {h / 2} {h / 2} 0 0 1 {x0 + h / 2} {y0} Z'


def progress(kind: str) -> str:
    m = 5  # room for the outline
    inner = bar_shape(m, m, BAR_W - 2 * m, BAR_H - 2 * m)
    if kind == "off":  # the empty track of the bar
        body = (f'<path d="{inner}" fill="#5C5F7A" opacity="0.55"/>'
                + "".join(f'<path d="M {x} {BAR_H / 2} l 16 0" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.5"/>'
                          for x in range(34, BAR_W - 40, 40)))
    elif kind == "on":  # the driven part, stretched from the left by the race
        defs = (f'<linearGradient id="g" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#8BE36A"/>'
                f'<stop offset="1" stop-color="{P["green_dark"]}"/></linearGradient>')
        return svg(BAR_W, BAR_H, f'<path d="{inner}" fill="url(#g)"/>'
                   f'<path d="M {m + 14} {m + 5} L {BAR_W - m - 14} {m + 5}" stroke="#FFFFFF" stroke-width="4" '
                   f'stroke-linecap="round" opacity="0.4"/>', defs)
    else:  # "bg": the frame drawn over both
        # The start block over the bar's left end: the race stretches the
        # driven part from x = 0, which squashes its round end into a square
        # one; the block hides that end, so no green corner pokes out of the
        # frame's round cap early in the race.
        sw = START_W
        block = (f'<rect x="{O / 2}" y="{O / 2}" width="{sw - O}" height="{BAR_H - O}" rx="9" fill="{P["green"]}" '
                 f'{stroke(O)}/>'
                 f'<path d="M {sw / 2} {O + 4} L {sw / 2} {BAR_H - O - 4}" stroke="#FFFFFF" stroke-width="5" '
                 f'stroke-linecap="round"/>')
        body = (f'<path d="{inner}" fill="none" {stroke(OUTLINE)}/>'
                f'<path d="M {m + 18} {m + 6} L {BAR_W - m - 18} {m + 6}" stroke="#FFFFFF" stroke-width="3" '
                f'stroke-linecap="round" opacity="0.5"/>' + block)
    return svg(BAR_W, BAR_H, body)


def finish_flag() -> str:
    w, h = 44, 60
    pole = f'<path d="M 8 {h - 2} L 8 6" {stroke(8)}/><path d="M 8 {h - 2} L 8 6" stroke="{P["grey"]}" stroke-width="4" stroke-linecap="round"/>'
    cloth = "M 10 8 C 20 4 30 12 40 8 L 40 32 C 30 36 20 28 10 32 Z"
    defs = (f'<pattern id="c" width="10" height="10" patternUnits="userSpaceOnUse"><rect width="10" height="10" fill="#FFFFFF"/>'
            f'<rect width="5" height="5" fill="{INK}"/><rect x="5" y="5" width="5" height="5" fill="{INK}"/></pattern>')
    return svg(w, h, pole + f'<path d="{cloth}" fill="url(#c)"/><path d="{cloth}" fill="none" {stroke(3)}/>'
               + f'<circle cx="8" cy="6" r="5" fill="{P["yellow"]}" {stroke(3)}/>', defs)


def marker(n: int) -> str:
    """The hero's face in a round badge on a tall, thin pointer that stands on the
    bar. The badge rides above the fuel icons, so a marker passing one covers
    only a sliver of it with its pointer; the badge's top stays inside the
    screen over a bar at 0.895 of its height."""
    r = hero_recipe(n)
    body, (x0, y0, x1, y1) = setup_pose(r.skeleton, r.pieces, under="head")
    w, h = 64, 76
    badge_r = 22
    cx, cy = w / 2, badge_r + 4
    scale = (badge_r * 2.3) / max(x1 - x0, y1 - y0)
    fx, fy = (x0 + x1) / 2, (y0 + y1) / 2
    pointer = f"M {cx - 6} {cy + badge_r - 3} L {cx} {h - 2} L {cx + 6} {cy + badge_r - 3} Z"
    out = (f'<path d="{pointer}" fill="#FFFFFF" {stroke(O)}/>'
           f'<circle cx="{cx}" cy="{cy}" r="{badge_r}" fill="#FFFFFF" {stroke(O)}/>'
           f'<g transform="translate({cx} {cy + 2}) scale({scale:.4f}) translate({-fx:.2f} {-fy:.2f})">{body}</g>')
    return svg(w, h, out)


def fuel_icon() -> str:
    """A small can: the bar hangs it from 0.45 of its height over the bar's foot,
    low enough that the racers' badges pass above it."""
    w, h = 24, 27
    can = "M 5 9 L 9.5 4 L 20 4 L 20 24 Q 20 25.5 18.5 25.5 L 6.5 25.5 Q 5 25.5 5 24 Z"
    return svg(w, h, f'<path d="M 12.5 4 L 12.5 1.8 L 18.5 1.8 L 18.5 4" fill="{P["grey"]}" {stroke(2.5)}/>'
               f'<path d="{can}" fill="{P["red"]}" {stroke(2.5)}/>'
               f'<path d="M 12.5 10.5 Q 16 16 15.2 18.5 Q 14.4 21 12.5 21 Q 10.5 21 9.7 18.5 Q 9 16 12.5 10.5 Z" fill="{P["yellow"]}"/>')


# ---- control buttons ----------------------------------------------------------------

def arrow_icon(r: float, turn: float) -> str:
    """A fat curved arrow (tilting the car), turning clockwise when turn > 0."""
    s = r / 44
    a0, a1 = (200, 340) if turn > 0 else (340, 200)
    rr = 20 * s
    x0, y0 = rr * math.cos(math.radians(a0)), rr * math.sin(math.radians(a0)) + 6 * s
    x1, y1 = rr * math.cos(math.radians(a1)), rr * math.sin(math.radians(a1)) + 6 * s
    sweep = 1 if turn > 0 else 0
    d = f"M {x0:.2f} {y0:.2f} A {rr} {rr} 0 0 {sweep} {x1:.2f} {y1:.2f}"
    hx, hy = x1, y1
    k = 1 if turn > 0 else -1
    head = f"M {hx - k * 12 * s:.2f} {hy - 2 * s:.2f} L {hx + k * 2 * s:.2f} {hy + 12 * s:.2f} L {hx + k * 12 * s:.2f} {hy - 6 * s:.2f} Z"
    return outlined([d], 9 * s, outline=O) + outlined([head], 4 * s, fill="#FFFFFF", outline=O)


def jump_icon(r: float) -> str:
    s = r / 44
    d = f"M {-18 * s} {4 * s} L 0 {-18 * s} L {18 * s} {4 * s} L {8 * s} {4 * s} L {8 * s} {18 * s} L {-8 * s} {18 * s} L {-8 * s} {4 * s} Z"
    return outlined([d], 3 * s, fill="#FFFFFF", outline=O)


def horn_icon(r: float) -> str:
    s = r / 44
    d = f"M {-22 * s} {-6 * s} L {-10 * s} {-6 * s} L {10 * s} {-18 * s} L {10 * s} {18 * s} L {-10 * s} {6 * s} L {-22 * s} {6 * s} Z"
    waves = [f"M {16 * s} {-8 * s} Q {21 * s} 0 {16 * s} {8 * s}", f"M {22 * s} {-14 * s} Q {30 * s} 0 {22 * s} {14 * s}"]
    return outlined([d], 3 * s, fill="#FFFFFF", outline=O) + outlined(waves, 4.5 * s, outline=O)


def go_icon(r: float) -> str:
    s = r / 44
    chev = [f"M {-16 * s} {-16 * s} L 0 0 L {-16 * s} {16 * s}", f"M {2 * s} {-16 * s} L {18 * s} 0 L {2 * s} {16 * s}"]
    return outlined(chev, 10 * s, outline=O)


def button(size: int, r: float, face: str, lip: str, icon: str, pressed: bool) -> str:
    drop = r * 0.09
    cx, cy = size / 2, size / 2 - drop / 2 - 1
    return svg(size, size, round_button(cx, cy, r, face, lip, icon, pressed))


def darker(hex_colour: str, k: float = 0.92) -> str:
    v = [int(hex_colour[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{int(c * k):02X}" for c in v)


def buttons() -> dict[str, str]:
    out = {}
    specs = {
        "road-btn-go": (168, 72, P["green"], P["green_dark"], go_icon),
        "road-btn-beep": (104, 44, P["yellow"], P["yellow_dark"], horn_icon),
        "road-btn-right": (104, 44, P["blue"], P["blue_dark"], lambda r: arrow_icon(r, 1)),
        "road-btn-left": (104, 44, P["blue"], P["blue_dark"], lambda r: arrow_icon(r, -1)),
        "road-btn-jump": (104, 44, P["orange"], P["orange_dark"], jump_icon),
    }
    for name, (size, r, face, lip, icon) in specs.items():
        out[name + ".png"] = button(size, r, face, lip, icon(r), False)
        out[name + "-on.png"] = button(size, r, darker(face), lip, icon(r), True)
    return out


# ---- fuel gauge -----------------------------------------------------------------------

GAUGE_W, GAUGE_H = 60, 170


def gauge(kind: str) -> str:
    m = 8
    tube = f'<rect x="{m}" y="{m}" width="{GAUGE_W - 2 * m}" height="{GAUGE_H - 2 * m}" rx="{(GAUGE_W - 2 * m) / 2}"'
    if kind == "empty":
        return svg(GAUGE_W, GAUGE_H, f'{tube} fill="#5C5F7A" opacity="0.6"/>')
    if kind == "full":  # the fuel, shrunk from its bottom by the race; 0.08 of the gauge lower than its top
        h = GAUGE_H * 0.84
        defs = (f'<linearGradient id="g" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="{P["orange"]}"/>'
                f'<stop offset="0.5" stop-color="{P["yellow"]}"/><stop offset="1" stop-color="{P["orange"]}"/></linearGradient>')
        return svg(GAUGE_W, int(h), f'<rect x="{m + 3}" y="0" width="{GAUGE_W - 2 * m - 6}" height="{h}" rx="12" fill="url(#g)"/>', defs)
    body = (f'{tube} fill="none" {stroke(OUTLINE)}/>'
            + "".join(f'<path d="M {m + 4} {y} l 10 0" stroke="{INK}" stroke-width="3" stroke-linecap="round" opacity="0.6"/>'
                      for y in (50, 85, 120))
            + f'<path d="M {m + 12} {m + 14} L {m + 12} {GAUGE_H - 40}" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.45"/>')
    # the can badge at the foot
    body += (f'<circle cx="{GAUGE_W / 2}" cy="{GAUGE_H - 18}" r="16" fill="{P["red"]}" {stroke(O)}/>'
             f'<path d="M {GAUGE_W / 2} {GAUGE_H - 28} Q {GAUGE_W / 2 + 8} {GAUGE_H - 18} {GAUGE_W / 2 + 6} {GAUGE_H - 14} '
             f'Q {GAUGE_W / 2 + 4} {GAUGE_H - 9} {GAUGE_W / 2} {GAUGE_H - 9} Q {GAUGE_W / 2 - 4} {GAUGE_H - 9} {GAUGE_W / 2 - 6} {GAUGE_H - 14} '
             f'Q {GAUGE_W / 2 - 8} {GAUGE_H - 18} {GAUGE_W / 2} {GAUGE_H - 28} Z" fill="{P["yellow"]}" {stroke(2.5)}/>')
    return svg(GAUGE_W, GAUGE_H, body)


# ---- start light ----------------------------------------------------------------------

def start_light(state: int) -> str:
    w, h = 120, 236
    out = shadow(w / 2, h - 8, 40, 6)
    out += f'<rect x="{w / 2 - 7}" y="{h - 40}" width="14" height="30" fill="{P["grey_dark"]}" {stroke(O)}/>'
    out += f'<rect x="10" y="10" width="{w - 20}" height="{h - 56}" rx="30" fill="#3D3B5E" {stroke(OUTLINE)}/>'
    out += gloss(w / 2, 60, 40, 200, 240, 5, 0.3)
    for i, (lit, dim) in enumerate(((P["red"], "#6B3A4A"), (P["green"], "#2F5A3C"))):
        cy = 60 + i * 84
        on = (state == 2 and i == 0) or (state == 3 and i == 1)
        if on:
            out += f'<circle cx="{w / 2}" cy="{cy}" r="44" fill="{lit}" opacity="0.35"/>'
        out += f'<circle cx="{w / 2}" cy="{cy}" r="32" fill="{lit if on else dim}" {stroke(O)}/>'
        if on:
            out += gloss(w / 2, cy, 22, 200, 250, 6, 0.8)
            out += (f'<path d="M {w / 2 - 12} {cy - 2} q 6 -8 12 0" fill="none" {stroke(3.5)} transform="translate(-4 0)"/>'
                    f'<path d="M {w / 2 + 4} {cy - 2} q 6 -8 12 0" fill="none" {stroke(3.5)}/>'
                    f'<path d="M {w / 2 - 10} {cy + 8} q 10 10 20 0" fill="none" {stroke(3.5)}/>')
    return svg(w, h, out)


# ---- finish arch -------------------------------------------------------------------------

FIN_H = 330
FRONT_SHIFT = 121  # the race puts the front post 242 s, 121 pixels at 1x, right of the back one


def checker(uid: str, size: float = 12) -> str:
    return (f'<pattern id="{uid}" width="{2 * size}" height="{2 * size}" patternUnits="userSpaceOnUse">'
            f'<rect width="{2 * size}" height="{2 * size}" fill="#FFFFFF"/><rect width="{size}" height="{size}" fill="{INK}"/>'
            f'<rect x="{size}" y="{size}" width="{size}" height="{size}" fill="{INK}"/></pattern>')


def post(x: float, top: float) -> str:
    return (f'<rect x="{x - 11}" y="{top}" width="22" height="{FIN_H - top}" rx="8" fill="{P["red"]}" {stroke(O)}/>'
            + "".join(f'<rect x="{x - 11}" y="{y}" width="22" height="18" fill="#FFFFFF"/>' for y in range(int(top) + 30, FIN_H - 30, 44))
            + f'<rect x="{x - 11}" y="{top}" width="22" height="{FIN_H - top}" rx="8" fill="none" {stroke(O)}/>'
            + f'<circle cx="{x}" cy="{top - 6}" r="14" fill="{P["yellow"]}" {stroke(O)}/>' + gloss(x, top - 6, 9, 200, 250, 3))


def finish_back() -> str:
    w = 2 * (FRONT_SHIFT + 40)
    x = w / 2
    banner = f"M {x} 34 C {x + 40} 24 {x + 80} 44 {x + FRONT_SHIFT} 34 L {x + FRONT_SHIFT} 92 C {x + 80} 102 {x + 40} 82 {x} 92 Z"
    body = (post(x, 30) + f'<path d="{banner}" fill="url(#c)"/><path d="{banner}" fill="none" {stroke(O)}/>'
            + f'<path d="M {x} {FIN_H - 4} L {x + FRONT_SHIFT} {FIN_H - 4}" stroke="#FFFFFF" stroke-width="10" opacity="0"/>')
    return svg(int(w), FIN_H, body, checker("c"))


def finish_front() -> str:
    w = 60
    return svg(w, FIN_H, post(w / 2, 30))


def pictures():
    out = {
        "progress_bar-off.png": progress("off"),
        "progress_bar-on.png": progress("on"),
        "progress_bar-bg.png": progress("bg"),
        "progress_bar-finish.png": finish_flag(),
        "progress_bar-fuel-icon.png": fuel_icon(),
        "ind-ind-bg-empty.png": gauge("empty"),
        "ind-ind-bg-full.png": gauge("full"),
        "ind-ind-bg.png": gauge("frame"),
        "finish-back.png": finish_back(),
        "finish-front.png": finish_front(),
    }
    for n in range(1, 11):
        out[f"progress_bar-point-{n}.png"] = marker(n)
    for state in (1, 2, 3):
        out[f"road-go-{state}.png"] = start_light(state)
    out.update(buttons())
    return out
