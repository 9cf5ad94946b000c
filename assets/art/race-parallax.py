"""The race's backdrop for the six levels (safari, space, Christmas, Antarctica,
village, Halloween): the sky "r-bg-L-0.png", the depth layers "r-bg-L-1.png"
(clouds, hung from near the top of the screen) to "r-bg-L-4.png" (the
nearest ground, which carries the props), and the suns.

The race stretches the sky sideways, so it is a narrow strip; it puts
depth layers side by side, so each repeats without a seam (every shape cut
by one edge goes on across the other). Sizes at 1x.
"""
from __future__ import annotations

import math
import random

from _racelevels import LOOK, NEAR_H, NEAR_W, crest_y
from _roadkit import band, gloss, land, periodic, repeat, shadow, star, twinkle
from svgkit import INK, OUTLINE, OUTLINE_SMALL, P, blob, cloud, num, stroke, svg, tree

W = NEAR_W
SKY_W, SKY_H = 64, 960
CLOUDS_H, FAR_H, MID_H = 150, 440, 400


def sky(level: int) -> str:
    top, bottom = LOOK[level]["sky"]
    defs = (f'<linearGradient id="g" x1="0" y1="0" x2="0" y2="{SKY_H}" gradientUnits="userSpaceOnUse">'
            f'<stop offset="0" stop-color="{top}"/><stop offset="0.72" stop-color="{bottom}"/>'
            f'<stop offset="1" stop-color="{bottom}"/></linearGradient>')
    return svg(SKY_W, SKY_H, f'<rect width="{SKY_W}" height="{SKY_H}" fill="url(#g)"/>', defs)


# ---- layer 1: what hangs in the sky, near the top edge --------------------------------

def clouds(level: int) -> str:
    rnd = random.Random(level)
    body = []
    if level == 2:  # stars and little planets
        for _ in range(60):
            x, y = rnd.uniform(0, W), rnd.uniform(10, CLOUDS_H - 8)
            body.append(repeat(W, [x], lambda xx, y=y, r=rnd.uniform(3, 7): twinkle(xx, y, r, "#FFF6C9", 0.9)))
        body.append(planet(300, 95, 26, P["pink"], P["pink_dark"], ring=True))
        body.append(planet(760, 70, 16, P["orange"], P["orange_dark"]))
        return svg(W, CLOUDS_H, "".join(body))
    fill, shade = ("#FFFFFF", "#D6EEFF")
    if level == 6:
        fill, shade = "#B49AE0", "#8E72C8"
    elif level == 3:
        fill, shade = "#FFFFFF", "#DCE6F5"
    for x, y, s in ((90, 104, 0.62), (330, 112, 0.5), (560, 98, 0.7), (820, 110, 0.55)):
        body.append(repeat(W, [x], lambda xx, y=y, s=s: puff(xx, y, s, fill, shade)))
    if level == 6:  # friendly bats
        for x, y in ((220, 60), (690, 48), (930, 74)):
            body.append(repeat(W, [x], lambda xx, y=y: bat(xx, y, 0.8)))
    return svg(W, CLOUDS_H, "".join(body))


def puff(cx: float, cy: float, s: float, fill: str, shade: str) -> str:
    puffs = [(-70, 10, 38), (-28, -18, 50), (26, -28, 56), (72, 4, 40), (0, 14, 44), (-40, 18, 34), (44, 20, 34)]
    return blob([(cx + x * s, cy + y * s, r * s) for x, y, r in puffs], fill, OUTLINE_SMALL, shade=shade)


def planet(cx, cy, r, fill, dark, ring=False) -> str:
    out = f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" {stroke(OUTLINE_SMALL)}/>'
    out += f'<circle cx="{cx + r * 0.3}" cy="{cy + r * 0.25}" r="{r * 0.28}" fill="{dark}"/>'
    out += gloss(cx, cy, r * 0.72)
    if ring:
        out = (f'<ellipse cx="{cx}" cy="{cy}" rx="{r * 1.75}" ry="{r * 0.45}" fill="none" stroke="{INK}" '
               f'stroke-width="{8 + OUTLINE_SMALL}" transform="rotate(-14 {cx} {cy})"/>' + out
               + f'<path d="M {cx - r * 1.7} {cy + r * 0.35} A {r * 1.75} {r * 0.45} 0 0 0 {cx + r * 1.7} '
                 f'{cy - r * 0.35}" fill="none" stroke="{INK}" stroke-width="{8 + OUTLINE_SMALL}" '
                 f'transform="rotate(-14 {cx} {cy})"/>'
               + f'<path d="M {cx - r * 1.7} {cy + r * 0.35} A {r * 1.75} {r * 0.45} 0 0 0 {cx + r * 1.7} '
                 f'{cy - r * 0.35}" fill="none" stroke="{P["yellow"]}" stroke-width="8" '
                 f'transform="rotate(-14 {cx} {cy})"/>')
    return out


def bat(cx: float, cy: float, s: float = 1.0) -> str:
    wing = (f"M {cx} {cy} C {cx - 10 * s} {cy - 16 * s} {cx - 30 * s} {cy - 18 * s} {cx - 40 * s} {cy - 6 * s} "
            f"C {cx - 32 * s} {cy - 4 * s} {cx - 30 * s} {cy + 4 * s} {cx - 28 * s} {cy + 8 * s} "
            f"C {cx - 22 * s} {cy + 2 * s} {cx - 14 * s} {cy + 4 * s} {cx - 10 * s} {cy + 8 * s} Z")
    mirror = f'transform="translate({2 * cx} 0) scale(-1 1)"'
    return (f'<path d="{wing}" fill="{P["purple_dark"]}" {stroke(3)}/>'
            f'<path d="{wing}" fill="{P["purple_dark"]}" {stroke(3)} {mirror}/>'
            f'<circle cx="{cx}" cy="{cy + 2 * s}" r="{11 * s}" fill="{P["purple"]}" {stroke(3)}/>'
            f'<path d="M {cx - 8 * s} {cy - 6 * s} l 2 {-9 * s} l {5 * s} {6 * s} M {cx + 8 * s} {cy - 6 * s} '
            f'l -2 {-9 * s} l {-5 * s} {6 * s}" fill="{P["purple"]}" {stroke(3)}/>'
            f'<circle cx="{cx - 4 * s}" cy="{cy}" r="{2.2 * s}" fill="#FFFFFF"/>'
            f'<circle cx="{cx + 4 * s}" cy="{cy}" r="{2.2 * s}" fill="#FFFFFF"/>'
            f'<path d="M {cx - 3 * s} {cy + 6 * s} q {3 * s} {3 * s} {6 * s} 0" fill="none" stroke="#FFFFFF" '
            f'stroke-width="{1.6 * s}" stroke-linecap="round"/>')


# ---- layers 2 and 3: far and middle ground ------------------------------------------

def wave_line(h: float, base: float, parts) -> callable:
    """y (down) of base + a sum of whole sine waves, so both edges meet."""
    def y(t):
        return h - (base + sum(a * math.sin(2 * math.pi * (k * t) + ph) for k, a, ph in parts))
    return y


def acacia(x: float, ground: float, s: float, outline: float = OUTLINE_SMALL) -> str:
    trunk = (f'<path d="M {x - 5 * s} {ground} L {x - 2 * s} {ground - 50 * s} L {x - 22 * s} {ground - 72 * s} '
             f'M {x - 2 * s} {ground - 50 * s} L {x + 16 * s} {ground - 74 * s}" fill="none" {stroke(outline + 7 * s)}/>'
             f'<path d="M {x - 5 * s} {ground} L {x - 2 * s} {ground - 50 * s} L {x - 22 * s} {ground - 72 * s} '
             f'M {x - 2 * s} {ground - 50 * s} L {x + 16 * s} {ground - 74 * s}" fill="none" stroke="{P["brown"]}" '
             f'stroke-width="{7 * s}" stroke-linecap="round" stroke-linejoin="round"/>')
    crown = blob([(x - 30 * s, ground - 80 * s, 20 * s), (x, ground - 88 * s, 24 * s), (x + 30 * s, ground - 82 * s, 20 * s),
                  (x - 50 * s, ground - 76 * s, 14 * s), (x + 50 * s, ground - 78 * s, 14 * s)],
                 "#8CCB4B", outline, shade="#6DB03A")
    return trunk + crown


def fir(x: float, ground: float, s: float, snow: bool = True, outline: float = OUTLINE_SMALL,
        lights: bool = False) -> str:
    tiers = []
    for i, (w, top, bottom) in enumerate(((46, -60, 0), (36, -92, -40), (24, -118, -74))):
        d = (f"M {x} {ground + top * s} L {x + w * s} {ground + bottom * s} Q {x} {ground + (bottom + 10) * s} "
             f"{x - w * s} {ground + bottom * s} Z")
        tiers.append(f'<path d="{d}" fill="{P["green_dark"] if i == 0 else P["green"]}" {stroke(outline)}/>')
        if snow:
            tiers.append(f'<path d="M {x - w * 0.45 * s} {ground + (top + (bottom - top) * 0.55) * s} '
                         f'L {x} {ground + top * s} L {x + w * 0.45 * s} {ground + (top + (bottom - top) * 0.55) * s} '
                         f'Q {x} {ground + (top + (bottom - top) * 0.4) * s} {x - w * 0.45 * s} '
                         f'{ground + (top + (bottom - top) * 0.55) * s} Z" fill="#FFFFFF"/>')
    trunk = f'<rect x="{x - 6 * s}" y="{ground - 4 * s}" width="{12 * s}" height="{14 * s}" fill="{P["brown"]}" {stroke(outline)}/>'
    out = trunk + "".join(tiers)
    if lights:
        for i, (dx, dy, c) in enumerate(((-20, -14, P["red"]), (16, -22, P["yellow"]), (-8, -50, P["blue"]),
                                         (12, -62, P["pink"]), (0, -96, P["yellow"]))):
            out += f'<circle cx="{x + dx * s}" cy="{ground + dy * s}" r="{4.5 * s}" fill="{c}" {stroke(2)}/>'
        out += star(x, ground - 122 * s, 10 * s, P["yellow"], 2.5)
    return out


def far(level: int) -> str:
    look = LOOK[level]
    h = FAR_H
    fb = look["far_base"]
    rnd = random.Random(10 + level)
    body = []
    if level == 2:  # the stars of deep space behind far violet mountains
        for _ in range(90):
            x, y = rnd.uniform(0, W), rnd.uniform(6, h - look['far_base'])
            r = rnd.uniform(2, 5)
            body.append(repeat(W, [x], lambda xx, y=y, r=r: twinkle(xx, y, r, "#FFFFFF", 0.85)))
        body.append(planet(640, 80, 44, P["blue"], P["blue_dark"]))
        y = wave_line(h, look['far_base'], [(2, 40, 0.3), (5, 18, 1.1), (9, 8, 2.0)])
        body.append(land(W, h, y, look["far"], OUTLINE_SMALL))
        body.append(band(W, y, 14, "#FFFFFF", 5, 0.18))
        return svg(W, h, "".join(body))
    if level in (3, 4):  # snowy mountains or icebergs
        peaks = []
        count = 6 if level == 3 else 5
        for i in range(count):
            x = W * (i + 0.5) / count + rnd.uniform(-40, 40)
            ph = rnd.uniform(150, 250) if level == 3 else rnd.uniform(90, 150)
            wd = rnd.uniform(150, 220)
            peaks.append((x, ph, wd))
        for x, ph, wd in peaks:
            body.append(repeat(W, [x], lambda xx, ph=ph, wd=wd: peak(xx, h, ph * 0.8, wd, level, look['far_base'] - 150)))
        y = wave_line(h, look['far_base'] - 90, [(3, 10, 0.5), (7, 5, 1.3)])
        if level == 4:
            body.append(f'<rect x="-10" y="{h - fb + 104}" width="{W + 20}" height="{fb}" fill="#7FD0F5"/>')
            body.append(f'<path d="M -10 {h - fb + 104} L {W + 10} {h - fb + 104}" {stroke(OUTLINE_SMALL)}/>')
            for i in range(8):
                xx = i * W / 8 + 30
                body.append(f'<path d="M {xx} {h - fb + 130} l 40 0" stroke="#FFFFFF" stroke-width="4" '
                            f'stroke-linecap="round" opacity="0.7"/>')
        else:
            body.append(land(W, h, y, look["far"], OUTLINE_SMALL))
        return svg(W, h, "".join(body))
    if level == 6:
        y = wave_line(h, look['far_base'], [(2, 40, 0.8), (4, 16, 0.2), (7, 6, 1.0)])
        body.append(land(W, h, y, look["far"], OUTLINE_SMALL))
        body.append(castle(760, y(760 / W) + 6))
        return svg(W, h, "".join(body))
    # safari and village: soft far hills with little trees
    y = wave_line(h, look['far_base'], [(2, 36, 0.6), (3, 18, 2.2), (6, 7, 0.4)])
    body.append(land(W, h, y, look["far"], OUTLINE_SMALL))
    for x in (110, 420, 610, 880):
        gy = y(x / W) + 8
        if level == 1:
            body.append(acacia(x, gy, 0.55))
        else:
            body.append(tree(x, gy, 0.4, OUTLINE_SMALL))
    return svg(W, h, "".join(body))


def peak(x: float, h: float, height: float, width: float, level: int, base_y: float) -> str:
    top = h - base_y - 50 - height
    base = h - base_y
    if level == 3:
        d = (f"M {x - width} {base} L {x - 18} {top + 8} Q {x} {top - 6} {x + 18} {top + 8} L {x + width} {base} Z")
        cap = (f"M {x - width * 0.42} {top + height * 0.42} L {x - 18} {top + 8} Q {x} {top - 6} {x + 18} {top + 8} "
               f"L {x + width * 0.42} {top + height * 0.42} L {x + width * 0.2} {top + height * 0.34} "
               f"L {x} {top + height * 0.44} L {x - width * 0.22} {top + height * 0.33} Z")
        return (f'<path d="{d}" fill="#9CB8E8" {stroke(OUTLINE_SMALL)}/>'
                f'<path d="{cap}" fill="#FFFFFF" {stroke(3)}/>')
    d = (f"M {x - width * 0.7} {base} L {x - width * 0.45} {top + 20} L {x - width * 0.1} {top} "
         f"L {x + width * 0.3} {top + 14} L {x + width * 0.6} {base} Z")
    return (f'<path d="{d}" fill="#F2FBFF" {stroke(OUTLINE_SMALL)}/>'
            f'<path d="M {x - width * 0.1} {top} L {x + width * 0.05} {base} L {x + width * 0.6} {base} '
            f'L {x + width * 0.3} {top + 14} Z" fill="#BFE6F8"/>')


def castle(x: float, ground: float) -> str:
    wall = f"M {x - 70} {ground} L {x - 70} {ground - 60} L {x + 70} {ground - 60} L {x + 70} {ground} Z"
    towers = ""
    for dx, th in ((-70, 110), (0, 140), (70, 100)):
        towers += (f'<rect x="{x + dx - 18}" y="{ground - th}" width="36" height="{th}" fill="#7452B0" '
                   f'{stroke(OUTLINE_SMALL)}/>'
                   f'<path d="M {x + dx - 24} {ground - th} L {x + dx} {ground - th - 40} L {x + dx + 24} {ground - th} Z" '
                   f'fill="{P["purple_dark"]}" {stroke(OUTLINE_SMALL)}/>'
                   f'<rect x="{x + dx - 6}" y="{ground - th + 22}" width="12" height="16" rx="6" fill="{P["yellow"]}" '
                   f'{stroke(3)}/>')
    return (f'<path d="{wall}" fill="#7452B0" {stroke(OUTLINE_SMALL)}/>' + towers
            + f'<path d="M {x - 14} {ground} L {x - 14} {ground - 26} Q {x} {ground - 40} {x + 14} {ground - 26} '
              f'L {x + 14} {ground} Z" fill="{P["orange"]}" {stroke(3)}/>')


def mid(level: int) -> str:
    look = LOOK[level]
    h = MID_H
    body = []
    if level == 2:
        y = wave_line(h, look['mid_base'], [(3, 26, 0.9), (5, 10, 0.1), (8, 5, 1.7)])
        body.append(land(W, h, y, look["mid"], OUTLINE))
        for x, r in ((150, 30), (460, 22), (700, 36), (930, 18)):
            cy = y(x / W) + 50
            body.append(repeat(W, [x], lambda xx, cy=cy, r=r: crater(xx, cy, r, look["mid_dark"])))
        return svg(W, h, "".join(body))
    y = wave_line(h, look['mid_base'], [(2, 22, 2.1), (4, 14, 0.7), (7, 6, 1.9)])
    body.append(land(W, h, y, look["mid"], OUTLINE))
    body.append(band(W, y, 22, look["mid_dark"], 10, 0.45))
    trees = (60, 250, 330, 560, 790, 960)
    for i, x in enumerate(trees):
        gy = y(x / W) + 10
        if level == 1:
            body.append(acacia(x, gy, 0.8 if i % 2 else 0.65))
        elif level == 3:
            body.append(fir(x, gy, 0.8 if i % 2 else 0.62, lights=(i == 3)))
        elif level == 4:
            body.append(ice_block(x, gy, 0.8 if i % 2 else 0.6))
        elif level == 5:
            body.append(tree(x, gy, 0.6 if i % 2 else 0.48, OUTLINE_SMALL))
        else:
            body.append(bare_tree(x, gy, 0.7 if i % 2 else 0.55))
    return svg(W, h, "".join(body))


def crater(x: float, y: float, r: float, dark: str) -> str:
    return (f'<ellipse cx="{x}" cy="{y}" rx="{r}" ry="{r * 0.42}" fill="{dark}" {stroke(OUTLINE_SMALL)}/>'
            f'<path d="M {x - r * 0.8} {y + r * 0.05} A {r} {r * 0.42} 0 0 0 {x + r * 0.8} {y + r * 0.05}" '
            f'fill="none" stroke="#FFFFFF" stroke-width="4" opacity="0.35"/>')


def ice_block(x: float, ground: float, s: float) -> str:
    d = (f"M {x - 40 * s} {ground} L {x - 34 * s} {ground - 60 * s} L {x - 6 * s} {ground - 82 * s} "
         f"L {x + 30 * s} {ground - 64 * s} L {x + 42 * s} {ground} Z")
    return (f'<path d="{d}" fill="#E9F8FF" {stroke(OUTLINE_SMALL)}/>'
            f'<path d="M {x - 6 * s} {ground - 82 * s} L {x + 4 * s} {ground} L {x + 42 * s} {ground} '
            f'L {x + 30 * s} {ground - 64 * s} Z" fill="#B8E2F6"/>'
            f'<path d="M {x - 26 * s} {ground - 54 * s} L {x - 12 * s} {ground - 66 * s}" stroke="#FFFFFF" '
            f'stroke-width="{5 * s}" stroke-linecap="round"/>')


def bare_tree(x: float, ground: float, s: float, outline: float = OUTLINE_SMALL) -> str:
    d = (f"M {x - 10 * s} {ground} C {x - 6 * s} {ground - 50 * s} {x - 8 * s} {ground - 80 * s} {x - 30 * s} {ground - 110 * s} "
         f"M {x - 7 * s} {ground - 60 * s} C {x + 10 * s} {ground - 80 * s} {x + 20 * s} {ground - 100 * s} {x + 34 * s} {ground - 104 * s} "
         f"M {x - 18 * s} {ground - 92 * s} L {x - 40 * s} {ground - 96 * s} "
         f"M {x + 14 * s} {ground - 86 * s} L {x + 20 * s} {ground - 120 * s}")
    return (f'<path d="{d}" fill="none" {stroke(outline + 10 * s)}/>'
            f'<path d="{d}" fill="none" stroke="#6B4A7A" stroke-width="{10 * s}" stroke-linecap="round"/>'
            f'<circle cx="{x + 34 * s}" cy="{ground - 96 * s}" r="{8 * s}" fill="{P["orange"]}" {stroke(3)}/>')


# ---- layer 4: the nearest ground ------------------------------------------------------

def near(level: int) -> str:
    look = LOOK[level]
    h = NEAR_H
    y = crest_y(level)
    body = [land(W, h, y, look["near"], OUTLINE)]
    # a second, darker band of ground deep below the props' heaps
    lower = periodic([(0.0, 96), (0.3, 110), (0.55, 88), (0.8, 104)])
    body.append(land(W, h, lambda t: h - lower(t), look["near_dark"], OUTLINE_SMALL))
    rnd = random.Random(40 + level)
    if level == 1:
        for x in (70, 300, 520, 700, 900):
            body.append(repeat(W, [x], lambda xx: pebble(xx, h - 50 - rnd.uniform(0, 20), "#D6934A")))
        for x in (160, 420, 640, 850):
            body.append(repeat(W, [x], lambda xx: tuft(xx, h - 30, "#B9C95A")))
    elif level == 2:
        for x, r in ((120, 26), (380, 18), (610, 30), (860, 20)):
            body.append(repeat(W, [x], lambda xx, r=r: crater(xx, h - 52, r, "#928BC2")))
        for x in (250, 520, 760, 980):
            body.append(repeat(W, [x], lambda xx: twinkle(xx, h - 30, 7, "#FFFFFF", 0.8)))
    elif level in (3, 4):
        for x in (90, 330, 560, 800):
            body.append(repeat(W, [x], lambda xx: snow_bump(xx, h - 40)))
        for x in (210, 450, 690, 930):
            body.append(repeat(W, [x], lambda xx: twinkle(xx, h - 60, 6, "#FFFFFF")))
    elif level == 5:
        for i, x in enumerate((80, 260, 470, 640, 830, 990)):
            body.append(repeat(W, [x], lambda xx, i=i: flower_dot(xx, h - 40 - (i % 2) * 18,
                                                                 (P["pink"], P["yellow"], P["red"])[i % 3])))
    else:
        for i, x in enumerate((120, 380, 620, 880)):
            body.append(repeat(W, [x], lambda xx, i=i: tiny_pumpkin(xx, h - 44 - (i % 2) * 12)))
    return svg(W, h, "".join(body))


def pebble(x: float, y: float, fill: str) -> str:
    return f'<ellipse cx="{x}" cy="{y}" rx="16" ry="9" fill="{fill}" {stroke(3)}/>' + gloss(x - 2, y, 10, 200, 240, 3)


def tuft(x: float, y: float, color: str) -> str:
    d = f"M {x - 12} {y} Q {x - 10} {y - 14} {x - 16} {y - 24} M {x} {y} L {x} {y - 28} M {x + 12} {y} Q {x + 10} {y - 14} {x + 16} {y - 24}"
    return (f'<path d="{d}" fill="none" {stroke(9)}/>'
            f'<path d="{d}" fill="none" stroke="{color}" stroke-width="4" stroke-linecap="round"/>')


def snow_bump(x: float, y: float) -> str:
    return (f'<path d="M {x - 40} {y} Q {x} {y - 30} {x + 40} {y}" fill="#FFFFFF" {stroke(3)}/>'
            f'<path d="M {x - 18} {y - 12} Q {x - 6} {y - 18} {x + 6} {y - 16}" fill="none" stroke="#CFE7F6" '
            f'stroke-width="4" stroke-linecap="round"/>')


def flower_dot(x: float, y: float, color: str) -> str:
    petals = [(x + 8 * math.cos(math.radians(a)), y + 8 * math.sin(math.radians(a)), 6) for a in range(0, 360, 72)]
    return blob(petals, color, 3) + f'<circle cx="{x}" cy="{y}" r="4" fill="{P["yellow"]}" {stroke(2)}/>'


def tiny_pumpkin(x: float, y: float) -> str:
    return (f'<ellipse cx="{x}" cy="{y}" rx="20" ry="15" fill="{P["orange"]}" {stroke(3)}/>'
            f'<path d="M {x} {y - 15} Q {x - 8} {y} {x} {y + 15} M {x} {y - 15} Q {x + 8} {y} {x} {y + 15}" '
            f'fill="none" stroke="{P["orange_dark"]}" stroke-width="3"/>'
            f'<path d="M {x} {y - 14} l 2 -9" {stroke(5)}/><path d="M {x} {y - 14} l 2 -9" stroke="{P["green"]}" '
            f'stroke-width="3" stroke-linecap="round"/>')


# ---- suns ------------------------------------------------------------------------

def sun_picture() -> str:
    """The sun of every level but the last: a blazing ball with flame tongues
    and a warm glow, which reads as the sun on a blue day sky and out among the
    stars of the space level alike (a pale daylight haze would not)."""
    size, r = 220, 56
    cx = cy = size / 2

    def tongue(angle: float, length: float, width: float, fill: str, outline: float) -> str:
        # a flame licking outward: wide at the ball, curling to a point
        base, tip = r - 6, r + length
        d = (f"M {-width} {-base} Q {-width * 1.1} {-(base + tip) / 2} {width * 0.35} {-tip} "
             f"Q {width * 0.2} {-(base + tip) / 2 - 4} {width} {-base} Z")
        line = stroke(outline) if outline else ""
        return f'<path d="{d}" fill="{fill}" {line} transform="translate({cx} {cy}) rotate({angle})"/>'

    flames = "".join(tongue(30 * i, 38 if i % 2 == 0 else 26, 15, P["orange"], OUTLINE_SMALL) for i in range(12))
    flames += "".join(tongue(30 * i, 24 if i % 2 == 0 else 15, 8, P["sun"], 0) for i in range(12))
    face = (f'<path d="M {cx - 26} {cy - 4} q 8 -11 16 0 M {cx + 10} {cy - 4} q 8 -11 16 0" fill="none" {stroke(5)}/>'
            f'<path d="M {cx - 20} {cy + 14} q 20 20 40 0" fill="none" {stroke(5)}/>'
            f'<ellipse cx="{cx - 32}" cy="{cy + 10}" rx="8" ry="5.5" fill="{P["pink"]}" opacity="0.55"/>'
            f'<ellipse cx="{cx + 32}" cy="{cy + 10}" rx="8" ry="5.5" fill="{P["pink"]}" opacity="0.55"/>')
    defs = ('<radialGradient id="glow"><stop offset="0.45" stop-color="#FFD66B" stop-opacity="0.5"/>'
            '<stop offset="1" stop-color="#FFE9A8" stop-opacity="0"/></radialGradient>'
            f'<radialGradient id="ball" cx="0.42" cy="0.4" r="0.65"><stop offset="0.55" stop-color="{P["sun"]}"/>'
            f'<stop offset="1" stop-color="{P["orange"]}"/></radialGradient>')
    body = (f'<circle cx="{cx}" cy="{cy}" r="{size / 2}" fill="url(#glow)"/>' + flames
            + f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#ball)" {stroke(OUTLINE)}/>'
            + gloss(cx, cy, r * 0.75, 200, 250, 7) + face)
    return svg(size, size, body, defs)


def moon_picture() -> str:
    """Level 6's big friendly full moon (shown at 0.7), a bat passing it."""
    size, r = 320, 100
    cx = cy = size / 2
    defs = ('<radialGradient id="glow"><stop offset="0.45" stop-color="#FFF3C0" stop-opacity="0.7"/>'
            '<stop offset="1" stop-color="#FFF3C0" stop-opacity="0"/></radialGradient>')
    spots = "".join(f'<circle cx="{cx + dx}" cy="{cy + dy}" r="{rr}" fill="#F2DE8A"/>'
                    for dx, dy, rr in ((-50, -40, 16), (46, -52, 11), (52, 38, 14), (-30, 56, 9)))
    face = (f'<path d="M {cx - 36} {cy - 6} q 10 -14 20 0 M {cx + 16} {cy - 6} q 10 -14 20 0" fill="none" {stroke(6)}/>'
            f'<path d="M {cx - 24} {cy + 22} q 24 22 48 0" fill="none" {stroke(6)}/>'
            f'<ellipse cx="{cx - 46}" cy="{cy + 16}" rx="11" ry="7" fill="{P["pink"]}" opacity="0.55"/>'
            f'<ellipse cx="{cx + 46}" cy="{cy + 16}" rx="11" ry="7" fill="{P["pink"]}" opacity="0.55"/>')
    body = (f'<circle cx="{cx}" cy="{cy}" r="{size / 2}" fill="url(#glow)"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="#FFF0B0" {stroke(OUTLINE)}/>' + spots
            + gloss(cx, cy, r * 0.8, 200, 250, 9) + face + bat(cx + 96, cy + 86, 1.3))
    return svg(size, size, body, defs)


def pictures():
    out = {"desert-sun.png": sun_picture(), "r-bg-6-sun.png": moon_picture()}
    for level in range(1, 7):
        out[f"r-bg-{level}-0.png"] = sky(level)
        out[f"r-bg-{level}-1.png"] = clouds(level)
        out[f"r-bg-{level}-2.png"] = far(level)
        out[f"r-bg-{level}-3.png"] = mid(level)
        out[f"r-bg-{level}-4.png"] = near(level)
    return out
