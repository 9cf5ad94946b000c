"""The 17 car bodies, each in three stacked layers on one shared canvas.

Layer 1 is the chassis (y up to the belt line at 170, wheel wells cut at the
wheel centres), layer 2 the cabin (about 160-290, behind the driver), layer 3
the roof piece (from about 278 up). The hood (x 455-625) stays free of
cabins so the motor can stand on it. Coordinates: points at 1x, y up.
"""
from __future__ import annotations

import math

from _carlib import (CHROME, CHROME_DARK, GLASS, INK, LAMP, P, RUBBER, SEAT, Layer, bolt, bumper, chrome,
                     circle, clipped, door, ellipse, f, glass, headlight, heart, hit_svg, line, mask_svg, path,
                     round_glass, rline, rpoly, rrect, seat, shade, shade_svg, shine, star, steering, taillight)

WHITE = "#FFFFFF"
GOLD = P["yellow"]


def _stripes(x0, x1, y0, y1, step, width, color=WHITE, opacity=0.85, slant=0):
    out = []
    x = x0
    while x < x1:
        out.append(f'<path d="M {f(x)} {f(y0)} L {f(x + width)} {f(y0)} L {f(x + width + slant)} {f(y1)} '
                   f'L {f(x + slant)} {f(y1)} Z" fill="{color}" opacity="{f(opacity)}"/>')
        x += step
    return "".join(out)


def _lamp_pair(front=True):
    return ""


def _grille(x, y, w, h):
    slots = "".join(line(f"M {f(x + 7)} {f(y + h * k)} L {f(x + w - 7)} {f(y + h * k)}", 3.5)
                    for k in (0.3, 0.5, 0.7))
    return path(rrect(x, y, w, h, 8), "#5E5A78", 4) + slots


def _wave(x0, x1, y, amp, n, thick):
    """A wavy band (ocean) from x0 to x1 around height y."""
    pts_top, pts_bot = [], []
    steps = n * 8
    for i in range(steps + 1):
        x = x0 + (x1 - x0) * i / steps
        yy = y + amp * math.sin(2 * math.pi * n * i / steps)
        pts_top.append(f"{f(x)} {f(yy + thick / 2)}")
        pts_bot.append(f"{f(x)} {f(yy - thick / 2)}")
    return "M " + " L ".join(pts_top) + " L " + " L ".join(reversed(pts_bot)) + " Z"


def _flame(x, y, length, h, color):
    """A flame tongue pointing back (to the left) from (x, y)."""
    return (f"M {f(x)} {f(y - h / 2)} C {f(x - length * 0.4)} {f(y - h * 0.6)} {f(x - length * 0.7)} {f(y - h * 0.1)} "
            f"{f(x - length)} {f(y + h * 0.15)} C {f(x - length * 0.6)} {f(y + h * 0.05)} {f(x - length * 0.35)} "
            f"{f(y + h * 0.55)} {f(x)} {f(y + h / 2)} Z")


# ---- 1 Ocean Cruiser: a surf camper van ---------------------------------------

def ocean_cruiser():
    body = rpoly([(14, 52, 20), (628, 52, 20), (630, 132, 30), (596, 166, 26), (18, 170, 20)])
    l1 = Layer(body,
               under=(path(_wave(20, 620, 100, 9, 5, 20), WHITE, 0, opacity=0.9)
                      + door([(235, 70), (380, 70), (380, 168), (235, 168)], (345, 140), 12)),
               over=(headlight(606, 126, 13) + taillight(10, 118, 18, 34)
                     + bumper(592, 46, 46, 20) + bumper(2, 46, 46, 20)),
               wells=True)
    cab = rpoly([(36, 160, 10), (456, 160, 6), (452, 200, 14), (414, 290, 34), (48, 292, 34)])
    l2 = Layer(cab,
               under=(round_glass(92, 228, 25) + round_glass(164, 228, 25)
                      + glass([(226, 186), (418, 186), (400, 266), (226, 266)], 14)
                      + steering(392, 206)),
               over="")
    roof = rpoly([(70, 278, 8), (420, 278, 8), (404, 306, 12), (86, 306, 12)])
    board = rpoly([(40, 318, 20), (460, 318, 20), (470, 330, 14), (440, 342, 20), (60, 342, 20), (30, 330, 14)])
    posts = "".join(chrome(rrect(x, 300, 14, 22, 4), 4) for x in (120, 360))
    l3 = Layer(roof,
               over=(posts + path(board, P["orange"], 5)
                     + f'<path d="M 60 330 L 440 330" stroke="{WHITE}" stroke-width="6" stroke-linecap="round"/>'
                     + shine(rrect(90, 334, 120, 4, 2), 0.8)))
    return l1, l2, l3


# ---- 2 Cherry Racer: a sporty racer ---------------------------------------------

def cherry_racer():
    body = rpoly([(16, 58, 22), (612, 50, 18), (638, 82, 14), (628, 112, 22), (460, 162, 40), (170, 172, 30),
                  (30, 160, 26), (12, 120, 14)])
    num = path(circle(300, 112, 30), WHITE, 4) + path(star(300, 111, 20), P["yellow"], 3.5)
    l1 = Layer(body,
               under=(f'<path d="M 0 92 L 640 80 L 640 66 L 0 78 Z" fill="{WHITE}" opacity="0.9"/>'
                      + num + line("M 455 142 L 520 128", 4, opacity=0.5) + line("M 470 130 L 535 116", 4, opacity=0.5)),
               over=(path(ellipse(618, 100, 14, 9), LAMP, 4) + taillight(8, 124, 16, 26)),
               wells=True)
    cab = rpoly([(150, 160, 8), (456, 160, 6), (452, 176, 10), (386, 270, 30), (340, 286, 24), (236, 286, 30), (160, 240, 30)])
    l2 = Layer(cab,
               under=glass([(236, 190), (402, 190), (362, 258), (250, 266)], 16) + steering(380, 202))
    roof = rpoly([(206, 278, 10), (356, 278, 10), (338, 300, 16), (226, 306, 16)])
    fin = rpoly([(208, 290, 8), (262, 292, 6), (228, 346, 12), (206, 346, 10)])
    l3 = Layer([roof, fin],
               over=path(rrect(286, 290, 44, 12, 6), "#5E5A78", 4))
    return l1, l2, l3


# ---- 3 Sunny Buggy: an open beach buggy ---------------------------------------------

def sunny_buggy():
    tub = rpoly([(30, 60, 24), (610, 60, 24), (626, 100, 20), (600, 150, 24), (460, 166, 16), (170, 170, 16),
                 (30, 150, 24), (16, 100, 20)])
    fr = rpoly([(4, 118, 26), (30, 170, 36), (176, 176, 36), (200, 118, 20)])
    ff = rpoly([(444, 118, 20), (464, 176, 36), (612, 172, 36), (638, 118, 26)])
    l1 = Layer([tub, fr, ff],
               under=(path(circle(316, 108, 24), WHITE, 4) + path(circle(316, 108, 11), P["orange"], 3)
                      + "".join(path(rpoly([(316 + 24 * math.cos(math.radians(a)), 108 + 24 * math.sin(math.radians(a))),
                                             (316 + 38 * math.cos(math.radians(a)), 108 + 38 * math.sin(math.radians(a)))], 1),
                                     "none", 5, color=WHITE) for a in range(0, 360, 45))),
               over=(headlight(622, 140, 12) + taillight(6, 134, 16, 24)),
               wells=True)
    cage = rpoly([(166, 160, 6), (456, 160, 6), (454, 196, 8), (444, 200, 4), (436, 272, 8), (414, 276, 8),
                  (404, 202, 6), (246, 202, 6), (240, 288, 10), (194, 288, 10), (182, 202, 10)])
    l2 = Layer(cage,
               under=(glass([(414, 206), (432, 206), (426, 266), (412, 268)], 4, 3)
                      + seat(196, 200, 60, 70) + steering(386, 202)),
               lip=10)
    canopy = rpoly([(160, 280, 10), (462, 280, 10), (450, 318, 16), (172, 318, 16)])
    scallops = "".join(path(circle(x, 282, 15), "none", 0) for x in ())
    l3 = Layer(canopy,
               under=_stripes(150, 470, 270, 330, 56, 26, WHITE, 0.9),
               over="".join(path(rline([(x, 274), (x, 266)], 2), "none", 5) for x in ()) + scallops)
    return l1, l2, l3


# ---- 4 Sky Hopper: a plane-car with a rotor on top ------------------------------

def sky_hopper():
    body = rpoly([(20, 60, 30), (610, 56, 30), (636, 100, 26), (610, 150, 30), (440, 170, 30), (150, 172, 30),
                  (30, 150, 26), (10, 110, 20)])
    wing = rpoly([(190, 100, 14), (400, 108, 14), (420, 126, 10), (206, 140, 14), (170, 124, 12)])
    tail = rpoly([(8, 140, 10), (58, 150, 10), (40, 226, 12), (16, 226, 10)])
    l1 = Layer([tail, body, wing],
               under=(path(circle(600, 104, 16), WHITE, 0, opacity=0.0)),
               over=(path(circle(626, 106, 18), P["red"], 5) + shine(circle(621, 112, 6), 0.8)
                     + path(star(36, 200, 14), WHITE, 3) + taillight(12, 88, 16, 22)
                     + path(circle(586, 128, 12), LAMP, 4)),
               wells=True)
    cab = rpoly([(166, 160, 8), (456, 160, 6), (446, 214, 40), (344, 288, 70), (208, 282, 50), (166, 228, 36)])
    l2 = Layer(cab,
               under=(glass([(226, 188), (424, 188), (392, 256), (330, 274), (236, 266)], 24)
                      + steering(388, 204)))
    hub = circle(310, 318, 17)
    mast = rrect(300, 274, 20, 46, 6)
    blade_l = rpoly([(150, 326, 10), (300, 318, 6), (300, 334, 6), (160, 340, 10)])
    blade_r = rpoly([(320, 318, 6), (470, 326, 10), (460, 340, 10), (320, 334, 6)])
    cap = rpoly([(230, 276, 10), (390, 276, 10), (370, 292, 10), (250, 292, 10)])
    l3 = Layer([cap, mast, blade_l, blade_r, hub],
               over=(path(rrect(150, 324, 26, 18, 8), P["red"], 4) + path(rrect(444, 324, 26, 18, 8), P["red"], 4)
                     + shine(circle(305, 323, 5), 0.8)))
    return l1, l2, l3


# ---- 5 Street Beat: a low cruiser with speakers ----------------------------------

def _speaker(cx, cy, r):
    return (path(circle(cx, cy, r), "#5E5A78", 5) + path(circle(cx, cy, r * 0.62), "#3B3552", 3)
            + path(circle(cx, cy, r * 0.22), CHROME, 3) + shine(circle(cx - r * 0.3, cy + r * 0.3, r * 0.12), 0.6))


def street_beat():
    body = rpoly([(12, 56, 16), (626, 54, 16), (634, 104, 18), (610, 146, 20), (470, 160, 26), (150, 170, 20),
                  (30, 166, 20), (8, 120, 14)])
    l1 = Layer(body,
               under=(f'<path d="M 0 104 L 640 100 L 640 92 L 0 96 Z" fill="{GOLD}"/>'
                      + door([(230, 62), (400, 62), (400, 168), (230, 168)], (360, 136), 14)),
               over=(_speaker(124, 118, 27) + path(rrect(598, 110, 36, 20, 10), LAMP, 4)
                     + taillight(4, 120, 16, 30) + bumper(596, 46, 44, 18) + bumper(2, 46, 44, 18)),
               wells=True)
    cab = rpoly([(120, 160, 8), (456, 160, 6), (452, 172, 8), (400, 266, 34), (186, 286, 34), (126, 196, 30)])
    l2 = Layer(cab,
               under=(glass([(148, 196), (214, 196), (214, 262), (186, 266)], 12)
                      + glass([(234, 190), (408, 190), (382, 256), (234, 268)], 14)
                      + steering(384, 204)))
    box = rrect(186, 278, 250, 80, 18)
    l3 = Layer(box,
               under=(_speaker(238, 316, 26) + _speaker(384, 316, 26)
                      + path(rrect(284, 300, 54, 30, 6), "#5E5A78", 4)
                      + path(circle(298, 315, 6), CHROME, 2.5) + path(circle(324, 315, 6), CHROME, 2.5)),
               over=(line(rline([(250, 356), (260, 384, 10), (362, 384, 10), (372, 356)]), 14)
                     + line(rline([(250, 356), (260, 384, 10), (362, 384, 10), (372, 356)]), 6, CHROME)))
    return l1, l2, l3


# ---- 6 Star Saucer: a flying-saucer car ---------------------------------------------

def star_saucer():
    disc = rpoly([(8, 102, 40), (120, 52, 50), (520, 52, 50), (634, 102, 40), (520, 168, 60), (120, 172, 60)], 60)
    lights = "".join(path(circle(x, 100 - 0.0 * x, 11), c, 4) + shine(circle(x - 3, 103, 3.5), 0.9)
                     for x, c in ((60, P["yellow"]), (180, P["pink"]), (300, P["green"]), (420, P["yellow"]),
                                  (575, P["pink"])))
    l1 = Layer(disc,
               under=(f'<path d="M 0 118 L 640 118 L 640 112 L 0 112 Z" fill="{INK}" opacity="0.35"/>' + lights),
               over="", wells=True)
    ring = rpoly([(150, 160, 10), (460, 160, 10), (470, 190, 14), (140, 190, 14)])
    dome = "M 162 186 C 170 262 236 290 310 290 C 384 290 450 262 458 186 Z"
    dome_fx = (f'<path d="{dome}" fill="{GLASS}" opacity="0.9"/>'
               + clipped(dome, shine("M 190 196 C 196 250 240 272 280 278 L 284 266 C 246 258 212 236 208 196 Z", 0.85)
                         + f'<path d="{ellipse(400, 190, 80, 60)}" fill="#9FD6F5" opacity="0.5"/>')
               + line(dome, 5))
    l2 = Layer(ring,
               under="".join(path(circle(x, 175, 5), P["yellow"], 2.5) for x in range(180, 460, 40)),
               over=dome_fx + steering(400, 204), lip=8)
    cap = rpoly([(262, 278, 12), (358, 278, 12), (344, 298, 10), (276, 298, 10)])
    stick = rrect(303, 294, 14, 46, 6)
    ball = circle(310, 350, 20)
    l3 = Layer([cap, stick, ball],
               over=path(star(310, 350, 15), P["yellow"], 3) + shine(circle(303, 357, 4), 0.9))
    return l1, l2, l3


# ---- 7 Pink Dream: a curvy convertible with hearts ----------------------------------

def pink_dream():
    body = rpoly([(20, 58, 30), (616, 56, 30), (638, 96, 22), (612, 152, 30), (456, 168, 30), (170, 172, 30),
                  (26, 160, 30), (8, 110, 20)])
    fr = "M 10 116 C 20 178 170 190 200 120 Z"
    ff = "M 440 120 C 470 186 620 178 632 116 Z"
    hearts = (path(heart(306, 110, 20), WHITE, 4) + path(heart(262, 92, 10), WHITE, 3) + path(heart(350, 90, 10), WHITE, 3))
    l1 = Layer([body, fr, ff],
               under=hearts,
               over=(path(heart(612, 128, 11), LAMP, 4) + path(heart(16, 132, 10), P["red"], 3.5)
                     + bumper(588, 48, 50, 18) + bumper(4, 48, 48, 18)),
               wells=True)
    cab = rpoly([(160, 160, 8), (456, 160, 6), (446, 200, 20), (378, 286, 50), (218, 288, 56), (164, 236, 40)])
    l2 = Layer(cab,
               under=(glass([(240, 190), (414, 190), (380, 262), (248, 270)], 22)
                      + path(heart(196, 226, 20), GLASS, 5) + shine(heart(196, 226, 8), 0.7)
                      + steering(392, 204)))
    loop_l = "M 308 318 C 270 352 214 362 214 322 C 214 286 270 296 308 318 Z"
    loop_r = "M 312 318 C 350 352 406 362 406 322 C 406 286 350 296 312 318 Z"
    tail_l = rpoly([(298, 312), (240, 276, 6), (264, 270, 6), (306, 304)], 4)
    tail_r = rpoly([(322, 312), (380, 276, 6), (356, 270, 6), (314, 304)], 4)
    knot = circle(310, 316, 18)
    l3 = Layer([tail_l, tail_r, loop_l, loop_r, knot],
               under=(line("M 236 322 C 250 316 272 318 292 318", 3.5, opacity=0.4)
                      + line("M 384 322 C 370 316 348 318 328 318", 3.5, opacity=0.4)),
               over=shine(circle(304, 322, 5), 0.8))
    return l1, l2, l3


# ---- 8 Snow Flyer: an ice-cream van ----------------------------------------------------

def snow_flyer():
    body = rpoly([(14, 52, 20), (626, 52, 20), (632, 128, 26), (604, 164, 24), (16, 170, 18)])
    scallop = "".join(path(circle(x, 92, 17), P["pink"], 0) for x in range(24, 640, 34))
    mint = f'<rect x="0" y="56" width="640" height="36" fill="#9BE7D8"/>'
    l1 = Layer(body,
               under=(mint + scallop + line("M 0 74 L 640 74", 0)
                      + door([(240, 96), (384, 96), (384, 168), (240, 168)], (348, 144), 12)),
               over=(headlight(608, 128, 13) + taillight(8, 120, 18, 32)
                     + bumper(590, 46, 48, 20) + bumper(2, 46, 46, 20)),
               wells=True)
    cab = rpoly([(30, 160, 10), (456, 160, 6), (452, 206, 12), (418, 292, 30), (40, 292, 30)])
    awning = rpoly([(62, 256), (212, 256), (222, 236, 8), (52, 236, 8)], 4)
    l2 = Layer(cab,
               under=(path(rrect(70, 184, 134, 56, 10), "#5E5A78", 5)
                      + path(rrect(80, 184, 114, 10, 4), CHROME, 3)
                      + path(awning, P["pink"], 5) + _stripes(64, 214, 238, 256, 30, 14, WHITE, 0.95)
                      + glass([(238, 186), (420, 186), (402, 268), (238, 268)], 14)
                      + steering(392, 204)))
    plat = rrect(200, 280, 200, 22, 10)
    cone = rpoly([(276, 298, 4), (324, 298, 4), (340, 346, 6), (260, 346, 6)])
    grid = (line("M 268 322 L 332 322", 3, opacity=0.5) + line("M 292 300 L 280 346", 3, opacity=0.5)
            + line("M 308 300 L 320 346", 3, opacity=0.5))
    scoop = "M 248 344 C 240 396 360 396 352 344 C 340 336 260 336 248 344 Z"
    sprinkles = "".join(f'<path d="M {f(x)} {f(y)} L {f(x + 8)} {f(y + 3)}" stroke="{c}" stroke-width="4" '
                        f'stroke-linecap="round"/>'
                        for x, y, c in ((270, 360, P["yellow"]), (300, 372, P["blue"]), (326, 358, P["green"]),
                                        (286, 350, P["purple"]), (318, 380, P["orange"])))
    l3 = Layer(plat,
               over=(path(cone, "#F2B45C", 5) + clipped(cone, grid) + line(cone, 5)
                     + path(scoop, P["pink"], 5) + sprinkles + shine(ellipse(280, 370, 10, 6), 0.7)
                     + path(circle(304, 388, 9), P["red"], 4)))
    return l1, l2, l3


# ---- 9 Hero Jet: a jet car with a tail fin -----------------------------------------

def hero_jet():
    body = rpoly([(28, 56, 24), (600, 56, 30), (638, 78, 10), (612, 118, 26), (470, 160, 40), (170, 172, 30),
                  (34, 166, 24), (16, 120, 14)])
    l1 = Layer(body,
               under=(path(bolt(306, 110, 30), P["yellow"], 4)
                      + f'<path d="M 420 150 L 620 96 L 622 88 L 420 140 Z" fill="{P["red"]}"/>'),
               over=(chrome(rpoly([(0, 86, 4), (30, 80, 6), (30, 146, 6), (0, 140, 4)]), 5, CHROME_DARK)
                     + path(ellipse(614, 90, 12, 7), LAMP, 4)),
               wells=True)
    cab = rpoly([(150, 160, 8), (456, 160, 6), (452, 174, 10), (380, 266, 34), (330, 286, 26), (232, 288, 30), (162, 230, 40)])
    l2 = Layer(cab,
               under=glass([(234, 190), (404, 186), (366, 250), (320, 270), (236, 264)], 22) + steering(380, 202))
    cap = rpoly([(186, 278, 12), (362, 278, 10), (342, 298, 14), (202, 302, 14)])
    fin = rpoly([(176, 290, 8), (272, 290, 8), (214, 378, 14), (178, 382, 12)])
    l3 = Layer([fin, cap],
               over=path(star(212, 330, 19), P["yellow"], 3.5) + f'<path d="M 238 290 L 410 288" stroke="{P["red"]}" '
                                                               f'stroke-width="6" stroke-linecap="round" opacity="0"/>')
    return l1, l2, l3


# ---- 10 Forest Scout: a safari off-roader ------------------------------------------

def forest_scout():
    body = rpoly([(22, 50, 12), (624, 50, 12), (628, 150, 12), (606, 164, 10), (22, 170, 12)])
    leaves = "".join(path(ellipse(x, y, 15, 8), P["green"], 3.5, opacity=0.95) for x, y in ((210, 100), (420, 118), (470, 88)))
    l1 = Layer(body,
               under=(leaves + door([(236, 66), (382, 66), (382, 168), (236, 168)], (346, 140), 10)
                      + line("M 22 150 L 626 150", 3.5, opacity=0.35)),
               over=(_grille(598, 82, 36, 54) + headlight(584, 146, 13)
                     + path(circle(24, 120, 36), RUBBER, 5) + path(circle(24, 120, 18), CHROME, 4)
                     + path(circle(24, 120, 6), "#5E5A78", 3)
                     + bumper(586, 42, 50, 18) + bumper(6, 42, 46, 18)),
               wells=True)
    cab = rpoly([(150, 160, 6), (456, 160, 6), (452, 180, 6), (440, 282, 10), (160, 286, 12)])
    l2 = Layer(cab,
               under=(glass([(176, 196), (226, 196), (226, 266), (176, 266)], 8)
                      + glass([(246, 196), (424, 196), (418, 266), (246, 266)], 8)
                      + steering(394, 206)))
    rack = rpoly([(150, 278, 6), (452, 278, 6), (452, 300, 6), (150, 300, 6)])
    bag1 = rrect(178, 300, 120, 48, 12)
    bag2 = rrect(306, 300, 70, 34, 10)
    lamps = "".join(headlight(x, 314, 11, 4) for x in (400, 430))
    l3 = Layer(rack,
               under="".join(line(f"M {x} 280 L {x} 298", 3.5, opacity=0.4) for x in range(180, 452, 34)),
               over=(path(bag1, "#E8C07A", 5) + line("M 210 300 L 210 348", 4, opacity=0.4)
                     + line("M 266 300 L 266 348", 4, opacity=0.4) + path(rrect(222, 346, 32, 10, 4), "none", 4)
                     + path(bag2, P["green"], 5) + shine(rrect(316, 322, 30, 5, 2), 0.6)
                     + path(rrect(392, 300, 46, 10, 4), CHROME_DARK, 4) + lamps))
    return l1, l2, l3


# ---- 11 Blue Bolt: a police car -------------------------------------------------------

def blue_bolt():
    body = rpoly([(14, 54, 18), (626, 54, 18), (634, 104, 20), (604, 150, 24), (470, 162, 30), (160, 170, 24),
                  (24, 164, 20), (8, 118, 14)])
    panel = rpoly([(226, 60), (396, 60), (396, 169), (226, 169)], 0)
    l1 = Layer(body,
               under=(path(panel, WHITE, 0, opacity=0.95) + path(star(311, 116, 26), P["yellow"], 4)
                      + shine(circle(305, 123, 4), 0.9)
                      + path(bolt(452, 112, 20), P["yellow"], 3.5) + path(bolt(176, 112, 20), P["yellow"], 3.5)
                      + line("M 226 60 L 226 170", 3.5, opacity=0.45) + line("M 396 60 L 396 170", 3.5, opacity=0.45)),
               over=(headlight(610, 116, 13) + taillight(6, 116, 16, 30)
                     + bumper(592, 46, 46, 18) + bumper(2, 46, 44, 18)),
               wells=True)
    cab = rpoly([(138, 160, 8), (456, 160, 6), (452, 172, 8), (398, 270, 30), (188, 286, 30), (142, 200, 30)])
    l2 = Layer(cab,
               under=(glass([(166, 198), (220, 198), (220, 264), (194, 268)], 12)
                      + glass([(238, 190), (410, 190), (380, 260), (238, 270)], 14) + steering(384, 204)))
    bar = rrect(206, 278, 208, 24, 10)
    l3 = Layer(bar,
               over=(path("M 222 298 C 222 338 300 338 300 298 Z", P["red"], 5)
                     + path("M 320 298 C 320 338 398 338 398 298 Z", P["blue"], 5)
                     + shine(ellipse(248, 316, 9, 6), 0.8) + shine(ellipse(346, 316, 9, 6), 0.8)))
    return l1, l2, l3


# ---- 12 Red Rocket: a fire engine ---------------------------------------------------

def red_rocket():
    body = rpoly([(12, 50, 12), (628, 50, 14), (632, 140, 18), (610, 166, 14), (12, 172, 10)])
    shutters = "".join(path(rrect(x, 84, 58, 66, 8), CHROME, 4)
                       + "".join(line(f"M {x + 6} {y} L {x + 52} {y}", 3, opacity=0.45) for y in (100, 114, 128))
                       for x in (180, 250))
    l1 = Layer(body,
               under=(f'<path d="M 0 78 L 640 78 L 640 70 L 0 70 Z" fill="{GOLD}"/>' + shutters
                      + door([(330, 80), (440, 80), (440, 170), (330, 170)], (404, 142), 10)),
               over=(_grille(596, 80, 38, 56) + headlight(584, 148, 12)
                     + taillight(4, 116, 14, 40) + bumper(586, 42, 52, 18) + bumper(2, 42, 50, 18)),
               wells=True)
    cab = rpoly([(228, 160, 8), (456, 160, 6), (452, 214, 14), (424, 290, 24), (234, 290, 16)])
    box = rpoly([(20, 160, 8), (236, 160, 0), (236, 238, 6), (24, 238, 14)])
    reel = path(circle(128, 200, 28), CHROME, 5) + path(circle(128, 200, 14), P["yellow"], 4) + path(circle(128, 200, 5), INK, 0)
    l2 = Layer([box, cab],
               under=(glass([(252, 190), (424, 190), (410, 268), (252, 268)], 14) + reel
                      + path(rrect(40, 176, 44, 46, 8), CHROME, 4) + path(rrect(172, 176, 44, 46, 8), CHROME, 4)
                      + steering(400, 206)),
               over=path(circle(440, 300, 0.1), "none", 0))
    mount = rrect(262, 278, 120, 22, 8)
    rails = ("".join(line(f"M {x} 304 L {x} 326", 6, CHROME_DARK) for x in range(54, 440, 30))
             + line("M 36 304 L 450 304", 16) + line("M 36 304 L 450 304", 8, CHROME)
             + line("M 36 326 L 450 326", 16) + line("M 36 326 L 450 326", 8, CHROME)
             + "".join(line(f"M {x} 304 L {x} 326", 4) for x in range(54, 440, 30)))
    l3 = Layer(mount,
               over=(chrome(rrect(296, 296, 52, 12, 4), 4) + line("M 50 240 L 50 300", 16)
                     + line("M 50 240 L 50 300", 8, CHROME) + rails
                     + path(rrect(300, 332, 44, 16, 8), P["blue"], 4) + shine(ellipse(316, 342, 7, 3), 0.8)))
    return l1, l2, l3


# ---- 13 Dragon Boat: a longship on wheels ----------------------------------------------

def dragon_boat():
    hull = ("M 36 50 L 604 50 C 630 70 632 120 622 160 C 630 182 636 210 612 226 C 596 236 578 226 586 210 "
            "C 596 196 602 180 590 170 L 60 172 C 40 176 26 200 34 218 C 38 232 22 236 14 222 C 6 200 10 160 20 120 "
            "C 24 90 26 66 36 50 Z")
    planks = "".join(line(f"M 0 {y} L 640 {y}", 3.5, opacity=0.35) for y in (84, 118, 150))
    shields = ""
    for x, c in ((200, P["red"]), (280, P["yellow"]), (360, P["blue"]), (440, P["red"])):
        shields += (path(circle(x, 134, 26), c, 5) + line(f"M {x - 26} 134 L {x + 26} 134", 4, opacity=0.5)
                    + line(f"M {x} 108 L {x} 160", 4, opacity=0.5) + path(circle(x, 134, 8), CHROME, 3.5))
    eye = path(circle(606, 212, 5), WHITE, 2.5) + path(circle(607, 212, 2), INK, 0)
    l1 = Layer(hull, under=planks, over=shields + eye, wells=True)
    cab = rpoly([(170, 160, 8), (452, 160, 8), (424, 272, 26), (200, 284, 26)])
    l2 = Layer(cab,
               under=(_stripes(150, 470, 150, 300, 56, 22, WHITE, 0.45)
                      + glass([(244, 192), (412, 192), (400, 262), (244, 266)], 18) + steering(388, 206)))
    sail = "M 176 292 L 444 292 C 456 320 456 350 444 380 L 176 380 C 164 350 164 320 176 292 Z"
    l3 = Layer(sail,
               under=_stripes(150, 460, 280, 392, 64, 30, WHITE, 0.9),
               over=(line("M 310 270 L 310 294", 14) + line("M 310 270 L 310 294", 6, "#A86B3C")
                     + line("M 160 384 L 460 384", 14) + line("M 160 384 L 460 384", 6, "#A86B3C")
                     + line("M 310 384 L 310 396", 10) + path(rpoly([(316, 388), (346, 392), (316, 398)], 2), P["red"], 3)))
    return l1, l2, l3


# ---- 14 Purple Plum: a round bug car ------------------------------------------------

def purple_plum():
    body = rpoly([(26, 56, 26), (614, 56, 26), (632, 96, 22), (600, 150, 30), (440, 166, 30), (190, 170, 30),
                  (40, 150, 30), (10, 100, 22)])
    fr = "M 8 100 C 14 190 186 200 198 104 Z"
    ff = "M 442 104 C 454 200 626 190 632 100 Z"
    dots = "".join(path(circle(x, y, r), WHITE, 0, opacity=0.9) for x, y, r in ((250, 120, 12), (300, 96, 9), (350, 124, 13),
                                                                              (400, 94, 8), (276, 150, 7)))
    l1 = Layer([body, fr, ff],
               under=dots + door([(240, 66), (380, 66), (380, 168), (240, 168)], (344, 140), 30),
               over=(path(ellipse(616, 122, 11, 15), LAMP, 4) + taillight(6, 116, 14, 26)
                     + bumper(594, 48, 44, 16) + bumper(2, 48, 44, 16)),
               wells=True)
    dome = "M 130 160 L 466 160 C 466 246 400 290 300 290 C 204 290 130 250 130 160 Z"
    l2 = Layer(dome,
               under=(glass([(160, 184), (226, 184), (226, 244), (178, 230)], 24)
                      + glass([(244, 184), (430, 184), (400, 248), (320, 272), (244, 262)], 30) + steering(390, 204)))
    cap = rrect(206, 276, 190, 30, 14)
    l3 = Layer(cap,
               under="".join(line(f"M {x} 278 L {x} 304", 4, opacity=0.35) for x in (250, 300, 350)),
               over=(line(rline([(300, 304), (304, 326, 10), (320, 342)]), 14)
                     + line(rline([(300, 304), (304, 326, 10), (320, 342)]), 6, "#A86B3C")
                     + path("M 318 340 C 340 372 380 370 392 352 C 372 336 340 330 318 340 Z", P["green"], 5)
                     + line("M 326 342 C 344 350 364 352 380 352", 3, P["green_dark"])))
    return l1, l2, l3


# ---- 15 Night Racer: a hot rod with flames ----------------------------------------------

def night_racer():
    body = rpoly([(14, 56, 18), (616, 52, 16), (638, 88, 14), (624, 128, 20), (470, 156, 34), (180, 170, 30),
                  (50, 176, 30), (10, 130, 18)])
    flames = ""
    for y, ln, h in ((128, 230, 30), (100, 280, 34), (74, 200, 26)):
        flames += path(_flame(632, y, ln, h, P["orange"]), P["orange"], 4)
        flames += path(_flame(626, y, ln * 0.62, h * 0.5, P["yellow"]), P["yellow"], 0)
    l1 = Layer(body,
               under=flames + path(star(120, 108, 14), P["yellow"], 3.5) + path(star(180, 136, 8), WHITE, 3),
               over=(path(ellipse(616, 112, 13, 9), LAMP, 4) + taillight(4, 128, 16, 24)
                     + bumper(600, 44, 40, 16) + bumper(2, 46, 40, 16)),
               wells=True)
    cab = rpoly([(150, 160, 8), (456, 160, 6), (450, 172, 8), (396, 266, 30), (340, 286, 24), (206, 286, 30), (154, 210, 24)])
    l2 = Layer(cab,
               under=glass([(236, 200), (410, 196), (382, 250), (236, 262)], 14) + steering(384, 210))
    cap = rpoly([(200, 278, 12), (362, 278, 10), (344, 300, 16), (214, 302, 16)])
    l3 = Layer(cap,
               over=(line("M 236 298 L 236 352", 10) + line("M 236 298 L 236 352", 4, CHROME)
                     + path("M 262 372 C 236 398 200 380 206 352 C 214 372 240 374 262 372 Z", P["yellow"], 4)
                     + path(star(330, 330, 9), P["yellow"], 3) + path(star(300, 350, 6), WHITE, 2.5)))
    return l1, l2, l3


# ---- 16 Sleigh Racer: a sleigh with a curled back ---------------------------------------

def sleigh_racer():
    hull = ("M 40 52 L 600 52 C 628 56 640 90 626 120 C 616 142 596 150 580 160 L 200 170 "
            "C 120 172 90 190 84 226 C 80 256 54 268 30 254 C 8 242 12 212 32 206 C 48 202 54 218 46 226 "
            "C 58 214 58 180 40 150 C 22 120 20 76 40 52 Z")
    scroll = (line("M 120 96 C 150 130 200 130 230 100 C 260 70 300 70 330 100 C 360 130 410 130 440 100 "
                   "C 470 70 510 70 540 100", 6, GOLD)
              + line("M 40 86 C 60 66 100 70 120 96", 6, GOLD) + line("M 540 100 C 560 120 590 122 608 100", 6, GOLD))
    l1 = Layer(hull,
               under=scroll + "".join(path(circle(x, 134, 7), GOLD, 3) for x in range(150, 560, 60)),
               over=(path(ellipse(620, 100, 9, 12), LAMP, 4) + path(circle(40, 228, 9), GOLD, 3.5)),
               wells=True)
    back = rpoly([(150, 160, 8), (330, 160, 8), (316, 286, 40), (164, 286, 40)])
    dash = rpoly([(390, 160, 6), (456, 160, 6), (450, 214, 16), (394, 222, 16)])
    tufts = "".join(path(circle(x, y, 5), GOLD, 2.5) for x in (196, 240, 284) for y in (212, 252))
    l2 = Layer([back, dash],
               under=(tufts + line("M 166 276 L 314 276", 4, GOLD)),
               over=steering(406, 214))
    big = rrect(180, 278, 96, 72, 8)
    rib = (f'<path d="M 220 278 L 236 278 L 236 350 L 220 350 Z" fill="{GOLD}"/>'
           f'<path d="M 180 306 L 276 306 L 276 320 L 180 320 Z" fill="{GOLD}"/>')
    green = rrect(282, 278, 74, 52, 8)
    blue = rrect(196, 352, 58, 36, 8)
    bow = (path("M 228 350 C 206 372 196 356 212 350 Z", GOLD, 3.5) + path("M 228 350 C 250 372 260 356 244 350 Z", GOLD, 3.5))
    l3 = Layer(big,
               under=rib,
               over=(path(green, P["green"], 5) + f'<path d="M 312 280 L 326 280 L 326 328 L 312 328 Z" fill="{P["red"]}"/>'
                     + path(green, "none", 5) + path(blue, P["blue"], 5)
                     + f'<path d="M 218 354 L 232 354 L 232 386 L 218 386 Z" fill="{WHITE}"/>' + path(blue, "none", 5)
                     + bow))
    return l1, l2, l3


# ---- 17 Gold Tiger: a chunky truck with stripes and ears ------------------------------

def _tiger_stripes(x0, x1, ytop, ybot, step):
    out = ""
    x = x0
    i = 0
    while x < x1:
        if i % 2 == 0:
            out += f'<path d="M {f(x)} {f(ytop + 4)} L {f(x + 24)} {f(ytop + 4)} L {f(x + 8)} {f(ytop - 46)} Z" fill="{INK}" opacity="0.85"/>'
        else:
            out += f'<path d="M {f(x)} {f(ybot - 4)} L {f(x + 22)} {f(ybot - 4)} L {f(x + 6)} {f(ybot + 40)} Z" fill="{INK}" opacity="0.85"/>'
        x += step
        i += 1
    return out


def gold_tiger():
    body = rpoly([(16, 48, 16), (624, 48, 16), (632, 140, 22), (608, 166, 18), (20, 172, 16)])
    face = (path(ellipse(626, 96, 12, 9), "#FF8FA8", 4)
            + line("M 600 86 L 560 78", 3.5) + line("M 600 96 L 556 96", 3.5) + line("M 600 106 L 560 114", 3.5))
    l1 = Layer(body,
               under=_tiger_stripes(40, 600, 172, 48, 48) + door([(240, 64), (384, 64), (384, 170), (240, 170)], (350, 140), 14),
               over=(headlight(600, 140, 14) + path(circle(603, 142, 5), INK, 0) + face + taillight(6, 122, 16, 32)
                     + bumper(2, 40, 46, 18)),
               wells=True)
    cab = rpoly([(146, 160, 6), (456, 160, 6), (452, 190, 10), (430, 280, 22), (164, 286, 24)])
    l2 = Layer(cab,
               under=(_tiger_stripes(160, 240, 290, 160, 40)
                      + glass([(246, 194), (426, 194), (414, 268), (246, 268)], 14) + steering(396, 206)))
    cap = rrect(174, 276, 256, 28, 12)
    ear_l = rpoly([(196, 290, 10), (262, 290, 10), (214, 352, 14)])
    ear_r = rpoly([(342, 290, 10), (408, 290, 10), (390, 352, 14)])
    l3 = Layer([ear_l, ear_r, cap],
               under=(path(rpoly([(212, 298), (246, 298), (218, 332)], 8), "#FF8FA8", 0)
                      + path(rpoly([(358, 298), (392, 298), (386, 332)], 8), "#FF8FA8", 0)
                      + _tiger_stripes(290, 330, 306, 276, 60)))
    return l1, l2, l3


BODIES = {
    1: ocean_cruiser, 2: cherry_racer, 3: sunny_buggy, 4: sky_hopper, 5: street_beat, 6: star_saucer,
    7: pink_dream, 8: snow_flyer, 9: hero_jet, 10: forest_scout, 11: blue_bolt, 12: red_rocket,
    13: dragon_boat, 14: purple_plum, 15: night_racer, 16: sleigh_racer, 17: gold_tiger,
}


def layers(n: int):
    return BODIES[n]()


def mask_frames() -> dict[str, str]:
    """Every "car-NN-LL-m.png": the light body drawn for tinting."""
    out = {}
    for n in BODIES:
        for k, layer in enumerate(layers(n), 1):
            out[f"car-{n:02d}-{k:02d}-m.png"] = mask_svg(layer)
    return out


def shade_frames() -> dict[str, str]:
    """Every "car-NN-LL-s.png": shading, details and outline over the colour."""
    out = {}
    for n in BODIES:
        for k, layer in enumerate(layers(n), 1):
            out[f"car-{n:02d}-{k:02d}-s.png"] = shade_svg(layer)
    return out


def hit_pictures() -> dict[str, str]:
    """Every "a-car-NN-LL-m.png": opaque where the layer's body is."""
    out = {}
    for n in BODIES:
        for k, layer in enumerate(layers(n), 1):
            out[f"a-car-{n:02d}-{k:02d}-m.png"] = hit_svg(layer)
    return out
