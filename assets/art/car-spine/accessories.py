"""Skeletons of the accessories that move, "spine/<base>/{0.5,1}/<base>", cut
from the accessory pictures of assets/art/car/_parts.py: the sirens flash
(a lit copy of each light fades in and out, a beam sweeps across it, a glow
breathes behind it) and wobble, the air horns shake and their bells throb,
the flags wave, the lamps glow. Pipes and spoilers have no skeleton: the
game keeps their pictures (a skeleton exists exactly when its atlas does).

Each stands where the game hangs it: at 0.4 of the picture's width for
siren-1, siren-2 and siren-7, at the middle for the others, on the bottom."""
from __future__ import annotations

import math
import os
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "car"))
import _carlib  # noqa: E402
import _parts  # noqa: E402
from _carlib import INK, P, f, path  # noqa: E402
from _spinecut import Cut, split_svg, wave  # noqa: E402

PI = math.pi
WHITE = "#FFFFFF"
LAMP = _carlib.LAMP


def _mix(color: str, other: str, t: float) -> str:
    a = [int(color[i:i + 2], 16) for i in (1, 3, 5)]
    b = [int(other[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(a, b))


def _attr(element: str, name: str) -> str:
    return ET.fromstring(element.replace("<path ", f'<path xmlns="{ET_NS}" ', 1)).get(name)


ET_NS = "http://www.w3.org/2000/svg"


def _lit(element: str) -> str:
    """The light's own shape, filled with its colour brightened toward white."""
    fill = _attr(element, "fill")
    return element.replace(f'fill="{fill}"', f'fill="{_mix(fill, "#FFF6C8", 0.4)}"', 1)


def _beam(element: str, x: float, y0: float, y1: float, uid: str) -> str:
    """A white band leaning across the light at x, clipped to the light."""
    d = _attr(element, "d")
    band = (f'<path d="M {f(x - 5)} {f(y0)} L {f(x + 3)} {f(y0)} L {f(x + 9)} {f(y1)} L {f(x + 1)} {f(y1)} Z" '
            f'fill="{WHITE}" opacity="0.9"/>')
    width = _attr(element, "stroke-width")
    return (f'<clipPath id="{uid}"><path d="{d}"/></clipPath><g clip-path="url(#{uid})">{band}</g>'
            + path(d, "none", float(width)))  # the outline again, over the band


def _glow(cx: float, cy: float, r: float, color: str, uid: str) -> str:
    return (f'<defs><radialGradient id="{uid}"><stop offset="0" stop-color="{color}" stop-opacity="0.85"/>'
            f'<stop offset="0.55" stop-color="{color}" stop-opacity="0.35"/>'
            f'<stop offset="1" stop-color="{color}" stop-opacity="0"/></radialGradient></defs>'
            f'<circle cx="{f(cx)}" cy="{f(cy)}" r="{f(r)}" fill="url(#{uid})"/>')


def _alpha_keys(c: Cut, on: float, off: float, peak: int = 255, start: float = 0.0):
    """Colour keys: see-through until `start`, up to `peak` alpha by `on`, down by `off` (fractions of the loop)."""
    T = c.period
    keys = [(0, "ffffff00")]
    if start > 0:
        keys.append((round(start * T, 4), "ffffff00"))
    keys += [(round(on * T, 4), f"ffffff{peak:02x}"), (round(off * T, 4), "ffffff00"), (T, "ffffff00")]
    return keys


class Light:
    """One light of a siren: where it is, and the part of the loop it flashes in."""

    def __init__(self, index: int, cx: float, cy: float, r: float, span: tuple[float, float], y0: float, y1: float):
        self.index, self.cx, self.cy, self.r, self.span, self.y0, self.y1 = index, cx, cy, r, span, y0, y1


def _light(c: Cut, bone: str, name: str, lt: Light, shine_count: int, x0: float, x1: float) -> None:
    """The light's shape, its lit copy (flashing), a sweeping beam, then its shine."""
    shape = c.element(c.next)
    c.take(name, bone, 1)
    a, b = lt.span
    mid = (a + b) / 2
    c.extra(f"{name}-lit", bone, _lit(shape))
    c.anim.color(f"{name}-lit", _alpha_keys(c, mid, b, 255, a))
    beam = f"{name}-beam"
    steps = 5
    c.extra(beam, bone, _beam(shape, x0, lt.y0, lt.y1, c.name + beam + "0"), color="ffffffff", shown=False)
    names = []
    for i in range(steps):
        x = x0 + (x1 - x0) * i / (steps - 1)
        names.append(c.frame(beam, f"{beam}-{i + 1}", _beam(shape, x, lt.y0, lt.y1, f"{c.name}{beam}{i}")))
    T = c.period
    keys = [(0, None)] + [(round((a + (b - a) * (i + 0.5) / steps) * T, 4), n) for i, n in enumerate(names)]
    keys.append((round(b * T, 4), None))
    c.anim.attachment(beam, keys)
    if shine_count:
        c.take(f"{name}-shine", bone, shine_count)


def _glows(c: Cut, lights: list[tuple[Light, str]]) -> None:
    for lt, color in lights:
        g = c.extra(f"glow-{lt.index}", "root", _glow(lt.cx, lt.cy, lt.r, color, f"{c.name}glow{lt.index}"),
                    pad=GLOW_PAD)
        c.anim.color(g, _alpha_keys(c, sum(lt.span) / 2, lt.span[1], 230, lt.span[0]))


SIREN_PERIOD = 0.8
GLOW_PAD = 24  # points of room around the picture for the glows


def siren(n: int):
    w, h = _parts.SIREN_W, _parts.SIREN_H
    ox = 0.4 * w if n in (1, 2, 7) else 0.5 * w
    c = Cut(f"siren-{n}", _parts.siren(n), ox, SIREN_PERIOD)
    top = c.bone("top", "root", (ox, 18))
    c.rock(top, 2.5, cycles=1)
    whole = (0.0, 1.0)
    first, second = (0.0, 0.5), (0.5, 1.0)
    red, blue = P["red"], P["blue"]
    if n in (1, 2):
        color = red if n == 1 else blue
        lt = Light(1, ox, 36, 40, whole, 16, 56)
        _glows(c, [(lt, _mix(color, WHITE, 0.3))])
        spk = c.bone("speaker", top, (ox + 16, 33))
        c.take("speaker", spk, 2)
        c.pulse(spk, 0.06, cycles=4, ay=1.0, ax=0.3)
        _light(c, top, "dome", lt, 1, ox - 30, ox + 22)
        c.take("plate", "root", 1)
    elif n == 3:
        l1, l2 = Light(1, 28, 32, 34, first, 16, 48), Light(2, 62, 32, 34, second, 16, 48)
        _glows(c, [(l1, _mix(red, WHITE, 0.3)), (l2, _mix(blue, WHITE, 0.3))])
        _light(c, top, "red", l1, 1, 2, 42)
        _light(c, top, "blue", l2, 1, 36, 76)
        c.take("plate", "root", 1)
    elif n == 4:
        lt = Light(1, 45, 38, 40, whole, 14, 62)
        _glows(c, [(lt, _mix(P["orange"], WHITE, 0.3))])
        _light(c, top, "beacon", lt, 0, 24, 58)
        c.take("cap", top, 3)
        c.take("plate", "root", 1)
    elif n == 5:
        lt = Light(1, 45, 36, 42, whole, 16, 58)
        _glows(c, [(lt, _mix(P["green"], WHITE, 0.3))])
        _light(c, top, "dome", lt, 2, 14, 68)
        c.take("plate", "root", 1)
    elif n == 6:
        lt = Light(1, 45, 44, 42, whole, 16, 72)
        _glows(c, [(lt, _mix(P["purple"], WHITE, 0.35))])
        c.take("stem", top, 1)
        star = c.bone("star", top, (45, 44))
        _light(c, star, "star", lt, 1, 16, 66)
        c.rock(star, 8, cycles=1)
        c.pulse(star, 0.07, cycles=2)
        c.take("plate", "root", 1)
    elif n == 7:
        l1, l2 = Light(1, ox - 11, 34, 32, first, 16, 52), Light(2, ox + 13, 34, 32, second, 16, 52)
        _glows(c, [(l1, _mix(red, WHITE, 0.3)), (l2, _mix(blue, WHITE, 0.3))])
        spk = c.bone("speaker", top, (ox + 22, 33))
        c.take("speaker", spk, 2)
        c.pulse(spk, 0.06, cycles=4, ay=1.0, ax=0.3)
        _light(c, top, "red", l1, 1, ox - 30, ox + 4)
        _light(c, top, "blue", l2, 1, ox - 6, ox + 28)
        c.take("plate", "root", 1)
    return c.recipe(f"siren-{n}")


def air(n: int):
    w = _parts.AIR_W
    c = Cut(f"air-{n}", _parts.air(n), w / 2, 0.6)
    c.take("mount", "root", 2)
    horns = c.bone("horns", "root", (0.7 * w, 32))
    c.rock(horns, 1.5, cycles=3)
    c.bob(horns, 0.5, cycles=3, phase=PI)
    ys = {1: (36,), 2: (30, 48), 3: (24, 40, 54)}[n]
    for i, y in enumerate(ys):
        b = c.bone(f"horn-{i + 1}", horns, (w - 6, y))
        c.take(f"horn-{i + 1}", b, 3)
        c.pulse(b, 0.07, cycles=3, phase=PI * i, ax=0.25, ay=1.0)
    return c.recipe(f"air-{n}")


# ---- flags: the cloth redrawn with a wave running out from the pole ------------

FLAG_FRAMES = 10
FLAG_PERIOD = 1.0


def _flag_cloth(n: int, phase: float) -> str:
    """The cloth of flag n (as assets/art/car/_parts.py draws it) with every
    point lifted by the wave at `phase`; at phase 0 exactly the picture's."""
    w = _parts.FLAG_W
    px = 0.9 * w

    def dy(x: float) -> float:
        d = max(0.0, px - x)
        if phase == 0:
            return 0.0
        k = 2 * PI / 70
        return 7 * (d / 84) * (math.sin(phase - k * d) - math.sin(-k * d))

    def pt(x, y):
        return f"{f(x)} {f(y + dy(x))}"

    def curve(pts):
        (x0, y0), rest = pts[0], pts[1:]
        return f"M {pt(x0, y0)} " + " ".join(
            ("C " + " ".join(pt(*q) for q in seg)) if len(seg) == 3 else f"L {pt(*seg[0])}" for seg in rest)

    if n in (1, 2):
        cloth = (curve([(px, 116), [(px - 30, 128), (px - 50, 104), (px - 84, 114)], [(px - 84, 62)],
                        [(px - 50, 52), (px - 30, 76), (px, 64)]]) + " Z")
    else:
        cloth = (curve([(px, 118), [(px - 40, 110), (px - 60, 96), (px - 88, 86)],
                        [(px - 60, 80), (px - 40, 70), (px, 58)]]) + " Z")
    if n == 1:
        checks = ""
        for i in range(7):
            for j in range(5):
                if (i + j) % 2 == 0:
                    x = px - 84 + i * 12
                    checks += (f'<rect x="{f(x)}" y="{f(56 + j * 13 + 6 * math.sin(i * 0.9) + dy(x + 6))}" '
                               f'width="12" height="13" fill="{INK}"/>')
        return path(cloth, WHITE, 0) + _carlib.clipped(cloth, checks) + path(cloth, "none", 5)
    if n == 2:
        return path(cloth, P["blue"], 5) + path(_carlib.star(px - 42, 90 + dy(px - 42), 16), _parts.GOLD, 4)
    colors = (P["purple"], P["blue"], P["green"], P["yellow"], P["orange"], P["red"])
    if phase == 0:
        bands = "".join(f'<rect x="0" y="{f(58 + i * 10)}" width="{w}" height="10" fill="{c}"/>'
                        for i, c in enumerate(colors))
    else:
        xs = list(range(0, w + 1, 4))
        bands = ""
        for i, c in enumerate(colors):
            y0, y1 = 58 + i * 10, 68 + i * 10
            d = ("M " + " L ".join(pt(x, y0) for x in xs) + " L " + " L ".join(pt(x, y1) for x in reversed(xs)) + " Z")
            bands += f'<path d="{d}" fill="{c}"/>'
    return _carlib.clipped(cloth, bands) + path(cloth, "none", 5)


def flag(n: int):
    w = _parts.FLAG_W
    c = Cut(f"flag-{n}", _parts.flag(n), w / 2, FLAG_PERIOD)
    count = {1: 4, 2: 2, 3: 3}[n]
    rest = "".join(c.els[:count])
    drawn = "".join(split_svg(_parts.doc(w, _parts.FLAG_H, _flag_cloth(n, 0)))[2])
    if drawn != rest:
        raise ValueError(f"flag-{n}: the waving cloth no longer matches the picture's cloth in assets/art/car")
    c.take("cloth", "root", count)
    names = ["cloth"] + [c.frame("cloth", f"cloth-{i + 1}", _flag_cloth(n, 2 * PI * i / FLAG_FRAMES))
                         for i in range(1, FLAG_FRAMES)]
    c.anim.attachment("cloth", [(round(FLAG_PERIOD * i / FLAG_FRAMES, 4), names[i]) for i in range(FLAG_FRAMES)])
    c.take("pole", "root", 4)
    return c.recipe(f"flag-{n}")


# ---- lamps: a warm glow breathes over the lenses -------------------------------

def lamp(n: int):
    svg = _parts.lamp(n)
    c = Cut(f"lamp-{n}", svg, split_svg(svg)[0] / 2, 1.2)
    if n == 1:
        c.take("lamp", "root", 6)
        lenses = [(62, 44, 30)]
    else:
        c.take("lamp", "root", 9)
        lenses = [(26 + 36 * i, 46, 26) for i in range(3)]
    for i, (x, y, r) in enumerate(lenses):
        g = c.extra(f"glow-{i + 1}", "root", _glow(x, y, r, LAMP, f"{c.name}glow{i}"), pad=GLOW_PAD)
        c.anim.color(g, _breath(c.period))
    return c.recipe(f"lamp-{n}")


def _breath(period: float):
    """See-through at the start and end of the loop, up to about 0.8 in between."""
    keys = []
    for t, v in wave(period, 0.5, 1, -PI / 2, steps=8):
        a = max(0, min(255, round(255 * 0.8 * v)))
        keys.append((t, f"ffffff{a:02x}"))
    return keys


def skeletons():
    return ([siren(n) for n in range(1, 8)] + [air(n) for n in range(1, 4)] + [flag(n) for n in range(1, 4)]
            + [lamp(n) for n in range(1, 3)])
