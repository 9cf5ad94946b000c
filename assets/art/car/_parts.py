"""Wheels, the wheel bolt, motors and accessories of the car.

Wheels are WHEEL_SIZE square with the tyre centred (outer radius 65 points,
the race's wheel radius); the bolt covers their middle. Motors stand on the
middle of their bottom edge. Accessories are drawn so that their mounting
point matches the anchor the belt gives their kind, and pipes blow smoke
from the fractions of their size that the game uses.
"""
from __future__ import annotations

import math

from _carlib import (CHROME, CHROME_DARK, GLASS, INK, LAMP, P, RUBBER, bolt, circle, clipped, ellipse, f, heart,
                     line, path, rline, rpoly, rrect, shine, star, star_pts)
from svgkit import OUTLINE

WHEEL_SIZE = 134
C = WHEEL_SIZE / 2
TYRE = 62  # path radius; the 6-point ink outline reaches 65
WHITE = "#FFFFFF"
GOLD = P["yellow"]
GOLD_DARK = P["yellow_dark"]


def doc(w: float, h: float, body: str) -> str:
    """An SVG of w x h points drawn in y-up coordinates."""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{f(w)}" height="{f(h)}" viewBox="0 0 {f(w)} {f(h)}">'
            f'<g transform="matrix(1 0 0 -1 0 {f(h)})">{body}</g></svg>\n')


def polar(r, deg, cx=C, cy=C):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


# ---- wheels ---------------------------------------------------------------------

def _tyre(fill=RUBBER, tread=0, tread_color="#6A6584", rim_r=42):
    s = path(circle(C, C, TYRE), fill, OUTLINE)
    if tread:
        for i in range(tread):
            a = 360 * i / tread
            x0, y0 = polar(TYRE - 4, a)
            x1, y1 = polar(rim_r + 6, a + 8)
            s += line(f"M {f(x0)} {f(y0)} L {f(x1)} {f(y1)}", 4, tread_color)
    # a soft shine on the upper left of the tyre
    s += line(f"M {f(polar(TYRE - 8, 115)[0])} {f(polar(TYRE - 8, 115)[1])} "
              f"A {TYRE - 8} {TYRE - 8} 0 0 1 {f(polar(TYRE - 8, 160)[0])} {f(polar(TYRE - 8, 160)[1])}",
              5, WHITE, 0.35)
    return s


def _rim(r, fill, width=5):
    return path(circle(C, C, r), fill, width)


def _spokes(n, r0, r1, width, color, offset=0, ink=True):
    s = ""
    for i in range(n):
        x0, y0 = polar(r0, offset + 360 * i / n)
        x1, y1 = polar(r1, offset + 360 * i / n)
        d = f"M {f(x0)} {f(y0)} L {f(x1)} {f(y1)}"
        if ink:
            s += line(d, width + 8)
        s += line(d, width, color)
    return s


def _rim_gloss(r):
    x0, y0 = polar(r * 0.78, 110)
    x1, y1 = polar(r * 0.78, 165)
    return line(f"M {f(x0)} {f(y0)} A {f(r * 0.78)} {f(r * 0.78)} 0 0 1 {f(x1)} {f(y1)}", max(3, r * 0.09), WHITE, 0.7)


def wheel(n: int) -> str:
    b = ""
    if n == 1:  # racing: chrome five-spoke with a red lip
        b = _tyre() + _rim(42, P["red"]) + _rim(34, CHROME, 4) + _spokes(5, 12, 34, 9, CHROME_DARK) + _rim_gloss(42)
    elif n == 2:  # sporty: blue, six thin spokes
        b = _tyre() + _rim(40, P["blue"]) + _spokes(6, 10, 38, 5, WHITE, 30) + _rim_gloss(40)
    elif n == 3:  # flower
        b = _tyre() + _rim(42, "#FFF8E7")
        for i in range(6):
            x, y = polar(24, 90 + 60 * i)
            b += path(circle(x, y, 14), P["pink"], 4)
        b += path(circle(C, C, 18), GOLD, 4) + _rim_gloss(42)
    elif n == 4:  # big bouncers: fat tyre with knobs, small orange hub
        for i in range(14):
            x, y = polar(TYRE - 6, 360 * i / 14)
            b += path(circle(x, y, 7), RUBBER, 4)
        b += path(circle(C, C, TYRE - 6), RUBBER, OUTLINE) + _rim(30, P["orange"]) + _spokes(4, 8, 28, 6, P["orange_dark"], 45, False)
        b += _rim_gloss(30)
    elif n == 5:  # star spinners
        b = _tyre() + _rim(42, P["purple"]) + path(star(C, C, 38, 0.5, 5), GOLD, 5) + _rim_gloss(42)
    elif n == 6:  # monster: chunky tread blocks, green rim
        b = path(circle(C, C, TYRE), RUBBER, OUTLINE)
        for i in range(10):
            a = 360 * i / 10
            pts = [polar(TYRE + 1, a - 8), polar(TYRE + 1, a + 8), polar(TYRE - 12, a + 7), polar(TYRE - 12, a - 7)]
            b += path(rpoly(pts, 3), "#35304A", 3.5)
        b += _rim(36, P["green"]) + _spokes(6, 10, 34, 8, P["green_dark"], 0, False) + _rim_gloss(36)
    elif n == 7:  # planet with a ring
        b = _tyre() + _rim(42, "#1E3A6E")
        b += "".join(path(circle(*polar(r, a), 2.2), WHITE, 0) for r, a in ((34, 30), (30, 150), (36, 250), (26, 320)))
        b += path(circle(C, C, 20), P["orange"], 4)
        ring = ellipse(C, C, 32, 9)
        b += f'<g transform="rotate(-20 {C} {C})">{path(ring, "none", 10)}{path(ring, "none", 5, color=GOLD)}</g>'
        b += path(circle(C, C + 2, 20), "none", 0)
    elif n == 8:  # lightning
        b = _tyre() + _rim(42, "#3B3552")
        for i in range(3):
            b += f'<g transform="rotate({120 * i} {C} {C})">{path(bolt(C + 2, C + 25, 13), GOLD, 4)}</g>'
        b += _rim_gloss(42)
    elif n == 9:  # wooden wagon wheel
        b = path(circle(C, C, TYRE), "#7A4A26", OUTLINE) + path(circle(C, C, 50), "#C98A4B", 5)
        b += _spokes(8, 12, 48, 8, "#C98A4B", 0) + path(circle(C, C, 18), "#A86B3C", 5)
        b += "".join(path(circle(*polar(56, a), 2.5), CHROME_DARK, 0) for a in range(0, 360, 45))
    elif n == 10:  # donut
        b = path(circle(C, C, TYRE), "#E8B070", OUTLINE)
        icing = ("M " + " L ".join(f"{f(polar(TYRE - 6 + 5 * math.sin(i * 1.3), i * 10)[0])} "
                                   f"{f(polar(TYRE - 6 + 5 * math.sin(i * 1.3), i * 10)[1])}" for i in range(36)) + " Z")
        b += path(icing, P["pink"], 4)
        for i, c in enumerate((P["yellow"], P["blue"], WHITE, P["green"], P["purple"], P["yellow"], WHITE, P["blue"],
                               P["green"], WHITE, P["orange"], P["purple"])):
            x, y = polar(40 + 8 * (i % 2), 30 * i + 8)
            a = 30 * i + 60
            dx, dy = 5 * math.cos(math.radians(a)), 5 * math.sin(math.radians(a))
            b += f'<path d="M {f(x - dx)} {f(y - dy)} L {f(x + dx)} {f(y + dy)}" stroke="{c}" stroke-width="4" stroke-linecap="round"/>'
        b += path(circle(C, C, 26), "#E8B070", 4) + path(circle(C, C, 20), "#6B5A8E", 4)
    elif n == 11:  # hearts
        b = _tyre() + _rim(42, WHITE)
        for i in range(5):
            x, y = polar(24, 90 + 72 * i)
            b += f'<g transform="rotate({72 * i} {f(x)} {f(y)})">{path(heart(x, y, 10), P["red"], 3.5)}</g>'
        b += _rim_gloss(42)
    elif n == 12:  # disco: mirror tiles
        rim = circle(C, C, 42)
        tiles = ""
        for i in range(-5, 6):
            for j in range(-5, 6):
                col = ("#DDE3F5", "#B7C0E0", "#F4F6FF", "#C9F0FF", "#FFD6F0")[(i * 3 + j * 7) % 5]
                tiles += f'<rect x="{f(C + i * 12 - 6)}" y="{f(C + j * 12 - 6)}" width="12" height="12" fill="{col}" stroke="{CHROME_DARK}" stroke-width="1.5"/>'
        b = _tyre() + clipped(rim, tiles) + path(rim, "none", 5) + _rim_gloss(42)
        b += "".join(path(star(*polar(r, a), 5, 0.35, 4), WHITE, 0) for r, a in ((30, 130), (22, 300)))
    elif n == 13:  # sun
        b = _tyre() + _rim(42, P["orange"])
        for i in range(10):
            pts = [polar(22, 36 * i - 10), polar(38, 36 * i), polar(22, 36 * i + 10)]
            b += path(rpoly(pts, 2), GOLD, 3)
        b += path(circle(C, C, 22), GOLD, 4)
    elif n == 14:  # snow tyres: white tread, snowflake rim
        b = path(circle(C, C, TYRE), "#EEF6FF", OUTLINE)
        for i in range(12):
            x0, y0 = polar(TYRE - 3, 360 * i / 12)
            x1, y1 = polar(46, 360 * i / 12 + 10)
            b += line(f"M {f(x0)} {f(y0)} L {f(x1)} {f(y1)}", 4, "#B7D6F0")
        b += _rim(42, P["blue"])
        for i in range(6):
            a = 60 * i
            b += line(f"M {f(C)} {f(C)} L {f(polar(36, a)[0])} {f(polar(36, a)[1])}", 5, WHITE)
            px, py = polar(24, a)
            for da in (-40, 40):
                qx, qy = px + 9 * math.cos(math.radians(a + da)), py + 9 * math.sin(math.radians(a + da))
                b += line(f"M {f(px)} {f(py)} L {f(qx)} {f(qy)}", 4, WHITE)
    elif n == 15:  # golden with gems
        b = _tyre("#3B3552") + _rim(44, GOLD) + _rim(34, GOLD_DARK, 4) + _spokes(5, 12, 33, 9, GOLD, 18)
        for i, c in enumerate((P["red"], P["blue"], P["green"], P["pink"], P["purple"])):
            x, y = polar(39, 18 + 72 * i + 36)
            b += path(rpoly([(x, y + 6), (x + 5, y), (x, y - 6), (x - 5, y)], 1), c, 2.5)
        b += _rim_gloss(44)
    elif n == 16:  # candy swirl
        rim = circle(C, C, 44)
        swirl = ""
        for i in range(6):
            pts = []
            for t in range(0, 41):
                r = 2 + t * 1.1
                a = 60 * i + t * 9
                pts.append(polar(r, a))
            for t in range(40, -1, -1):
                r = 2 + t * 1.1
                a = 60 * i + t * 9 + 26
                pts.append(polar(r, a))
            swirl += f'<path d="M {" L ".join(f"{f(x)} {f(y)}" for x, y in pts)} Z" fill="{P["red"]}"/>'
        b = _tyre() + path(rim, WHITE, 0) + clipped(rim, swirl) + path(rim, "none", 5) + _rim_gloss(44)
    return doc(WHEEL_SIZE, WHEEL_SIZE, b)


def garage_bolt() -> str:
    """The nut over a wheel's middle: a chrome hexagon with a round cap."""
    s = 48
    c = s / 2
    hexa = rpoly([(c + 20 * math.cos(math.radians(30 + 60 * i)), c + 20 * math.sin(math.radians(30 + 60 * i)))
                  for i in range(6)], 3)
    b = (path(hexa, CHROME_DARK, 4) + path(circle(c, c, 12), CHROME, 4)
         + shine(circle(c - 4, c + 4, 4), 0.9))
    return doc(s, s, b)


# ---- motors -------------------------------------------------------------------------

def _block(x, y, w, h, color, dark):
    return (path(rrect(x, y, w, h, 10), color, OUTLINE)
            + f'<path d="{rrect(x + 3, y + 3, w - 6, h * 0.3, 8)}" fill="{dark}" opacity="0.55"/>'
            + shine(rrect(x + 10, y + h - 14, w * 0.4, 5, 2.5), 0.6))


def _stack(x, y, w, h, color=CHROME):
    top = rrect(x - 3, y + h - 8, w + 6, 12, 5)
    return path(rrect(x, y, w, h, 4), color, 5) + path(top, color, 5) + shine(rrect(x + 3, y + 4, 4, h - 16, 2), 0.7)


def _filter(cx, cy, rx, ry, color):
    return (path(ellipse(cx, cy, rx, ry), color, 5) + path(ellipse(cx, cy + ry * 0.25, rx * 0.55, ry * 0.4), CHROME, 3.5)
            + shine(ellipse(cx - rx * 0.5, cy + ry * 0.2, rx * 0.12, ry * 0.22), 0.7))


def _fins(x, y, w, n, h=7):
    return "".join(line(f"M {f(x + 6)} {f(y + i * (h + 3))} L {f(x + w - 6)} {f(y + i * (h + 3))}", 3.5, opacity=0.45)
                   for i in range(n))


def _base(w, plate_w):
    x = (w - plate_w) / 2
    return path(rrect(x, 4, plate_w, 16, 7), "#5E5A78", 5)


MOTOR_SIZES = {1: (96, 76), 2: (104, 84), 3: (112, 96), 4: (124, 104), 5: (132, 116), 6: (140, 124),
               7: (150, 132), 8: (160, 140), 9: (170, 152)}


def motor(n: int) -> str:
    w, h = MOTOR_SIZES[n]
    cx = w / 2
    b = ""
    if n == 1:  # tiny tin motor with a pull-cord knob
        b = (_base(w, 70) + _block(20, 16, 56, 36, "#B9BCD0", "#8A8DA6") + _fins(20, 24, 56, 3)
             + _filter(cx, 60, 18, 9, P["red"]) + line("M 76 36 L 88 44", 5) + path(circle(88, 46, 5), P["red"], 3.5))
    elif n == 2:  # buzzy: green with a little fan
        b = (_base(w, 80) + _block(16, 16, 60, 40, P["green"], P["green_dark"]) + _fins(16, 24, 60, 3)
             + _stack(26, 52, 12, 22) + _stack(52, 52, 12, 22)
             + path(circle(86, 36, 14), "#FFF8E7", 5) + "".join(
                 f'<path d="M 86 36 L {f(86 + 11 * math.cos(math.radians(a)))} {f(36 + 11 * math.sin(math.radians(a)))}" '
                 f'stroke="{P["green_dark"]}" stroke-width="5" stroke-linecap="round"/>' for a in (20, 140, 260)))
    elif n == 3:  # happy: orange, two cylinders, blue air cleaner
        b = (_base(w, 90) + _block(14, 16, 84, 46, P["orange"], P["orange_dark"]) + _fins(14, 24, 84, 3)
             + path(rrect(22, 58, 30, 18, 6), "#B9BCD0", 5) + path(rrect(60, 58, 30, 18, 6), "#B9BCD0", 5)
             + _filter(cx, 84, 30, 10, P["blue"]))
    elif n == 4:  # turbo: blue with a chrome snail
        b = (_base(w, 96) + _block(14, 16, 76, 52, P["blue"], P["blue_dark"]) + _fins(14, 24, 76, 4)
             + _stack(22, 64, 14, 26) + _stack(44, 64, 14, 26) + _stack(66, 64, 14, 26)
             + path(circle(98, 52, 22), CHROME, 5) + path(circle(98, 52, 13), CHROME_DARK, 4)
             + line("M 98 52 C 104 52 106 44 100 42", 3.5) + shine(circle(92, 60, 4), 0.9))
    elif n == 5:  # super: red, four velocity stacks
        b = (_base(w, 108) + _block(16, 16, 100, 56, P["red"], P["red_dark"]) + _fins(16, 24, 100, 4)
             + "".join(_stack(26 + 22 * i, 68, 14, 34) for i in range(4))
             + path(rrect(14, 64, 104, 10, 5), "#5E5A78", 4))
    elif n == 6:  # mega: purple V with a big scoop
        vee = rpoly([(14, 40), (118, 40), (130, 78), (96, 86), (36, 86), (2, 78)], 10)
        b = (_base(w, 116) + _block(24, 16, 92, 40, P["purple"], P["purple_dark"])
             + path(vee, P["purple"], OUTLINE) + _fins(20, 50, 100, 3)
             + path(rpoly([(36, 84, 8), (104, 84, 8), (96, 116, 10), (40, 116, 10)]), "#5E5A78", 5)
             + path(rrect(46, 98, 48, 12, 5), INK, 0) + shine(rrect(42, 86, 40, 5, 2), 0.6)
             + _stack(118, 34, 12, 30))
    elif n == 7:  # rocket: chrome block with a nozzle
        b = (_base(w, 124) + _block(16, 16, 96, 58, CHROME, CHROME_DARK) + _fins(16, 26, 96, 4)
             + path(rpoly([(110, 28, 6), (136, 18, 4), (146, 18, 4), (146, 74, 4), (136, 74, 4), (110, 64, 6)]),
                    P["orange"], 5)
             + path(rrect(20, 70, 88, 16, 7), P["red"], 5)
             + "".join(_stack(28 + 26 * i, 84, 16, 28, P["red"]) for i in range(3))
             + path(star(64, 44, 12), GOLD, 3.5))
    elif n == 8:  # thunder: dark V8 with chrome heads and eight stacks
        b = (_base(w, 140) + _block(18, 16, 124, 58, "#3B3552", "#2E2348") + _fins(18, 26, 124, 4)
             + path(rrect(12, 68, 136, 18, 8), CHROME, 5)
             + "".join(_stack(18 + 16 * i, 82, 11, 36 + (6 if i % 2 else 0)) for i in range(8))
             + path(bolt(80, 44, 14), GOLD, 3.5))
    elif n == 9:  # dragon: chrome V8 with a blower and a scoop
        b = (_base(w, 150) + _block(18, 16, 134, 58, CHROME, CHROME_DARK) + _fins(18, 26, 134, 4)
             + path(rrect(10, 66, 150, 16, 8), GOLD, 5)
             + path(rrect(36, 80, 98, 34, 10), P["red"], 5)
             + "".join(line(f"M {x} 86 L {x} 108", 3.5, opacity=0.5) for x in range(48, 130, 12))
             + path(rpoly([(44, 112, 8), (126, 112, 8), (120, 146, 10), (52, 146, 10)]), GOLD, 5)
             + path(rrect(62, 124, 46, 14, 6), INK, 0)
             + path(circle(16, 50, 14), CHROME, 5) + path(circle(16, 50, 6), INK, 0)
             + path(circle(154, 50, 14), CHROME, 5) + path(circle(154, 50, 6), INK, 0)
             + shine(rrect(56, 136, 30, 4, 2), 0.8) + shine(rrect(44, 106, 40, 4, 2), 0.6))
    return doc(w, h, b)


# ---- accessories ------------------------------------------------------------------------

# Smoke leaves each pipe at these fractions of its size (x from the left, y from the bottom).
PIPE_SMOKE = {1: (0.204, 0.787), 2: (0.457, 0.805), 3: (0.69, 0.856), 4: (-0.027, 0.805),
              5: (0.69, 0.897), 6: (-0.027, 0.897), 7: (0.305, 0.736)}
PIPE_W, PIPE_H = 80, 100


def _tube(d, width, color):
    return line(d, width + 2 * OUTLINE) + line(d, width, color) + line(d, width * 0.25, WHITE, 0.6)


def pipe(n: int) -> str:
    w, h = PIPE_W, PIPE_H
    sx, sy = PIPE_SMOKE[n][0] * w, PIPE_SMOKE[n][1] * h
    mount = path(rrect(52, 2, 26, 14, 6), "#5E5A78", 4)
    b = ""
    if n == 1:  # J-pipe: up from the mount, over to the left, open upward
        d = rline([(66, 12), (66, 56, 24), (sx, 56, 24), (sx, sy - 2)])
        b = _tube(d, 14, CHROME) + path(ellipse(sx, sy, 11, 5), "#5E5A78", 4) + mount
    elif n == 2:  # straight stack with a cut top
        d = rline([(64, 12), (64, 22, 10), (sx, 22, 10), (sx, sy - 4)])
        b = _tube(d, 16, CHROME) + path(rpoly([(sx - 12, sy - 8), (sx + 12, sy - 2), (sx + 12, sy + 4), (sx - 12, sy - 2)], 3),
                                        "#5E5A78", 4) + mount
    elif n == 3:  # leaning stack, gold
        d = rline([(64, 12), (50, 40, 18), (sx, sy - 6)])
        b = _tube(d, 16, GOLD) + path(ellipse(sx, sy, 11, 5), "#5E5A78", 4) + mount
    elif n == 4:  # up and back: opens to the left
        d = rline([(66, 12), (66, sy, 20), (sx + 6, sy)])
        b = _tube(d, 14, CHROME) + path(ellipse(sx + 4, sy, 5, 10), "#5E5A78", 4) + mount
    elif n == 5:  # tall twin stacks, red with flames
        d1 = rline([(58, 12), (sx - 14, 30, 10), (sx - 14, sy - 10)])
        d2 = rline([(66, 12), (sx, 24, 10), (sx, sy - 4)])
        b = (_tube(d1, 12, P["red"]) + path(ellipse(sx - 14, sy - 8, 9, 4), "#5E5A78", 3.5)
             + _tube(d2, 12, P["red"]) + path(ellipse(sx, sy - 2, 9, 4), "#5E5A78", 3.5) + mount)
    elif n == 6:  # twin pipes bending back
        d1 = rline([(60, 12), (60, sy - 14, 16), (sx + 6, sy - 14)])
        d2 = rline([(70, 12), (70, sy, 18), (sx + 6, sy)])
        b = (_tube(d1, 11, CHROME_DARK) + path(ellipse(sx + 4, sy - 14, 4, 8), "#5E5A78", 3.5)
             + _tube(d2, 11, CHROME) + path(ellipse(sx + 4, sy, 4, 8), "#5E5A78", 3.5) + mount)
    elif n == 7:  # short trumpet, purple
        bell = rpoly([(sx - 14, sy + 4, 4), (sx + 10, sy + 10, 4), (60, 26, 6), (52, 18, 6)], 4)
        b = path(bell, P["purple"], OUTLINE) + path(ellipse(sx - 2, sy + 7, 13, 5), "#5E5A78", 4) + mount
        b += shine(rpoly([(sx - 4, sy - 2), (sx + 2, sy), (52, 26), (50, 24)], 2), 0.6)
    return doc(w, h, b)


SIREN_W, SIREN_H = 90, 76


def siren(n: int) -> str:
    w, h = SIREN_W, SIREN_H
    base_x = 0.4 * w if n in (1, 2, 7) else 0.5 * w

    def dome(cx, color, rx=22, ry=28, base_y=18):
        d = f"M {f(cx - rx)} {f(base_y)} C {f(cx - rx)} {f(base_y + ry * 1.3)} {f(cx + rx)} {f(base_y + ry * 1.3)} {f(cx + rx)} {f(base_y)} Z"
        return (path(d, color, 5) + shine(ellipse(cx - rx * 0.4, base_y + ry * 0.55, rx * 0.2, ry * 0.3), 0.8))

    def plate(cx, pw):
        return path(rrect(cx - pw / 2, 4, pw, 16, 7), "#5E5A78", 5)

    def speaker(x):
        return (path(rpoly([(x, 26), (x + 24, 14, 4), (x + 24, 52, 4), (x, 40)], 4), CHROME, 5)
                + path(ellipse(x + 24, 33, 5, 19), "#5E5A78", 4))

    b = ""
    if n == 1:
        b = speaker(base_x + 16) + dome(base_x, P["red"]) + plate(base_x, 50)
    elif n == 2:
        b = speaker(base_x + 16) + dome(base_x, P["blue"]) + plate(base_x, 50)
    elif n == 3:  # red and blue bar
        b = dome(28, P["red"], 18, 22) + dome(62, P["blue"], 18, 22) + plate(45, 80)
    elif n == 4:  # tall orange beacon
        b = (path(rrect(31, 16, 28, 44, 12), P["orange"], 5) + path(rrect(26, 54, 38, 10, 5), "#5E5A78", 4)
             + line("M 35 38 L 55 38", 4, WHITE, 0.7) + shine(rrect(35, 22, 5, 24, 2.5), 0.7) + plate(45, 50))
    elif n == 5:  # green dome with stripes
        b = dome(45, P["green"], 26, 30) + line("M 30 30 L 60 30", 4, WHITE, 0.7) + plate(45, 60)
    elif n == 6:  # star light
        b = (path(rrect(41, 14, 8, 14, 3), "#5E5A78", 4) + path(star(45, 44, 26, 0.5), P["purple"], 5)
             + shine(circle(38, 52, 4), 0.9) + plate(45, 46))
    elif n == 7:  # big red-blue with a loudspeaker
        b = (speaker(base_x + 22) + dome(base_x - 11, P["red"], 16, 26) + dome(base_x + 13, P["blue"], 16, 26)
             + plate(base_x, 60))
    return doc(w, h, b)


AIR_W, AIR_H = 120, 64


def air(n: int) -> str:
    w, h = AIR_W, AIR_H
    post = 0.7 * w

    def trumpet(y, length, bell, color):
        x1 = w - 6
        x0 = x1 - length
        d = rpoly([(x0, y - 4, 3), (x1 - 14, y - 5, 4), (x1, y - bell, 4), (x1, y + bell, 4), (x1 - 14, y + 5, 4),
                   (x0, y + 4, 3)], 3)
        return path(d, color, 5) + path(ellipse(x1, y, 4, bell - 2), "#5E5A78", 3.5) + shine(rrect(x0 + 6, y + 1, length * 0.5, 2.5, 1.2), 0.7)

    base = path(rrect(post - 16, 3, 32, 13, 6), "#5E5A78", 4) + path(rrect(post - 6, 12, 12, 20, 4), CHROME_DARK, 4)
    if n == 1:
        b = base + trumpet(36, 90, 15, CHROME)
    elif n == 2:
        b = base + trumpet(30, 100, 13, GOLD) + trumpet(48, 70, 12, GOLD)
    else:
        b = base + trumpet(24, 110, 12, CHROME) + trumpet(40, 86, 12, P["red"]) + trumpet(54, 62, 10, CHROME)
    return doc(w, h, b)


FLAG_W, FLAG_H = 100, 130


def flag(n: int) -> str:
    w, h = FLAG_W, FLAG_H
    px = 0.9 * w
    pole = (path(rrect(px - 10, 3, 18, 12, 5), "#5E5A78", 4) + line(f"M {f(px)} 12 L {f(px)} 120", 12)
            + line(f"M {f(px)} 12 L {f(px)} 120", 5, CHROME) + path(circle(px, 122, 6), GOLD, 4))
    cloth = (f"M {f(px)} 116 C {f(px - 30)} 128 {f(px - 50)} 104 {f(px - 84)} 114 L {f(px - 84)} 62 "
             f"C {f(px - 50)} 52 {f(px - 30)} 76 {f(px)} 64 Z")
    if n == 1:  # chequered
        checks = ""
        for i in range(7):
            for j in range(5):
                if (i + j) % 2 == 0:
                    x = px - 84 + i * 12
                    checks += f'<rect x="{f(x)}" y="{f(56 + j * 13 + 6 * math.sin(i * 0.9))}" width="12" height="13" fill="{INK}"/>'
        b = path(cloth, WHITE, 0) + clipped(cloth, checks) + path(cloth, "none", 5) + pole
    elif n == 2:  # star flag
        b = path(cloth, P["blue"], 5) + path(star(px - 42, 90, 16), GOLD, 4) + pole
    else:  # rainbow pennant
        tri = f"M {f(px)} 118 C {f(px - 40)} 110 {f(px - 60)} 96 {f(px - 88)} 86 C {f(px - 60)} 80 {f(px - 40)} 70 {f(px)} 58 Z"
        bands = "".join(f'<rect x="0" y="{f(58 + i * 10)}" width="{w}" height="10" fill="{c}"/>'
                        for i, c in enumerate((P["purple"], P["blue"], P["green"], P["yellow"], P["orange"], P["red"])))
        b = clipped(tri, bands) + path(tri, "none", 5) + pole
    return doc(w, h, b)


def lamp(n: int) -> str:
    if n == 1:
        w, h = 80, 72
        b = (path(rrect(48, 3, 26, 12, 5), "#5E5A78", 4) + line("M 60 12 L 52 30", 9) + line("M 60 12 L 52 30", 4, CHROME)
             + path(rpoly([(20, 26, 10), (56, 22, 10), (66, 48, 8), (56, 66, 10), (20, 62, 10)], 8), "#3B3552", 5)
             + path(ellipse(62, 44, 10, 20), LAMP, 5) + shine(ellipse(60, 50, 3, 7), 0.9))
    else:
        w, h = 124, 64
        b = (path(rrect(90, 3, 28, 12, 5), "#5E5A78", 4) + line("M 104 12 L 104 24", 9)
             + path(rrect(8, 20, 108, 22, 10), "#3B3552", 5)
             + "".join(path(circle(26 + 36 * i, 46, 15), LAMP, 5) + shine(circle(22 + 36 * i, 50, 4), 0.9) for i in range(3)))
    return doc(w, h, b)


def spoiler(n: int) -> str:
    if n == 1:
        w, h = 150, 80
        wing = rpoly([(8, 52, 10), (140, 58, 12), (132, 74, 10), (12, 70, 10)])
        b = (path(rrect(30, 3, 24, 12, 5), "#5E5A78", 4) + path(rrect(112, 3, 24, 12, 5), "#5E5A78", 4)
             + path(rrect(36, 10, 12, 48, 4), "#5E5A78", 4) + path(rrect(118, 10, 12, 48, 4), "#5E5A78", 4)
             + path(wing, P["red"], 5) + shine(rrect(24, 64, 80, 4, 2), 0.7))
    else:
        w, h = 170, 96
        wing = rpoly([(14, 58, 12), (156, 62, 12), (150, 84, 10), (18, 80, 10)])
        plate_l = rpoly([(6, 44, 6), (26, 44, 6), (26, 94, 6), (6, 94, 6)])
        plate_r = rpoly([(146, 48, 6), (166, 48, 6), (166, 94, 6), (146, 94, 6)])
        b = (path(rrect(40, 3, 24, 12, 5), "#5E5A78", 4) + path(rrect(124, 3, 24, 12, 5), "#5E5A78", 4)
             + path(rrect(46, 10, 12, 54, 4), CHROME_DARK, 4) + path(rrect(130, 10, 12, 54, 4), CHROME_DARK, 4)
             + path(wing, GOLD, 5) + path(plate_l, "#3B3552", 5) + path(plate_r, "#3B3552", 5)
             + path(star(86, 71, 8), WHITE, 2.5) + shine(rrect(34, 76, 90, 4, 2), 0.7))
    return doc(w, h, b)


def wheel_frames() -> dict[str, str]:
    out = {f"wheel-{n}.png": wheel(n) for n in range(1, 17)}
    out["garage-bolt.png"] = garage_bolt()
    return out


def motor_frames() -> dict[str, str]:
    return {f"motor-{n}.png": motor(n) for n in range(1, 10)}


def accessory_frames() -> dict[str, str]:
    out = {}
    out.update({f"pipe-{n}.png": pipe(n) for n in range(1, 8)})
    out.update({f"siren-{n}.png": siren(n) for n in range(1, 8)})
    out.update({f"air-{n}.png": air(n) for n in range(1, 4)})
    out.update({f"flag-{n}.png": flag(n) for n in range(1, 4)})
    out.update({f"lamp-{n}.png": lamp(n) for n in range(1, 3)})
    out.update({f"spoiler-{n}.png": spoiler(n) for n in range(1, 3)})
    return out
