"""The garage's own pictures besides the backdrop: the parts belt with its
ends, the shadows items stand on, the arrow buttons (each
showing the station it leads to), the station signs, the vent with its fan,
the car's floor plate, and the paint tools of the paint station."""
from __future__ import annotations

import _workshop as w
from svgkit import INK, OUTLINE, OUTLINE_SMALL, P, num, round_button, rounded_polygon, stroke, svg

BELT_W, BELT_H = 1280, 168  # the belt's rows are laid out to 0.13125 of its width
END_W, END_H = 96, 236      # the ends are tall enough that the belt's view holds every item


def belt() -> str:
    # A rubber band seen a little from above (its top face at y 90-112) over a
    # steel front; round windows show the gears turning behind.
    top = 96
    out = [f'<rect x="-8" y="{top}" width="{BELT_W + 16}" height="26" rx="10" fill="#5C5F7A" {stroke(OUTLINE)}/>']
    for x in range(12, BELT_W, 36):
        out.append(f'<path d="M {x} {top + 6} L {x - 8} {top + 20}" stroke="#7A7D98" stroke-width="5" '
                   f'stroke-linecap="round"/>')
    out.append(f'<rect x="-8" y="{top + 22}" width="{BELT_W + 16}" height="{BELT_H - top - 26}" rx="12" '
               f'fill="{P["yellow"]}" {stroke(OUTLINE)}/>')
    out.append(f'<rect x="-4" y="{BELT_H - 22}" width="{BELT_W + 8}" height="14" fill="{P["yellow_dark"]}"/>')
    for j in range(5):  # gear windows at 0.2 B + j 0.15 B, 0.205 of the height from the bottom
        cx, cy = 0.2 * BELT_W + j * 0.15 * BELT_W, BELT_H - 0.205 * BELT_H
        out.append(f'<circle cx="{num(cx)}" cy="{num(cy)}" r="25" fill="#3B3552" {stroke(OUTLINE_SMALL)}/>')
    for x in range(70, BELT_W, 192):
        out.append(f'<circle cx="{x}" cy="{BELT_H - 30}" r="6" fill="{P["grey"]}" {stroke(3)}/>')
    return svg(BELT_W, BELT_H, "".join(out))


def belt_end(left: bool) -> str:
    x0, bw = 12, END_W - 24
    out = [f'<rect x="{x0}" y="12" width="{bw}" height="{END_H - 24}" rx="26" fill="{P["blue"]}" {stroke(OUTLINE)}/>',
           f'<rect x="{x0 + 14}" y="30" width="{bw - 28}" height="{END_H - 80}" rx="16" fill="{P["blue_dark"]}"/>',
           f'<circle cx="{END_W / 2}" cy="{END_H - 50}" r="24" fill="{P["grey"]}" {stroke(OUTLINE)}/>',
           f'<circle cx="{END_W / 2}" cy="{END_H - 50}" r="9" fill="{INK}"/>']
    stripe_x = x0 + 18 if left else x0 + bw - 18
    for y in range(48, END_H - 100, 28):
        out.append(f'<path d="M {stripe_x - 8} {y} L {stripe_x + 8} {y + 14}" stroke="{P["yellow"]}" '
                   f'stroke-width="8" stroke-linecap="round"/>')
    return svg(END_W, END_H, "".join(out))


def shadow(width: int, height: int) -> str:
    return svg(width, height, f'<ellipse cx="{width / 2}" cy="{height / 2}" rx="{width / 2 - 2}" '
                              f'ry="{height / 2 - 2}" fill="{INK}" opacity="0.28"/>'
                              f'<ellipse cx="{width / 2}" cy="{height / 2}" rx="{width * 0.34}" '
                              f'ry="{height * 0.3}" fill="{INK}" opacity="0.18"/>')


def arrow_button(station: int) -> str:
    face, lip = w.STATION_COLORS[station]
    size, r = 92, 40
    icon = w.station_icon(station, 0, 0, 46)
    inner = f'<circle cx="0" cy="0" r="{r * 0.78}" fill="#FFFFFF" opacity="0.92" {stroke(3)}/>' + icon
    return svg(size, size, round_button(size / 2, size / 2 - 3, r, face, lip, inner))


def sign(station: int) -> str:
    face, lip = w.STATION_COLORS[station]
    sw, sh = 150, 126
    body = (f'<path d="M 40 10 L 75 40 L 110 10" fill="none" {stroke(OUTLINE_SMALL)}/>'
            f'<circle cx="40" cy="10" r="6" fill="{P["grey"]}" {stroke(3)}/>'
            f'<circle cx="110" cy="10" r="6" fill="{P["grey"]}" {stroke(3)}/>'
            f'<rect x="14" y="40" width="{sw - 28}" height="{sh - 50}" rx="28" fill="{lip}" {stroke(OUTLINE)}/>'
            f'<rect x="14" y="34" width="{sw - 28}" height="{sh - 52}" rx="28" fill="{face}" {stroke(OUTLINE)}/>'
            f'<rect x="40" y="44" width="{sw - 80}" height="{sh - 72}" rx="20" fill="#FFFFFF" {stroke(3)}/>'
            + w.station_icon(station, sw / 2, 72, 48))
    return svg(sw, sh, body)


def vent() -> str:
    vw, vh = 300, 150
    out = [f'<rect x="8" y="8" width="{vw - 16}" height="{vh - 16}" rx="30" fill="{P["grey"]}" {stroke(OUTLINE)}/>']
    for cx in (0.27 * vw, 0.73 * vw):
        out.append(f'<circle cx="{num(cx)}" cy="{vh / 2}" r="58" fill="#3B3552" {stroke(OUTLINE_SMALL)}/>')
    for x, y in ((26, 26), (vw - 26, 26), (26, vh - 26), (vw - 26, vh - 26)):
        out.append(f'<circle cx="{x}" cy="{y}" r="6" fill="{P["grey_dark"]}" {stroke(2)}/>')
    return svg(vw, vh, "".join(out))


def fan() -> str:
    fw = 110
    c = fw / 2
    blades = []
    for i in range(4):
        blades.append(f'<path d="M {c} {c} Q {c + 10} {c - 46} {c + 34} {c - 34} Q {c + 20} {c - 10} {c} {c} Z" '
                      f'fill="{P["sky_bottom"]}" {stroke(OUTLINE_SMALL)} transform="rotate({i * 90} {c} {c})"/>')
    return svg(fw, fw, "".join(blades) + f'<circle cx="{c}" cy="{c}" r="12" fill="{P["red"]}" {stroke(OUTLINE_SMALL)}/>')


def floor_plate() -> str:
    pw, ph = 760, 90
    return svg(pw, ph, f'<ellipse cx="{pw / 2}" cy="{ph / 2 + 6}" rx="{pw / 2 - 8}" ry="{ph / 2 - 10}" '
                       f'fill="{INK}" opacity="0.22"/>'
                       f'<ellipse cx="{pw / 2}" cy="{ph / 2}" rx="{pw / 2 - 30}" ry="{ph / 2 - 18}" '
                       f'fill="{P["yellow"]}" {stroke(OUTLINE_SMALL)} opacity="0.9"/>'
                       f'<ellipse cx="{pw / 2}" cy="{ph / 2}" rx="{pw / 2 - 70}" ry="{ph / 2 - 30}" '
                       f'fill="none" stroke="{P["yellow_dark"]}" stroke-width="6" stroke-dasharray="30 20"/>')


def paint_table() -> str:
    # The paint station's bench under the swatches.
    tw, th = 1040, 150
    return svg(tw, th, f'<rect x="8" y="30" width="{tw - 16}" height="{th - 40}" rx="30" fill="{P["pink_dark"]}" '
                       f'{stroke(OUTLINE)}/>'
                       f'<rect x="8" y="20" width="{tw - 16}" height="{th - 56}" rx="30" fill="{P["pink"]}" '
                       f'{stroke(OUTLINE)}/>')


def tool_button(kind: int, chosen: bool) -> str:
    """Brushes 1-4 (round, stars, hearts, donuts) and the eraser (0), normal or chosen."""
    size, r = 104, 44
    face, lip = (P["yellow"], P["yellow_dark"]) if chosen else (P["cream"], P["grey"])
    if kind == 0:
        sp = rounded_polygon([(-26, -16), (26, -20), (28, 16), (-24, 20)], 10)
        icon = (f'<path d="{sp}" fill="{P["yellow"]}" {stroke(OUTLINE_SMALL)} transform="rotate(-12)"/>'
                f'<path d="M -18 -2 L 18 -6" stroke="{P["yellow_dark"]}" stroke-width="6" stroke-linecap="round" '
                f'transform="rotate(-12)"/>'
                + "".join(f'<circle cx="{x}" cy="{y}" r="{rr}" fill="#FFFFFF" {stroke(2.5)}/>'
                          for x, y, rr in ((20, -24, 7), (30, -12, 5), (-26, 18, 6))))
    else:
        icon = w.brush_icon(-4, 4, 0.62, w.PAINT[(kind * 2) % len(w.PAINT)])
        mark = {1: '<circle cx="-22" cy="-20" r="8" fill="#FFFFFF" stroke="#2E2348" stroke-width="3"/>',
                2: w.star_mark(-22, -20, 10), 3: w.heart_mark(-22, -20, 9), 4: w.donut_mark(-22, -20, 9)}[kind]
        icon += mark
    body = round_button(size / 2, size / 2 - 3, r, face, lip, icon, pressed=chosen)
    if chosen:
        body = (f'<circle cx="{size / 2}" cy="{size / 2 - 3}" r="{r + 6}" fill="none" stroke="#FFFFFF" '
                f'stroke-width="6" opacity="0.9"/>' + body)
    return svg(size, size, body)


def pictures():
    out = {
        "garage-lenta-bg.png": belt(),
        "garage-lenta-left.png": belt_end(True),
        "garage-lenta-right.png": belt_end(False),
        "shad-kuzov.png": shadow(240, 40),
        "shad-tyres.png": shadow(120, 32),
        "shad-motor.png": shadow(130, 36),
        "garage-vent.png": vent(),
        "garage-fan.png": fan(),
        "garage-floor.png": floor_plate(),
        "paint-table.png": paint_table(),
        "paint-eraser.png": tool_button(0, False),
        "paint-eraser-on.png": tool_button(0, True),
    }
    for i, name in enumerate(("body", "wheel", "motor", "paint", "navarot")):
        out[f"button-{name}.png"] = arrow_button(i)
        out[f"sign-{i + 1}.png"] = sign(i)
    for k in range(1, 5):
        out[f"paint-brush-{k}.png"] = tool_button(k, False)
        out[f"paint-brush-{k}-on.png"] = tool_button(k, True)
    return out
