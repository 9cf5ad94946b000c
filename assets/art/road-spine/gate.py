"""The start gate over the start line ("road/start/F/start", its "animation"
played once as the race opens: the banner drops in, the balloons bounce and
the bunting flutters) and the finish balloons ("road/finishBall/F/finish",
looping) tied to the foot of the finish arch's front post.

The race draws both at assetScale on the world layer: a drawn pixel here is
a world pixel of the 1x art. The gate's root stands 15 pixels (tracks 1 and
4) or 7 to 12 pixels (the others) above the ground, so its feet reach 24
pixels below the root.
"""
from __future__ import annotations

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from _roadkit import Puppet, gloss, label, shadow  # noqa: E402
from svgkit import INK, OUTLINE, OUTLINE_SMALL, P, stroke  # noqa: E402

O = OUTLINE_SMALL
EASE = (0.25, 0.0, 0.75, 1.0)
BALLOONS = (P["red"], P["yellow"], P["blue"], P["pink"], P["green"], P["purple"])


def balloon(cx, cy, r, colour, string_to) -> str:
    sx, sy = string_to
    return (f'<path d="M {cx} {cy + r * 1.15} Q {cx + (sx - cx) * 0.3 + 8} {(cy + sy) / 2} {sx} {sy}" fill="none" {stroke(2.5)}/>'
            f'<ellipse cx="{cx}" cy="{cy}" rx="{r}" ry="{r * 1.15}" fill="{colour}" {stroke(O)}/>'
            f'<path d="M {cx - 4} {cy + r * 1.15 + 6} L {cx} {cy + r * 1.15 - 1} L {cx + 4} {cy + r * 1.15 + 6} Z" fill="{colour}" {stroke(2.5)}/>'
            + gloss(cx, cy, r * 0.7, 200, 245, 3.5))


def start_gate() -> Puppet:
    foot = 24
    p = Puppet("start", (-200, -330, 200, foot + 10), "animation", 2.0)
    top = -250
    for side in (-1, 1):
        x = side * 150
        p.part(f"post-{side}", "root",
               shadow(x, foot, 30, 5)
               + f'<rect x="{x - 14}" y="{top}" width="28" height="{foot - top}" rx="10" fill="{P["blue"]}" {stroke(O)}/>'
               + "".join(f'<rect x="{x - 14}" y="{y}" width="28" height="16" fill="#FFFFFF"/>' for y in range(top + 30, foot - 20, 40))
               + f'<rect x="{x - 14}" y="{top}" width="28" height="{foot - top}" rx="10" fill="none" {stroke(O)}/>'
               + f'<rect x="{x - 22}" y="{foot - 12}" width="44" height="14" rx="6" fill="{P["grey_dark"]}" {stroke(O)}/>')
    # balloon bunches on top of each post
    for side in (-1, 1):
        b = p.bone(f"balloons-{side}", "root", (side * 150, top))
        art = ""
        for i, (dx, dy) in enumerate(((-18, -40), (18, -44), (0, -66))):
            art += balloon(side * 150 + dx, top + dy, 16, BALLOONS[(i + (side > 0) * 3) % 6], (side * 150, top))
        p.part(f"balloons-{side}", b, art)
        p.anim.translate(b, [(0, 0, 0), (0.5, 0, 12, EASE), (1.0, 0, 0, EASE), (1.5, 0, 6, EASE), (2.0, 0, 0, EASE)])
        p.anim.rotate(b, [(0, 0), (0.6, -side * 6, EASE), (1.3, side * 4, EASE), (2.0, 0, EASE)])
    # the banner across, dropping into place
    b = p.bone("banner", "root", (0, top + 10))
    ban = (f'<path d="M -140 {top + 4} Q 0 {top - 10} 140 {top + 4} L 140 {top + 64} Q 0 {top + 50} -140 {top + 64} Z" '
           f'fill="{P["yellow"]}" {stroke(OUTLINE)}/>'
           + "".join(f'<rect x="{x}" y="{top + 8}" width="14" height="14" fill="{INK}"/>' for x in range(-130, 130, 28))
           + label("GO!", 0, top + 40, 30, P["red"], O))
    p.part("banner", b, ban)
    p.anim.translate(b, [(0, 0, 60), (0.45, 0, -6, EASE), (0.65, 0, 3, EASE), (0.85, 0, 0, EASE)])
    p.anim.scale(b, [(0, 0.2, 0.2), (0.45, 1.05, 1.05, EASE), (0.85, 1, 1, EASE)])
    # bunting under the banner
    b = p.bone("bunting", "root", (0, top + 70))
    flags = ""
    for i, x in enumerate(range(-130, 131, 26)):
        y = top + 74 + 10 * (1 - (x / 140) ** 2)
        flags += f'<path d="M {x - 10} {y} L {x + 10} {y} L {x} {y + 20} Z" fill="{BALLOONS[i % 6]}" {stroke(2.5)}/>'
    p.part("bunting", b, f'<path d="M -144 {top + 72} Q 0 {top + 94} 144 {top + 72}" fill="none" {stroke(3)}/>' + flags)
    p.anim.scale(b, [(0, 1, 1), (0.5, 1, 1.15, EASE), (1.0, 1, 0.92, EASE), (1.5, 1, 1.06, EASE), (2.0, 1, 1, EASE)])
    return p


def finish_balloons() -> Puppet:
    p = Puppet("finish", (-90, -300, 90, 16), "animation", 2.4)
    tie = (0, 0)
    for i, (x, y, r) in enumerate(((-40, -200, 24), (30, -230, 26), (-6, -260, 24), (50, -170, 20), (-60, -150, 20))):
        b = p.bone(f"balloon-{i}", "root", tie)
        p.part(f"balloon-{i}", b, balloon(x, y, r, BALLOONS[i % 6], tie))
        p.rock(b, 4 + i, 1, i * 1.1)
    p.part("knot", "root", f'<circle cx="0" cy="0" r="6" fill="{P["yellow"]}" {stroke(3)}/>')
    return p


def skeletons():
    return [start_gate().recipe("road/start/{folder}/start"),
            finish_balloons().recipe("road/finishBall/{folder}/finish")]
