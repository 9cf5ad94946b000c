"""Cutting a car part's picture into skeleton pieces.

A part's SVG (drawn in assets/art/car/_parts.py) is a list of top-level
elements in drawing order. A Cut hands them out, in that order, to slots on
bones: each slot's piece is its elements alone on the picture's full canvas,
so the slots drawn in order give back the picture, pixel for pixel, while the
bones move the pieces. Extra art (lit domes, glows, waving cloth) goes into
slots or attachments that are hidden or see-through in the setup pose.

Units: the game creates a skeleton at `assetScale`, 0.5 where it shows the
1x art at a content scale factor of 1 and 1 / (content scale factor) with the
2x art, so a 1x picture point is UNIT = 2 skeleton units in both folders (the
JSON is the same in "0.5" and "1"). Positions given here are picture points,
origin at the picture's bottom left, y up.
"""
from __future__ import annotations

import math
import xml.etree.ElementTree as ET

import skeletons
from skeleton_step import Recipe

UNIT = 2.0
SVG_NS = "http://www.w3.org/2000/svg"
ET.register_namespace("", SVG_NS)


def split_svg(svg: str) -> tuple[float, float, list[str]]:
    """(width, height, top-level elements of the y-up group) of a part's SVG."""
    root = ET.fromstring(svg)
    group = root[0]
    els = [ET.tostring(e, encoding="unicode").replace(f' xmlns="{SVG_NS}"', "") for e in group]
    return float(root.get("width")), float(root.get("height")), els


def canvas(w: float, h: float, body: str, pad: float = 0) -> str:
    """Elements drawn y up on a w x h canvas, as the parts' own pictures are,
    with `pad` points more on every side for art reaching past the picture."""
    return (f'<svg xmlns="{SVG_NS}" width="{w + 2 * pad:g}" height="{h + 2 * pad:g}" '
            f'viewBox="{-pad:g} {-pad:g} {w + 2 * pad:g} {h + 2 * pad:g}">'
            f'<g transform="matrix(1 0 0 -1 0 {h:g})">{body}</g></svg>\n')


def wave(period: float, amp: float, cycles: int = 1, phase: float = 0.0, steps: int = 8,
         offset: float = 0.0) -> list[tuple[float, float]]:
    """(time, value) samples of offset + amp * (sin(wt + phase) - sin(phase))
    over one loop of `period` seconds: every loop starts and ends on `offset`,
    so the loop is seamless and its first pose is the setup pose (the picture
    the skeleton replaces)."""
    n = steps * cycles
    return [(round(period * i / n, 4),
             round(offset + amp * (math.sin(2 * math.pi * cycles * i / n + phase) - math.sin(phase)), 3))
            for i in range(n + 1)]


class Cut:
    def __init__(self, name: str, svg: str, origin_x: float, period: float):
        self.name = name
        self.w, self.h, self.els = split_svg(svg)
        self.ox = origin_x
        self.period = period
        self.next = 0
        self.sk = skeletons.Skeleton(name, self.w * UNIT, self.h * UNIT)
        self.pos: dict[str, tuple[float, float]] = {}
        self.pieces: dict[str, str] = {}
        self.sk.bone("root")
        self.pos["root"] = (origin_x, 0.0)
        self.anim = self.sk.animation("animation")

    # ---- rig ---------------------------------------------------------------
    def bone(self, name: str, parent: str, at: tuple[float, float]) -> str:
        """A bone at the picture point `at` (no setup rotation or scale)."""
        px, py = self.pos[parent]
        self.sk.bone(name, parent=parent, x=round((at[0] - px) * UNIT, 3), y=round((at[1] - py) * UNIT, 3))
        self.pos[name] = at
        return name

    def _attach(self, slot: str, bone: str, region: str, body: str, pad: float = 0, **values) -> None:
        bx, by = self.pos[bone]
        self.pieces[region] = canvas(self.w, self.h, body, pad)
        self.sk.region(slot, region, width=(self.w + 2 * pad) * UNIT, height=(self.h + 2 * pad) * UNIT,
                       x=round((self.w / 2 - bx) * UNIT, 3), y=round((self.h / 2 - by) * UNIT, 3),
                       path=region if region != slot else None, **values)

    def take(self, slot: str, bone: str, count: int) -> str:
        """The next `count` elements of the picture become the slot's piece."""
        if self.next + count > len(self.els):
            raise skeletons.SkeletonError(f"{self.name}: slot {slot} wants {count} elements, "
                                          f"{len(self.els) - self.next} left: the picture changed")
        body = "".join(self.els[self.next:self.next + count])
        self.next += count
        self.sk.slot(slot, bone, attachment=slot)
        self._attach(slot, bone, slot, body)
        return slot

    def extra(self, slot: str, bone: str, body: str, color: str = "ffffff00", shown: bool = True,
              pad: float = 0) -> str:
        """A slot of new art, see-through (colour alpha 0) or hidden in the setup pose."""
        self.sk.slot(slot, bone, attachment=slot if shown else None, color=color)
        self._attach(slot, bone, slot, body, pad)
        return slot

    def frame(self, slot: str, name: str, body: str) -> str:
        """One more attachment of the slot (its region is `name`), for attachment keys."""
        bone = next(s.bone for s in self.sk.slots if s.name == slot)
        self._attach(slot, bone, name, body)
        return name

    def element(self, i: int) -> str:
        return self.els[i]

    # ---- animation, in picture points and degrees --------------------------
    def rotate(self, bone: str, keys) -> None:
        self.anim.rotate(bone, keys)

    def translate(self, bone: str, keys) -> None:
        self.anim.translate(bone, [(k[0], k[1] * UNIT, k[2] * UNIT) + tuple(k[3:]) for k in keys])

    def bob(self, bone: str, amp: float, cycles: int = 1, phase: float = 0.0, dx: float = 0.0) -> None:
        """Up and down by amp points (and sideways by dx), `cycles` times a loop."""
        keys = wave(self.period, 1.0, cycles, phase)
        self.translate(bone, [(t, v * dx, v * amp) for t, v in keys])

    def rock(self, bone: str, degrees: float, cycles: int = 1, phase: float = 0.0) -> None:
        self.rotate(bone, wave(self.period, degrees, cycles, phase))

    def pulse(self, bone: str, amount: float, cycles: int = 1, phase: float = 0.0, ax: float = 1.0,
              ay: float = 1.0) -> None:
        """Scale 1 + amount * sin, on x by ax and on y by ay of the amount."""
        keys = wave(self.period, amount, cycles, phase)
        self.anim.scale(bone, [(t, round(1 + v * ax, 4), round(1 + v * ay, 4)) for t, v in keys])

    def spin(self, bone: str, degrees: float) -> None:
        """Turns by `degrees` (clockwise when negative) once a loop, evenly."""
        n = max(1, math.ceil(abs(degrees) / 120))
        self.rotate(bone, [(round(self.period * i / n, 4), round(degrees * i / n, 3)) for i in range(n + 1)])

    def recipe(self, base: str) -> Recipe:
        if self.next != len(self.els):
            raise skeletons.SkeletonError(f"{self.name}: {len(self.els) - self.next} elements of the picture "
                                          "are in no slot: the picture changed")
        return Recipe(stem=f"spine/{base}/{{folder}}/{base}", skeleton=self.sk, pieces=self.pieces)
