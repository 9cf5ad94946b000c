"""The seated hero's rig: bones, slots and SVG pieces, and the animation helpers.

Drawing coordinates are 1x pixels, y down, with the seat (the skeleton's root)
at (0, 0); the hero faces right, towards the steering wheel. Everything drawn
is placed by `place` (ZOOM, LIFT below). Skeleton units
are twice the 1x pixels: the game draws a skeleton at `assetScale` (0.5 with
the 1x art, 1.0 with the 2x art), so one JSON serves both atlas folders.
"""
from __future__ import annotations

import math

import skeletons as sks
from svgkit import INK, num, rounded_polygon

UNIT = 2.0          # skeleton units per 1x pixel
# The drawing frame is placed on the seat zoomed by ZOOM and lifted by LIFT
# pixels, so the shoulders clear the car's belt line (50 px above the seat).
ZOOM, LIFT = 1.1, 32.0
OUT = 4             # outline of the hero's pieces at 1x (small things)
FINE = 3            # face lines
MARGIN = 4          # room around a piece's box for its outline


def place(p: tuple[float, float]) -> tuple[float, float]:
    """A drawing point's place over the seat (1x pixels, y down)."""
    return p[0] * ZOOM, p[1] * ZOOM - LIFT


def f(v: float) -> str:
    return num(v)


def ink(width: float = OUT) -> str:
    return f'stroke="{INK}" stroke-width="{f(width)}" stroke-linejoin="round" stroke-linecap="round"'


def shape(d: str, fill: str, width: float = OUT, extra: str = "") -> str:
    return f'<path d="{d}" fill="{fill}" {ink(width) if width else ""} {extra}/>'


def line(d: str, width: float = FINE, color: str = INK) -> str:
    return (f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{f(width)}" '
            f'stroke-linecap="round" stroke-linejoin="round"/>')


def circle(cx, cy, r) -> str:
    return ellipse(cx, cy, r, r)


def ellipse(cx, cy, rx, ry) -> str:
    return (f"M {f(cx - rx)} {f(cy)} A {f(rx)} {f(ry)} 0 1 0 {f(cx + rx)} {f(cy)} "
            f"A {f(rx)} {f(ry)} 0 1 0 {f(cx - rx)} {f(cy)} Z")


def capsule(x0, y0, x1, y1, t) -> str:
    """A rounded bar of thickness t from (x0, y0) to (x1, y1)."""
    a = math.atan2(y1 - y0, x1 - x0)
    nx, ny = -math.sin(a) * t / 2, math.cos(a) * t / 2
    r = t / 2
    return (f"M {f(x0 + nx)} {f(y0 + ny)} L {f(x1 + nx)} {f(y1 + ny)} "
            f"A {f(r)} {f(r)} 0 0 0 {f(x1 - nx)} {f(y1 - ny)} L {f(x0 - nx)} {f(y0 - ny)} "
            f"A {f(r)} {f(r)} 0 0 0 {f(x0 + nx)} {f(y0 + ny)} Z")


def poly(pts, r: float = 6) -> str:
    """A closed polygon with rounded corners; a point may be (x, y, radius)."""
    return rounded_polygon(pts, r)


def gloss(d: str, opacity: float = 0.45) -> str:
    return f'<path d="{d}" fill="#FFFFFF" opacity="{f(opacity)}"/>'


def shade(d: str, opacity: float = 0.14) -> str:
    return f'<path d="{d}" fill="{INK}" opacity="{f(opacity)}"/>'


def clip(uid: str, d: str, body: str) -> str:
    """Body clipped to the path (for shading inside a shape)."""
    return f'<defs><clipPath id="{uid}"><path d="{d}"/></clipPath></defs><g clip-path="url(#{uid})">{body}</g>'


class Rig:
    """A skeleton under construction with the SVG of its pieces.

    Bones are placed by their setup position in drawing coordinates; bones
    whose `angle` is given point that way (degrees, counter-clockwise on
    screen) and their children are placed along them by `length`."""

    def __init__(self, name: str):
        self.sk = sks.Skeleton(name)
        self.pieces: dict[str, str] = {}
        self.at: dict[str, tuple[float, float]] = {}      # bone -> placed position
        self.drawn: dict[str, tuple[float, float]] = {}   # bone -> drawing position
        self.turn: dict[str, float] = {}                   # bone -> world angle (deg, ccw)
        self.parent: dict[str, str | None] = {}

    def bone(self, name: str, parent: str | None, at: tuple[float, float], angle: float = 0.0,
             length: float = 0.0) -> None:
        self.drawn[name] = at
        at = place(at) if parent is not None else (0.0, 0.0)  # the root is the seat itself
        length *= ZOOM
        if parent is None:
            self.sk.bone(name)
            world = 0.0
        else:
            px, py = self.at[parent]
            pa = self.turn[parent]
            dx, dy = (at[0] - px) * UNIT, -(at[1] - py) * UNIT
            c, s = math.cos(math.radians(-pa)), math.sin(math.radians(-pa))
            lx, ly = dx * c - dy * s, dx * s + dy * c
            self.sk.bone(name, parent=parent, x=round(lx, 2), y=round(ly, 2),
                         rotation=round(angle - pa, 3), length=round(length * UNIT, 2))
            world = angle
        self.at[name] = at
        self.turn[name] = world
        self.parent[name] = parent

    def along(self, bone: str, distance: float) -> tuple[float, float]:
        """The drawing point `distance` drawing pixels along a bone."""
        x, y = self.drawn[bone]
        a = math.radians(self.turn[bone])
        return x + math.cos(a) * distance, y - math.sin(a) * distance

    def slot(self, name: str, bone: str, attachment: str | None = None) -> None:
        self.sk.slot(name, bone, attachment=attachment)

    def piece(self, slot: str, name: str, svg_body: str, box, local: bool = False) -> None:
        """An attachment of the slot drawn by svg_body inside box (x0, y0, x1, y1).
        Drawn in drawing coordinates, or with local=True in the bone's own frame
        (x along the bone, y down, origin at the bone)."""
        bone = next(s.bone for s in self.sk.slots if s.name == slot)
        if local:
            svg_body = f'<g transform="scale({ZOOM})">{svg_body}</g>'
            box = tuple(v * ZOOM for v in box)
        else:
            svg_body = f'<g transform="translate(0 {f(-LIFT)}) scale({ZOOM})">{svg_body}</g>'
            box = place(box[:2]) + place(box[2:])
        x0, y0 = math.floor(box[0]) - MARGIN, math.floor(box[1]) - MARGIN
        x1, y1 = math.ceil(box[2]) + MARGIN, math.ceil(box[3]) + MARGIN
        w, h = x1 - x0, y1 - y0
        self.pieces[name] = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                             f'viewBox="{x0} {y0} {w} {h}">{svg_body}</svg>\n')
        cx, cy = x0 + w / 2, y0 + h / 2
        if local:
            lx, ly, rot = cx * UNIT, -cy * UNIT, 0.0
        else:
            bx, by = self.at[bone]
            dx, dy = (cx - bx) * UNIT, -(cy - by) * UNIT
            a = self.turn[bone]
            c, s = math.cos(math.radians(-a)), math.sin(math.radians(-a))
            lx, ly, rot = dx * c - dy * s, dx * s + dy * c, -a
        self.sk.region(slot, name, width=w * UNIT, height=h * UNIT, x=round(lx, 2), y=round(ly, 2),
                       rotation=round(rot, 3))


# ---- animation helpers ---------------------------------------------------------

EASE = sks.EASE_IN_OUT
OUTE = sks.EASE_OUT


class Anim:
    """Keys of one skeleton animation: moves in drawing pixels (y up, on the
    parent's axes: the body, head and face bones are unturned), turns in degrees."""

    def __init__(self, rig: Rig, name: str, length: float):
        self.rig = rig
        self.a = rig.sk.animation(name)
        self.length = length

    def rot(self, bone: str, keys, curve=EASE) -> "Anim":
        self.a.rotate(bone, [(t, v, curve) for t, v in keys])
        return self

    def move(self, bone: str, keys, curve=EASE) -> "Anim":
        self.a.translate(bone, [(t, x * UNIT * ZOOM, y * UNIT * ZOOM, curve) for t, x, y in keys])
        return self

    def size(self, bone: str, keys, curve=EASE) -> "Anim":
        self.a.scale(bone, [(t, x, y, curve) for t, x, y in keys])
        return self

    def show(self, slot: str, keys) -> "Anim":
        self.a.attachment(slot, keys)
        return self

    def wobble(self, bone: str, amplitude: float, cycles: int, start: float = 0.0, end: float | None = None,
               decay: bool = False, phase: float = 0.0) -> "Anim":
        """A swing of whole cycles between start and end; with phase 0 it is 0 at both ends,
        and with decay it dies down to 0."""
        if amplitude == 0:
            return self
        end = self.length if end is None else end
        keys = [(0.0, 0.0)] if start > 0 else []
        steps = cycles * 4
        for i in range(steps + 1):
            u = i / steps
            amp = amplitude * ((1 - u) if decay else 1.0)
            keys.append((start + (end - start) * u, round(amp * math.sin(2 * math.pi * cycles * u + phase), 2)))
        if end < self.length:
            keys.append((self.length, keys[-1][1]))
        self.a.rotate(bone, [(t, v, EASE) for t, v in keys])
        return self


class Track:
    """Collects attachment keys of a slot from several helpers, then writes them once."""

    def __init__(self):
        self.keys: dict[str, list[tuple[float, str | None]]] = {}

    def at(self, slot: str, t: float, name: str | None) -> "Track":
        self.keys.setdefault(slot, []).append((round(t, 3), name))
        return self

    def write(self, anim: Anim) -> None:
        for slot, keys in self.keys.items():
            anim.show(slot, sorted(keys, key=lambda k: k[0]))
