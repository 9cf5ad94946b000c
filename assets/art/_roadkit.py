"""Helpers of the race and track-map art: seamless terrain, small shapes, a
skeleton builder for props and a way to draw a skeleton's setup pose as one
picture (the heroes' faces on the progress bar and the leaderboard).

Drawing coordinates are 1x pixels, y down, unless a function says otherwise.
"""
from __future__ import annotations

import math
import os
import sys

import skeletons as sks
from skeleton_step import Recipe
from svgkit import INK, OUTLINE, OUTLINE_SMALL, P, arc, blob, num, stroke, svg

UNIT = 2.0  # skeleton units per 1x pixel (the game draws skeletons at assetScale, 0.5 with the 1x art)

__all__ = ["INK", "OUTLINE", "OUTLINE_SMALL", "P", "arc", "blob", "num", "stroke", "svg"]


# ---- seamless terrain -----------------------------------------------------------

def periodic(points: list[tuple[float, float]]):
    """A smooth closed curve through (x, value) points with x in [0, 1): a
    Catmull-Rom spline that wraps, so value and slope match at 0 and 1 and
    pictures cut from it repeat side by side without a seam."""
    pts = sorted(points)
    n = len(pts)

    def at(x: float) -> float:
        x %= 1.0
        i = max(k for k in range(n) if pts[k][0] <= x) if x >= pts[0][0] else -1
        p = [pts[(i + d) % n] for d in (-1, 0, 1, 2)]
        xs = [pts[(i + d) % n][0] + math.floor((i + d) / n) for d in (-1, 0, 1, 2)]
        x0, x1 = xs[1], xs[2]
        if x < x0:
            x += 1.0
        t = (x - x0) / (x1 - x0)
        # tangents scaled to each segment's width (non-uniform Catmull-Rom)
        m1 = (p[2][1] - p[0][1]) / (xs[2] - xs[0]) * (x1 - x0)
        m2 = (p[3][1] - p[1][1]) / (xs[3] - xs[1]) * (x1 - x0)
        t2, t3 = t * t, t * t * t
        return ((2 * t3 - 3 * t2 + 1) * p[1][1] + (t3 - 2 * t2 + t) * m1
                + (-2 * t3 + 3 * t2) * p[2][1] + (t3 - t2) * m2)
    return at


def ridge(w: float, y_of, step: float = 8.0, over: float = 12.0) -> str:
    """Path data of the line y_of(x / w) from a little left of 0 to a little
    right of w (the outline then reaches past both edges)."""
    xs = [-over + i * step for i in range(int((w + 2 * over) / step) + 2)]
    return "M " + " L ".join(f"{num(x)} {num(y_of(x / w))}" for x in xs)


def land(w: float, h: float, y_of, fill: str, outline: float = OUTLINE, step: float = 8.0) -> str:
    """Ground below the line y_of(x / w) down past the picture's bottom, outlined on top."""
    d = ridge(w, y_of, step) + f" L {num(w + 12)} {num(h + 20)} L -12 {num(h + 20)} Z"
    return f'<path d="{d}" fill="{fill}" {stroke(outline)}/>'


def band(w: float, y_of, dy: float, color: str, width: float, opacity: float = 1.0) -> str:
    """A soft stripe following a ridge dy below it (a shade or a lit rim)."""
    return (f'<path d="{ridge(w, lambda t: y_of(t) + dy)}" fill="none" stroke="{color}" '
            f'stroke-width="{width}" stroke-linecap="round" opacity="{opacity}"/>')


def repeat(w: float, xs, draw) -> str:
    """draw(x) at each x, and again one width to the left or right when it is
    near an edge, so a shape cut by one edge continues across the other."""
    out = []
    for x in xs:
        for dx in (-w, 0, w):
            if -160 < x + dx < w + 160:
                out.append(draw(x + dx))
    return "".join(out)


# ---- small shapes ----------------------------------------------------------------

def gloss(cx: float, cy: float, r: float, a0: float = 200, a1: float = 245, width: float | None = None,
          opacity: float = 0.6) -> str:
    return (f'<path d="{arc(cx, cy, r, a0, a1)}" fill="none" stroke="#FFFFFF" '
            f'stroke-width="{num(width if width is not None else max(2.0, r * 0.12))}" stroke-linecap="round" '
            f'opacity="{opacity}"/>')


def star(cx: float, cy: float, r: float, fill: str, outline: float = OUTLINE_SMALL, inner: float = 0.48,
         points: int = 5, turn: float = -90) -> str:
    pts = []
    for i in range(points * 2):
        a = math.radians(turn + 180 / points * i)
        rr = r if i % 2 == 0 else r * inner
        pts.append(f"{num(cx + rr * math.cos(a))},{num(cy + rr * math.sin(a))}")
    return f'<polygon points="{" ".join(pts)}" fill="{fill}" {stroke(outline)}/>'


def twinkle(cx: float, cy: float, r: float, color: str = "#FFFFFF", opacity: float = 1.0) -> str:
    """A four-point sparkle without an outline (far stars, glints)."""
    d = (f"M {num(cx)} {num(cy - r)} Q {num(cx + r * 0.16)} {num(cy - r * 0.16)} {num(cx + r)} {num(cy)} "
         f"Q {num(cx + r * 0.16)} {num(cy + r * 0.16)} {num(cx)} {num(cy + r)} "
         f"Q {num(cx - r * 0.16)} {num(cy + r * 0.16)} {num(cx - r)} {num(cy)} "
         f"Q {num(cx - r * 0.16)} {num(cy - r * 0.16)} {num(cx)} {num(cy - r)} Z")
    return f'<path d="{d}" fill="{color}" opacity="{opacity}"/>'


def shadow(cx: float, cy: float, rx: float, ry: float | None = None, opacity: float = 0.18) -> str:
    return (f'<ellipse cx="{num(cx)}" cy="{num(cy)}" rx="{num(rx)}" ry="{num(ry if ry else rx * 0.16)}" '
            f'fill="{INK}" opacity="{opacity}"/>')


def mound(cx: float, base: float, w: float, h: float, fill: str, outline: float = OUTLINE_SMALL,
          depth: float = 60, drops: tuple[float, float] = (0.0, 0.0)) -> str:
    """A heap of ground under a prop, outlined on its top only and reaching
    `depth` below its base, so it melts into ground of the same colour
    whatever the height it is hung at. `drops` lower its left and right ends
    by that much (raise them when negative), so that on sloping ground its
    outline runs into the ground's own outline instead of stopping short above
    it, where the heap's straight sides would cut that outline off."""
    dl, dr = drops
    left, right = cx - w / 2 - 30, cx + w / 2 + 30
    top = (f"M {num(left)} {num(base + 4 + dl)} C {num(cx - w * 0.36)} {num(base + 2)} "
           f"{num(cx - w / 5)} {num(base - h)} {num(cx)} {num(base - h)} "
           f"C {num(cx + w / 5)} {num(base - h)} {num(cx + w * 0.36)} {num(base + 2)} {num(right)} {num(base + 4 + dr)}")
    fillpath = (top + f" L {num(right)} {num(max(base + depth, base + 4 + dr))}"
                f" L {num(left)} {num(max(base + depth, base + 4 + dl))} Z")
    return (f'<path d="{fillpath}" fill="{fill}"/>'
            f'<path d="{top}" fill="none" {stroke(outline)}/>')


def face(cx: float, cy: float, s: float = 1.0, cheeks: str | None = P["pink"], happy: bool = False,
         width: float = 3.0) -> str:
    """Two eyes and a smile, the friendly face of props and animals."""
    if happy:
        eyes = (f'<path d="M {num(cx - 13 * s)} {num(cy)} q {num(6 * s)} {num(-8 * s)} {num(12 * s)} 0 '
                f'M {num(cx + 1 * s)} {num(cy)} q {num(6 * s)} {num(-8 * s)} {num(12 * s)} 0" fill="none" '
                f'{stroke(width)}/>')
    else:
        eyes = "".join(f'<ellipse cx="{num(cx + dx * s)}" cy="{num(cy)}" rx="{num(3.6 * s)}" ry="{num(4.6 * s)}" '
                       f'fill="{INK}"/><circle cx="{num(cx + dx * s + 1.2 * s)}" cy="{num(cy - 1.6 * s)}" '
                       f'r="{num(1.3 * s)}" fill="#FFFFFF"/>' for dx in (-8, 8))
    mouth = (f'<path d="M {num(cx - 7 * s)} {num(cy + 9 * s)} q {num(7 * s)} {num(7 * s)} {num(14 * s)} 0" '
             f'fill="none" {stroke(width)}/>')
    ch = ""
    if cheeks:
        ch = "".join(f'<ellipse cx="{num(cx + dx * s)}" cy="{num(cy + 8 * s)}" rx="{num(4.5 * s)}" '
                     f'ry="{num(3 * s)}" fill="{cheeks}" opacity="0.6"/>' for dx in (-15, 15))
    return ch + eyes + mouth


def label(text: str, cx: float, cy: float, size: float, fill: str = "#FFFFFF", outline: float = OUTLINE_SMALL,
          anchor: str = "middle") -> str:
    """Text in Quicksand Bold, fattened by its own colour and outlined in ink."""
    common = (f'x="{num(cx)}" y="{num(cy)}" font-family="Quicksand" font-weight="700" font-size="{num(size)}" '
              f'text-anchor="{anchor}" dominant-baseline="central" stroke-linejoin="round"')
    return (f'<text {common} fill="{INK}" stroke="{INK}" stroke-width="{num(outline * 2 + size * 0.08)}">{text}</text>'
            f'<text {common} fill="{fill}" stroke="{fill}" stroke-width="{num(size * 0.08)}">{text}</text>')


# ---- skeletons of props -----------------------------------------------------------

class Puppet:
    """A prop's skeleton drawn as one picture whose parts sit on bones.

    Parts are drawn in the puppet's drawing coordinates (1x pixels, y down,
    the root at (0, 0)) on one canvas box; the packer trims each, so a part
    costs only its own pixels. Bones have no setup rotation: animation keys
    are in drawing pixels (y up) and degrees (counter-clockwise)."""

    def __init__(self, name: str, box: tuple[float, float, float, float], anim: str = "animation",
                 length: float = 2.0):
        self.name = name
        self.box = box
        self.sk = sks.Skeleton(name, (box[2] - box[0]) * UNIT, (box[3] - box[1]) * UNIT)
        self.sk.bone("root")
        self.at = {"root": (0.0, 0.0)}
        self.pieces: dict[str, str] = {}
        self.length = length
        self.anims: dict[str, sks.Animation] = {}
        self.anim = self.animation(anim)

    def animation(self, name: str) -> sks.Animation:
        if name not in self.anims:
            self.anims[name] = self.sk.animation(name)
        return self.anims[name]

    def bone(self, name: str, parent: str, at: tuple[float, float]) -> str:
        px, py = self.at[parent]
        self.sk.bone(name, parent=parent, x=round((at[0] - px) * UNIT, 2), y=round(-(at[1] - py) * UNIT, 2))
        self.at[name] = at
        return name

    def _region(self, slot: str, name: str, bone: str, body: str) -> None:
        x0, y0, x1, y1 = self.box
        w, h = x1 - x0, y1 - y0
        self.pieces[name] = svg_box(self.box, body)
        bx, by = self.at[bone]
        self.sk.region(slot, name, width=w * UNIT, height=h * UNIT,
                       x=round((x0 + w / 2 - bx) * UNIT, 2), y=round(-(y0 + h / 2 - by) * UNIT, 2),
                       path=None if name == slot else name)

    def part(self, slot: str, bone: str, body: str, shown: bool = True, color: str = "ffffffff") -> str:
        self.sk.slot(slot, bone, attachment=slot if shown else None, color=color)
        self._region(slot, slot, bone, body)
        return slot

    def frame(self, slot: str, name: str, body: str) -> str:
        """One more attachment of a slot, for attachment keys."""
        bone = next(s.bone for s in self.sk.slots if s.name == slot)
        self._region(slot, name, bone, body)
        return name

    # keys in drawing pixels (y up) and degrees, looping over `length` seconds
    def rock(self, bone: str, degrees: float, cycles: int = 1, phase: float = 0.0, anim: str | None = None,
             length: float | None = None) -> None:
        self.animation(anim or self.anim.name).rotate(bone, wave(length or self.length, degrees, cycles, phase))

    def bob(self, bone: str, dy: float, cycles: int = 1, phase: float = 0.0, dx: float = 0.0,
            anim: str | None = None, length: float | None = None) -> None:
        keys = wave(length or self.length, 1.0, cycles, phase)
        self.animation(anim or self.anim.name).translate(
            bone, [(t, round(v * dx * UNIT, 2), round(v * dy * UNIT, 2)) for t, v in keys])

    def pulse(self, bone: str, amount: float, cycles: int = 1, phase: float = 0.0, ax: float = 1.0,
              ay: float = 1.0, anim: str | None = None, length: float | None = None) -> None:
        keys = wave(length or self.length, amount, cycles, phase)
        self.animation(anim or self.anim.name).scale(
            bone, [(t, round(1 + v * ax, 4), round(1 + v * ay, 4)) for t, v in keys])

    def spin(self, bone: str, degrees: float, anim: str | None = None, length: float | None = None) -> None:
        n = max(1, math.ceil(abs(degrees) / 120))
        L = length or self.length
        self.animation(anim or self.anim.name).rotate(
            bone, [(round(L * i / n, 4), round(degrees * i / n, 3)) for i in range(n + 1)])

    def recipe(self, stem: str) -> Recipe:
        return Recipe(stem=stem, skeleton=self.sk, pieces=self.pieces)


def wave(period: float, amp: float, cycles: int = 1, phase: float = 0.0, steps: int = 8):
    """(time, value) of amp * (sin(wt + phase) - sin(phase)) over one loop:
    it starts and ends at 0, so the loop is seamless and starts in the setup pose."""
    n = steps * cycles
    return [(round(period * i / n, 4),
             round(amp * (math.sin(2 * math.pi * cycles * i / n + phase) - math.sin(phase)), 3))
            for i in range(n + 1)]


def svg_box(box: tuple[float, float, float, float], body: str, defs: str = "") -> str:
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(w)}" height="{num(h)}" '
            f'viewBox="{num(x0)} {num(y0)} {num(w)} {num(h)}">'
            + (f"<defs>{defs}</defs>" if defs else "") + body + "</svg>\n")


# ---- a skeleton's setup pose as one picture ------------------------------------------

def _mul(a, b):
    return (a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1],
            a[0] * b[2] + a[2] * b[3], a[1] * b[2] + a[3] * b[3],
            a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5])


def _local(x, y, rotation, sx, sy):
    c, s = math.cos(math.radians(rotation)), math.sin(math.radians(rotation))
    return (c * sx, s * sx, -s * sy, c * sy, x, y)


def _apply(m, x, y):
    return m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]


def setup_pose(sk: sks.Skeleton, pieces: dict[str, str], under: str | None = None, skip=()):
    """The setup pose's parts as SVG elements in 1x pixels, y down, the root at
    (0, 0), and their bounding box. `under` keeps only the slots on that bone
    and its children; `skip` leaves out slots by name."""
    world = {}
    parent = {}
    for b in sk.bones:
        local = _local(b.x, b.y, b.rotation, b.scale_x, b.scale_y)
        world[b.name] = _mul(world[b.parent], local) if b.parent else local
        parent[b.name] = b.parent

    def inside(bone):
        while bone is not None:
            if bone == under:
                return True
            bone = parent[bone]
        return False

    flip = (1 / UNIT, 0, 0, -1 / UNIT, 0, 0)
    out, xs, ys = [], [], []
    for slot in sk.slots:
        if slot.attachment is None or slot.name in skip or (under and not inside(slot.bone)):
            continue
        if slot.color[6:] == "00":
            continue
        att = next(a for a in sk.attachments if a.slot == slot.name and a.name == slot.attachment)
        text = pieces[att.path or att.name]
        wpx, hpx = att.width / UNIT, att.height / UNIT
        # picture pixel (u, v) -> attachment units (y up, centred) -> bone -> world -> drawing
        to_units = (UNIT, 0, 0, -UNIT, -att.width / 2, att.height / 2)
        m = _mul(flip, _mul(world[slot.bone], _mul(_local(att.x, att.y, att.rotation, att.scale_x, att.scale_y),
                                                   to_units)))
        for u, v in ((0, 0), (wpx, 0), (0, hpx), (wpx, hpx)):
            x, y = _apply(m, u, v)
            xs.append(x)
            ys.append(y)
        inner = text[text.index(">", text.index("<svg")) + 1:text.rindex("</svg>")]
        vb = text.split('viewBox="')[1].split('"')[0]
        out.append(f'<g transform="matrix({" ".join(num(v) if abs(v) > 1e-9 else "0" for v in m)})">'
                   f'<svg width="{num(wpx)}" height="{num(hpx)}" viewBox="{vb}" overflow="visible">{inner}</svg></g>')
    return "".join(out), (min(xs), min(ys), max(xs), max(ys))


def hero_recipe(n: int) -> Recipe:
    """The hero skeleton of assets/art/heroes as that family builds it."""
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "heroes")
    if folder not in sys.path:
        sys.path.insert(0, folder)
    import heroes  # noqa: E402  (the family module, imported as a library)
    return heroes.hero(n)
