"""The track map's pictures: the map of the six worlds behind the cards, the
glass shine drawn over every card ("roadSelect-lock.png": it reads as a
glossy cover on an open card and as the shine on the closed frame's veil),
the card decorations (the Christmas tree, the village windmill with its
vanes, the Halloween pumpkins, lit and unlit, on their patch), and the
loading overlay's car ("load-1.png") with its two turning wheels.

The map is 1280 x 960 at 1x; the cards cover its middle, so the worlds lie
around them and the road that links them runs along the top and bottom,
inside the part every screen shows (x 128-1152, y 160-800).
"""
from __future__ import annotations

import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "level-select"))
from _roadkit import face, gloss, shadow, star, twinkle  # noqa: E402
from svgkit import INK, OUTLINE, OUTLINE_SMALL, P, blob, cloud, stroke, svg, tree  # noqa: E402

O = OUTLINE_SMALL
CARD_W, CARD_H = 440, 320


def shape(d: str, fill: str, width: float = O) -> str:
    return f'<path d="{d}" fill="{fill}" {stroke(width)}/>'


# ---- the map ------------------------------------------------------------------------

def fir(x, g, s, lights=False) -> str:
    out = ""
    for i, (w, t0, b0) in enumerate(((34, -56, 0), (27, -84, -36), (18, -106, -64))):
        d = f"M {x} {g + t0 * s} L {x + w * s} {g + b0 * s} Q {x} {g + (b0 + 8) * s} {x - w * s} {g + b0 * s} Z"
        out += shape(d, P["green"] if i else P["green_dark"])
        out += (f'<path d="M {x - w * 0.45 * s} {g + (t0 + (b0 - t0) * 0.5) * s} L {x} {g + t0 * s} '
                f'L {x + w * 0.45 * s} {g + (t0 + (b0 - t0) * 0.5) * s} Z" fill="#FFFFFF"/>')
    if lights:
        for dx, dy, c in ((-14, -16, P["red"]), (12, -24, P["yellow"]), (-6, -52, P["blue"]), (8, -70, P["pink"])):
            out += f'<circle cx="{x + dx * s}" cy="{g + dy * s}" r="{4 * s}" fill="{c}" {stroke(2)}/>'
        out += star(x, g - 110 * s, 9 * s, P["yellow"], 2.5)
    return out


def pumpkin(cx, cy, r, lit=None) -> str:
    out = f'<ellipse cx="{cx}" cy="{cy}" rx="{r * 1.25}" ry="{r}" fill="{P["orange"]}" {stroke(O)}/>'
    out += (f'<path d="M {cx} {cy - r} Q {cx - r * 0.6} {cy} {cx} {cy + r} M {cx} {cy - r} Q {cx + r * 0.6} {cy} {cx} {cy + r}" '
            f'fill="none" stroke="{P["orange_dark"]}" stroke-width="3"/>')
    out += f'<path d="M {cx} {cy - r * 0.9} l {r * 0.18} {-r * 0.45}" {stroke(r * 0.22 + 4)}/>'
    out += f'<path d="M {cx} {cy - r * 0.9} l {r * 0.18} {-r * 0.45}" stroke="{P["green"]}" stroke-width="{r * 0.22}" stroke-linecap="round"/>'
    if lit is not None:
        glow = P["yellow"] if lit else "#5A2E12"
        out += (f'<path d="M {cx - r * 0.62} {cy - r * 0.12} l {r * 0.22} {-r * 0.34} l {r * 0.22} {r * 0.34} Z '
                f'M {cx + r * 0.18} {cy - r * 0.12} l {r * 0.22} {-r * 0.34} l {r * 0.22} {r * 0.34} Z '
                f'M {cx - r * 0.55} {cy + r * 0.25} Q {cx} {cy + r * 0.78} {cx + r * 0.55} {cy + r * 0.25} '
                f'L {cx + r * 0.3} {cy + r * 0.35} L {cx + r * 0.15} {cy + r * 0.22} L {cx} {cy + r * 0.38} '
                f'L {cx - r * 0.15} {cy + r * 0.22} L {cx - r * 0.3} {cy + r * 0.35} Z" fill="{glow}" {stroke(2.5)}/>')
        if lit:
            out = f'<circle cx="{cx}" cy="{cy}" r="{r * 1.5}" fill="{P["yellow"]}" opacity="0.3"/>' + out
    return out


def map_bg() -> str:
    W, H = 1280, 960
    defs = (f'<linearGradient id="sea" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#6CCBF5"/>'
            f'<stop offset="1" stop-color="#3FA7F5"/></linearGradient>'
            f'<pattern id="waves" width="80" height="40" patternUnits="userSpaceOnUse">'
            f'<path d="M 6 20 q 10 -8 20 0 q 10 8 20 0" fill="none" stroke="#FFFFFF" stroke-width="3" opacity="0.35" '
            f'stroke-linecap="round"/></pattern>')
    out = [f'<rect width="{W}" height="{H}" fill="url(#sea)"/>', f'<rect width="{W}" height="{H}" fill="url(#waves)"/>']
    # one big island; each world a coloured patch of it
    island = ("M 70 250 C 60 150 200 110 330 130 C 470 90 620 120 760 110 C 900 90 1060 120 1180 170 "
              "C 1260 220 1250 360 1230 480 C 1260 600 1250 730 1170 800 C 1060 870 900 850 760 860 "
              "C 600 880 430 860 300 850 C 170 850 60 780 60 660 C 40 540 80 360 70 250 Z")
    out.append(f'<path d="{island}" fill="#FFF1C9" {stroke(OUTLINE)} transform="translate(0 8)" opacity="0.35"/>')
    out.append(f'<path d="{island}" fill="{P["grass"]}" {stroke(OUTLINE)}/>')
    zones = [  # (path, colour): safari top left, space top right, Christmas left, Antarctica bottom right,
               # village bottom middle, Halloween bottom left
        ("M 90 240 C 90 160 210 130 330 140 C 420 130 470 150 500 200 C 520 250 480 290 420 300 C 320 320 200 330 130 320 C 95 300 88 270 90 240 Z", "#F5C66E"),
        ("M 820 130 C 930 110 1060 130 1170 180 C 1230 220 1230 300 1200 330 C 1120 340 1000 330 900 310 C 830 290 780 240 790 190 C 795 160 805 140 820 130 Z", "#8B78C8"),
        ("M 80 400 C 140 380 230 390 260 430 C 280 480 260 560 230 600 C 190 630 120 630 80 610 C 62 540 60 460 80 400 Z", "#F4FAFF"),
        ("M 1000 640 C 1060 610 1170 610 1220 640 C 1240 720 1210 780 1150 810 C 1080 840 1000 830 960 800 C 940 740 950 670 1000 640 Z", "#DDF3FF"),
        ("M 500 720 C 600 700 760 700 860 730 C 900 770 880 830 840 850 C 740 870 600 870 510 860 C 470 830 470 760 500 720 Z", "#A7E36F"),
        ("M 100 700 C 180 680 300 690 360 730 C 400 770 380 830 320 850 C 240 860 140 850 90 800 C 70 760 75 720 100 700 Z", "#6F5A96"),
    ]
    for d, c in zones:
        out.append(shape(d, c, O))
    # the road linking the worlds, dashed
    road = ("M 300 250 C 450 260 560 220 680 210 C 800 200 900 230 1000 250 C 1120 280 1150 420 1120 520 "
            "C 1100 600 1090 660 1090 720 C 1000 760 880 790 690 790 C 540 790 400 780 230 770 "
            "C 150 700 150 600 170 510 C 180 420 200 330 300 250")
    out.append(f'<path d="{road}" fill="none" stroke="{INK}" stroke-width="{30 + 2 * O}" stroke-linecap="round"/>')
    out.append(f'<path d="{road}" fill="none" stroke="{P["road"]}" stroke-width="30" stroke-linecap="round"/>')
    out.append(f'<path d="{road}" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-dasharray="18 18" stroke-linecap="round"/>')
    # safari: acacia, sun-baked rocks
    for x, y in ((200, 205), (420, 225)):
        out.append(f'<path d="M {x} {y} L {x} {y - 34}" {stroke(O + 6)}/><path d="M {x} {y} L {x} {y - 34}" stroke="{P["brown"]}" stroke-width="6" stroke-linecap="round"/>')
        out.append(blob([(x - 22, y - 40, 14), (x, y - 46, 17), (x + 22, y - 40, 14)], "#8CCB4B", O, shade="#6DB03A"))
    out.append(f'<ellipse cx="140" cy="290" rx="22" ry="12" fill="#D6934A" {stroke(O)}/>')
    # space: craters, stars, a tiny rocket
    for x, y, r in ((880, 270, 22), (1080, 290, 16), (1150, 210, 12)):
        out.append(f'<ellipse cx="{x}" cy="{y}" rx="{r}" ry="{r * 0.45}" fill="#7563B5" {stroke(O)}/>')
    for x, y in ((860, 170), (990, 150), (1110, 250), (940, 300)):
        out.append(twinkle(x, y, 8, "#FFF6C9"))
    out.append(shape("M 1010 250 L 1010 200 Q 1020 170 1030 200 L 1030 250 Z", "#F4F4FF") + shape("M 1010 250 L 1000 262 L 1010 240 Z M 1030 250 L 1040 262 L 1030 240 Z", P["red"]))
    # Christmas: firs with lights
    out.append(fir(130, 590, 0.7, True) + fir(200, 560, 0.55) + fir(120, 480, 0.5))
    # Antarctica: iceberg and an igloo
    out.append(shape("M 1030 780 L 1050 700 L 1090 680 L 1120 720 L 1130 780 Z", "#F2FBFF") + shape("M 1090 680 L 1100 780 L 1130 780 L 1120 720 Z", "#BFE6F8", 0))
    out.append(f'<path d="M 1140 790 A 40 36 0 0 1 1210 790 Z" fill="#FFFFFF" {stroke(O)}/>'
               f'<path d="M 1164 790 A 12 14 0 0 1 1186 790 Z" fill="#3D3B5E"/>')
    # village: a red-roofed house and a little tree
    out.append(f'<rect x="560" y="780" width="60" height="44" fill="{P["cream"]}" {stroke(O)}/>'
               + shape("M 550 784 L 590 750 L 630 784 Z", P["red"])
               + f'<rect x="582" y="800" width="16" height="24" rx="4" fill="{P["brown"]}" {stroke(3)}/>')
    out.append(tree(800, 840, 0.45, O))
    # Halloween: pumpkins and a wobbly little ghost
    out.append(pumpkin(160, 800, 18, True) + pumpkin(220, 812, 14, False))
    out.append(shape("M 300 800 Q 300 740 330 740 Q 360 740 360 800 L 352 792 L 344 800 L 336 792 L 328 800 L 320 792 L 312 800 L 304 792 Z", "#F4F0FF")
               + face(330, 766, 0.7, None))
    # clouds in the sea corners, seagull-free
    out.append(cloud(1190, 70, 0.55, O) + cloud(100, 900, 0.5, O) + cloud(1200, 900, 0.45, O))
    # a compass rose at the bottom right of the sea
    return svg(W, H, "".join(out), defs)


# ---- card pieces -------------------------------------------------------------------------

def glass() -> str:
    """A glossy cover of the card's size: two soft diagonal shines and a lit rim."""
    w, h = CARD_W, CARD_H
    defs = ('<clipPath id="c"><rect x="0" y="0" width="440" height="320" rx="34"/></clipPath>'
            '<linearGradient id="s" x1="0" y1="0" x2="1" y2="0"><stop offset="0" stop-color="#FFFFFF" stop-opacity="0"/>'
            '<stop offset="0.5" stop-color="#FFFFFF" stop-opacity="0.32"/><stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/>'
            '</linearGradient>')
    body = (f'<g clip-path="url(#c)"><path d="M 40 -20 L 150 -20 L 40 {h + 20} L -70 {h + 20} Z" fill="url(#s)"/>'
            f'<path d="M 180 -20 L 220 -20 L 110 {h + 20} L 70 {h + 20} Z" fill="url(#s)"/></g>'
            f'<path d="M 40 14 Q 14 14 14 40 L 14 90" fill="none" stroke="#FFFFFF" stroke-width="6" stroke-linecap="round" opacity="0.55"/>')
    return svg(w, h, body, defs)


def christmas_tree() -> str:
    w, h = 130, 180
    return svg(w, h, shadow(w / 2, h - 8, 50, 7) + f'<rect x="{w / 2 - 10}" y="{h - 30}" width="20" height="22" fill="{P["brown"]}" {stroke(O)}/>'
               + fir(w / 2, h - 28, 1.32, True).replace(f'r="{4 * 1.32}"', f'r="{4 * 1.32}"'))


def windmill_body() -> str:
    w, h = 120, 170
    hub = (0.402 * w, (1 - 0.662) * h)
    out = shadow(w / 2, h - 6, 46, 6)
    out += shape(f"M {w / 2 - 34} {h - 8} L {w / 2 - 22} {hub[1] + 8} L {w / 2 + 20} {hub[1] + 8} L {w / 2 + 34} {h - 8} Z", P["cream"], OUTLINE)
    out += shape(f"M {w / 2 - 28} {hub[1] + 12} Q {hub[0]} {hub[1] - 46} {w / 2 + 28} {hub[1] + 12} Z", P["red"], OUTLINE)
    out += shape(f"M {w / 2 - 9} {h - 8} L {w / 2 - 9} {h - 32} Q {w / 2} {h - 42} {w / 2 + 9} {h - 32} L {w / 2 + 9} {h - 8} Z", P["brown"])
    out += f'<rect x="{w / 2 - 7}" y="{hub[1] + 40}" width="14" height="16" rx="7" fill="{P["blue"]}" {stroke(3)}/>'
    out += f'<circle cx="{hub[0]}" cy="{hub[1]}" r="9" fill="{P["brown_dark"]}" {stroke(O)}/>'
    return svg(w, h, out)


def windmill_vanes() -> str:
    r, size = 62, 140
    c = size / 2
    out = ""
    for i in range(4):
        out += (f'<g transform="translate({c} {c}) rotate({90 * i + 45})">'
                f'<rect x="-4" y="{-r}" width="8" height="{r}" fill="{P["brown"]}" {stroke(O)}/>'
                f'<rect x="4" y="{-r + 3}" width="18" height="{r * 0.72}" rx="3" fill="#FFFFFF" {stroke(O)}/></g>')
    return svg(size, size, out + f'<circle cx="{c}" cy="{c}" r="9" fill="{P["yellow"]}" {stroke(O)}/>')


def pumpkin_patch() -> str:
    w, h = 110, 90
    px, py = 0.518 * w, (1 - 0.402) * h
    out = shadow(px, h - 10, 46, 7)
    out += blob([(px - 36, py + 18, 16), (px + 38, py + 16, 15), (px - 18, py + 26, 12), (px + 20, py + 28, 12)], P["green"], O, shade=P["green_dark"])
    out += (f'<path d="M {px - 50} {py + 10} C {px - 60} {py - 20} {px - 30} {py - 36} {px - 24} {py - 14}" fill="none" {stroke(O + 4)}/>'
            f'<path d="M {px - 50} {py + 10} C {px - 60} {py - 20} {px - 30} {py - 36} {px - 24} {py - 14}" fill="none" stroke="{P["green"]}" stroke-width="4" stroke-linecap="round"/>')
    return svg(w, h, out)


def pumpkin_face(lit: bool) -> str:
    size = 80
    return svg(size, size, pumpkin(size / 2, size / 2 + 6, 24, lit))


# ---- loading overlay ---------------------------------------------------------------------

def load_car() -> str:
    """A race car seen from the side; the wheels are "load-2.png" and
    "load-3.png", turned by the map at 0.15 and 0.85 of its width."""
    w, h = 360, 250
    wy = h * 0.5
    out = shadow(w / 2, wy + 40, 160, 10, 0.3)
    body = (f"M 24 {wy + 6} L 20 {wy - 30} Q 22 {wy - 44} 40 {wy - 46} L 110 {wy - 50} L 150 {wy - 100} "
            f"Q 160 {wy - 110} 180 {wy - 110} L 250 {wy - 108} Q 268 {wy - 106} 280 {wy - 90} L 306 {wy - 54} "
            f"L 336 {wy - 46} Q 348 {wy - 40} 346 {wy - 22} L 344 {wy + 6} Z")
    out += shape(body, P["red"], OUTLINE)
    out += shape(f"M 162 {wy - 54} L 184 {wy - 96} L 232 {wy - 96} L 232 {wy - 54} Z", "#CFF1FA")
    out += shape(f"M 244 {wy - 54} L 244 {wy - 96} L 262 {wy - 94} L 286 {wy - 54} Z", "#CFF1FA")
    out += gloss(200, wy - 40, 120, 220, 250, 7, 0.4)
    out += f'<circle cx="180" cy="{wy - 18}" r="20" fill="#FFFFFF" {stroke(O)}/>'
    out += f'<text x="180" y="{wy - 18}" font-family="Quicksand" font-weight="700" font-size="26" text-anchor="middle" dominant-baseline="central" fill="{INK}">1</text>'
    out += f'<path d="M 330 {wy - 30} l 12 0" stroke="{P["yellow"]}" stroke-width="8" stroke-linecap="round"/>'
    for x in (0.15 * w, 0.85 * w):  # arches over the wheels
        out += f'<circle cx="{x}" cy="{wy}" r="40" fill="#3D3B5E" {stroke(O)}/>'
    return svg(w, h, out)


def load_wheel() -> str:
    size = 80
    c = size / 2
    spokes = "".join(f'<path d="M {c} {c} L {c + 18 * math.cos(math.radians(a)):.2f} {c + 18 * math.sin(math.radians(a)):.2f}" '
                     f'stroke="{P["grey_dark"]}" stroke-width="6" stroke-linecap="round"/>' for a in range(0, 360, 72))
    return svg(size, size, f'<circle cx="{c}" cy="{c}" r="34" fill="{INK}" {stroke(O)}/>'
               f'<circle cx="{c}" cy="{c}" r="22" fill="{P["grey"]}" {stroke(O)}/>' + spokes
               + f'<circle cx="{c}" cy="{c}" r="7" fill="{P["yellow"]}" {stroke(3)}/>'
               + f'<path d="M {c - 26} {c - 12} A 28 28 0 0 1 {c - 8} {c - 28}" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.5"/>')


def pictures():
    return {
        "Map-bg.png": map_bg(),
        "roadSelect-lock.png": glass(),
        "christmas-tree.png": christmas_tree(),
        "roadSelect-vent-vetr-body.png": windmill_body(),
        "roadSelect-vent-vetr.png": windmill_vanes(),
        "roadSelect-pumpkin_bg.png": pumpkin_patch(),
        "roadSelect-pumpkin_on.png": pumpkin_face(True),
        "roadSelect-pumpkin_off.png": pumpkin_face(False),
        "load-1.png": load_car(),
        "load-2.png": load_wheel(),
        "load-3.png": load_wheel(),
    }
