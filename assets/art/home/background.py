"""The title background: a sunny valley with a race road running through it.

1280 x 960 at 1x; what matters lies in the central 1024 x 640 (x 128-1152,
y 160-800). The title puts its logo at the upper left and the play button at
the lower left, so that side is kept calm: sky, hills, road.
"""
import math

from svgkit import INK, OUTLINE, OUTLINE_SMALL, P, cloud, flower, stroke, svg, tree, blob

W, H = 1280, 960


def sun(cx: float, cy: float, r: float) -> str:
    rays = ""
    for i in range(12):
        a = 360 / 12 * i
        rays += (f'<rect x="{-9}" y="{-(r + 44)}" width="18" height="34" rx="9" fill="{P["sun"]}" '
                 f'{stroke(OUTLINE_SMALL)} transform="translate({cx} {cy}) rotate({a})"/>')
    face = (
        f'<path d="M {cx - 34} {cy - 6} q 10 -14 20 0 M {cx + 14} {cy - 6} q 10 -14 20 0" fill="none" '
        f'{stroke(OUTLINE)}/>'
        f'<path d="M {cx - 26} {cy + 16} q 26 26 52 0" fill="none" {stroke(OUTLINE)}/>'
        f'<ellipse cx="{cx - 40}" cy="{cy + 12}" rx="10" ry="7" fill="{P["pink"]}" opacity="0.55"/>'
        f'<ellipse cx="{cx + 40}" cy="{cy + 12}" rx="10" ry="7" fill="{P["pink"]}" opacity="0.55"/>')
    return (f'<circle cx="{cx}" cy="{cy}" r="{r + 90}" fill="url(#glow)"/>' + rays
            + f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{P["sun"]}" {stroke(OUTLINE)}/>'
            + f'<path d="M {cx - r * 0.62} {cy - r * 0.42} A {r * 0.75} {r * 0.75} 0 0 1 {cx - r * 0.1} {cy - r * 0.74}" '
              f'fill="none" stroke="#FFFFFF" stroke-width="9" stroke-linecap="round" opacity="0.6"/>'
            + face)


def ground(d: str, fill: str, outline: float) -> str:
    return f'<path d="{d} L {W + 20} {H + 20} L -20 {H + 20} Z" fill="{fill}" {stroke(outline)}/>'


def curb(d: str) -> str:
    """A red-and-white kerb along a road edge."""
    return (f'<path d="{d}" fill="none" stroke="{INK}" stroke-width="{16 + 2 * OUTLINE}"/>'
            f'<path d="{d}" fill="none" stroke="#FFFFFF" stroke-width="16"/>'
            f'<path d="{d}" fill="none" stroke="{P["red"]}" stroke-width="16" stroke-dasharray="30 30"/>')


def checkered_flag(x: float, ground_y: float) -> str:
    top = ground_y - 190
    cloth = f"M {x} {top} C {x + 30} {top - 14} {x + 60} {top + 14} {x + 96} {top} L {x + 96} {top + 62} " \
            f"C {x + 60} {top + 76} {x + 30} {top + 48} {x} {top + 62} Z"
    return (f'<path d="M {x} {ground_y} L {x} {top - 8}" {stroke(14)} fill="none"/>'
            f'<path d="M {x} {ground_y} L {x} {top - 8}" stroke="{P["grey"]}" stroke-width="6" stroke-linecap="round"/>'
            f'<circle cx="{x}" cy="{top - 12}" r="9" fill="{P["yellow"]}" {stroke(OUTLINE_SMALL)}/>'
            f'<path d="{cloth}" fill="url(#check)"/>'
            f'<path d="{cloth}" fill="none" {stroke(OUTLINE)}/>')


def pictures():
    defs = (
        f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="620" gradientUnits="userSpaceOnUse">'
        f'<stop offset="0" stop-color="{P["sky_top"]}"/><stop offset="1" stop-color="{P["sky_bottom"]}"/>'
        f'</linearGradient>'
        f'<radialGradient id="glow"><stop offset="0.45" stop-color="#FFF6C4" stop-opacity="0.85"/>'
        f'<stop offset="1" stop-color="#FFF6C4" stop-opacity="0"/></radialGradient>'
        f'<pattern id="check" width="32" height="32" patternUnits="userSpaceOnUse">'
        f'<rect width="32" height="32" fill="#FFFFFF"/><rect width="16" height="16" fill="{INK}"/>'
        f'<rect x="16" y="16" width="16" height="16" fill="{INK}"/></pattern>')

    far = "M -20 520 C 120 430 260 440 390 500 C 500 460 610 440 730 490 C 850 420 1010 420 1130 500 C 1190 480 1240 470 1300 480"
    mid = "M -20 610 C 150 540 330 530 480 585 C 610 625 710 575 830 565 C 970 550 1110 600 1300 565"
    near = "M -20 670 C 300 640 900 665 1300 640"
    road_top = "M -20 700 C 300 660 900 720 1300 675"
    road_bottom = "M -20 815 C 300 775 900 835 1300 790"
    road_mid = "M -20 758 C 300 718 900 778 1300 733"
    road = ("M -20 700 C 300 660 900 720 1300 675 L 1300 790 C 900 835 300 775 -20 815 Z")

    body = [f'<rect width="{W}" height="{H}" fill="url(#sky)"/>',
            sun(1075, 245, 78),
            cloud(430, 118, 0.75), cloud(790, 205, 1.0), cloud(1215, 420, 0.65), cloud(160, 470, 0.55),
            ground(far, P["hill_far"], OUTLINE_SMALL),
            tree(330, 500, 0.45, OUTLINE_SMALL), tree(690, 505, 0.4, OUTLINE_SMALL),
            tree(1050, 470, 0.5, OUTLINE_SMALL),
            ground(mid, P["hill_mid"], OUTLINE),
            blob([(560, 605, 26), (590, 594, 32), (622, 604, 24)], P["green"], OUTLINE, P["green_dark"]),
            tree(150, 600, 0.95), tree(900, 585, 0.8), tree(1190, 600, 1.05),
            ground(near, P["grass"], OUTLINE),
            checkered_flag(1095, 700),
            f'<path d="{road}" fill="{P["road"]}" {stroke(OUTLINE)}/>',
            curb(road_top), curb(road_bottom),
            f'<path d="{road_mid}" fill="none" stroke="#FFFFFF" stroke-width="9" stroke-linecap="round" '
            f'stroke-dasharray="44 40"/>']
    # flowers and tufts in the grass by the road
    for i, (x, y, colour) in enumerate([(70, 858, "pink"), (250, 845, "yellow"), (520, 860, "red"),
                                        (700, 874, "purple"), (880, 866, "pink"), (1060, 852, "yellow"),
                                        (1230, 846, "red"), (400, 900, "blue"), (980, 905, "orange")]):
        body.append(flower(x, y, P[colour], 1.1))
    for x, y in [(170, 650), (470, 648), (640, 655), (1010, 650), (1240, 640)]:
        tuft = f"M {x - 14} {y + 6} Q {x - 12} {y - 8} {x - 8} {y - 16} M {x} {y + 6} L {x} {y - 22} M {x + 14} {y + 6} Q {x + 12} {y - 8} {x + 8} {y - 16}"
        body.append(f'<path d="{tuft}" fill="none" {stroke(OUTLINE_SMALL)}/>')
    return {"home-bg.png": svg(W, H, "".join(body), defs)}
