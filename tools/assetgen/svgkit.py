"""Shared look of the game's art: the palette, the outline and a few shapes.

Picture families import this; hand-written SVGs use the same values (they are
listed in assets/art/style.md). Sizes are in 1x pixels.
"""
from __future__ import annotations

import math

# The outline every object gets: dark ink, round joins.
INK = "#2E2348"
OUTLINE = 6        # big objects: buttons, logo, vehicles, scenery up front
OUTLINE_SMALL = 4  # icons on buttons, small props, far scenery

PALETTE = {
    "ink": INK, "white": "#FFFFFF", "cream": "#FFF8E7",
    "sky_top": "#48B8F0", "sky_bottom": "#BCEBFF",
    "sun": "#FFD23F", "sun_ring": "#FFE98A",
    "cloud": "#FFFFFF", "cloud_shade": "#D6EEFF",
    "grass": "#7ED957", "grass_dark": "#4FB33E", "hill_far": "#B4E876", "hill_mid": "#95DC5E",
    "road": "#5C5F7A", "road_edge": "#8A8DA6",
    "red": "#F25C54", "red_dark": "#C93C3C",
    "orange": "#FF9F1C", "orange_dark": "#E07B00",
    "yellow": "#FFD23F", "yellow_dark": "#F2A81D",
    "green": "#5BC94A", "green_dark": "#3A9E33",
    "blue": "#3FA7F5", "blue_dark": "#2478C9",
    "purple": "#9B6BF2", "purple_dark": "#7446C9",
    "pink": "#FF7EB6", "pink_dark": "#E0568F",
    "brown": "#A86B3C", "brown_dark": "#7A4A26",
    "coin": "#FFC93C", "coin_dark": "#E89A12", "coin_light": "#FFE89A",
    "grey": "#B9BCD0", "grey_dark": "#8A8DA6",
}
P = PALETTE


def num(v: float) -> str:
    """A coordinate as SVG text: two decimals at most, no trailing zeros, never "-0"."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def rounded_polygon(pts, r: float) -> str:
    """Path data of a closed polygon with rounded corners; a point may be (x, y, radius)."""
    n = len(pts)
    out = []
    for i in range(n):
        x, y = pts[i][0], pts[i][1]
        ri = pts[i][2] if len(pts[i]) > 2 else r
        ax, ay = pts[i - 1][0], pts[i - 1][1]
        bx, by = pts[(i + 1) % n][0], pts[(i + 1) % n][1]
        da = math.hypot(ax - x, ay - y) or 1
        db = math.hypot(bx - x, by - y) or 1
        t1, t2 = min(ri, da / 2), min(ri, db / 2)
        p1 = (x + (ax - x) * t1 / da, y + (ay - y) * t1 / da)
        p2 = (x + (bx - x) * t2 / db, y + (by - y) * t2 / db)
        out.append(("M" if i == 0 else "L") + f" {num(p1[0])} {num(p1[1])}")
        out.append(f"Q {num(x)} {num(y)} {num(p2[0])} {num(p2[1])}")
    return " ".join(out) + " Z"


def svg(width: int, height: int, body: str, defs: str = "") -> str:
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">'
            + (f"<defs>{defs}</defs>" if defs else "") + body + "</svg>\n")


def stroke(width: float = OUTLINE, color: str = INK) -> str:
    return (f'stroke="{color}" stroke-width="{width}" stroke-linejoin="round" '
            f'stroke-linecap="round"')


def arc(cx: float, cy: float, r: float, start_deg: float, end_deg: float) -> str:
    """Path data of a circular arc, angles clockwise from +x (SVG's y points down)."""
    a0, a1 = math.radians(start_deg), math.radians(end_deg)
    large = 1 if abs(end_deg - start_deg) > 180 else 0
    return (f"M {cx + r * math.cos(a0):.2f} {cy + r * math.sin(a0):.2f} "
            f"A {r} {r} 0 {large} 1 {cx + r * math.cos(a1):.2f} {cy + r * math.sin(a1):.2f}")


def outlined(paths: list[str], width: float, color: str = "#FFFFFF", fill: str = "none",
             outline: float = OUTLINE) -> str:
    """Fat rounded strokes with one ink outline around all of them: every
    outline is drawn first, so touching strokes merge into one shape."""
    common = 'stroke-linejoin="round" stroke-linecap="round"'
    under = "".join(f'<path d="{d}" fill="{fill}" stroke="{INK}" stroke-width="{width + 2 * outline}" {common}/>'
                    for d in paths)
    over = "".join(f'<path d="{d}" fill="{fill}" stroke="{color}" stroke-width="{width}" {common}/>'
                   for d in paths)
    return under + over


def round_button(cx: float, cy: float, r: float, face: str, lip: str, icon: str,
                 pressed: bool = False) -> str:
    """A round candy button: a darker lip below the face, a soft gloss on top,
    a shadow on the ground. Pressed, the face sinks onto the lip."""
    drop = 0 if pressed else r * 0.09
    y = cy - drop / 2 + (r * 0.045 if pressed else 0)
    parts = [
        f'<ellipse cx="{cx}" cy="{cy + r + drop * 0.2}" rx="{r * 0.8}" ry="{r * 0.12}" fill="{INK}" opacity="0.18"/>',
        f'<circle cx="{cx}" cy="{y + drop}" r="{r}" fill="{lip}" {stroke()}/>',
        f'<circle cx="{cx}" cy="{y}" r="{r}" fill="{face}" {stroke()}/>',
        # gloss: a pale crescent in the upper left
        f'<path d="{arc(cx, y, r * 0.78, 198, 242)}" '
        f'fill="none" stroke="#FFFFFF" stroke-width="{r * 0.12}" stroke-linecap="round" opacity="0.55"/>',
        f'<g transform="translate({cx} {y})">{icon}</g>',
    ]
    return "".join(parts)


def blob(circles: list[tuple[float, float, float]], fill: str, outline: float = OUTLINE,
         shade: str | None = None) -> str:
    """Overlapping circles (x, y, r) as one puffy shape with one outline
    (clouds, bushes, tree crowns). `shade` paints the lower part darker."""
    under = "".join(f'<circle cx="{x}" cy="{y}" r="{r + outline / 2}" fill="{INK}"/>' for x, y, r in circles)
    over = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{fill}"/>' for x, y, r in circles)
    if shade:
        over += "".join(f'<circle cx="{x}" cy="{y + r * 0.28}" r="{r * 0.72}" fill="{shade}"/>'
                        for x, y, r in circles if r > 0)
        over += "".join(f'<circle cx="{x - r * 0.08}" cy="{y - r * 0.12}" r="{r * 0.78}" fill="{fill}"/>'
                        for x, y, r in circles)
    return under + over


def cloud(cx: float, cy: float, size: float = 1.0, outline: float = OUTLINE) -> str:
    s = size
    puffs = [(-70, 10, 38), (-28, -18, 50), (26, -28, 56), (72, 4, 40), (0, 14, 44), (-40, 18, 34), (44, 20, 34)]
    return blob([(cx + x * s, cy + y * s, r * s) for x, y, r in puffs], P["cloud"], outline,
                shade=P["cloud_shade"])


def tree(x: float, ground: float, size: float = 1.0, outline: float = OUTLINE) -> str:
    """A lollipop tree standing on `ground` at x."""
    s = size
    trunk = (f'<path d="M {x - 9 * s} {ground} L {x - 6 * s} {ground - 70 * s} L {x + 6 * s} {ground - 70 * s} '
             f'L {x + 9 * s} {ground} Z" fill="{P["brown"]}" {stroke(outline)}/>')
    crown = blob([(x, ground - 105 * s, 46 * s), (x - 34 * s, ground - 80 * s, 32 * s),
                  (x + 34 * s, ground - 82 * s, 32 * s)], P["green"], outline, shade=P["green_dark"])
    return trunk + crown


def flower(x: float, y: float, petal: str, size: float = 1.0, outline: float = OUTLINE_SMALL) -> str:
    s = size
    petals = [(x + 11 * s * math.cos(math.radians(a)), y + 11 * s * math.sin(math.radians(a)), 8 * s)
              for a in range(-90, 270, 72)]
    return (f'<path d="M {x} {y + 10 * s} L {x} {y + 34 * s}" {stroke(outline)} fill="none"/>'
            f'<path d="M {x} {y + 10 * s} L {x} {y + 34 * s}" stroke="{P["green_dark"]}" '
            f'stroke-width="{3 * s}" stroke-linecap="round"/>'
            + blob(petals, petal, outline)
            + f'<circle cx="{x}" cy="{y}" r="{6 * s}" fill="{P["yellow"]}" {stroke(outline * 0.75)}/>')


def coin(cx: float, cy: float, r: float, outline: float = OUTLINE) -> str:
    """The game's coin: gold with a rim, a star and a shine."""
    star = []
    for i in range(10):
        a = math.radians(-90 + 36 * i)
        rr = r * (0.48 if i % 2 == 0 else 0.22)
        star.append(f"{cx + rr * math.cos(a):.2f},{cy + rr * math.sin(a):.2f}")
    return (f'<circle cx="{cx}" cy="{cy + r * 0.1}" r="{r}" fill="{P["coin_dark"]}" {stroke(outline)}/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{P["coin"]}" {stroke(outline)}/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.72}" fill="none" stroke="{P["coin_dark"]}" '
            f'stroke-width="{max(2.0, r * 0.08)}"/>'
            f'<polygon points="{" ".join(star)}" fill="{P["coin_light"]}" stroke="{P["coin_dark"]}" '
            f'stroke-width="{max(1.5, r * 0.05)}" stroke-linejoin="round"/>'
            f'<path d="{arc(cx, cy, r * 0.86, 200, 245)}" fill="none" stroke="#FFFFFF" '
            f'stroke-width="{r * 0.1}" stroke-linecap="round" opacity="0.7"/>')
