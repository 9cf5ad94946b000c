"""The body every hero shares: torso, arms and hands, the round head and the
face parts that blink and smile. A Look gives the colours and adds the
hero's own pieces at named layers (see Look).

Drawing coordinates: 1x pixels, y down, seat at (0, 0), the hero faces right
(_rig.place puts the drawing over the seat).
"""
from __future__ import annotations

import math
from dataclasses import dataclass, field

from _rig import (FINE, OUT, Rig, capsule, circle, clip, ellipse, f, gloss, line, poly, shade, shape)
from svgkit import INK, P

WHITE = "#FFFFFF"
MOUTH = "#8C2F4D"
TONGUE = "#FF8FB0"

# Key points of the shared body.
NECK = (3, -40)
HEAD = (5, -76)          # centre of the round head
HEAD_R = 33
FACE = (10, -74)         # centre of the face's features
EYE_DX, EYE_DY = 11, -6  # each eye from FACE
EYE_RX, EYE_RY = 7, 8.5
MOUTH_AT = (11, -61)
TORSO = [(-28, 24, 4), (-29, -20, 14), (-24, -40, 12), (-6, -45, 8), (10, -45, 8), (25, -40, 12),
         (28, -20, 14), (28, 24, 4)]

# Arms: shoulder, elbow, wrist of the arm behind the body and the arm in front.
ARMS = {
    "back": ((13, -35), (35, -18), (62, -30)),
    "front": ((-7, -33), (16, -16), (46, -26)),
}
SLEEVE_T, FOREARM_T, HAND_R = 15, 13, 8.5


@dataclass
class Look:
    skin: str = "#FFD7B5"
    skin_dark: str = "#F2B48C"
    cheek: str = "#FF9AA8"
    shirt: str = P["blue"]
    shirt_dark: str = P["blue_dark"]
    sleeve: str | None = None      # upper arm (default: shirt)
    forearm: str | None = None     # default: the sleeve
    glove: str | None = None       # hands (default: skin)
    pupil: str = INK
    lid: str = INK                 # the lines of shut and laughing eyes
    lashes: bool | str = False     # True: two small lashes; "big": three long doll's lashes
    cheek_r: tuple = (6, 4)        # the blush's radii
    cheek_opacity: float = 0.75
    freckles: str | None = None    # colour of freckles across the cheeks and nose
    elbow: str | None = None       # a pad round the elbow (the forearm's top)
    cuff: str | None = None        # a band at the sleeve's end
    nose: bool = True
    eye_scale: float = 1.0
    head_rx: float = HEAD_R
    head_ry: float = HEAD_R
    head_at: tuple[float, float] = HEAD
    ear: bool = True               # the round ear on the head's back side
    brows: str | None = None       # brow colour (None: ink)
    paint: str = P["pink"]         # the brush's paint
    torso_over: str = ""           # drawn on the torso (emblems, collars)
    torso_inside: str = ""         # drawn inside the torso's outline (stripes)
    nose_color: str | None = None
    torso_shape: list | None = None
    bones: list = field(default_factory=list)    # (name, parent, at, angle, length)
    layers: dict = field(default_factory=dict)   # layer -> [(slot, bone, [(name, svg, box), ...])]
    swing: dict = field(default_factory=dict)    # bone -> how much it swings (degrees at full energy)
    head_svg: str | None = None    # replaces the default head drawing
    head_box: tuple | None = None
    local: set = field(default_factory=set)      # slots whose pieces are drawn round their bone


def arm_geometry(side: str):
    s, e, w = ARMS[side]
    up = math.degrees(math.atan2(-(e[1] - s[1]), e[0] - s[0]))
    low = math.degrees(math.atan2(-(w[1] - e[1]), w[0] - e[0]))
    return s, e, w, up, low, math.dist(s, e), math.dist(e, w)


def default_head(look: Look) -> tuple[str, tuple]:
    cx, cy = look.head_at
    rx, ry = look.head_rx, look.head_ry
    head = ellipse(cx, cy, rx, ry)
    body = ""
    if look.ear:
        body += shape(ellipse(cx - rx * 0.78, cy + 4, 8, 10), look.skin, OUT)
        body += shape(ellipse(cx - rx * 0.78, cy + 4, 3.5, 5), look.skin_dark, 0)
    body += shape(head, look.skin, OUT)
    body += clip("hd", head,
                 f'<path d="{ellipse(cx - rx * 0.25, cy + ry * 0.9, rx * 1.05, ry * 0.5)}" fill="{look.skin_dark}" '
                 f'opacity="0.55"/>')
    body += gloss(ellipse(cx - rx * 0.45, cy - ry * 0.55, rx * 0.22, ry * 0.13), 0.5)
    return body, (cx - rx - 14, cy - ry - 4, cx + rx + 4, cy + ry + 4)


def eyes(look: Look, kind: str) -> str:
    fx, fy = FACE
    s = look.eye_scale
    out = ""
    for side in (-1, 1):
        ex, ey = fx + side * EYE_DX * s, fy + EYE_DY
        if kind in ("eyes", "eyes-wide"):
            k = 1.22 if kind == "eyes-wide" else 1.0
            out += shape(ellipse(ex, ey, EYE_RX * s * k, EYE_RY * s * k), WHITE, FINE)
            if look.lashes == "big":   # three long curled lashes and a thick upper lid
                rx, ry = EYE_RX * s * k, EYE_RY * s * k
                out += line(f"M {f(ex - rx * 0.95)} {f(ey - ry * 0.25)} Q {f(ex - rx * 0.7)} {f(ey - ry * 1.02)} "
                            f"{f(ex)} {f(ey - ry * 1.02)} Q {f(ex + rx * 0.7)} {f(ey - ry * 1.02)} "
                            f"{f(ex + rx * 0.95)} {f(ey - ry * 0.25)}", FINE + 1.4)
                for u, (lx, ly) in ((0.2, (2.5, -7)), (0.5, (5.5, -6)), (0.82, (7.5, -2))):
                    a = math.pi * (0.5 - 0.5 * u) if side > 0 else math.pi * (0.5 + 0.5 * u)
                    x0, y0 = ex + rx * math.cos(a), ey - ry * math.sin(a)
                    out += line(f"M {f(x0)} {f(y0)} q {f(side * lx * 0.3)} {f(ly * 0.9)} {f(side * lx)} {f(ly)}", 3)
            elif look.lashes:
                out += line(f"M {f(ex + side * EYE_RX * s * 0.6)} {f(ey - EYE_RY * s * 0.75)} "
                            f"l {f(side * 4)} {f(-4)}", 2.6)
                out += line(f"M {f(ex + side * EYE_RX * s * 0.95)} {f(ey - EYE_RY * s * 0.2)} "
                            f"l {f(side * 4.5)} {f(-1.5)}", 2.6)
        elif kind == "eyes-shut":   # a blink: lids down, a soft curve
            w = EYE_RX * s
            out += line(f"M {f(ex - w)} {f(ey + 1)} Q {f(ex)} {f(ey + 6)} {f(ex + w)} {f(ey + 1)}", FINE + 0.5, look.lid)
            if look.lashes == "big":
                for dx in (-0.5, 0.1, 0.7):
                    x0 = ex + side * w * dx
                    out += line(f"M {f(x0)} {f(ey + 4.2 - abs(dx) * 2)} l {f(side * 1.5)} {f(4)}", 2.4, look.lid)
        elif kind == "eyes-happy":  # laughing: upturned arcs
            w = EYE_RX * s
            out += line(f"M {f(ex - w)} {f(ey + 3)} Q {f(ex)} {f(ey - 7)} {f(ex + w)} {f(ey + 3)}", FINE + 0.5, look.lid)
    return out


def pupils(look: Look) -> str:
    fx, fy = FACE
    s = look.eye_scale
    out = ""
    for side in (-1, 1):
        px, py = fx + side * EYE_DX * s + 1.6, fy + EYE_DY + 1.2
        out += f'<path d="{circle(px, py, 4.6 * s)}" fill="{look.pupil}"/>'
        out += f'<path d="{circle(px - 1.5 * s, py - 1.9 * s, 1.7 * s)}" fill="#FFFFFF"/>'
    return out


def brows(look: Look, kind: str) -> str:
    fx, fy = FACE
    s = look.eye_scale
    color = look.brows or INK
    out = ""
    for side in (-1, 1):
        bx, by = fx + side * EYE_DX * s, fy + EYE_DY - EYE_RY * s - 6
        if kind == "brows-cross":   # determined: slanted down to the middle
            out += line(f"M {f(bx - 6)} {f(by - 2 * side)} L {f(bx + 6)} {f(by + 2 * side)}", 3.2, color)
        else:
            out += line(f"M {f(bx - 5.5)} {f(by + 1.5)} Q {f(bx)} {f(by - 2.5)} {f(bx + 5.5)} {f(by + 1.5)}",
                        3.2, color)
    return out


def mouths(kind: str) -> str:
    x, y = MOUTH_AT
    if kind == "mouth-smile":
        return line(f"M {f(x - 8)} {f(y - 2)} Q {f(x)} {f(y + 6)} {f(x + 8)} {f(y - 2)}", FINE + 0.4)
    if kind == "mouth-open":   # a laugh
        d = f"M {f(x - 10)} {f(y - 3)} Q {f(x)} {f(y - 1)} {f(x + 10)} {f(y - 3)} Q {f(x + 9)} {f(y + 11)} {f(x)} {f(y + 11)} Q {f(x - 9)} {f(y + 11)} {f(x - 10)} {f(y - 3)} Z"
        tongue = clip(f"mo{int(x)}{int(y)}", d, f'<path d="{ellipse(x + 1, y + 11, 7, 5)}" fill="{TONGUE}"/>')
        return shape(d, MOUTH, FINE) + tongue + shape(d, "none", FINE)
    if kind == "mouth-o":      # surprised
        d = ellipse(x + 1, y + 2, 4.5, 5.5)
        return shape(d, MOUTH, FINE)
    if kind == "mouth-grin":   # big toothy grin
        d = f"M {f(x - 11)} {f(y - 3)} Q {f(x)} {f(y)} {f(x + 11)} {f(y - 3)} Q {f(x + 8)} {f(y + 9)} {f(x)} {f(y + 9)} Q {f(x - 8)} {f(y + 9)} {f(x - 11)} {f(y - 3)} Z"
        teeth = clip(f"gr{int(x)}{int(y)}", d, f'<rect x="{f(x - 12)}" y="{f(y - 4)}" width="24" height="6" fill="#FFFFFF"/>')
        return shape(d, MOUTH, FINE) + teeth + shape(d, "none", FINE)
    raise ValueError(kind)


def mouth_box():
    x, y = MOUTH_AT
    return (x - 12, y - 6, x + 12, y + 13)


def torso_svg(look: Look) -> tuple[str, tuple]:
    pts = look.torso_shape or TORSO
    d = poly(pts)
    inner = (f'<path d="{poly([(p[0] + 10, p[1] + 6) for p in pts])}" fill="{look.shirt_dark}" opacity="0.9"/>'
             f'<path d="{poly([(p[0] - 3, p[1] - 2) for p in pts])}" fill="{look.shirt}"/>' + look.torso_inside)
    body = shape(d, look.shirt, OUT) + clip("to", d, inner)
    body += shape(d, "none", OUT) + look.torso_over
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    return body, (min(xs) - 6, min(ys) - 8, max(xs) + 6, max(ys))


def hand_svg(look: Look, kind: str) -> str:
    c = look.glove or look.skin
    r = HAND_R
    if kind == "hand":          # a fist round the wheel, thumb on top
        return (shape(circle(0, 0, r), c, OUT) + shape(ellipse(2, -r + 1, 5.5, 3.5), c, FINE)
                + gloss(ellipse(-3, -3, 3, 2), 0.4))
    if kind == "hand-open":     # a waving hand: palm and fingers
        fingers = "".join(shape(capsule(0, -2, 0 + 9 * math.cos(math.radians(a)), -2 - 9 * math.sin(math.radians(a)), 5.6),
                                c, FINE) for a in (58, 78, 98, 118))
        thumb = shape(capsule(0, 0, 10, 2, 5.6), c, FINE)
        return fingers + thumb + shape(circle(0, 1, r - 0.5), c, OUT)
    if kind == "hand-thumb":    # thumbs up
        thumb = shape(capsule(1, -4, 1, -16, 6.5), c, FINE)
        return thumb + shape(poly([(-8, -6, 5), (8, -6, 5), (8, 8, 5), (-8, 8, 5)]), c, OUT) + \
            line("M -8 -1 L 2 -1 M -8 3 L 2 3", 2)
    raise ValueError(kind)


def brush_svg(paint: str) -> str:
    """A fat paintbrush standing up in the fist, its tip dipped in paint."""
    return (shape(poly([(-4, 16, 3), (4, 16, 3), (3.4, -14, 1), (-3.4, -14, 1)]), P["orange"], FINE)
            + shape(poly([(-5.5, -12, 1.5), (5.5, -12, 1.5), (5.5, -21, 1.5), (-5.5, -21, 1.5)]), "#D7DAEA", FINE)
            + shape("M -6.5 -20 Q -8 -34 0 -42 Q 8 -34 6.5 -20 Z", "#FFF3D6", FINE)
            + shape("M -6 -30 Q -5 -37 0 -42 Q 5 -37 6 -30 Q 0 -33 -6 -30 Z", paint, FINE)
            + gloss(ellipse(-2, -31, 1.6, 3.4), 0.6))


def build(rig: Rig, look: Look) -> None:
    """Bones, slots and pieces of the hero, in drawing order."""
    rig.bone("root", None, (0, 0))
    rig.bone("body", "root", (0, 0))   # body and head stay unturned, so keys move them on screen axes
    rig.bone("head", "body", NECK)
    rig.bone("face", "head", FACE)
    rig.bone("pupils", "face", FACE)
    rig.bone("brows", "face", FACE)
    rig.bone("mouth", "face", MOUTH_AT)
    for side in ("back", "front"):
        s, e, w, up, low, lu, ll = arm_geometry(side)
        rig.bone(f"arm-{side}", "body", s, up, lu)
        rig.bone(f"fore-{side}", f"arm-{side}", e, low, ll)
        rig.bone(f"hand-{side}", f"fore-{side}", rig.along(f"fore-{side}", ll + 3))
    for b in look.bones:
        name, parent, at = b[0], b[1], b[2]
        rig.bone(name, parent, at, *(b[3:]))

    def layer(name):
        for slot, bone, pieces in look.layers.get(name, []):
            rig.slot(slot, bone, pieces[0][0] if pieces[0][0] and not pieces[0][0].startswith("~") else None)
            for pname, svg, box in pieces:
                if slot in look.local:  # drawn round its bone's origin, upright
                    bx, by = rig.drawn[bone]
                    svg = f'<g transform="translate({f(bx)} {f(by)})">{svg}</g>'
                    box = (box[0] + bx, box[1] + by, box[2] + bx, box[3] + by)
                rig.piece(slot, pname.lstrip("~"), svg, box)

    def arm(side):
        s, e, w, up, low, lu, ll = arm_geometry(side)
        sleeve = look.sleeve or look.shirt
        fore = look.forearm or sleeve
        rig.slot(f"arm-{side}", f"arm-{side}", f"arm-{side}")
        rig.piece(f"arm-{side}", f"arm-{side}",
                  shape(capsule(0, 0, lu, 0, SLEEVE_T), sleeve, OUT)
                  + shade(capsule(2, 3, lu, 3, SLEEVE_T * 0.35), 0.12)
                  + (clip(f"cf{side}", capsule(0, 0, lu, 0, SLEEVE_T),
                          f'<path d="M {f(lu - 9)} -9 L {f(lu - 4)} -9 L {f(lu - 4)} 9 L {f(lu - 9)} 9 Z" '
                          f'fill="{look.cuff}"/>') + shape(capsule(0, 0, lu, 0, SLEEVE_T), "none", OUT)
                     if look.cuff else ""),
                  (-SLEEVE_T / 2, -SLEEVE_T / 2, lu + SLEEVE_T / 2, SLEEVE_T / 2), local=True)
        rig.slot(f"fore-{side}", f"fore-{side}", f"fore-{side}")
        pad = ""
        if look.elbow:   # a round pad over the elbow with a gloss and a strap line
            pad = (shape(ellipse(2, 0, 9.5, 9), look.elbow, OUT) + line("M -3 -6.5 Q 4 0 -3 6.5", 2.2, INK)
                   + gloss(ellipse(0, -3.5, 3.5, 2), 0.55))
        rig.piece(f"fore-{side}", f"fore-{side}", shape(capsule(0, 0, ll, 0, FOREARM_T), fore, OUT) + pad,
                  (-FOREARM_T / 2 - 4, -FOREARM_T / 2 - 3, ll + FOREARM_T / 2, FOREARM_T / 2 + 3), local=True)
        if side == "front":
            rig.slot("brush", f"hand-{side}")
            rig.piece("brush", "brush", brush_svg(look.paint), (-9, -44, 9, 18), local=True)
        rig.slot(f"hand-{side}", f"hand-{side}", f"hand-{side}")
        kinds = ("hand", "hand-open", "hand-thumb") if side == "front" else ("hand", "hand-open")
        for k in kinds:
            name = k.replace("hand", f"hand-{side}", 1)
            rig.piece(f"hand-{side}", name, hand_svg(look, k), (-12, -18, 14, 12), local=True)

    layer("back")
    arm("back")
    rig.slot("torso", "body", "torso")
    svg, box = torso_svg(look)
    rig.piece("torso", "torso", svg, box)
    layer("behind-head")
    rig.slot("head", "head", "head")
    if look.head_svg:
        rig.piece("head", "head", look.head_svg, look.head_box)
    else:
        svg, box = default_head(look)
        rig.piece("head", "head", svg, box)
    layer("on-head")
    fx, fy = FACE
    rig.slot("cheeks", "face", "cheeks")
    crx, cry = look.cheek_r
    cheeks = "".join(f'<path d="{ellipse(fx + side * 19, fy + 7, crx, cry)}" fill="{look.cheek}" '
                     f'opacity="{f(look.cheek_opacity)}"/>' for side in (-1, 1))
    if look.freckles:
        cheeks += "".join(f'<path d="{circle(fx + side * 19 + dx, fy + 5 + dy, 1.25)}" fill="{look.freckles}"/>'
                          for side in (-1, 1) for dx, dy in ((-3.5, 0.5), (0, -1.5), (3.5, 0.5), (-1.5, 3), (2, 3)))
    rig.piece("cheeks", "cheeks", cheeks, (fx - 20 - crx, fy + 6 - cry - 4, fx + 20 + crx, fy + 8 + cry))
    layer("under-eyes")
    s = look.eye_scale
    ebox = (fx - EYE_DX * s - EYE_RX * s * 1.25 - 6, fy + EYE_DY - EYE_RY * s * 1.25 - 6,
            fx + EYE_DX * s + EYE_RX * s * 1.25 + 6, fy + EYE_DY + EYE_RY * s * 1.25 + 3)
    rig.slot("eyes", "face", "eyes")
    for kind in ("eyes", "eyes-shut", "eyes-happy", "eyes-wide"):
        rig.piece("eyes", kind, eyes(look, kind), ebox)
    rig.slot("pupils", "pupils", "pupils")
    rig.piece("pupils", "pupils", pupils(look), (fx - EYE_DX * s - 6 * s, fy + EYE_DY - 6 * s,
                                                  fx + EYE_DX * s + 8 * s, fy + EYE_DY + 7 * s))
    rig.slot("brows", "brows", "brows")
    bbox = (fx - EYE_DX * s - 9, fy + EYE_DY - EYE_RY * s - 12, fx + EYE_DX * s + 9, fy + EYE_DY - EYE_RY * s)
    for kind in ("brows", "brows-cross"):
        rig.piece("brows", kind, brows(look, kind), bbox)
    if look.nose:
        rig.slot("nose", "face", "nose")
        rig.piece("nose", "nose", shape(ellipse(fx + 3, fy + 2, 3.2, 2.6), look.nose_color or look.skin_dark, 2.4),
                  (fx - 1, fy - 1, fx + 7, fy + 5))
    layer("beard")
    rig.slot("mouth", "mouth", "mouth-smile")
    for kind in ("mouth-smile", "mouth-open", "mouth-o", "mouth-grin"):
        rig.piece("mouth", kind, mouths(kind), mouth_box())
    layer("over-mouth")
    layer("hat")
    layer("top")
    arm("front")
