"""Shared drawing of the garage's pictures: station icons, the workshop wall
and floor, props. Sizes are 1x pixels, y down (plain SVG)."""
from __future__ import annotations

import math
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "car"))
import _parts  # noqa: E402
from svgkit import INK, OUTLINE, OUTLINE_SMALL, P, blob, num, rounded_polygon, stroke  # noqa: E402

# Each station's own colour: walls, signs and arrow buttons share it.
STATION_COLORS = [
    (P["blue"], P["blue_dark"]),      # 0 bodies
    (P["orange"], P["orange_dark"]),  # 1 wheels
    (P["green"], P["green_dark"]),    # 2 motors
    (P["pink"], P["pink_dark"]),      # 3 paint
    (P["purple"], P["purple_dark"]),  # 4 accessories
]
PAINT = ["#FF0303", "#FF7200", "#FFC403", "#0CBE0E", "#03D8FF", "#0374FF", "#E606D7"]


def nested(svg_text: str, x: float, y: float, w: float, h: float) -> str:
    """Another picture's SVG drawn into the box (x, y, w, h), keeping its aspect."""
    body = re.sub(r"^<svg[^>]*>", "", svg_text.strip())
    body = re.sub(r"</svg>\s*$", "", body)
    vb = re.search(r'viewBox="([^"]+)"', svg_text).group(1)
    return (f'<svg x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}" viewBox="{vb}" '
            f'preserveAspectRatio="xMidYMid meet">{body}</svg>')


def car_icon(cx: float, cy: float, s: float, color: str = P["red"], dark: str = P["red_dark"]) -> str:
    """A chubby little car body seen from the side, centred on (cx, cy), about 100 x 60 at s = 1."""
    def pt(x, y, r=None):
        return (cx + x * s, cy + y * s) if r is None else (cx + x * s, cy + y * s, r * s)
    shell = rounded_polygon([pt(-50, 18), pt(-50, -4), pt(-30, -8), pt(-16, -30), pt(18, -30), pt(32, -8),
                             pt(50, -2), pt(50, 18)], 10 * s)
    window = rounded_polygon([pt(-12, -24), pt(14, -24), pt(24, -8), pt(-22, -8)], 4 * s)
    wheels = "".join(f'<circle cx="{num(cx + x * s)}" cy="{num(cy + 20 * s)}" r="{num(13 * s)}" fill="{INK}"/>'
                     f'<circle cx="{num(cx + x * s)}" cy="{num(cy + 20 * s)}" r="{num(5 * s)}" fill="{P["grey"]}"/>'
                     for x in (-28, 28))
    return (f'<path d="{shell}" fill="{color}" {stroke(OUTLINE_SMALL * s)}/>'
            f'<path d="M {num(cx - 44 * s)} {num(cy + 10 * s)} L {num(cx + 44 * s)} {num(cy + 10 * s)}" '
            f'stroke="{dark}" stroke-width="{num(6 * s)}" stroke-linecap="round"/>'
            f'<path d="{window}" fill="#BCEBFF" {stroke(OUTLINE_SMALL * 0.8 * s)}/>' + wheels)


def brush_icon(cx: float, cy: float, s: float, tip: str = P["red"]) -> str:
    """A fat paint brush leaning right with a drop of paint."""
    handle = rounded_polygon([(cx - 34 * s, cy + 34 * s), (cx - 24 * s, cy + 42 * s), (cx + 6 * s, cy + 6 * s),
                              (cx - 4 * s, cy - 2 * s)], 6 * s)
    ferrule = rounded_polygon([(cx - 6 * s, cy), (cx + 8 * s, cy + 10 * s), (cx + 16 * s, cy - 2 * s),
                               (cx + 4 * s, cy - 12 * s)], 3 * s)
    bristles = (f"M {num(cx + 2 * s)} {num(cy - 10 * s)} Q {num(cx + 14 * s)} {num(cy - 40 * s)} "
                f"{num(cx + 36 * s)} {num(cy - 40 * s)} Q {num(cx + 34 * s)} {num(cy - 16 * s)} "
                f"{num(cx + 16 * s)} {num(cy)} Z")
    return (f'<path d="{handle}" fill="{P["brown"]}" {stroke(OUTLINE_SMALL * s)}/>'
            f'<path d="{ferrule}" fill="{P["grey"]}" {stroke(OUTLINE_SMALL * s)}/>'
            f'<path d="{bristles}" fill="{tip}" {stroke(OUTLINE_SMALL * s)}/>'
            f'<circle cx="{num(cx + 30 * s)}" cy="{num(cy + 14 * s)}" r="{num(7 * s)}" fill="{tip}" '
            f'{stroke(OUTLINE_SMALL * 0.8 * s)}/>')


def station_icon(station: int, cx: float, cy: float, size: float) -> str:
    """The picture of a station: a car body, a wheel, a motor, a brush, a siren."""
    if station == 0:
        return car_icon(cx, cy + size * 0.04, size / 100)
    if station == 1:
        return nested(_parts.wheel(1), cx - size / 2, cy - size / 2, size, size)
    if station == 2:
        return nested(_parts.motor(3), cx - size * 0.55, cy - size * 0.5, size * 1.1, size)
    if station == 3:
        return brush_icon(cx - size * 0.05, cy + size * 0.05, size / 90)
    return nested(_parts.siren(1), cx - size * 0.45, cy - size * 0.55, size * 0.9, size * 1.1)


def gear(cx: float, cy: float, r: float, teeth: int, fill: str, outline: float = OUTLINE_SMALL) -> str:
    pts = []
    for i in range(teeth * 2):
        a = math.pi * i / teeth
        rr = r if i % 2 == 0 else r * 0.78
        for da in (-0.16, 0.16):
            pts.append((cx + rr * math.cos(a + da * math.pi / teeth * 2), cy + rr * math.sin(a + da * math.pi / teeth * 2)))
    d = "M " + " L ".join(f"{num(x)} {num(y)}" for x, y in pts) + " Z"
    return (f'<path d="{d}" fill="{fill}" {stroke(outline)}/>'
            f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r * 0.32)}" fill="{P["grey_dark"]}" {stroke(outline)}/>'
            f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r * 0.12)}" fill="{INK}"/>')


def tyre(cx: float, cy: float, rx: float, ry: float) -> str:
    """A tyre lying flat, seen a little from above (for stacks)."""
    return (f'<ellipse cx="{num(cx)}" cy="{num(cy + ry * 0.5)}" rx="{num(rx)}" ry="{num(ry)}" fill="#3B3552" '
            f'{stroke(OUTLINE_SMALL)}/>'
            f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry)}" fill="#4A4466" {stroke(OUTLINE_SMALL)}/>'
            f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx * 0.5)}" ry="{num(ry * 0.5)}" fill="#2E2348"/>')


def paint_can(x: float, y: float, w: float, h: float, color: str) -> str:
    """A paint tin standing on (x, y) bottom-left, with paint running over its lip."""
    drip = (f"M {num(x + 2)} {num(y - h + 10)} L {num(x + w - 2)} {num(y - h + 10)} L {num(x + w - 2)} {num(y - h + 22)} "
            f"Q {num(x + w * 0.8)} {num(y - h + 40)} {num(x + w * 0.7)} {num(y - h + 22)} "
            f"Q {num(x + w * 0.45)} {num(y - h + 50)} {num(x + w * 0.3)} {num(y - h + 22)} "
            f"Q {num(x + w * 0.15)} {num(y - h + 34)} {num(x + 2)} {num(y - h + 22)} Z")
    return (f'<rect x="{num(x)}" y="{num(y - h)}" width="{num(w)}" height="{num(h)}" rx="8" fill="{P["grey"]}" '
            f'{stroke(OUTLINE_SMALL)}/>'
            f'<rect x="{num(x + 6)}" y="{num(y - h * 0.6)}" width="{num(w - 12)}" height="{num(h * 0.35)}" rx="5" '
            f'fill="{P["cream"]}" {stroke(OUTLINE_SMALL * 0.75)}/>'
            f'<path d="{drip}" fill="{color}" {stroke(OUTLINE_SMALL)}/>'
            f'<ellipse cx="{num(x + w / 2)}" cy="{num(y - h + 6)}" rx="{num(w / 2)}" ry="8" fill="{color}" '
            f'{stroke(OUTLINE_SMALL)}/>')


def splat(cx: float, cy: float, r: float, color: str) -> str:
    circles = [(cx, cy, r)] + [(cx + r * 0.95 * math.cos(a), cy + r * 0.95 * math.sin(a), r * 0.32)
                               for a in (0.3, 1.4, 2.5, 3.5, 4.6, 5.6)]
    return blob(circles, color, OUTLINE_SMALL)


def star_pts(cx: float, cy: float, r: float, inner: float = 0.45) -> str:
    pts = []
    for i in range(10):
        a = math.radians(-90 + 36 * i)
        rr = r if i % 2 == 0 else r * inner
        pts.append(f"{num(cx + rr * math.cos(a))},{num(cy + rr * math.sin(a))}")
    return " ".join(pts)


def star_mark(cx: float, cy: float, r: float, fill: str = P["yellow"]) -> str:
    return f'<polygon points="{star_pts(cx, cy, r)}" fill="{fill}" {stroke(2.5)}/>'


def heart_path(cx: float, cy: float, r: float) -> str:
    return (f"M {num(cx)} {num(cy + r)} C {num(cx - r * 1.6)} {num(cy - r * 0.2)} {num(cx - r * 0.7)} "
            f"{num(cy - r * 1.3)} {num(cx)} {num(cy - r * 0.4)} C {num(cx + r * 0.7)} {num(cy - r * 1.3)} "
            f"{num(cx + r * 1.6)} {num(cy - r * 0.2)} {num(cx)} {num(cy + r)} Z")


def heart_mark(cx: float, cy: float, r: float, fill: str = P["red"]) -> str:
    return f'<path d="{heart_path(cx, cy, r)}" fill="{fill}" {stroke(2.5)}/>'


def donut_mark(cx: float, cy: float, r: float) -> str:
    return (f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}" fill="{P["pink"]}" {stroke(2.5)}/>'
            f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(r * 0.38)}" fill="#FFFFFF" {stroke(2)}/>')
