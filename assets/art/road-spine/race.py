"""Skeletons the race hangs on the nearest parallax layer: the giraffe and the
hippo of the safari, the rocket and the moon rover of space, the walrus of
Antarctica; each loops "animation".

The rocket flies: it hangs over the ground where the others stand.

The race draws them at 0.7 x assetScale inside a parallax picture drawn at
its bgScale (1.3 on these tracks), so a drawn pixel here is 0.54 pixels of
that picture. The root is the place the race puts them at; each stands
with its feet on the layer's crest there (assets/art/_racelevels.py), FEET
drawn pixels below the root.
"""
from __future__ import annotations

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from _racelevels import NEAR_H, crest  # noqa: E402
from _roadkit import Puppet, face, gloss, shadow, star  # noqa: E402
from svgkit import INK, OUTLINE, OUTLINE_SMALL, P, blob, stroke  # noqa: E402

O = OUTLINE_SMALL
DRAWN = 2 * 0.5 * 0.7 / 1.3  # picture pixels per drawn pixel


def feet(level: int, x: float, y: float) -> float:
    return (y * NEAR_H - crest(level)(x)) / DRAWN


def shape(d: str, fill: str, width: float = O) -> str:
    return f'<path d="{d}" fill="{fill}" {stroke(width)}/>'


def limb(x0, y0, x1, y1, width, fill) -> str:
    d = f"M {x0} {y0} L {x1} {y1}"
    return (f'<path d="{d}" fill="none" {stroke(width + 2 * O)}/>'
            f'<path d="{d}" fill="none" stroke="{fill}" stroke-width="{width}" stroke-linecap="round"/>')


def spots(pts, color) -> str:
    return "".join(f'<ellipse cx="{x}" cy="{y}" rx="{r}" ry="{r * 0.8}" fill="{color}"/>' for x, y, r in pts)


def giraffe(stem: str, foot: float, length: float = 2.4, anim: str = "animation") -> Puppet:
    """A giraffe looking to the right; the neck sways, the head nods, the tail swishes."""
    f = foot
    p = Puppet("giraffe", (-130, f - 380, 150, f + 14), anim, length)
    yel, dark = "#FFCB4C", "#D9892F"
    body_y = f - 110
    p.part("shadow", "root", shadow(0, f, 80, 10))
    p.bone("tail", "root", (-64, body_y - 10))
    p.part("tail", "tail", limb(-64, body_y - 10, -84, body_y + 40, 5, yel)
           + blob([(-86, body_y + 46, 8)], dark, 3))
    for i, (x, fill) in enumerate(((-40, dark), (34, dark), (-26, yel), (48, yel))):
        p.part(f"leg-{i}", "root", limb(x, body_y + 10, x + (2 if i % 2 else -2), f - 8, 16, fill)
               + f'<rect x="{x - 10}" y="{f - 14}" width="20" height="14" rx="5" fill="{P["brown_dark"]}" {stroke(O)}/>')
    body = (f'<ellipse cx="0" cy="{body_y}" rx="76" ry="40" fill="{yel}" {stroke(OUTLINE)}/>'
            + spots([(-40, body_y - 8, 11), (-6, body_y - 20, 10), (26, body_y - 4, 12), (-20, body_y + 16, 8),
                     (50, body_y - 18, 8)], dark))
    p.part("body", "root", body)
    p.bone("neck", "root", (46, body_y - 20))
    nx, ny = 84, body_y - 190
    neck = (shape(f"M 30 {body_y - 10} L {nx - 18} {ny + 20} L {nx + 16} {ny + 26} L 70 {body_y - 4} Z", yel, OUTLINE)
            + spots([(56, body_y - 50, 8), (66, body_y - 96, 7), (74, body_y - 140, 6)], dark)
            + f'<path d="M {nx - 16} {ny + 30} L 34 {body_y - 20}" stroke="{dark}" stroke-width="6" stroke-dasharray="8 8" stroke-linecap="round"/>')
    p.part("neck", "neck", neck)
    p.bone("head", "neck", (nx, ny + 10))
    hx, hy = nx + 10, ny
    head = (limb(hx - 14, hy - 24, hx - 18, hy - 46, 6, yel) + limb(hx + 6, hy - 26, hx + 6, hy - 48, 6, yel)
            + f'<circle cx="{hx - 18}" cy="{hy - 50}" r="7" fill="{dark}" {stroke(3)}/>'
            + f'<circle cx="{hx + 6}" cy="{hy - 52}" r="7" fill="{dark}" {stroke(3)}/>'
            + f'<ellipse cx="{hx - 30}" cy="{hy - 14}" rx="14" ry="7" fill="{yel}" {stroke(O)} transform="rotate(-25 {hx - 30} {hy - 14})"/>'
            + f'<ellipse cx="{hx}" cy="{hy}" rx="34" ry="28" fill="{yel}" {stroke(OUTLINE)}/>'
            + f'<ellipse cx="{hx + 22}" cy="{hy + 10}" rx="22" ry="16" fill="#F7B58A" {stroke(O)}/>'
            + f'<circle cx="{hx + 18}" cy="{hy + 8}" r="2.6" fill="{INK}"/><circle cx="{hx + 30}" cy="{hy + 8}" r="2.6" fill="{INK}"/>'
            + face(hx - 4, hy - 6, 1.0, P["pink"]))
    p.part("head", "head", head)
    p.rock("neck", 5, 1)
    p.rock("head", -8, 1, 0.8)
    p.rock("tail", 14, 2)
    p.bob("root", 2, 2)
    return p


def hippo(foot: float) -> Puppet:
    f = foot
    p = Puppet("hippo", (-120, f - 150, 170, f + 14), "animation", 3.0)
    skin, dark, belly = "#B39DDB", "#8E76C2", "#D9CCF2"
    p.part("shadow", "root", shadow(0, f, 100, 11))
    for i, x in enumerate((-60, 40)):
        p.part(f"leg-back-{i}", "root", f'<rect x="{x - 14}" y="{f - 44}" width="28" height="44" rx="12" fill="{dark}" {stroke(O)}/>')
    p.bone("tail", "root", (-92, f - 70))
    p.part("tail", "tail", limb(-92, f - 70, -108, f - 56, 6, skin))
    p.part("body", "root", f'<ellipse cx="-10" cy="{f - 66}" rx="90" ry="56" fill="{skin}" {stroke(OUTLINE)}/>'
           + f'<ellipse cx="0" cy="{f - 40}" rx="60" ry="24" fill="{belly}"/>'
           + gloss(-10, f - 66, 70, 205, 245, 8, 0.45))
    for i, x in enumerate((-40, 60)):
        p.part(f"leg-{i}", "root", f'<rect x="{x - 15}" y="{f - 40}" width="30" height="40" rx="12" fill="{skin}" {stroke(O)}/>'
               + "".join(f'<circle cx="{x + d}" cy="{f - 6}" r="3" fill="#FFFFFF"/>' for d in (-8, 0, 8)))
    p.bone("head", "root", (66, f - 80))
    hx, hy = 86, f - 96
    p.bone("jaw", "head", (hx + 20, hy + 22))
    p.part("jaw", "jaw", f'<ellipse cx="{hx + 28}" cy="{hy + 30}" rx="36" ry="16" fill="{dark}" {stroke(O)}/>'
           + f'<rect x="{hx + 36}" y="{hy + 12}" width="8" height="12" rx="3" fill="#FFFFFF" {stroke(2.5)}/>')
    head = (f'<ellipse cx="{hx - 18}" cy="{hy - 34}" rx="10" ry="12" fill="{skin}" {stroke(O)}/>'
            + f'<ellipse cx="{hx + 12}" cy="{hy - 36}" rx="10" ry="12" fill="{skin}" {stroke(O)}/>'
            + f'<ellipse cx="{hx - 18}" cy="{hy - 34}" rx="4" ry="6" fill="{P["pink"]}"/>'
            + f'<ellipse cx="{hx + 12}" cy="{hy - 36}" rx="4" ry="6" fill="{P["pink"]}"/>'
            + f'<ellipse cx="{hx}" cy="{hy - 4}" rx="40" ry="32" fill="{skin}" {stroke(OUTLINE)}/>'
            + f'<ellipse cx="{hx + 26}" cy="{hy + 10}" rx="34" ry="24" fill="{belly}" {stroke(O)}/>'
            + f'<ellipse cx="{hx + 16}" cy="{hy + 6}" rx="4" ry="5" fill="{dark}"/><ellipse cx="{hx + 36}" cy="{hy + 6}" rx="4" ry="5" fill="{dark}"/>'
            + face(hx - 6, hy - 14, 1.0, P["pink"]))
    p.part("head", "head", head)
    p.rock("head", 5, 1)
    a = p.anim
    a.rotate("jaw", [(0, 0), (0.9, 0), (1.3, -18, (0.25, 0, 0.75, 1)), (1.9, -18), (2.3, 0, (0.25, 0, 0.75, 1)), (3.0, 0)])
    p.rock("tail", 20, 3)
    return p


def rocket(foot: float) -> Puppet:
    """A rocket whose flame ends `foot` drawn pixels below the root."""
    f = foot
    p = Puppet("rocket", (-90, f - 330, 90, f + 14), "animation", 1.2)
    # no pad: in space the rocket hangs in the sky over the ground, bobbing on its flame
    p.bone("ship", "root", (0, f - 60))
    p.bone("flame", "ship", (0, f - 70))
    flame = (shape(f"M -22 {f - 74} Q -26 {f - 40} 0 {f - 16} Q 26 {f - 40} 22 {f - 74} Z", P["orange"])
             + shape(f"M -11 {f - 74} Q -12 {f - 50} 0 {f - 34} Q 12 {f - 50} 11 {f - 74} Z", P["yellow"], 3))
    p.part("flame", "flame", flame)
    base = f - 76
    ship = ""
    for side in (-1, 1):
        ship += shape(f"M {side * 28} {base - 80} Q {side * 62} {base - 40} {side * 60} {base} L {side * 26} {base - 16} Z",
                      P["red"], OUTLINE)
    ship += shape(f"M -30 {base} L -32 {base - 150} Q -30 {base - 230} 0 {base - 250} Q 30 {base - 230} 32 {base - 150} L 30 {base} Z",
                  "#F4F4FF", OUTLINE)
    ship += shape(f"M -26 {base - 196} Q 0 {base - 212} 26 {base - 196} Q 20 {base - 232} 0 {base - 250} Q -20 {base - 232} -26 {base - 196} Z", P["red"])
    ship += f'<circle cx="0" cy="{base - 130}" r="20" fill="{P["blue"]}" {stroke(OUTLINE)}/>' + gloss(0, base - 130, 14, 200, 250, 4)
    ship += f'<rect x="-22" y="{base - 14}" width="44" height="16" rx="5" fill="{P["grey_dark"]}" {stroke(O)}/>'
    ship += star(0, base - 70, 12, P["yellow"], 3)
    p.part("ship", "ship", ship)
    p.bob("ship", 5, 1)
    p.pulse("flame", 0.18, 2, ax=0.4, ay=1.0)
    return p


def rover(foot: float, anim: str = "animation") -> Puppet:
    f = foot
    p = Puppet("space-car", (-120, f - 170, 130, f + 12), anim, 1.6)
    p.part("shadow", "root", shadow(0, f, 100, 9))
    p.bone("body", "root", (0, f - 50))
    for i, x in enumerate((-66, 0, 66)):
        b = p.bone(f"wheel-{i}", "root", (x, f - 22))
        p.part(f"wheel-{i}", b, f'<circle cx="{x}" cy="{f - 22}" r="22" fill="{P["grey_dark"]}" {stroke(O)}/>'
               + f'<circle cx="{x}" cy="{f - 22}" r="9" fill="{P["yellow"]}" {stroke(3)}/>'
               + "".join(f'<rect x="{x - 3}" y="{f - 46}" width="6" height="8" rx="2" fill="{INK}" transform="rotate({a} {x} {f - 22})"/>'
                         for a in range(0, 360, 45)))
        p.spin(b, -360)
    body = (shape(f"M -96 {f - 40} L -90 {f - 78} L 90 {f - 78} L 100 {f - 40} Z", P["green"], OUTLINE)
            + f'<rect x="-60" y="{f - 122}" width="90" height="46" rx="20" fill="#CFF1FA" {stroke(OUTLINE)}/>'
            + gloss(-10, f - 100, 30, 200, 240, 4)
            + "".join(f'<circle cx="{x}" cy="{f - 58}" r="6" fill="{P["yellow"]}" {stroke(3)}/>' for x in (-70, -46, 60)))
    # an alien friend at the wheel
    body += (f'<ellipse cx="-16" cy="{f - 96}" rx="18" ry="16" fill="#9BE36B" {stroke(3)}/>'
             + face(-16, f - 100, 0.7, P["pink"]))
    p.part("body", "body", body)
    p.bone("dish", "body", (56, f - 84))
    p.part("dish", "dish", limb(56, f - 80, 56, f - 130, 5, P["grey"])
           + shape(f"M 34 {f - 150} Q 56 {f - 120} 80 {f - 150} Z", P["grey"], 3)
           + f'<circle cx="57" cy="{f - 150}" r="6" fill="{P["red"]}" {stroke(3)}/>')
    p.bob("body", 3, 2)
    p.rock("dish", 14, 1)
    return p


def walrus(stem: str, foot: float, anim: str = "animation", length: float = 2.6, floe: bool = True) -> Puppet:
    f = foot
    p = Puppet("walrus", (-150, f - 190, 150, f + 16), anim, length)
    skin, dark = "#C58B67", "#A06A4A"
    if floe:
        p.part("floe", "root", f'<path d="M -140 {f - 6} L -120 {f - 26} L 130 {f - 26} L 146 {f - 6} L 136 {f + 10} L -130 {f + 10} Z" '
               f'fill="#FFFFFF" {stroke(O)}/><path d="M -120 {f - 18} L 120 {f - 18}" stroke="#CFE7F6" stroke-width="6" stroke-linecap="round"/>')
    base = f - 22
    p.bone("tail", "root", (-96, base - 16))
    p.part("tail", "tail", shape(f"M -90 {base - 10} L -136 {base - 30} Q -140 {base - 6} -128 {base + 2} Q -112 {base} -90 {base} Z", dark))
    p.part("body", "root", f'<path d="M -100 {base} Q -110 {base - 70} -40 {base - 110} Q 30 {base - 140} 70 {base - 120} '
           f'Q 100 {base - 60} 80 {base} Z" fill="{skin}" {stroke(OUTLINE)}/>' + gloss(-10, base - 60, 70, 210, 245, 8, 0.4))
    p.bone("flipper", "root", (30, base - 40))
    p.part("flipper", "flipper", shape(f"M 30 {base - 44} Q 60 {base - 30} 70 {base - 4} Q 40 {base + 2} 22 {base - 20} Z", dark))
    p.bone("head", "root", (64, base - 110))
    hx, hy = 74, base - 128
    head = (f'<circle cx="{hx}" cy="{hy}" r="42" fill="{skin}" {stroke(OUTLINE)}/>'
            + shape(f"M {hx - 6} {hy + 26} L {hx - 10} {hy + 66} Q {hx - 4} {hy + 70} {hx + 2} {hy + 66} L {hx + 4} {hy + 28} Z", "#FFF8E7", 3)
            + shape(f"M {hx + 22} {hy + 24} L {hx + 22} {hy + 64} Q {hx + 28} {hy + 68} {hx + 33} {hy + 62} L {hx + 30} {hy + 22} Z", "#FFF8E7", 3)
            + blob([(hx - 2, hy + 16, 16), (hx + 26, hy + 14, 16)], "#E0AD8A", 3)
            + f'<ellipse cx="{hx + 12}" cy="{hy + 4}" rx="8" ry="6" fill="{INK}"/>'
            + face(hx + 8, hy - 16, 1.0, P["pink"]).split("<path")[0])
    head += "".join(f'<circle cx="{hx + dx}" cy="{hy + 20}" r="1.8" fill="{dark}"/>' for dx in (-6, 0, 20, 28))
    p.part("head", "head", head)
    p.rock("head", 7, 1)
    p.rock("flipper", 22, 2)
    p.rock("tail", -12, 1, 1.2)
    p.pulse("root", 0.02, 1, ax=0.5, ay=-1.0)
    return p


def skeletons():
    g = giraffe("road/giraffe", min(feet(1, 0.38, 0.84), feet(1, 0.24, 0.8)))
    return [
        g.recipe("road/giraffe/{folder}/giraffe"),
        hippo(feet(1, 0.5, 0.73)).recipe("road/hippo/{folder}/hippo"),
        rocket(150).recipe("road/rocket/{folder}/rocket"),
        rover(feet(2, 0.13, 0.59)).recipe("road/space-car/{folder}/space-car"),
        walrus("road/morje", feet(4, 0.265, 0.8)).recipe("road/morje/{folder}/skeleton"),
    ]
