"""The ten heroes: colours, their own pieces and their own move (Random-5).

Each hero is a function returning (Look, special) where special(anim, track,
look) keys the hero's Random-5. Pieces are drawn in the shared drawing
coordinates of _body.py (head centre about (5, -76), radius 33).
"""
from __future__ import annotations

import math

from _body import FACE, HEAD, Look
from _moves import arm, bounce, face
from _rig import FINE, OUT, OUTE, capsule, circle, clip, ellipse, f, gloss, line, poly, shape
from svgkit import INK, P, blob

WHITE = "#FFFFFF"
CREAM = "#FFF8E7"
HX, HY = HEAD


def dome(cx, cy, r, bottom, fill, trim="", uid="dm") -> str:
    """A helmet or cap dome over the head: the part of a circle above `bottom`."""
    half = math.sqrt(max(r * r - (bottom - cy) ** 2, 1))
    d = (f"M {f(cx - half)} {f(bottom)} A {f(r)} {f(r)} 0 0 1 {f(cx + half)} {f(bottom)} "
         f"Q {f(cx)} {f(bottom + 5)} {f(cx - half)} {f(bottom)} Z")
    return shape(d, fill, OUT) + clip(uid, d, trim) + shape(d, "none", OUT)


def heart(cx, cy, s, fill) -> str:
    d = (f"M {f(cx)} {f(cy + 6 * s)} C {f(cx - 9 * s)} {f(cy)} {f(cx - 7 * s)} {f(cy - 7 * s)} {f(cx)} {f(cy - 3 * s)} "
         f"C {f(cx + 7 * s)} {f(cy - 7 * s)} {f(cx + 9 * s)} {f(cy)} {f(cx)} {f(cy + 6 * s)} Z")
    return shape(d, fill, FINE)


def star(cx, cy, r, fill, width=FINE) -> str:
    pts = []
    for i in range(10):
        a = math.radians(-90 + 36 * i)
        rr = r if i % 2 == 0 else r * 0.48
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a), 1.2))
    return shape(poly(pts), fill, width)


# ---- 1 Muffin the cake ----------------------------------------------------------

def muffin():
    sponge, sponge_dark = "#EDB062", "#C98A45"
    icing, icing_dark = "#FF9EC9", "#F072A8"
    cup, cup_dark = "#7FD8C3", "#4FB8A0"
    rx, ry = 36, 31
    cx, cy = HX, HY + 2
    # the head is the cake: a golden sponge dome puffing out of the paper cup, the face on it
    cake = ellipse(cx, cy, rx, ry)
    crumbs = "".join(f'<path d="{ellipse(x, y, 2.4, 1.6)}" fill="{sponge_dark}" opacity="0.8"/>'
                     for x, y in ((-24, -62), (-18, -52), (34, -58), (28, -50), (-26, -74)))
    head = (shape(cake, sponge, OUT)
            + clip("hd", cake, f'<path d="{ellipse(cx - 6, cy + ry * 0.95, rx * 1.1, ry * 0.45)}" fill="{sponge_dark}" '
                               f'opacity="0.6"/>' + crumbs)
            + shape(cake, "none", OUT))
    # a swirl of frosting over its top, wider than the cake, dripping between the eyes
    rim = [(-30, -94, 8.5), (-19, -99, 9.5), (-6, -101, 10), (8, -102, 10), (22, -100, 9.5), (34, -96, 8.5),
           (41, -92, 6.5), (-36, -90, 6), (2, -95, 8), (-14, -93, 7), (18, -94, 7), (30, -91, 6)]
    swirl = [(-12, -108, 8.5), (2, -111, 9.5), (16, -109, 8.5), (4, -104, 9)]
    drips = "".join(shape(capsule(x, -96, x, y, w), icing, FINE) for x, y, w in ((-24, -86, 6), (9, -89, 6.5),
                                                                                   (38, -86, 5.5)))
    sprinkles = "".join(
        f'<path d="{capsule(x, y, x + 4.5 * math.cos(a), y + 4.5 * math.sin(a), 3)}" fill="{c}"/>'
        for x, y, a, c in ((-24, -97, 0.6, P["yellow"]), (-11, -103, 2.2, P["blue"]), (2, -99, 1.0, WHITE),
                           (16, -104, 2.6, P["green"]), (28, -97, 1.8, P["purple"]), (-2, -110, 0.2, P["yellow"]),
                           (12, -113, 2.9, P["blue"]), (36, -93, 0.9, P["yellow"]), (-33, -92, 2.4, P["green"])))
    frosting = (drips + blob(rim, icing, OUT, shade=icing_dark) + blob(swirl, icing, OUT, shade=icing_dark)
                + line("M -8 -105 Q 4 -100 16 -106", 2.4, icing_dark)
                + gloss(ellipse(-14, -101, 6, 3), 0.6) + gloss(ellipse(0, -113, 4, 2), 0.6) + sprinkles)
    cherry = (line("M 7 -114 Q 9 -126 17 -131", 3.4, INK) + line("M 7 -114 Q 9 -126 17 -131", 1.6, P["green_dark"])
              + shape("M 14 -129 Q 22 -136 27 -128 Q 20 -124 14 -129 Z", P["green"], 2.4)
              + shape(circle(6, -112, 8.5), P["red"], OUT) + gloss(ellipse(3, -115, 2.6, 1.8), 0.7))
    # the body is the pleated paper cup, wide at its rim
    cup_pts = [(-24, 24, 4), (-33, -46, 5), (41, -46, 5), (32, 24, 4)]
    pleats = "".join(f'<path d="M {f(x0)} -52 L {f(x0 + 6.5)} -52 L {f(x1 + 5)} 30 L {f(x1)} 30 Z" fill="#FFFFFF" '
                     f'opacity="0.45"/>' for x0, x1 in ((-30, -22), (-17, -12), (-4, -2), (9, 8), (22, 18), (35, 28)))
    rim_line = line("M -33 -42 Q -27 -37 -21 -42 Q -15 -37 -9 -42 Q -3 -37 3 -42 Q 9 -37 15 -42 Q 21 -37 27 -42 "
                    "Q 33 -37 39 -42", 2.4, cup_dark)
    look = Look(skin=sponge, skin_dark=sponge_dark, cheek="#FF7E9E", shirt=cup, shirt_dark=cup_dark,
                sleeve=sponge, forearm=sponge, ear=False, nose=False, head_rx=rx, head_ry=ry, head_at=(cx, cy),
                paint=P["blue"], torso_inside=pleats, torso_over=rim_line, torso_shape=cup_pts, brows=P["brown_dark"],
                cheek_r=(6.5, 4.5), cheek_opacity=0.85, head_svg=head,
                head_box=(cx - rx - 4, cy - ry - 4, cx + rx + 4, cy + ry + 4),
                bones=[("cherry", "head", (6, -104), 90, 12)],
                layers={"on-head": [("frosting", "head", [("frosting", frosting, (-43, -121, 49, -82))])],
                        "top": [("cherry", "cherry", [("cherry", cherry, (-3, -134, 29, -103))])]},
                swing={"cherry": 10})

    def special(a, tr, look):   # the cherry pops up, spins and lands
        a.move("cherry", [(0, 0, 0), (0.15, 0, -2), (0.45, 0, 22), (0.75, 0, 0), (0.85, 0, 3), (0.95, 0, 0),
                          (1.4, 0, 0)])
        a.rot("cherry", [(0, 0), (0.3, 120), (0.45, 180), (0.6, 240), (0.75, 360), (0.9, 350), (1.05, 360),
                         (1.4, 360)])
        a.size("head", [(0, 1, 1), (0.15, 1.06, 0.94), (0.3, 0.97, 1.04), (0.75, 1, 1), (0.82, 1.05, 0.95),
                        (0.95, 1, 1), (1.4, 1, 1)])
        a.move("pupils", [(0, 0, 0), (0.3, 0.5, 3), (0.6, 0.5, 3), (0.85, 0, 0), (1.4, 0, 0)])
        a.move("brows", [(0, 0, 0), (0.3, 0, 3), (0.7, 0, 3), (0.85, 0, 0), (1.4, 0, 0)])
        tr.at("mouth", 0.2, "mouth-o")
        face(tr, 0.82, 1.3, eyes="eyes-happy", mouth="mouth-grin")
    return look, special


# ---- 2 Ruby the roller girl ------------------------------------------------------

def ruby():
    hair, hair_dark = "#FF8A2B", "#D9611A"
    helm, helm_dark = P["red"], P["red_dark"]
    jersey, jersey_dark = P["purple"], P["purple_dark"]
    fx, fy = FACE
    bangs = shape("M -26 -88 Q -20 -78 -12 -86 Q -6 -76 2 -86 Q 8 -78 14 -86 L 12 -96 L -26 -96 Z", hair, FINE)
    side_hair = shape("M -28 -90 Q -34 -72 -26 -58 Q -20 -66 -22 -80 Z", hair, FINE)
    stripe = (f'<path d="M {f(HX - 7)} -120 L {f(HX + 7)} -120 L {f(HX + 9)} -84 L {f(HX - 9)} -84 Z" fill="#FFFFFF"/>'
              + f'<path d="M {f(HX + 16)} -120 L {f(HX + 21)} -120 L {f(HX + 25)} -84 L {f(HX + 20)} -84 Z" '
                f'fill="#FFFFFF"/>'
              + gloss(ellipse(HX - 16, HY - 27, 8, 4), 0.6))
    shell = dome(HX, HY + 2, 38, -89, helm, stripe, "hm")
    vents = "".join(shape(capsule(x, -107 + abs(x - HX) * 0.12, x + 3, -99, 3.6), INK, 0) for x in (-14, 22))
    # the chin strap round the face and its buckle under the chin
    straps = (line("M -26 -88 Q -24 -62 -6 -47 L 6 -45", 3.4, INK) + line("M -26 -88 Q -24 -62 -6 -47 L 6 -45", 1.6, helm_dark)
              + line("M 37 -88 Q 38 -60 18 -46 L 8 -45", 3.4, INK) + line("M 37 -88 Q 38 -60 18 -46 L 8 -45", 1.6, helm_dark)
              + shape(poly([(3, -49, 1.5), (11, -49, 1.5), (11, -42, 1.5), (3, -42, 1.5)]), P["yellow"], 2.2))
    helmet = side_hair + bangs + straps + shell + vents + star(HX + 28, -97, 5, P["yellow"], 2.2)
    pony = (shape("M -2 -5 Q -16 -16 -30 -8 Q -44 4 -40 28 Q -34 20 -28 12 Q -26 24 -18 30 Q -18 16 -12 10 "
                  "Q -4 12 -2 5 Z", hair, OUT)
            + line("M -12 -4 Q -24 0 -30 14", 2.2, hair_dark) + line("M -8 2 Q -16 8 -18 22", 2.2, hair_dark)
            + shape(ellipse(-2, 0, 4.5, 7), P["blue"], FINE))
    number = (shape(circle(2, -22, 10), WHITE, FINE)
              + shape(poly([(0, -28, 1), (5, -30, 1), (5, -14, 1), (1, -14, 1), (1, -24, 1), (-1, -23, 1)]), helm, 2))
    collar = line("M -18 -44 L 2 -34 L 22 -44", 4.5, WHITE)
    look = Look(skin="#FFD2B0", skin_dark="#F0AE85", cheek="#FF8A8A", shirt=jersey, shirt_dark=jersey_dark,
                sleeve=jersey, forearm="#FFD2B0", cuff=WHITE, elbow=P["yellow"], freckles="#C9774A",
                torso_over=collar + number, paint=P["yellow"], pupil="#3E6B2E", brows=hair_dark,
                bones=[("ponytail", "head", (-26, -88), 180, 30)],
                layers={"behind-head": [("ponytail", "ponytail", [("ponytail", pony, (-42, -18, 4, 32))])],
                        "hat": [("helmet", "head", [("helmet", helmet, (-35, -124, 45, -40))])]},
                swing={"ponytail": 14})
    look.local = {"ponytail"}

    def special(a, tr, look):   # a whoop: head shake, ponytail swish, fist in the air
        a.rot("head", [(0, 0), (0.15, 8), (0.35, -8), (0.55, 8), (0.75, -8), (0.95, 4), (1.4, 0)])
        a.wobble("ponytail", 26, 3, 0.05, 1.2, decay=True)
        arm(a, "front", [(0, None), (0.2, "fist"), (0.4, "fist2"), (0.6, "fist"), (0.8, "fist2"),
                         (1.1, "fist"), (1.4, None)])
        bounce(a, [0.2, 0.4, 0.6, 0.8], 4, 1.4)
        face(tr, 0.12, 1.25, eyes="eyes-happy", mouth="mouth-open")
    return look, special


# ---- 3 Benny the rapper ---------------------------------------------------------

def benny():
    cap, cap_dark = P["blue"], P["blue_dark"]
    phones, band = P["orange"], "#5E5A78"
    trim = (gloss(ellipse(HX - 14, HY - 28, 8, 3.5), 0.55)
            + f'<path d="M {f(HX - 40)} -97 L {f(HX + 40)} -97 L {f(HX + 40)} -91 L {f(HX - 40)} -91 Z" '
              f'fill="{cap_dark}"/>')
    bill = shape("M 24 -99 Q 46 -105 60 -97 Q 58 -89 40 -90 Q 30 -91 24 -93 Z", cap_dark, OUT)
    capsvg = bill + dome(HX, HY + 3, 36, -92, cap, trim, "cp") + star(HX + 4, -104, 6, P["yellow"], 2.4) + \
        shape(circle(HX - 2, -112, 3), cap_dark, 2.4)
    headphones = (line(f"M -27 -78 Q {f(HX)} -128 37 -80", 9, INK) + line(f"M -27 -78 Q {f(HX)} -128 37 -80", 4.5, band)
                  + shape(poly([(-36, -88, 6), (-20, -88, 6), (-20, -62, 6), (-36, -62, 6)]), phones, OUT)
                  + shape(ellipse(-18, -75, 4, 9), band, FINE)
                  + shape(poly([(34, -86, 4), (42, -86, 4), (42, -68, 4), (34, -68, 4)]), phones, FINE))
    hood = shape("M -30 -26 Q -34 -50 -14 -52 L 16 -52 Q 32 -48 28 -28 Z", P["green_dark"], OUT)
    strings = line("M 0 -38 L -2 -22", 2.6, WHITE) + line("M 12 -38 L 13 -22", 2.6, WHITE)
    # a chunky gold chain with a round medallion, over the hood
    chain = "".join(shape(ellipse(x, y, 3, 2.4), P["coin"], 1.8) for x, y in ((-12, -45), (-6, -42), (0, -39),
                                                                            (20, -40), (25, -44)))
    chain += shape(circle(11, -35, 6.5), P["coin"], FINE) + star(11, -35, 3.6, P["coin_light"], 1.4)
    look = Look(skin="#B7764A", skin_dark="#95593A", cheek="#E0806F", shirt=P["green"], shirt_dark=P["green_dark"],
                ear=False, torso_over=strings, paint=P["orange"], brows="#2E2348",
                layers={"behind-head": [("hood", "body", [("hood", hood, (-34, -54, 30, -24))]),
                                        ("chain", "body", [("chain", chain, (-16, -48, 29, -28))])],
                        "hat": [("cap", "head", [("cap", capsvg, (-31, -117, 62, -80))]),
                                ("headphones", "head", [("headphones", headphones, (-38, -108, 44, -60))])]},
                swing={})

    def special(a, tr, look):   # nodding to a beat, a rap with a raised hand
        beat = [0.0, 0.175, 0.35, 0.525, 0.7, 0.875, 1.05, 1.225, 1.4]
        a.rot("head", [(t, (-7 if i % 2 else 2) if 0 < i < 8 else 0) for i, t in enumerate(beat)], OUTE)
        a.move("body", [(t, 0, (2.5 if i % 2 else 0) if 0 < i < 8 else 0) for i, t in enumerate(beat)], OUTE)
        arm(a, "front", [(0, None), (0.2, "point"), (0.375, (12, 44, 10)), (0.55, "point"), (0.725, (12, 44, 10)),
                         (0.9, "point"), (1.075, (12, 44, 10)), (1.4, None)])
        tr.at("hand-front", 0.15, "hand-front-open").at("hand-front", 1.25, "hand-front")
        for i, t in enumerate(beat[1:8]):
            tr.at("mouth", t, "mouth-open" if i % 2 == 0 else "mouth-grin")
        tr.at("mouth", 1.3, "mouth-smile")
        face(tr, 0.1, 1.3, eyes="eyes-happy")
    return look, special


# ---- 4 Lila the doll ------------------------------------------------------------

def lila():
    hair, hair_dark = "#B98BF2", "#8E62D6"
    bow, bow_dark = P["red"], P["red_dark"]
    dress, dress_dark = P["blue"], P["blue_dark"]
    # ringlets: springy curls hanging down both sides of the face, to the shoulders
    def ringlet(x, y, n, r=6.5):
        return [(x + (1.2 if i % 2 else -1.2), y + i * r * 1.45, r - i * 0.4) for i in range(n)]
    back_hair = blob([(HX, HY - 4, 38)] + ringlet(-31, -84, 5) + ringlet(-21, -74, 5, 6) + ringlet(41, -84, 5)
                     + ringlet(31, -74, 4, 6), hair, OUT, shade=hair_dark)
    back_hair += "".join(line(f"M {f(x - 3)} {f(y)} Q {f(x)} {f(y + 3)} {f(x + 3)} {f(y)}", 2, hair_dark)
                         for x, y, r in ringlet(-31, -84, 5) + ringlet(41, -84, 5))
    fringe = blob([(-22, -96, 9), (-10, -103, 9.5), (3, -106, 10), (16, -104, 9.5), (28, -98, 9), (36, -90, 7),
                   (-27, -88, 6.5)], hair, OUT, shade=hair_dark)
    fringe += "".join(line(f"M {f(x - 4)} {f(y + 3)} Q {f(x)} {f(y - 2)} {f(x + 4)} {f(y + 3)}", 2, hair_dark)
                      for x, y in ((-10, -101), (3, -104), (16, -102)))
    fringe += gloss(ellipse(-4, -106, 7, 2.6), 0.55)
    dots = "".join(f'<path d="{circle(x, y, 1.8)}" fill="#FFFFFF"/>' for x, y in ((-12, -6), (-7, 3), (12, -6), (7, 3)))
    bowsvg = (shape("M 0 0 Q -20 -20 -25 -2 Q -22 15 0 0 Z", bow, OUT) + shape("M 0 0 Q 20 -20 25 -2 Q 22 15 0 0 Z", bow, OUT)
              + shape("M -2 2 L -9 19 L -3 16 L 0 21 Z", bow_dark, FINE) + shape("M 2 2 L 9 19 L 3 16 L 0 21 Z", bow_dark, FINE)
              + dots + shape(circle(0, 0, 5.5), bow_dark, FINE) + gloss(ellipse(-14, -6, 3.5, 2), 0.6))
    collar = (shape("M -20 -45 Q -18 -28 -1 -37 Q 2 -46 -2 -46 Z", WHITE, FINE)
              + shape("M 22 -45 Q 20 -28 3 -37 Q 0 -46 4 -46 Z", WHITE, FINE)
              + shape(circle(1, -24, 2.6), WHITE, 2) + shape(circle(1, -14, 2.6), WHITE, 2))
    heartsvg = heart(0, 0, 1.4, P["red"]) + gloss(ellipse(-4, -3, 2, 1.4), 0.7)
    look = Look(skin="#FFE8DC", skin_dark="#F7C6B2", cheek="#FF6F9C", cheek_r=(6, 6), cheek_opacity=0.9,
                shirt=dress, shirt_dark=dress_dark, sleeve=dress, forearm="#FFE8DC", cuff=WHITE,
                lashes="big", ear=False, eye_scale=1.08, torso_over=collar, pupil="#3D5BB8", paint=P["pink"],
                brows=hair_dark, nose_color="#F7B3A2",
                bones=[("bow", "head", (-12, -106), 90, 10), ("heart", "root", (40, -74))],
                layers={"behind-head": [("hair-back", "head", [("hair-back", back_hair, (-46, -122, 56, -36))])],
                        "hat": [("fringe", "head", [("fringe", fringe, (-36, -118, 45, -78))])],
                        "top": [("bow", "bow", [("bow", bowsvg, (-27, -20, 27, 23))]),
                                ("heart", "heart", [("~heart", heartsvg, (-12, -10, 12, 10))])]},
                swing={"bow": 9})
    look.local = {"bow", "heart"}

    def special(a, tr, look):   # blows a kiss: a heart floats up
        arm(a, "front", [(0, None), (0.3, "mouth"), (0.5, "mouth"), (0.75, "wave"), (1.1, "wave"), (1.4, None)])
        tr.at("hand-front", 0.25, "hand-front-open").at("hand-front", 1.25, "hand-front")
        a.rot("head", [(0, 0), (0.3, -6), (0.55, -6), (0.8, 6), (1.4, 0)])
        tr.at("heart", 0, None).at("heart", 0.7, "heart").at("heart", 1.35, None)
        a.move("heart", [(0, 0, 0), (0.7, 0, 0), (1.35, 16, 34)], OUTE)
        a.size("heart", [(0, 0.3, 0.3), (0.7, 0.3, 0.3), (0.9, 1.2, 1.2), (1.35, 0.9, 0.9)])
        a.wobble("bow", 14, 2, 0.6, 1.4, decay=True)
        tr.at("mouth", 0.28, "mouth-o")
        face(tr, 0.6, 1.3, eyes="eyes-happy", mouth="mouth-grin")
    return look, special


# ---- 5 Rocco the raccoon --------------------------------------------------------

def rocco():
    fur, fur_dark, deep = "#A7A9C2", "#8A8DA6", "#4E4A68"
    fx, fy = FACE
    ear = (shape("M -10 6 Q -14 -14 0 -18 Q 14 -14 10 6 Z", fur, OUT) + shape("M -5 3 Q -7 -8 0 -11 Q 7 -8 5 3 Z",
                                                                             "#FFB0C4", 2.4))
    muzzle = shape(ellipse(fx + 2, fy + 11, 18, 12), CREAM, FINE) + \
        shape(f"M {f(fx - 6)} {f(fy - 16)} Q {f(fx + 2)} {f(fy - 24)} {f(fx + 10)} {f(fy - 16)} Q {f(fx + 2)} {f(fy - 10)} "
              f"{f(fx - 6)} {f(fy - 16)} Z", CREAM, 0)
    mask = shape(f"M {f(fx - 28)} {f(fy - 2)} Q {f(fx - 26)} {f(fy - 18)} {f(fx - 10)} {f(fy - 16)} "
                 f"Q {f(fx)} {f(fy - 12)} {f(fx + 10)} {f(fy - 16)} Q {f(fx + 26)} {f(fy - 18)} {f(fx + 28)} {f(fy - 2)} "
                 f"Q {f(fx + 16)} {f(fy + 6)} {f(fx + 4)} {f(fy - 2)} Q {f(fx)} {f(fy - 4)} {f(fx - 4)} {f(fy - 2)} "
                 f"Q {f(fx - 16)} {f(fy + 6)} {f(fx - 28)} {f(fy - 2)} Z", deep, FINE)
    nose = shape(ellipse(fx + 3, fy + 2, 5.5, 4), INK, 2) + gloss(ellipse(fx + 1.5, fy + 0.6, 1.8, 1.1), 0.8)
    tail = (shape("M 0 0 Q -6 -30 -18 -50 Q -30 -58 -34 -48 Q -26 -26 -14 4 Z", fur, OUT)
            + clip("tl", "M 0 0 Q -6 -30 -18 -50 Q -30 -58 -34 -48 Q -26 -26 -14 4 Z",
                   "".join(f'<path d="M -40 {y} L 10 {y - 14} L 10 {y - 6} L -40 {y + 8} Z" fill="{deep}"/>'
                           for y in (-46, -26, -6)))
            + shape("M 0 0 Q -6 -30 -18 -50 Q -30 -58 -34 -48 Q -26 -26 -14 4 Z", "none", OUT))
    stripes = "".join(f'<path d="M -40 {y} L 40 {y} L 40 {y + 6} L -40 {y + 6} Z" fill="#FFFFFF" opacity="0.9"/>'
                      for y in (-34, -20, -6, 8))
    look = Look(skin=fur, skin_dark=fur_dark, cheek="#FF9AB8", shirt=P["red"], shirt_dark=P["red_dark"],
                glove=deep, lid=WHITE, ear=False, nose=False, head_rx=36, head_ry=31, torso_inside=stripes, paint=P["green"],
                bones=[("ear-back", "head", (-14, -100), 110, 14), ("ear-front", "head", (22, -102), 70, 14),
                       ("tail", "body", (-24, 4), 110, 40)],
                layers={"back": [("tail", "tail", [("tail", tail, (-36, -60, 2, 6))])],
                        "behind-head": [("ear-back", "ear-back", [("ear-back", ear, (-12, -20, 12, 8))]),
                                        ("ear-front", "ear-front", [("ear-front", ear, (-12, -20, 12, 8))])],
                        "on-head": [("muzzle", "face", [("muzzle", muzzle, (fx - 18, fy - 26, fx + 22, fy + 24))])],
                        "under-eyes": [("mask", "face", [("mask", mask, (fx - 30, fy - 20, fx + 30, fy + 5))])],
                        "beard": [("snout", "face", [("snout", nose, (fx - 3, fy - 2, fx + 9, fy + 6))])]},
                swing={"ear-back": 7, "ear-front": 7, "tail": 6})
    look.local = {"ear-back", "ear-front", "tail"}

    def special(a, tr, look):   # a sneeze: ah... ah... atchoo!
        a.rot("head", [(0, 0), (0.25, 6), (0.45, 10), (0.55, -12), (0.7, -8), (1.0, -2), (1.4, 0)])
        a.rot("body", [(0, 0), (0.45, 3), (0.55, -6), (0.8, -2), (1.4, 0)])
        a.move("face", [(0, 0, 0), (0.45, 0, 1), (0.55, 2, -2), (0.8, 0, 0), (1.4, 0, 0)])
        a.wobble("ear-back", 18, 3, 0.5, 1.3, decay=True)
        a.wobble("ear-front", 18, 3, 0.5, 1.3, decay=True, phase=0.8)
        a.wobble("tail", 14, 2, 0.5, 1.4, decay=True)
        arm(a, "front", [(0, None), (0.55, None), (0.8, "mouth"), (1.05, (6, 100, 30)), (1.4, None)])
        tr.at("mouth", 0.12, "mouth-o").at("mouth", 0.55, "mouth-open").at("mouth", 0.8, "mouth-smile")
        tr.at("eyes", 0.3, "eyes-happy").at("pupils", 0.3, None).at("eyes", 0.5, "eyes-shut")
        tr.at("eyes", 0.85, "eyes").at("pupils", 0.85, "pupils").at("eyes", 1.05, "eyes-happy")
        tr.at("pupils", 1.05, None).at("eyes", 1.3, "eyes").at("pupils", 1.3, "pupils")
        tr.at("hand-front", 0.75, "hand-front-open").at("hand-front", 1.25, "hand-front")
    return look, special


# ---- 6 Zuzu the alien -----------------------------------------------------------

def zuzu():
    green, green_dark = "#8EE06A", "#5BBF45"
    stalk = (line("M 0 0 L 0 -18", 7, INK) + line("M 0 0 L 0 -18", 3, green_dark)
             + shape(circle(0, -22, 6.5), P["pink"], OUT) + gloss(ellipse(-2, -24.5, 2, 1.4), 0.8))
    collar = (shape("M -22 -42 Q 1 -30 24 -42 Q 26 -36 22 -32 Q 1 -22 -20 -32 Q -24 -36 -22 -42 Z", P["yellow"], FINE)
              + shape(circle(1, -14, 6), "#7DF0FF", FINE) + gloss(ellipse(-1, -16, 2, 1.5), 0.8))
    look = Look(skin=green, skin_dark=green_dark, cheek="#FF8FD0", shirt=P["purple"], shirt_dark=P["purple_dark"],
                forearm=green, ear=False, nose=False, head_rx=34, head_ry=37,
                head_at=(HX, HY - 3), eye_scale=1.25, pupil="#2E2348", torso_over=collar, paint="#7DF0FF",
                brows=green_dark,
                bones=[("antenna-back", "head", (-8, -110), 105, 18), ("antenna-front", "head", (18, -111), 75, 18)],
                layers={"behind-head": [("antenna-back", "antenna-back", [("antenna-back", stalk, (-8, -30, 8, 2))]),
                                        ("antenna-front", "antenna-front", [("antenna-front", stalk, (-8, -30, 8, 2))])]},
                swing={"antenna-back": 12, "antenna-front": 12})
    look.local = {"antenna-back", "antenna-front"}

    def special(a, tr, look):   # antennae go wild, a wobbly happy dance
        a.wobble("antenna-back", 30, 4, 0.0, 1.3, decay=True)
        a.wobble("antenna-front", 30, 4, 0.0, 1.3, decay=True, phase=1.6)
        a.rot("head", [(0, 0), (0.2, 8), (0.45, -8), (0.7, 8), (0.95, -6), (1.4, 0)])
        a.size("head", [(0, 1, 1), (0.2, 1.05, 0.95), (0.45, 0.96, 1.05), (0.7, 1.05, 0.95), (0.95, 0.98, 1.02),
                        (1.4, 1, 1)])
        a.move("pupils", [(0, 0, 0), (0.2, -2.5, 2), (0.45, 2.5, 2), (0.7, -2.5, 2), (0.95, 2.5, 0), (1.2, 0, 0),
                          (1.4, 0, 0)])
        bounce(a, [0.2, 0.45, 0.7, 0.95], 4, 1.4)
        tr.at("eyes", 0.05, "eyes-wide").at("mouth", 0.05, "mouth-open")
        face(tr, 1.0, 1.3, eyes="eyes-happy", mouth="mouth-grin")
    return look, special


# ---- 7 Super Leo the superhero ---------------------------------------------------

def leo():
    hair, hair_dark = P["brown"], P["brown_dark"]
    red, red_dark = P["red"], P["red_dark"]
    fx, fy = FACE
    curls = blob([(-22, -92, 10), (-10, -104, 12), (6, -108, 13), (22, -104, 12), (34, -94, 9), (-26, -80, 7)],
                 hair, OUT, shade=hair_dark)
    mask = shape(f"M {f(fx - 24)} {f(fy - 12)} Q {f(fx - 20)} {f(fy - 20)} {f(fx - 8)} {f(fy - 18)} "
                 f"Q {f(fx)} {f(fy - 14)} {f(fx + 8)} {f(fy - 18)} Q {f(fx + 20)} {f(fy - 20)} {f(fx + 24)} {f(fy - 10)} "
                 f"Q {f(fx + 20)} {f(fy + 4)} {f(fx + 6)} {f(fy)} Q {f(fx)} {f(fy - 4)} {f(fx - 6)} {f(fy)} "
                 f"Q {f(fx - 20)} {f(fy + 4)} {f(fx - 24)} {f(fy - 12)} Z", red, FINE)
    cape_d = "M 16 -6 Q -6 -8 -20 4 Q -36 20 -46 46 Q -24 54 -4 50 Q 4 26 22 6 Z"
    cape = shape(cape_d, red, OUT) + clip("cp", cape_d, line("M 4 0 Q -14 18 -24 48", 3, red_dark)
                                          + line("M 14 6 Q -2 24 -8 48", 3, red_dark)) + shape(cape_d, "none", OUT)
    badge = shape(circle(1, -22, 10), P["yellow"], FINE) + star(1, -22, 7, red, 2.2)
    look = Look(skin="#FFD2B0", skin_dark="#F0AE85", shirt=P["blue"], shirt_dark=P["blue_dark"], glove=red,
                torso_over=badge, paint=red, brows=hair_dark,
                bones=[("cape", "body", (-10, -42), -100, 50)],
                layers={"back": [("cape", "cape", [("cape", cape, (-48, -10, 24, 54))])],
                        "under-eyes": [("mask", "face", [("mask", mask, (fx - 26, fy - 21, fx + 26, fy + 3))])],
                        "hat": [("hair", "head", [("hair", curls, (-37, -126, 46, -70))])]},
                swing={"cape": 6})
    look.local = {"cape"}

    def special(a, tr, look):   # the super pose: a fist to the sky, cape flying
        arm(a, "front", [(0, None), (0.25, "fist2"), (1.0, "fist2"), (1.35, None), (1.4, None)])
        arm(a, "back", [(0, None), (0.25, (-70, 14, 0)), (1.0, (-70, 14, 0)), (1.35, None), (1.4, None)])
        a.rot("body", [(0, 0), (0.25, 5), (1.0, 5), (1.4, 0)])
        a.move("body", [(0, 0, 0), (0.25, 0, 6), (1.0, 0, 6), (1.4, 0, 0)])
        a.rot("head", [(0, 0), (0.25, 6), (1.0, 6), (1.4, 0)])
        a.wobble("cape", 16, 4, 0.1, 1.3, decay=False)
        tr.at("brows", 0.2, "brows-cross").at("brows", 1.1, "brows")
        face(tr, 0.2, 1.15, mouth="mouth-grin")
        face(tr, 0.6, 0.72, eyes="eyes-shut")
    return look, special


# ---- 8 Leif the viking ----------------------------------------------------------

def leif():
    beard, beard_dark = P["orange"], P["orange_dark"]
    metal, metal_dark = "#C9CCE0", "#9EA2BE"
    fx, fy = FACE
    band = (f'<path d="M {f(HX - 40)} -100 L {f(HX + 40)} -100 L {f(HX + 40)} -92 L {f(HX - 40)} -92 Z" fill="{P["yellow"]}"/>'
            + "".join(f'<path d="{circle(x, -96, 1.8)}" fill="{P["yellow_dark"]}"/>' for x in (-16, -4, 8, 20, 32))
            + gloss(ellipse(HX - 14, HY - 26, 8, 3.5), 0.6))
    horn_b = shape("M -22 -98 Q -40 -100 -46 -126 Q -32 -114 -18 -108 Z", CREAM, OUT)
    horn_f = shape("M 32 -98 Q 50 -100 56 -126 Q 42 -114 28 -108 Z", CREAM, OUT)
    helmet = horn_b + horn_f + dome(HX, HY + 4, 36, -92, metal, band, "hl")
    beard_d = (f"M -22 -72 Q -24 -46 -8 -34 Q 0 -26 12 -32 Q 22 -26 30 -34 Q 44 -46 40 -72 Q 34 -60 22 -58 "
               f"Q 11 -54 0 -58 Q -14 -60 -22 -72 Z")
    beardsvg = shape(beard_d, beard, OUT) + clip("bd", beard_d, line("M 2 -50 Q 4 -40 8 -36", 2.4, beard_dark)
                                                 + line("M 24 -50 Q 22 -40 18 -36", 2.4, beard_dark)) \
        + shape(beard_d, "none", OUT)
    stache = shape(f"M {f(fx + 1)} {f(fy + 8)} Q {f(fx - 10)} {f(fy + 4)} {f(fx - 16)} {f(fy + 12)} Q {f(fx - 6)} {f(fy + 14)} "
                   f"{f(fx + 1)} {f(fy + 11)} Q {f(fx + 8)} {f(fy + 14)} {f(fx + 18)} {f(fy + 12)} Q {f(fx + 12)} {f(fy + 4)} "
                   f"{f(fx + 1)} {f(fy + 8)} Z", beard, FINE)
    fur = blob([(-20, -42, 8), (-8, -46, 8), (6, -46, 8), (20, -42, 8)], CREAM, FINE, shade="#EADFC4")
    strap = line("M -22 -30 L 22 10", 6, P["brown_dark"])
    look = Look(skin="#FFD2B8", skin_dark="#F0AE90", cheek="#FF8F8F", shirt=P["green"], shirt_dark=P["green_dark"],
                forearm=P["brown"], torso_inside=strap, torso_over=fur, paint=P["orange"], brows=beard_dark,
                bones=[("beard", "face", (11, -60), -90, 20)],
                layers={"beard": [("beard", "beard", [("beard", beardsvg, (-24, -74, 42, -28))])],
                        "over-mouth": [("moustache", "face", [("moustache", stache, (fx - 17, fy + 3, fx + 19, fy + 15))])],
                        "hat": [("helmet", "head", [("helmet", helmet, (-48, -124, 58, -80))])]},
                swing={"beard": 4})

    def special(a, tr, look):   # a mighty roar with both fists up
        arm(a, "front", [(0, None), (0.25, "fist"), (0.4, "fist2"), (0.55, "fist"), (0.7, "fist2"),
                         (0.95, "fist"), (1.35, None), (1.4, None)])
        arm(a, "back", [(0, None), (0.25, "fist"), (0.4, (30, 92, 0)), (0.55, "fist"), (0.7, (30, 92, 0)),
                        (0.95, "fist"), (1.35, None), (1.4, None)])
        a.rot("head", [(0, 0), (0.25, 10), (0.95, 10), (1.4, 0)])
        a.size("mouth", [(0, 1, 1), (0.25, 1.25, 1.35), (0.95, 1.25, 1.35), (1.1, 1, 1), (1.4, 1, 1)])
        a.wobble("beard", 8, 5, 0.2, 1.1, decay=False)
        a.rot("body", [(0, 0), (0.25, 3), (0.35, 1), (0.45, 3), (0.55, 1), (0.65, 3), (0.95, 2), (1.4, 0)])
        tr.at("brows", 0.2, "brows-cross").at("brows", 1.05, "brows")
        face(tr, 0.22, 1.05, eyes="eyes-happy", mouth="mouth-open")
    return look, special


# ---- 9 Santa --------------------------------------------------------------------

def santa():
    red, red_dark = P["red"], P["red_dark"]
    fluff, fluff_dark = WHITE, "#DCE3F2"
    fx, fy = FACE
    cone = shape("M -28 -92 Q -26 -124 0 -126 Q 22 -126 40 -92 Z", red, OUT) + \
        shape("M -4 -124 Q -18 -132 -26 -120 Q -22 -112 -10 -116 Z", red, OUT)
    trim = blob([(x, -90, 7.5) for x in (-28, -18, -7, 4, 15, 26, 36)], fluff, FINE, shade=fluff_dark)
    hat = cone + trim + gloss(ellipse(-8, -112, 8, 3), 0.35)
    pompom = blob([(0, 0, 8), (-4, -3, 6), (4, -3, 6), (0, 4, 6)], fluff, FINE, shade=fluff_dark)
    beard = blob([(-20, -66, 9), (-16, -50, 11), (-2, -40, 12), (14, -36, 13), (30, -42, 12), (40, -56, 10),
                  (40, -70, 8), (4, -56, 12), (24, -54, 12)], fluff, OUT, shade=fluff_dark)
    stache = blob([(fx - 6, fy + 9, 7), (fx + 8, fy + 9, 7), (fx - 13, fy + 11, 5), (fx + 15, fy + 11, 5)], fluff,
                  FINE, shade=fluff_dark)
    trim_coat = (f'<path d="M -4 -46 L 8 -46 L 8 24 L -4 24 Z" fill="{WHITE}"/>'
                 + f'<path d="M -40 2 L 40 2 L 40 10 L -40 10 Z" fill="{INK}"/>')
    buckle = shape("M -2 0 L 10 0 L 10 12 L -2 12 Z", P["yellow"], 2.4)
    look = Look(skin="#FFD7C2", skin_dark="#F4B79C", cheek="#FF6F86", shirt=red, shirt_dark=red_dark,
                nose_color="#FF9A9A", torso_inside=trim_coat, torso_over=buckle, paint=P["green"], brows="#B9BCD0",
                bones=[("pompom", "head", (-24, -122), 150, 8), ("beard", "face", (11, -58), -90, 20)],
                layers={"beard": [("beard", "beard", [("beard", beard, (-30, -76, 50, -23))])],
                        "over-mouth": [("moustache", "face", [("moustache", stache, (fx - 18, fy + 2, fx + 20, fy + 16))])],
                        "hat": [("hat", "head", [("hat", hat, (-36, -133, 44, -82))])],
                        "top": [("pompom", "pompom", [("pompom", pompom, (-10, -10, 10, 10))])]},
                swing={"pompom": 12, "beard": 3})
    look.local = {"pompom"}

    def special(a, tr, look):   # ho, ho, ho! hands on the belly
        arm(a, "front", [(0, None), (0.2, "belly"), (1.15, "belly"), (1.4, None)])
        arm(a, "back", [(0, None), (0.2, "belly"), (1.15, "belly"), (1.4, None)])
        bounce(a, [0.25, 0.45, 0.65, 0.85, 1.05, 1.2], 5, 1.4)
        a.rot("head", [(0, 0), (0.2, 9), (1.15, 9), (1.4, 0)])
        a.wobble("pompom", 24, 3, 0.2, 1.4, decay=True)
        a.wobble("beard", 6, 3, 0.25, 1.25)
        face(tr, 0.15, 1.2, eyes="eyes-happy", mouth="mouth-open")
    return look, special


# ---- 10 Hoshi the ninja ---------------------------------------------------------

def hoshi():
    cloth, cloth_dark = "#5A63C8", "#434AA0"
    skin, skin_dark = "#FFD9B8", "#F0B48E"
    band = P["red"]
    fx, fy = FACE
    hood = ellipse(HX, HY, 35, 35)
    opening = f"M {f(fx - 24)} {f(fy - 14)} Q {f(fx)} {f(fy - 22)} {f(fx + 26)} {f(fy - 14)} Q {f(fx + 30)} {f(fy + 18)} {f(fx + 2)} {f(fy + 22)} Q {f(fx - 28)} {f(fy + 18)} {f(fx - 24)} {f(fy - 14)} Z"
    head = (shape(hood, cloth, OUT) + clip("hd", hood, f'<path d="{ellipse(HX - 10, HY + 30, 40, 16)}" fill="{cloth_dark}"/>')
            + shape(hood, "none", OUT) + shape(opening, skin, FINE)
            + clip("op", opening, f'<path d="{ellipse(fx, fy + 24, 30, 8)}" fill="{skin_dark}" opacity="0.6"/>')
            + shape(opening, "none", FINE) + gloss(ellipse(HX - 16, HY - 20, 7, 4), 0.35))
    headband = (shape(f"M -31 -96 Q {f(HX)} -106 41 -94 L 40 -84 Q {f(HX)} -94 -31 -86 Z", band, FINE)
                + shape(poly([(18, -101, 2), (30, -100, 2), (30, -88, 2), (18, -89, 2)]), "#D7DAEA", 2.4)
                + star(24, -94.5, 4, P["yellow"], 1.6)
                + shape(circle(-31, -91, 5), band, FINE))
    tail = shape("M 0 -3 Q -14 -7 -27 -3 Q -22 1 -27 6 Q -14 4 0 3 Z", band, FINE)
    wraps = (line("M -20 -44 L 8 -20", 5, cloth_dark) + line("M 22 -44 L 6 -20", 5, cloth_dark)
             + f'<path d="M -40 -2 L 40 -2 L 40 6 L -40 6 Z" fill="{band}"/>')
    look = Look(skin=skin, skin_dark=skin_dark, shirt=cloth, shirt_dark=cloth_dark, sleeve=cloth, forearm=cloth,
                ear=False, nose=False, torso_inside=wraps, paint=P["red"],
                head_svg=head, head_box=(-31, -112, 41, -40),
                bones=[("tail-1", "head", (-33, -92), 195, 26), ("tail-2", "head", (-33, -90), 220, 26)],
                layers={"behind-head": [("tail-1", "tail-1", [("tail-1", tail, (-28, -8, 1, 7))]),
                                        ("tail-2", "tail-2", [("tail-2", tail, (-28, -8, 1, 7))])],
                        "hat": [("headband", "head", [("headband", headband, (-37, -107, 43, -82))])]},
                swing={"tail-1": 12, "tail-2": 14})
    look.local = {"tail-1", "tail-2"}

    def special(a, tr, look):   # hi-ya! two quick chops
        arm(a, "front", [(0, None), (0.25, "chop-up"), (0.38, "chop"), (0.6, "chop"), (0.75, "chop-up"),
                         (0.88, "chop"), (1.1, "chop"), (1.4, None)], OUTE)
        tr.at("hand-front", 0.2, "hand-front-open").at("hand-front", 1.25, "hand-front")
        a.rot("body", [(0, 0), (0.25, 4), (0.38, -6), (0.6, -5), (0.75, 4), (0.88, -6), (1.1, -5), (1.4, 0)])
        a.wobble("tail-1", 25, 4, 0.3, 1.4, decay=True)
        a.wobble("tail-2", 28, 4, 0.3, 1.4, decay=True, phase=1.0)
        tr.at("brows", 0.2, "brows-cross").at("brows", 1.2, "brows")
        tr.at("mouth", 0.38, "mouth-open").at("mouth", 0.6, "mouth-smile").at("mouth", 0.88, "mouth-open")
        tr.at("mouth", 1.1, "mouth-grin").at("mouth", 1.35, "mouth-smile")
    return look, special


HEROES = {1: muffin, 2: ruby, 3: benny, 4: lila, 5: rocco, 6: zuzu, 7: leo, 8: leif, 9: santa, 10: hoshi}
