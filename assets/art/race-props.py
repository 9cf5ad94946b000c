"""Props the race hangs on the nearest parallax layer, and the pick-ups.

Each prop is centred on its place (assets/art/_racelevels.py gives the
height that puts its ground on the layer's crest there) and stands on a heap
of the layer's ground colour that melts into the layer below it. Turning
parts ("-2", "vent-vetr") are separate pictures turned about their centre.
"""
from __future__ import annotations

import math

from _racelevels import LOOK, NEAR_W, crest, prop_box
from _roadkit import face, gloss, mound, shadow, star
from svgkit import INK, OUTLINE, OUTLINE_SMALL, P, blob, coin, num, stroke, svg

O = OUTLINE_SMALL


def drops(level: int, x: float, half: float, scale: float = 1.0) -> tuple[float, float]:
    """How much lower the layer's crest lies `half` layer pixels left and right
    of x (a fraction of the layer) than at x, in a prop picture drawn at
    `scale`: where a heap centred at x must end to meet the crest."""
    c = crest(level)
    return ((c(x) - c(x - half / NEAR_W)) / scale, (c(x) - c(x + half / NEAR_W)) / scale)


def prop(level: int, x: float, y: float, width: float, draw, heap: float = 0.9, keep: float = 1.0) -> str:
    """A centred prop picture of `width` whose ground meets the crest at (x, y);
    draw(cx, ground, height above ground) gives the prop itself. With keep
    below 1 the prop is that much smaller and stands on a hill of the
    layer's ground that makes up the rest of the height (a tall place on the
    layer would otherwise make a giant)."""
    h, ground = prop_box(level, x, y)
    h = math.ceil(h)
    cx = width / 2
    lift = (ground - 6) * (1 - keep)
    body = draw(cx, ground - lift, ground - 6 - lift)
    if heap or lift:
        mw = min(width - 70, max(width * heap * 0.8, lift * 4))
        body = mound(cx, ground, mw, 14 + lift, LOOK[level]["near"], O, depth=h - ground + 2,
                     drops=drops(level, x, mw / 2 + 30)) + body
    return svg(int(width), h, body)


def shape(d: str, fill: str, width: float = O) -> str:
    return f'<path d="{d}" fill="{fill}" {stroke(width)}/>'


# ---- safari ------------------------------------------------------------------------

def cactus(cx, g, top) -> str:
    s = top / 130
    arm = lambda side: (f"M {cx + side * 10 * s} {g - 60 * s} L {cx + side * 30 * s} {g - 60 * s} "
                        f"Q {cx + side * 38 * s} {g - 60 * s} {cx + side * 38 * s} {g - 72 * s} L {cx + side * 38 * s} {g - 92 * s}")
    body = ""
    for side, lift in ((-1, 0), (1, -14)):
        d = arm(side).replace(f"{g - 92 * s}", f"{g - (92 - lift) * s}")
        body += f'<path d="{d}" fill="none" {stroke(O + 15 * s)}/>'
        body += f'<path d="{d}" fill="none" stroke="{P["green"]}" stroke-width="{15 * s}" stroke-linecap="round"/>'
    trunk = f"M {cx - 14 * s} {g} L {cx - 14 * s} {g - 112 * s} Q {cx} {g - 130 * s} {cx + 14 * s} {g - 112 * s} L {cx + 14 * s} {g} Z"
    body += shape(trunk, P["green"])
    body += f'<path d="M {cx - 4 * s} {g - 10 * s} L {cx - 4 * s} {g - 108 * s}" stroke="{P["green_dark"]}" stroke-width="{3 * s}" stroke-linecap="round"/>'
    body += f'<path d="M {cx + 6 * s} {g - 10 * s} L {cx + 6 * s} {g - 104 * s}" stroke="{P["green_dark"]}" stroke-width="{3 * s}" stroke-linecap="round"/>'
    body += blob([(cx + 8 * s, g - 120 * s, 7 * s), (cx + 16 * s, g - 118 * s, 6 * s)], P["pink"], 3)
    return body


def station(cx, g, top) -> str:
    """A wind pump: a lattice tower, a tank at its foot; the wheel turns on top."""
    s = top / 260
    hub_x, hub_y = 0.71 * 2 * cx, g - 250 * s
    cx = hub_x - 3 * s  # the tower stands under the wheel
    legs = (f"M {cx - 40 * s} {g} L {hub_x - 16 * s} {hub_y + 6 * s} L {hub_x + 10 * s} {hub_y + 6 * s} L {cx + 46 * s} {g}")
    body = f'<path d="{legs}" fill="none" {stroke(O + 8 * s)}/>'
    body += f'<path d="{legs}" fill="none" stroke="{P["grey"]}" stroke-width="{8 * s}" stroke-linejoin="round"/>'
    for k in range(1, 5):
        t = k / 5
        xa, ya = cx - 40 * s + (hub_x - 16 * s - cx + 40 * s) * t, g + (hub_y - g) * t
        xb = cx + 46 * s + (hub_x + 10 * s - cx - 46 * s) * t
        body += f'<path d="M {xa} {ya} L {xb} {ya}" {stroke(O + 4 * s)}/>'
        body += f'<path d="M {xa} {ya} L {xb} {ya}" stroke="{P["grey_dark"]}" stroke-width="{4 * s}" stroke-linecap="round"/>'
    # the vane's tail behind the wheel
    body += shape(f"M {hub_x} {hub_y - 4 * s} L {hub_x - 60 * s} {hub_y - 14 * s} L {hub_x - 70 * s} {hub_y + 12 * s} "
                  f"L {hub_x} {hub_y + 6 * s} Z", P["red"])
    body += f'<circle cx="{hub_x}" cy="{hub_y}" r="{12 * s}" fill="{P["grey_dark"]}" {stroke(O)}/>'
    tank = f"M {cx - 90 * s} {g} L {cx - 90 * s} {g - 44 * s} Q {cx - 66 * s} {g - 54 * s} {cx - 42 * s} {g - 44 * s} L {cx - 42 * s} {g} Z"
    body += shape(tank, P["blue"]) + gloss(cx - 66 * s, g - 30 * s, 16 * s, 200, 250, 3)
    return body


def station_wheel() -> str:
    r, size = 46, 104
    c = size / 2
    blades = ""
    for i in range(12):
        a = 30 * i
        blades += (f'<path d="M 6 -10 L {r} -16 Q {r + 4} 0 {r} 12 L 6 6 Z" fill="{P["red"] if i % 2 else P["cream"]}" '
                   f'{stroke(3)} transform="translate({c} {c}) rotate({a})"/>')
    ring = f'<circle cx="{c}" cy="{c}" r="{r * 0.62}" fill="none" stroke="{INK}" stroke-width="3"/>'
    return svg(size, size, blades + ring + f'<circle cx="{c}" cy="{c}" r="11" fill="{P["yellow"]}" {stroke(O)}/>')


def old_car(cx, g, top) -> str:
    s = top / 80
    body = shape(f"M {cx - 62 * s} {g - 16 * s} L {cx - 58 * s} {g - 44 * s} L {cx - 20 * s} {g - 48 * s} "
                 f"L {cx - 10 * s} {g - 76 * s} L {cx + 32 * s} {g - 76 * s} L {cx + 44 * s} {g - 48 * s} "
                 f"L {cx + 62 * s} {g - 42 * s} L {cx + 64 * s} {g - 16 * s} Z", "#5FB7C9")
    body += shape(f"M {cx - 4 * s} {g - 50 * s} L {cx + 2 * s} {g - 70 * s} L {cx + 28 * s} {g - 70 * s} "
                  f"L {cx + 36 * s} {g - 50 * s} Z", "#CFF1FA", 3)
    for x in (-36, 38):  # flat tyres half in the sand
        body += f'<circle cx="{cx + x * s}" cy="{g - 10 * s}" r="{15 * s}" fill="{P["ink"]}" {stroke(O)}/>'
        body += f'<circle cx="{cx + x * s}" cy="{g - 10 * s}" r="{6 * s}" fill="{P["grey"]}"/>'
    body += blob([(cx - 40 * s, g - 52 * s, 9 * s), (cx - 30 * s, g - 56 * s, 8 * s)], P["green"], 3)  # a bush grew in
    body += f'<circle cx="{cx + 58 * s}" cy="{g - 34 * s}" r="{5 * s}" fill="{P["yellow"]}" {stroke(2.5)}/>'
    body += f'<path d="M {cx - 50 * s} {g - 30 * s} l {16 * s} 0" stroke="#3E97AB" stroke-width="{4 * s}" stroke-linecap="round"/>'
    return body


def palm(cx, g, top) -> str:
    s = top / 290
    tx, ty = cx + 30 * s, g - 270 * s
    trunk = f"M {cx - 12 * s} {g} C {cx - 6 * s} {g - 120 * s} {cx + 10 * s} {g - 200 * s} {tx} {ty}"
    body = f'<path d="{trunk}" fill="none" {stroke(O + 22 * s)}/>'
    body += f'<path d="{trunk}" fill="none" stroke="{P["brown"]}" stroke-width="{22 * s}" stroke-linecap="round"/>'
    for k in range(1, 9):
        t = k / 9
        x = (1 - t) ** 3 * (cx - 12 * s) + 3 * (1 - t) ** 2 * t * (cx - 6 * s) + 3 * (1 - t) * t * t * (cx + 10 * s) + t ** 3 * tx
        y = (1 - t) ** 3 * g + 3 * (1 - t) ** 2 * t * (g - 120 * s) + 3 * (1 - t) * t * t * (g - 200 * s) + t ** 3 * ty
        body += f'<path d="M {x - 10 * s} {y} q {10 * s} {5 * s} {20 * s} 0" fill="none" stroke="{P["brown_dark"]}" stroke-width="{3 * s}" stroke-linecap="round"/>'
    for a, ln in ((-160, 110), (-120, 100), (-70, 100), (-20, 110), (20, 96), (170, 96)):
        rad = math.radians(a)
        ex, ey = tx + ln * s * math.cos(rad), ty + ln * s * math.sin(rad) + 30 * s
        mx, my = tx + ln * 0.5 * s * math.cos(rad), ty + ln * 0.5 * s * math.sin(rad) - 24 * s
        d = f"M {tx} {ty} Q {mx} {my} {ex} {ey} Q {mx + 8 * s} {my + 26 * s} {tx} {ty} Z"
        body += shape(d, P["green"])
    for dx in (-8, 10):
        body += f'<circle cx="{tx + dx * s}" cy="{ty + 10 * s}" r="{9 * s}" fill="{P["brown_dark"]}" {stroke(3)}/>'
    return body


# ---- the windmill, tree, cart and sheep of the village (and their winter and Halloween looks) --------

def windmill_body(level: int):
    def draw(cx, g, top):
        s = top / 250
        wall, roof, door = {3: ("#FFFFFF", P["red"], P["brown"]), 5: (P["cream"], P["red"], P["brown"]),
                            6: ("#8C6BB8", "#4C2F7A", P["orange"])}[level]
        tower = (f"M {cx - 46 * s} {g} L {cx - 30 * s} {g - 170 * s} L {cx + 30 * s} {g - 170 * s} "
                 f"L {cx + 46 * s} {g} Z")
        out = shape(tower, wall, OUTLINE)
        out += shape(f"M {cx - 40 * s} {g - 166 * s} Q {cx} {g - 236 * s} {cx + 40 * s} {g - 166 * s} Z", roof, OUTLINE)
        out += shape(f"M {cx - 12 * s} {g} L {cx - 12 * s} {g - 30 * s} Q {cx} {g - 44 * s} {cx + 12 * s} {g - 30 * s} "
                     f"L {cx + 12 * s} {g} Z", door)
        out += f'<rect x="{cx - 9 * s}" y="{g - 110 * s}" width="{18 * s}" height="{22 * s}" rx="{9 * s}" fill="{P["yellow"] if level != 5 else P["blue"]}" {stroke(O)}/>'
        if level == 3:  # snow on the roof and wreath
            out += blob([(cx - 24 * s, g - 176 * s, 12 * s), (cx, g - 186 * s, 14 * s), (cx + 24 * s, g - 176 * s, 12 * s)],
                        "#FFFFFF", 3)
            out += f'<circle cx="{cx}" cy="{g - 62 * s}" r="{14 * s}" fill="none" stroke="{INK}" stroke-width="{9 * s + 4}"/>'
            out += f'<circle cx="{cx}" cy="{g - 62 * s}" r="{14 * s}" fill="none" stroke="{P["green"]}" stroke-width="{9 * s}"/>'
            out += f'<circle cx="{cx}" cy="{g - 50 * s}" r="{4 * s}" fill="{P["red"]}" {stroke(2)}/>'
        if level == 6:
            out += f'<path d="M {cx - 20 * s} {g - 140 * s} l {8 * s} {10 * s} l {8 * s} {-10 * s} l {8 * s} {10 * s} l {8 * s} {-10 * s}" fill="none" stroke="#FFE98A" stroke-width="3" stroke-linecap="round"/>'
        return out
    return draw


def windmill_place(level: int):
    return (0.273, 0.955) if level == 6 else (0.273, 0.875)


def windmill_picture(level: int, keep: float = 0.62) -> tuple[str, float]:
    """The windmill's body, with the vanes' hub where the race hangs them; the
    mill is `keep` of the height its place gives and stands on a hill."""
    x, y = windmill_place(level)
    # Room left of the hub for the hill. On level 6 the race hangs the vanes near
    # the picture's left edge: no room for a hill there, so that mill stands full size.
    width = 260 if level == 6 else 420
    if level == 6:
        keep = 1.0
    h, ground = prop_box(level, x, y)
    h = math.ceil(h)
    fx, fy = (0.397, 0.659) if level != 6 else (0.182, 0.666)
    hub = (fx * width, h * (1 - fy))
    lift = (ground - hub[1]) * (1 - keep)
    g = ground - lift
    s = (g - hub[1]) / 178  # the hub sits on the cap, 178 s above the mill's foot
    body = windmill_body(level)(hub[0], g, 250 * s)
    body += f'<circle cx="{num(hub[0])}" cy="{num(hub[1])}" r="{num(10 * s)}" fill="{P["brown_dark"]}" {stroke(O)}/>'
    mw = max(60, min(2 * (hub[0] - 36), max(150, lift * 4)))
    at = x + (hub[0] - width / 2) / NEAR_W  # the heap's middle on the layer
    body = mound(hub[0], ground, mw, 14 + lift, LOOK[level]["near"], O, depth=h - ground + 2,
                 drops=drops(level, at, mw / 2 + 30)) + body
    return svg(width, h, body), s


def vanes(level: int, s: float) -> str:
    r = 110 * s
    size = math.ceil(2 * r + 16)
    c = size / 2
    cloth, frame = {3: ("#FFFFFF", P["brown"]), 5: (P["cream"], P["brown"]), 6: ("#3C2A5C", "#1E1433")}[level]
    out = ""
    for i in range(4):
        out += (f'<g transform="translate({num(c)} {num(c)}) rotate({90 * i + 45})">'
                f'<rect x="{num(-5 * s)}" y="{num(-r)}" width="{num(10 * s)}" height="{num(r)}" fill="{frame}" {stroke(O)}/>'
                f'<rect x="{num(5 * s)}" y="{num(-r + 4)}" width="{num(26 * s)}" height="{num(r * 0.72)}" rx="3" fill="{cloth}" {stroke(O)}/>'
                f'<path d="M {num(18 * s)} {num(-r + 8)} L {num(18 * s)} {num(-r * 0.34)}" stroke="{INK}" stroke-width="2" opacity="0.35"/>'
                '</g>')
    out += f'<circle cx="{num(c)}" cy="{num(c)}" r="{num(11 * s)}" fill="{P["yellow"]}" {stroke(O)}/>'
    return svg(size, size, out)


def village_tree(level: int):
    def draw(cx, g, top):
        s = top / 220
        trunk = shape(f"M {cx - 12 * s} {g} L {cx - 8 * s} {g - 110 * s} L {cx + 8 * s} {g - 110 * s} L {cx + 12 * s} {g} Z",
                      P["brown"] if level != 6 else "#6B4A7A", OUTLINE)
        if level == 3:  # a decorated fir
            out = ""
            for i, (w, t0, b0) in enumerate(((70, -130, -10), (56, -176, -86), (40, -216, -140))):
                d = f"M {cx} {g + t0 * s} L {cx + w * s} {g + b0 * s} Q {cx} {g + (b0 + 16) * s} {cx - w * s} {g + b0 * s} Z"
                out += shape(d, P["green"] if i else P["green_dark"], OUTLINE)
                out += (f'<path d="M {cx - w * 0.5 * s} {g + (t0 + (b0 - t0) * 0.55) * s} L {cx} {g + t0 * s} '
                        f'L {cx + w * 0.5 * s} {g + (t0 + (b0 - t0) * 0.55) * s} Z" fill="#FFFFFF"/>')
            for dx, dy, c in ((-40, -30, P["red"]), (30, -40, P["yellow"]), (-20, -100, P["blue"]), (24, -110, P["pink"]),
                              (0, -160, P["red"]), (-4, -60, P["purple"])):
                out += f'<circle cx="{cx + dx * s}" cy="{g + dy * s}" r="{7 * s}" fill="{c}" {stroke(3)}/>' + gloss(cx + dx * s, g + dy * s, 5 * s, 200, 250, 2)
            return trunk[:0] + shape(f"M {cx - 10 * s} {g} L {cx - 10 * s} {g - 20 * s} L {cx + 10 * s} {g - 20 * s} L {cx + 10 * s} {g} Z", P["brown"]) + out + star(cx, g - 222 * s, 18 * s, P["yellow"])
        if level == 6:  # a bare, curly tree with a lantern pumpkin and a ghost-white owl
            d = (f"M {cx - 4 * s} {g - 100 * s} C {cx - 30 * s} {g - 130 * s} {cx - 50 * s} {g - 140 * s} {cx - 70 * s} {g - 130 * s} "
                 f"M {cx + 2 * s} {g - 104 * s} C {cx + 20 * s} {g - 150 * s} {cx + 50 * s} {g - 160 * s} {cx + 70 * s} {g - 150 * s} "
                 f"M {cx} {g - 108 * s} C {cx - 6 * s} {g - 160 * s} {cx} {g - 190 * s} {cx + 12 * s} {g - 206 * s}")
            out = trunk + f'<path d="{d}" fill="none" {stroke(O + 14 * s)}/>'
            out += f'<path d="{d}" fill="none" stroke="#6B4A7A" stroke-width="{14 * s}" stroke-linecap="round"/>'
            out += f'<path d="M {cx - 70 * s} {g - 130 * s} l 0 {24 * s}" {stroke(3)}/>'
            out += pumpkin(cx - 70 * s, g - 92 * s, 16 * s, True)
            out += f'<ellipse cx="{cx + 44 * s}" cy="{g - 172 * s}" rx="{16 * s}" ry="{20 * s}" fill="#F4F0FF" {stroke(O)}/>'
            out += face(cx + 44 * s, g - 176 * s, s * 0.8, None)
            return out
        crown = [(cx, g - 160 * s, 62 * s), (cx - 52 * s, g - 120 * s, 46 * s), (cx + 52 * s, g - 124 * s, 46 * s),
                 (cx, g - 110 * s, 50 * s)]
        out = trunk + blob(crown, P["green"], OUTLINE, shade=P["green_dark"])
        for dx, dy in ((-40, -120), (30, -150), (8, -100), (-10, -170), (50, -110)):
            out += f'<circle cx="{cx + dx * s}" cy="{g + dy * s}" r="{8 * s}" fill="{P["red"]}" {stroke(3)}/>' + gloss(cx + dx * s, g + dy * s, 5.5 * s, 200, 250, 2)
        return out
    return draw


def pumpkin(cx, cy, r, lit=False) -> str:
    out = f'<ellipse cx="{cx}" cy="{cy}" rx="{r * 1.25}" ry="{r}" fill="{P["orange"]}" {stroke(3)}/>'
    out += (f'<path d="M {cx} {cy - r} Q {cx - r * 0.6} {cy} {cx} {cy + r} M {cx} {cy - r} Q {cx + r * 0.6} {cy} {cx} {cy + r}" '
            f'fill="none" stroke="{P["orange_dark"]}" stroke-width="2.5"/>')
    out += f'<path d="M {cx} {cy - r * 0.9} l {r * 0.15} {-r * 0.5}" {stroke(r * 0.25 + 3)}/>'
    out += f'<path d="M {cx} {cy - r * 0.9} l {r * 0.15} {-r * 0.5}" stroke="{P["green"]}" stroke-width="{r * 0.25}" stroke-linecap="round"/>'
    if lit:
        out += (f'<path d="M {cx - r * 0.6} {cy - r * 0.2} l {r * 0.2} {-r * 0.3} l {r * 0.2} {r * 0.3} Z '
                f'M {cx + r * 0.2} {cy - r * 0.2} l {r * 0.2} {-r * 0.3} l {r * 0.2} {r * 0.3} Z '
                f'M {cx - r * 0.5} {cy + r * 0.25} Q {cx} {cy + r * 0.7} {cx + r * 0.5} {cy + r * 0.25} Z" fill="{P["yellow"]}" {stroke(2)}/>')
    return out


def cart(level: int):
    def draw(cx, g, top):
        s = top / 100
        if level == 3:  # a red sleigh with presents
            out = shape(f"M {cx - 70 * s} {g - 8 * s} L {cx + 60 * s} {g - 8 * s} Q {cx + 84 * s} {g - 8 * s} {cx + 80 * s} {g - 30 * s}",
                        "none", O + 3)
            out = f'<path d="M {cx - 70 * s} {g - 8 * s} L {cx + 60 * s} {g - 8 * s} Q {cx + 84 * s} {g - 8 * s} {cx + 80 * s} {g - 30 * s}" fill="none" {stroke(O + 6 * s)}/>'
            out += f'<path d="M {cx - 70 * s} {g - 8 * s} L {cx + 60 * s} {g - 8 * s} Q {cx + 84 * s} {g - 8 * s} {cx + 80 * s} {g - 30 * s}" fill="none" stroke="{P["yellow"]}" stroke-width="{6 * s}" stroke-linecap="round"/>'
            for dx, w, hh, c in ((-40, 34, 40, P["blue"]), (-6, 30, 54, P["green"]), (24, 26, 34, P["pink"])):
                out += f'<rect x="{cx + dx * s}" y="{g - (24 + hh) * s}" width="{w * s}" height="{hh * s}" rx="3" fill="{c}" {stroke(O)}/>'
                out += f'<path d="M {cx + (dx + w / 2) * s} {g - (24 + hh) * s} l 0 {hh * s}" stroke="{P["yellow"]}" stroke-width="{5 * s}"/>'
            out += shape(f"M {cx - 62 * s} {g - 20 * s} L {cx - 66 * s} {g - 56 * s} Q {cx - 50 * s} {g - 60 * s} {cx - 44 * s} {g - 40 * s} "
                         f"L {cx + 50 * s} {g - 40 * s} L {cx + 56 * s} {g - 20 * s} Z", P["red"])
            out += f'<path d="M {cx - 40 * s} {g - 30 * s} l {86 * s} 0" stroke="{P["yellow"]}" stroke-width="{4 * s}" stroke-linecap="round"/>'
            return out
        wood = P["brown"] if level == 5 else "#8C6BB8"
        out = ""
        if level == 5:  # hay
            out += blob([(cx - 30 * s, g - 60 * s, 20 * s), (cx, g - 68 * s, 24 * s), (cx + 30 * s, g - 60 * s, 20 * s)],
                        "#F6D55C", O, shade="#E3B93C")
        else:  # pumpkins
            out += pumpkin(cx - 26 * s, g - 56 * s, 16 * s, True) + pumpkin(cx + 22 * s, g - 58 * s, 18 * s) + pumpkin(cx - 2 * s, g - 72 * s, 14 * s)
        out += shape(f"M {cx - 60 * s} {g - 50 * s} L {cx + 60 * s} {g - 50 * s} L {cx + 54 * s} {g - 22 * s} L {cx - 54 * s} {g - 22 * s} Z", wood)
        out += f'<path d="M {cx - 54 * s} {g - 36 * s} l {108 * s} 0" stroke="{P["brown_dark"] if level == 5 else "#5E4090"}" stroke-width="3"/>'
        out += f'<path d="M {cx + 56 * s} {g - 34 * s} L {cx + 92 * s} {g - 16 * s}" {stroke(O + 5)}/><path d="M {cx + 56 * s} {g - 34 * s} L {cx + 92 * s} {g - 16 * s}" stroke="{wood}" stroke-width="5" stroke-linecap="round"/>'
        for dx in (-32, 32):
            out += f'<circle cx="{cx + dx * s}" cy="{g - 18 * s}" r="{18 * s}" fill="{P["yellow"] if level == 5 else P["orange"]}" {stroke(O)}/>'
            out += f'<circle cx="{cx + dx * s}" cy="{g - 18 * s}" r="{5 * s}" fill="{INK}"/>'
        return out
    return draw


def sheep(level: int, turned: bool = False):
    def draw(cx, g, top):
        s = top / 86
        d = -1 if turned else 1
        out = ""
        for lx in (-22, -8, 10, 24):
            out += f'<path d="M {cx + lx * s} {g - 24 * s} L {cx + lx * s} {g - 2 * s}" {stroke(O + 7 * s)}/>'
            out += f'<path d="M {cx + lx * s} {g - 24 * s} L {cx + lx * s} {g - 2 * s}" stroke="{INK}" stroke-width="{7 * s}" stroke-linecap="round"/>'
        wool = [(cx - 24 * s, g - 42 * s, 17 * s), (cx, g - 50 * s, 20 * s), (cx + 22 * s, g - 42 * s, 17 * s),
                (cx - 8 * s, g - 32 * s, 16 * s), (cx + 12 * s, g - 32 * s, 16 * s)]
        out += blob(wool, "#FFFFFF", O, shade="#E6E9F5")
        hx, hy = cx + d * 38 * s, g - 50 * s
        out += f'<ellipse cx="{hx - d * 6 * s}" cy="{hy - 6 * s}" rx="{10 * s}" ry="{5 * s}" fill="#4B4360" {stroke(3)} transform="rotate({-d * 30} {hx - d * 6 * s} {hy - 6 * s})"/>'
        out += f'<ellipse cx="{hx}" cy="{hy}" rx="{14 * s}" ry="{16 * s}" fill="#4B4360" {stroke(O)}/>'
        out += blob([(hx - 6 * s, hy - 16 * s, 7 * s), (hx + 5 * s, hy - 17 * s, 7 * s)], "#FFFFFF", 3)
        out += face(hx + d * 2 * s, hy + 1 * s, s * 0.55, P["pink"])
        if level == 3:  # a Christmas hat and scarf
            out += shape(f"M {hx - 12 * s} {hy - 16 * s} L {hx + d * 18 * s} {hy - 40 * s} L {hx + 12 * s} {hy - 14 * s} Z", P["red"], 3)
            out += f'<circle cx="{hx + d * 18 * s}" cy="{hy - 40 * s}" r="{5 * s}" fill="#FFFFFF" {stroke(3)}/>'
            out += f'<path d="M {hx - 12 * s} {hy - 15 * s} L {hx + 12 * s} {hy - 15 * s}" {stroke(3 + 6 * s)}/><path d="M {hx - 12 * s} {hy - 15 * s} L {hx + 12 * s} {hy - 15 * s}" stroke="#FFFFFF" stroke-width="{6 * s}" stroke-linecap="round"/>'
        return out
    return draw


# ---- winter ----------------------------------------------------------------------

def wigwam(cx, g, top) -> str:
    s = top / 250
    out = ""
    for dx, ex in ((-10, -40), (6, 10), (14, 44)):  # poles crossing at the top
        out += f'<path d="M {cx + dx * s} {g - 190 * s} L {cx + ex * s} {g - 250 * s}" {stroke(O + 7 * s)}/>'
        out += f'<path d="M {cx + dx * s} {g - 190 * s} L {cx + ex * s} {g - 250 * s}" stroke="{P["brown"]}" stroke-width="{7 * s}" stroke-linecap="round"/>'
    tent = f"M {cx - 96 * s} {g} Q {cx - 40 * s} {g - 90 * s} {cx} {g - 200 * s} Q {cx + 40 * s} {g - 90 * s} {cx + 96 * s} {g} Z"
    out += shape(tent, "#E9A15F", OUTLINE)
    out += f'<path d="M {cx - 76 * s} {g - 36 * s} Q {cx} {g - 50 * s} {cx + 76 * s} {g - 36 * s}" fill="none" stroke="{P["red"]}" stroke-width="{9 * s}"/>'
    out += f'<path d="M {cx - 40 * s} {g - 116 * s} Q {cx} {g - 124 * s} {cx + 40 * s} {g - 116 * s}" fill="none" stroke="{P["blue"]}" stroke-width="{7 * s}"/>'
    out += shape(f"M {cx - 26 * s} {g} Q {cx} {g - 90 * s} {cx + 26 * s} {g} Z", "#6A3E22")
    out += blob([(cx - 70 * s, g - 8 * s, 14 * s), (cx + 76 * s, g - 6 * s, 12 * s)], "#FFFFFF", 3)
    return out


def hanging_fish() -> str:
    w, h = 64, 70
    px = w * 0.25
    out = f'<path d="M {px} 2 L {px} 26" {stroke(3)}/>'
    body = f"M {px} 26 Q {px + 22} 22 {px + 30} 40 Q {px + 24} 58 {px} 56 Q {px - 10} 42 {px} 26 Z"
    out += shape(body, P["blue"], 3)
    out += shape(f"M {px + 26} 40 L {px + 44} 30 L {px + 42} 54 Z", P["blue_dark"], 3)
    out += f'<circle cx="{px + 6}" cy="{36}" r="3" fill="{INK}"/>'
    out += f'<path d="M {px + 2} 46 q 4 3 8 0" fill="none" {stroke(2)}/>'
    out += gloss(px + 10, 40, 9, 200, 240, 2.5)
    return svg(w, h, out)


def water(level: int) -> str:
    w, h = 300, 56
    out = f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w / 2 - 6}" ry="{h / 2 - 6}" fill="#FFFFFF" {stroke(O)}/>'
    out += f'<ellipse cx="{w / 2}" cy="{h / 2 + 2}" rx="{w / 2 - 28}" ry="{h / 2 - 14}" fill="#4FB3E8" {stroke(3)}/>'
    out += f'<path d="M {w / 2 - 70} {h / 2 + 2} q 14 -6 28 0 M {w / 2 + 30} {h / 2 + 6} q 14 -6 28 0" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.8"/>'
    return svg(w, h, out)


def lifebuoy(cx, g, top) -> str:
    r = top / 2
    cy = g - r
    out = f'<circle cx="{cx}" cy="{cy}" r="{r * 0.7}" fill="none" stroke="{INK}" stroke-width="{r * 0.6 + 2 * O}"/>'
    out += f'<circle cx="{cx}" cy="{cy}" r="{r * 0.7}" fill="none" stroke="#FFFFFF" stroke-width="{r * 0.6}"/>'
    circ = 2 * math.pi * r * 0.7
    out += (f'<circle cx="{cx}" cy="{cy}" r="{r * 0.7}" fill="none" stroke="{P["red"]}" stroke-width="{r * 0.6}" '
            f'stroke-dasharray="{num(circ / 8)} {num(circ / 8)}"/>')
    out += gloss(cx, cy, r * 0.78, 200, 245, 4)
    return out


def penguin(baby: bool):
    def draw(cx, g, top):
        s = top / 100
        out = shadow(cx, g - 2, 30 * s, 6 * s)
        out += f'<ellipse cx="{cx}" cy="{g - 46 * s}" rx="{30 * s}" ry="{44 * s}" fill="#3D3B5E" {stroke(OUTLINE)}/>'
        out += f'<ellipse cx="{cx + 2 * s}" cy="{g - 40 * s}" rx="{21 * s}" ry="{34 * s}" fill="#FFFFFF"/>'
        for side in (-1, 1):
            out += (f'<ellipse cx="{cx + side * 30 * s}" cy="{g - 46 * s}" rx="{8 * s}" ry="{22 * s}" fill="#3D3B5E" {stroke(O)} '
                    f'transform="rotate({side * -20} {cx + side * 30 * s} {g - 46 * s})"/>')
            out += f'<ellipse cx="{cx + side * 12 * s}" cy="{g - 3 * s}" rx="{11 * s}" ry="{5 * s}" fill="{P["orange"]}" {stroke(3)}/>'
        out += face(cx + 2 * s, g - 66 * s, s * 0.75, P["pink"])
        out += shape(f"M {cx - 4 * s} {g - 60 * s} L {cx + 10 * s} {g - 56 * s} L {cx - 4 * s} {g - 52 * s} Z", P["orange"], 2.5)
        if baby:
            out += f'<path d="M {cx - 16 * s} {g - 86 * s} q {16 * s} {-16 * s} {32 * s} 0" fill="none" stroke="{P["red"]}" stroke-width="{8 * s}" stroke-linecap="round"/>'
            out += f'<circle cx="{cx}" cy="{g - 96 * s}" r="{7 * s}" fill="#FFFFFF" {stroke(3)}/>'
        else:
            out += f'<path d="M {cx - 24 * s} {g - 30 * s} Q {cx} {g - 22 * s} {cx + 26 * s} {g - 30 * s}" fill="none" stroke="{P["red"]}" stroke-width="{8 * s}" stroke-linecap="round"/>'
        return out
    return draw


def scaled_prop(level: int, x: float, y: float, width: float, scale: float, draw, keep: float = 1.0) -> str:
    """A prop the race draws at `scale`: its picture is 1 / scale larger. With
    keep below 1 it stands on a hill of the layer's ground, as in prop()."""
    h, ground = prop_box(level, x, y)
    h, ground = h / scale, ground / scale
    lift = (ground - 6) * (1 - keep)
    body = draw(width / 2, ground - lift, ground - 6 - lift)
    if lift:
        mw = min(width - 70, lift * 4)
        body = mound(width / 2, ground, mw, 14 + lift, LOOK[level]["near"], O, depth=h - ground + 2,
                     drops=drops(level, x, (mw / 2 + 30) * scale, scale)) + body
    return svg(int(width), math.ceil(h), body)


# ---- pick-ups --------------------------------------------------------------------------

def road_coin() -> str:
    return svg(64, 64, coin(32, 31, 25, O))


def road_fuel() -> str:
    w, h = 76, 92
    can = f"M 14 24 L 30 10 L 62 10 L 62 82 Q 62 86 58 86 L 18 86 Q 14 86 14 82 Z"
    out = shadow(38, 88, 26, 4)
    out += f'<path d="M 40 10 L 40 4 Q 40 2 42 2 L 56 2 Q 58 2 58 4 L 58 10" fill="{P["grey"]}" {stroke(O)}/>'
    out += shape(can, P["red"], OUTLINE)
    out += f'<path d="M 22 26 L 32 18 L 56 18" fill="none" stroke="{P["red_dark"]}" stroke-width="4" stroke-linecap="round"/>'
    out += f'<rect x="22" y="36" width="32" height="38" rx="8" fill="{P["yellow"]}" {stroke(3)}/>'
    # a drop on the label
    out += shape("M 38 42 Q 48 56 46 62 Q 44 70 38 70 Q 32 70 30 62 Q 28 56 38 42 Z", P["blue"], 2.5)
    out += gloss(50, 50, 20, 280, 330, 4)
    return svg(w, h, out)


def pictures():
    out = {
        "desert-vetn-station-1.png": prop(1, 0.6, 0.7, 380, station, heap=0.8, keep=0.62),
        "desert-vetn-station-2.png": station_wheel(),
        "desert-cactus-bg.png": prop(1, 0.17, 0.65, 110, cactus),
        "desert-old-car.png": prop(1, 0.4, 0.65, 160, old_car),
        "desert-palm-big.png": prop(1, 0.5, 0.79, 380, palm, heap=0.5, keep=0.7),
        "winter-wigwam-1.png": prop(4, 0.766, 0.82, 220, wigwam),
        "winter-wigwam-2.png": hanging_fish(),
        "winter-water.png": water(4),
        "winter-wheel.png": prop(4, 0.932, 0.65, 110, lifebuoy, heap=0.9),
        "winter-pingv-1.png": scaled_prop(4, 0.295, 0.734, 300, 0.6, penguin(False), keep=0.72),
        "winter-pingv-2.png": scaled_prop(4, 0.355, 0.789, 340, 0.6, penguin(True), keep=0.62),
        "road-coin.png": road_coin(),
        "road-fuel.png": road_fuel(),
    }
    for level, prefix in ((3, "vilage-"), (5, "vilage-5-"), (6, "vilage-6-")):
        body, s = windmill_picture(level)
        out[prefix + "vent-vetr-body.png"] = body
        out[prefix + "vent-vetr.png"] = vanes(level, s)
        tree_at = (0.0, 0.819) if level == 6 else (0.122, 0.789)
        out[prefix + "tree.png"] = prop(level, tree_at[0], tree_at[1], 300, village_tree(level), heap=0.7, keep=0.75)
        cart_at = (0.642, 0.682) if level == 6 else (0.642, 0.582)
        out[prefix + "telega.png"] = prop(level, cart_at[0], cart_at[1], 200, cart(level))
        if level != 6:
            out[prefix + "sheep.png"] = prop(level, 0.492, 0.607, 110, sheep(level))
            out[prefix + "sheep-1.png"] = prop(level, 0.887, 0.552, 110, sheep(level, True))
    return out
