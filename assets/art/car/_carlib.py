"""Drawing helpers shared by the car parts: shapes in y-up coordinates, glass,
lights, chrome, decals, and the three pictures made from one body layer.

Every body layer is drawn on the same canvas (CANVAS_W x CANVAS_H points at
1x, origin bottom left, y up) so that any layer of any body stacks on any
other at one position. The anchor table in README.md gives the places.
"""
from __future__ import annotations

import hashlib
import math

from svgkit import INK, OUTLINE, P, num, rounded_polygon

CANVAS_W, CANVAS_H = 640, 400
# Wheel centres and tyre radius on the body canvas (points at 1x). The race
# puts its wheel bodies 216 s apart at scale 0.49: 440.8 points, so 440.
REAR_WHEEL = (100, 65)
FRONT_WHEEL = (540, 65)
TYRE_R = 65
WELL_R = 76            # the dark wheel well cut into the chassis

GLASS = "#CDEEFF"
GLASS_DARK = "#9FD6F5"
CHROME = "#E4E7F2"
CHROME_DARK = "#A9ADC4"
LAMP = "#FFF3B8"
RUBBER = "#4A4560"
SEAT = "#6B5A8E"


def f(v: float) -> str:
    return num(v)


def uid(*parts) -> str:
    return "i" + hashlib.sha1("|".join(map(str, parts)).encode()).hexdigest()[:10]


def stroke(width: float = OUTLINE, color: str = INK) -> str:
    return f'stroke="{color}" stroke-width="{f(width)}" stroke-linejoin="round" stroke-linecap="round"'


# ---- shapes (path data, y up) ------------------------------------------------

def rpoly(pts, r: float = 14) -> str:
    """A closed polygon with rounded corners; a point may be (x, y, radius)."""
    return rounded_polygon(pts, r)


def rline(pts, r: float = 14) -> str:
    """An open polyline with rounded corners."""
    out = [f"M {f(pts[0][0])} {f(pts[0][1])}"]
    for i in range(1, len(pts) - 1):
        x, y = pts[i][0], pts[i][1]
        ri = pts[i][2] if len(pts[i]) > 2 else r
        ax, ay = pts[i - 1][0], pts[i - 1][1]
        bx, by = pts[i + 1][0], pts[i + 1][1]
        da = math.hypot(ax - x, ay - y) or 1
        db = math.hypot(bx - x, by - y) or 1
        t1, t2 = min(ri, da / 2), min(ri, db / 2)
        out.append(f"L {f(x + (ax - x) * t1 / da)} {f(y + (ay - y) * t1 / da)}")
        out.append(f"Q {f(x)} {f(y)} {f(x + (bx - x) * t2 / db)} {f(y + (by - y) * t2 / db)}")
    out.append(f"L {f(pts[-1][0])} {f(pts[-1][1])}")
    return " ".join(out)


def rrect(x: float, y: float, w: float, h: float, r: float) -> str:
    return rpoly([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], r)


def circle(cx: float, cy: float, r: float) -> str:
    return (f"M {f(cx - r)} {f(cy)} A {f(r)} {f(r)} 0 1 0 {f(cx + r)} {f(cy)} "
            f"A {f(r)} {f(r)} 0 1 0 {f(cx - r)} {f(cy)} Z")


def ellipse(cx: float, cy: float, rx: float, ry: float) -> str:
    return (f"M {f(cx - rx)} {f(cy)} A {f(rx)} {f(ry)} 0 1 0 {f(cx + rx)} {f(cy)} "
            f"A {f(rx)} {f(ry)} 0 1 0 {f(cx - rx)} {f(cy)} Z")


def star_pts(cx, cy, r, inner=0.48, n=5, rot=90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + 180 * i / n)
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def star(cx, cy, r, inner=0.48, round_=3) -> str:
    return rpoly(star_pts(cx, cy, r, inner), round_)


def heart(cx, cy, s) -> str:
    """A heart of about 2s x 2s centred on (cx, cy), point down."""
    return (f"M {f(cx)} {f(cy - s)} C {f(cx - 1.3 * s)} {f(cy - 0.15 * s)} {f(cx - 1.1 * s)} {f(cy + 1.05 * s)} "
            f"{f(cx)} {f(cy + 0.45 * s)} C {f(cx + 1.1 * s)} {f(cy + 1.05 * s)} {f(cx + 1.3 * s)} "
            f"{f(cy - 0.15 * s)} {f(cx)} {f(cy - s)} Z")


def bolt(cx, cy, s) -> str:
    """A lightning bolt about s wide and 2s tall."""
    pts = [(-0.1, 1), (0.5, 1), (0.15, 0.2), (0.5, 0.2), (-0.35, -1), (-0.05, -0.1), (-0.45, -0.1)]
    return rpoly([(cx + x * s, cy + y * s) for x, y in pts], 3)


def bbox_of(pts):
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return min(xs), min(ys), max(xs), max(ys)


# ---- drawn pieces (SVG, y up) -----------------------------------------------

def path(d: str, fill: str, width: float = 5, opacity: float | None = None, color: str = INK) -> str:
    op = f' opacity="{f(opacity)}"' if opacity is not None else ""
    st = stroke(width, color) if width else 'stroke="none"'
    return f'<path d="{d}" fill="{fill}" {st}{op}/>'


def line(d: str, width: float = 5, color: str = INK, opacity: float | None = None) -> str:
    op = f' opacity="{f(opacity)}"' if opacity is not None else ""
    return f'<path d="{d}" fill="none" {stroke(width, color)}{op}/>'


def clipped(d: str, content: str) -> str:
    cid = uid("clip", d, content)
    return f'<clipPath id="{cid}"><path d="{d}"/></clipPath><g clip-path="url(#{cid})">{content}</g>'


def glass(pts, r: float = 10, width: float = 5, tint: str = GLASS) -> str:
    """A window: pale glass, a darker lower corner, two white gloss streaks."""
    d = rpoly(pts, r)
    x0, y0, x1, y1 = bbox_of(pts)
    w, h = x1 - x0, y1 - y0
    k = h * 0.6
    streaks = (f'<path d="M {f(x0 + w * 0.18)} {f(y1 + 4)} L {f(x0 + w * 0.18 + 16)} {f(y1 + 4)} '
               f'L {f(x0 + w * 0.18 + 16 - k * 1.4)} {f(y0 - 4)} L {f(x0 + w * 0.18 - k * 1.4)} {f(y0 - 4)} Z" '
               f'fill="#FFFFFF" opacity="0.75"/>'
               f'<path d="M {f(x0 + w * 0.18 + 26)} {f(y1 + 4)} L {f(x0 + w * 0.18 + 33)} {f(y1 + 4)} '
               f'L {f(x0 + w * 0.18 + 33 - k * 1.4)} {f(y0 - 4)} L {f(x0 + w * 0.18 + 26 - k * 1.4)} {f(y0 - 4)} Z" '
               f'fill="#FFFFFF" opacity="0.6"/>'
               f'<path d="{ellipse(x1, y0, w * 0.55, h * 0.45)}" fill="{GLASS_DARK}" opacity="0.55"/>')
    return f'<path d="{d}" fill="{tint}"/>' + clipped(d, streaks) + line(d, width)


def round_glass(cx, cy, r, width: float = 5) -> str:
    d = circle(cx, cy, r)
    inner = (f'<path d="{ellipse(cx + r * 0.35, cy - r * 0.35, r * 0.8, r * 0.7)}" fill="{GLASS_DARK}" opacity="0.55"/>'
             f'<path d="M {f(cx - r * 0.55)} {f(cy + r * 0.05)} A {f(r * 0.55)} {f(r * 0.55)} 0 0 1 {f(cx)} {f(cy + r * 0.55)}" '
             f'fill="none" stroke="#FFFFFF" stroke-width="{f(max(3, r * 0.2))}" stroke-linecap="round" opacity="0.85"/>')
    return f'<path d="{d}" fill="{GLASS}"/>' + clipped(d, inner) + line(d, width)


def headlight(cx, cy, r, width: float = 5) -> str:
    return (path(circle(cx, cy, r), LAMP, width)
            + f'<path d="{circle(cx - r * 0.3, cy + r * 0.3, r * 0.32)}" fill="#FFFFFF"/>')


def taillight(x, y, w, h) -> str:
    return (path(rrect(x, y, w, h, min(w, h) / 2), P["red"], 4)
            + f'<path d="{rrect(x + w * 0.25, y + h * 0.55, w * 0.5, h * 0.22, h * 0.1)}" fill="#FFFFFF" opacity="0.6"/>')


def chrome(d: str, width: float = 5, fill: str = CHROME) -> str:
    return path(d, fill, width)


def bumper(x, y, w, h) -> str:
    return (path(rrect(x, y, w, h, h / 2), CHROME, 5)
            + f'<path d="{rrect(x + h * 0.4, y + h * 0.55, w - h * 0.8, h * 0.18, h * 0.09)}" fill="#FFFFFF" opacity="0.8"/>')


def door(pts, handle_at=None, r: float = 16) -> str:
    """A door seam: a soft ink line, and a handle."""
    s = line(rpoly(pts, r), 3.5, opacity=0.45)
    if handle_at:
        hx, hy = handle_at
        s += path(rrect(hx, hy, 26, 8, 4), CHROME, 3)
    return s


def shade(d: str, opacity: float = 0.16) -> str:
    return f'<path d="{d}" fill="{INK}" opacity="{f(opacity)}"/>'


def shine(d: str, opacity: float = 0.55) -> str:
    return f'<path d="{d}" fill="#FFFFFF" opacity="{f(opacity)}"/>'


def seat(x, y, w, h) -> str:
    """A seat back seen from the side, behind the driver."""
    return path(rpoly([(x, y), (x + w, y), (x + w * 0.8, y + h), (x + w * 0.05, y + h)], 10), SEAT, 5)


def steering(cx, cy) -> str:
    """A little steering wheel on its column, seen edge-on."""
    return (line(f"M {f(cx - 24)} {f(cy - 34)} L {f(cx)} {f(cy)}", 11)
            + line(f"M {f(cx - 24)} {f(cy - 34)} L {f(cx)} {f(cy)}", 5, "#5E5A78")
            + path(ellipse(cx, cy, 7, 21), "#5E5A78", 5)
            + f'<path d="{ellipse(cx - 1, cy + 8, 2, 7)}" fill="#FFFFFF" opacity="0.6"/>')


# ---- a body layer -------------------------------------------------------------

class Layer:
    """One body layer: `paint` is the tinted body (path data, y up); `under`
    is drawn over the colour but under the outline (clipped to the body when
    `clip_under`), `over` after the outline. Layer 1 gets the wheel wells."""

    def __init__(self, paint, under="", over="", wells=False, lip=16, gloss=True, clip_under=True,
                 plain=""):
        self.paint = paint if isinstance(paint, list) else [paint]
        self.under = under
        self.over = over
        self.wells = wells
        self.lip = lip
        self.gloss = gloss
        self.clip_under = clip_under
        # plain: untinted parts of the -m that paint may cover (rare)
        self.plain = plain


def _doc(body: str, defs: str = "") -> str:
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{CANVAS_W}" height="{CANVAS_H}" viewBox="0 0 {CANVAS_W} {CANVAS_H}">'
            + (f"<defs>{defs}</defs>" if defs else "")
            + f'<g transform="matrix(1 0 0 -1 0 {CANVAS_H})">{body}</g></svg>\n')


def _wells_mask(layer: Layer, mid: str) -> tuple[str, str]:
    if not layer.wells:
        return "", ""
    holes = "".join(f'<path d="{circle(x, y, WELL_R - 2)}" fill="#000000"/>' for x, y in (REAR_WHEEL, FRONT_WHEEL))
    return (f'<mask id="{mid}" maskUnits="userSpaceOnUse" x="0" y="0" width="{CANVAS_W}" height="{CANVAS_H}">'
            f'<rect x="0" y="0" width="{CANVAS_W}" height="{CANVAS_H}" fill="#FFFFFF"/>{holes}</mask>',
            f' mask="url(#{mid})"')


def mask_svg(layer: Layer) -> str:
    """The "-m" picture: the body drawn light, a soft top-to-bottom shade, so
    the sprite colour tints it."""
    gid = "g"
    # per shape, from its top (white) to its bottom (light grey); y is flipped
    defs = (f'<linearGradient id="{gid}" x1="0" y1="1" x2="0" y2="0">'
            f'<stop offset="0" stop-color="#FFFFFF"/><stop offset="0.5" stop-color="#F3F3F7"/>'
            f'<stop offset="1" stop-color="#D3D5E2"/></linearGradient>')
    mdef, muse = _wells_mask(layer, "w")
    shapes = "".join(f'<path d="{d}" fill="url(#{gid})" stroke="url(#{gid})" stroke-width="4" '
                     f'stroke-linejoin="round"/>' for d in layer.paint)
    return _doc(f"<g{muse}>{shapes}{layer.plain}</g>", defs + mdef)


def hit_svg(layer: Layer) -> str:
    """The hit picture: opaque white exactly where the "-m" picture is."""
    mdef, muse = _wells_mask(layer, "w")
    shapes = "".join(f'<path d="{d}" fill="#FFFFFF" stroke="#FFFFFF" stroke-width="4" '
                     f'stroke-linejoin="round"/>' for d in layer.paint)
    return _doc(f"<g{muse}>{shapes}{layer.plain}</g>", mdef)


def shade_svg(layer: Layer) -> str:
    """The "-s" picture: lip shade, gloss, details, wheel wells and the ink
    outline; transparent wherever the tinted colour should show."""
    sil = "".join(f'<path d="{d}"/>' for d in layer.paint)
    defs = f'<clipPath id="sil">{sil}</clipPath>'
    full = f'x="0" y="0" width="{CANVAS_W}" height="{CANVAS_H}"'
    body = []
    solid = "".join(f'<path d="{d}" fill="#FFFFFF"/>' for d in layer.paint)
    blacked = lambda dy: "".join(f'<path d="{d}" fill="#000000" transform="translate(0 {f(dy)})"/>'
                                 for d in layer.paint)
    if layer.lip:
        # the lower band: inside the body, with body no more than `lip` below
        defs += (f'<mask id="lip" maskUnits="userSpaceOnUse" {full}>{solid}{blacked(layer.lip)}</mask>')
        body.append(f'<rect {full} fill="{INK}" opacity="0.2" mask="url(#lip)"/>')
    if layer.gloss:
        # a band 5-13 points under every top edge, strongest on the left
        white_shifted = "".join(f'<path d="{d}" fill="#FFFFFF" transform="translate(0 -5)"/>' for d in layer.paint)
        defs += (f'<linearGradient id="gf" x1="0" y1="0" x2="1" y2="0">'
                 f'<stop offset="0" stop-color="#FFFFFF" stop-opacity="0.75"/>'
                 f'<stop offset="0.6" stop-color="#FFFFFF" stop-opacity="0.45"/>'
                 f'<stop offset="1" stop-color="#FFFFFF" stop-opacity="0.15"/></linearGradient>'
                 f'<mask id="gl" maskUnits="userSpaceOnUse" {full}>{white_shifted}{blacked(-13)}</mask>')
        body.append(f'<g clip-path="url(#sil)"><rect {full} fill="url(#gf)" mask="url(#gl)"/></g>')
    if layer.under:
        body.append(f'<g clip-path="url(#sil)">{layer.under}</g>' if layer.clip_under else layer.under)
    if layer.wells:
        wells = "".join(f'<path d="{circle(x, y, WELL_R)}" fill="{INK}"/>' for x, y in (REAR_WHEEL, FRONT_WHEEL))
        body.append(f'<g clip-path="url(#sil)">{wells}</g>')
    body.append("".join(f'<path d="{d}" fill="none" {stroke()}/>' for d in layer.paint))
    body.append(layer.over)
    return _doc("".join(body), defs)
