"""The workshop backdrop: one 1280 x 960 picture per station (body shop, tyre
shop, motor shop, paint shop, accessory shop), side by side in the garage.
Each station's wall has its own colour; the floor line runs on from one
picture into the next. The wall has no ceiling lamps: they would hang above
the part every device shows, so only their tips would peek in at the top. What matters stays in the middle 1024 x 640;
the car stands in the middle, so the props flank it.

The garage's buttons sit in the corners of the screen: Back and Go at the top,
the station arrows below them. A 4:3 screen shows x 128-1152, y 96-864, a 16:9
one x 0-1280, y 120-840, so the windows stand low and inward enough to clear
the buttons on both, and below the coin counter (screen top to y 92 at 16:9);
the side props keep within x 140-1140 so a 4:3 screen does not cut them."""
from __future__ import annotations

import _workshop as w
from svgkit import INK, OUTLINE, OUTLINE_SMALL, P, cloud, num, rounded_polygon, stroke, svg

W, H = 1280, 960
FLOOR = 600  # the floor line; the car's wheels stand a little below it
WINDOW_X = (360, 920)  # window centres; the body shop's left one makes room for the fans
WINDOW_TOP = 216


def _mix(a: str, b: str, t: float) -> str:
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(ca, cb))


def _room(station: int) -> str:
    """The wall, windows and floor; the body shop's left window makes room for the fans."""
    face, dark = w.STATION_COLORS[station]
    wall = _mix(face, P["cream"], 0.72)
    plank = _mix(face, P["cream"], 0.55)
    out = [f'<rect x="0" y="0" width="{W}" height="{FLOOR}" fill="{wall}"/>']
    for x in range(0, W, 80):
        out.append(f'<rect x="{x + 36}" y="40" width="8" height="{FLOOR - 60}" rx="4" fill="{plank}"/>')
    # windows high on the wall, a bit of sky on every station
    top, bottom = WINDOW_TOP, WINDOW_TOP + 92
    mid = (top + bottom) / 2
    for x in ((WINDOW_X[1],) if station == 0 else WINDOW_X):
        out.append(f'<rect x="{x - 70}" y="{top}" width="140" height="92" rx="16" fill="{P["sky_top"]}" '
                   f'{stroke(OUTLINE)}/>'
                   f'<rect x="{x - 64}" y="{mid}" width="128" height="{bottom - mid - 6}" rx="10" fill="{P["sky_bottom"]}"/>'
                   + cloud(x - 14, mid + 2, 0.34, OUTLINE_SMALL) +
                   f'<path d="M {x} {top} L {x} {bottom} M {x - 70} {mid} L {x + 70} {mid}" {stroke(OUTLINE_SMALL)}/>')
    # skirting and floor
    out.append(f'<rect x="-10" y="{FLOOR - 26}" width="{W + 20}" height="30" fill="{dark}" {stroke(OUTLINE_SMALL)}/>')
    out.append(f'<rect x="-10" y="{FLOOR}" width="{W + 20}" height="{H - FLOOR + 10}" fill="#C9C3D9"/>')
    for y in (660, 740, 840):
        out.append(f'<path d="M -10 {y} L {W + 10} {y}" stroke="#B3ACC6" stroke-width="5"/>')
    for x in range(40, W, 160):
        out.append(f'<path d="M {x} {FLOOR} L {x - 60} {H}" stroke="#B3ACC6" stroke-width="5"/>')
    out.append(f'<path d="M -10 {FLOOR} L {W + 10} {FLOOR}" {stroke(OUTLINE)}/>')
    return "".join(out)


def _frame(x: float, y: float, fw: float, fh: float, inner: str, color: str) -> str:
    return (f'<rect x="{num(x)}" y="{num(y)}" width="{num(fw)}" height="{num(fh)}" rx="14" fill="{color}" '
            f'{stroke(OUTLINE_SMALL)}/>'
            f'<rect x="{num(x + 10)}" y="{num(y + 10)}" width="{num(fw - 20)}" height="{num(fh - 20)}" rx="8" '
            f'fill="{P["cream"]}" {stroke(3)}/>' + inner)


def _body_shop() -> str:
    out = []
    for x, y, c in ((150, 330, (P["red"], P["red_dark"])), (990, 330, (P["yellow"], P["yellow_dark"]))):
        out.append(_frame(x, y, 150, 110, w.car_icon(x + 75, y + 52, 1.0, *c), P["blue"]))
    for x, y, c in ((200, 460, (P["green"], P["green_dark"])), (960, 460, (P["pink"], P["pink_dark"]))):
        out.append(_frame(x, y, 120, 90, w.car_icon(x + 60, y + 42, 0.8, *c), P["blue_dark"]))
    return "".join(out)


def _tyre_shop() -> str:
    out = []
    for x in (150, 1130):
        for i in range(4):
            out.append(w.tyre(x, 640 - i * 36, 82, 26))
    for x in (240, 1040):
        out.append(w.nested(w._parts.wheel(3 if x < 640 else 9), x - 60, 360, 120, 120))
        out.append(f'<path d="M {x} 330 L {x} 368" {stroke(OUTLINE_SMALL)}/>'
                   f'<circle cx="{x}" cy="328" r="8" fill="{P["grey"]}" {stroke(3)}/>')
    return "".join(out)


def _motor_shop() -> str:
    out = []
    for x0 in (140, 910):
        out.append(f'<rect x="{x0}" y="310" width="230" height="200" rx="16" fill="#E8D2A8" {stroke(OUTLINE_SMALL)}/>')
        for gx in range(x0 + 20, x0 + 230, 24):
            for gy in range(330, 500, 24):
                out.append(f'<circle cx="{gx}" cy="{gy}" r="3" fill="#C4A97A"/>')
        out.append(w.gear(x0 + 70, 380, 44, 8, P["yellow"]))
        out.append(w.gear(x0 + 150, 450, 34, 7, P["orange"]))
        wr = rounded_polygon([(x0 + 176, 330), (x0 + 200, 330), (x0 + 196, 480), (x0 + 180, 480)], 8)
        out.append(f'<path d="{wr}" fill="{P["grey"]}" {stroke(OUTLINE_SMALL)}/>'
                   f'<circle cx="{x0 + 188}" cy="336" r="18" fill="{P["grey"]}" {stroke(OUTLINE_SMALL)}/>'
                   f'<circle cx="{x0 + 188}" cy="330" r="8" fill="#E8D2A8" {stroke(3)}/>')
    # toolbox on the floor at the left, a barrel at the right
    out.append(f'<rect x="150" y="560" width="170" height="90" rx="12" fill="{P["red"]}" {stroke(OUTLINE)}/>'
               f'<rect x="150" y="590" width="170" height="10" fill="{P["red_dark"]}"/>'
               f'<path d="M 200 560 Q 200 530 235 530 Q 270 530 270 560" fill="none" {stroke(OUTLINE)}/>')
    out.append(f'<rect x="1020" y="520" width="120" height="140" rx="20" fill="{P["blue"]}" {stroke(OUTLINE)}/>'
               f'<path d="M 1022 560 L 1138 560 M 1022 620 L 1138 620" stroke="{P["blue_dark"]}" stroke-width="8"/>')
    return "".join(out)


def _paint_shop() -> str:
    out = []
    for i, (x, y, r) in enumerate(((190, 420, 36), (400, 160, 24), (1090, 420, 36))):
        out.append(w.splat(x, y, r, w.PAINT[i % len(w.PAINT)]))
    return "".join(out)


def _accessory_shop() -> str:
    out = []
    for x0 in (140, 910):
        for sy in (420, 560):
            out.append(f'<rect x="{x0}" y="{sy}" width="230" height="16" rx="6" fill="{P["brown"]}" '
                       f'{stroke(OUTLINE_SMALL)}/>')
    parts = w._parts
    items = [(parts.siren(2), 160, 340, 70, 80), (parts.flag(1), 250, 320, 90, 100), (parts.lamp(1), 150, 490, 70, 70),
             (parts.siren(4), 245, 480, 70, 80), (parts.flag(2), 930, 320, 90, 100), (parts.siren(6), 1040, 340, 70, 80),
             (parts.air(1), 972, 500, 100, 60), (parts.lamp(2), 1078, 490, 60, 70)]
    for pic, x, y, pw, ph in items:
        out.append(w.nested(pic, x, y, pw, ph))
    return "".join(out)


PROPS = [_body_shop, _tyre_shop, _motor_shop, _paint_shop, _accessory_shop]


def pictures():
    return {f"garage-bg-{i + 1}.png": svg(W, H, _room(i) + PROPS[i]()) for i in range(5)}
