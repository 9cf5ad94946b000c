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
