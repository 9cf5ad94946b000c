"""Frames of the garage's sheet: the Go button, the belt's gear, the paint
swatch pieces, the sponge, and empty frames whose only job is their size
(the layout gives the backdrop, the station strip and the paint panel's
holders these frames, so they measure the same at every resolution)."""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "art", "garage"))
import _workshop as w  # noqa: E402
from svgkit import INK, OUTLINE, OUTLINE_SMALL, P, num, round_button, rounded_polygon, stroke, svg  # noqa: E402

BOXES = {
    "garage-box-station.png": (1280, 960),  # one station of the backdrop and of the panel strip
    "garage-box-swatches.png": (1000, 120),  # the paint swatches' holder
    "garage-box-tools.png": (200, 220),      # the brush menu's two-by-two grid
}


def _empty(wd, ht):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{wd}" height="{ht}" viewBox="0 0 {wd} {ht}"/>'


def go_button(pressed: bool) -> str:
    size, r = 116, 50
    flag = []
    for i in range(4):
        for j in range(3):
            if (i + j) % 2 == 0:
                flag.append(f'<rect x="{-14 + i * 11}" y="{-30 + j * 11}" width="11" height="11" fill="{INK}"/>')
    icon = (f'<path d="M -22 38 L -22 -34" {stroke(OUTLINE)}/>'
            if False else '')
    icon = (f'<path d="M -22 38 L -22 -34" {stroke(OUTLINE)}/>'
            f'<path d="M -22 38 L -22 -34" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round"/>'
            f'<path d="M -16 -32 L 32 -32 L 32 3 L -16 3 Z" fill="#FFFFFF" {stroke(OUTLINE_SMALL)}/>'
            + "".join(flag).replace('x="-14', 'x="-14') +
            f'<path d="M -16 -32 L 32 -32 L 32 3 L -16 3 Z" fill="none" {stroke(OUTLINE_SMALL)}/>')
    icon = icon.replace("translate", "translate")
    face = "#4FB33E" if pressed else P["green"]
    return svg(size, size, round_button(size / 2, size / 2 - 4, r, face, P["green_dark"],
                                        f'<g transform="translate(4 0) scale(0.68)">{icon}</g>', pressed))


def gear() -> str:
    return svg(50, 50, w.gear(25, 25, 21, 8, P["grey"], 3))


SWATCH_W, SWATCH_H = 72, 86


def _drop_path():
    # A round paint pot: a blob with a soft top, its base flat on the bottom.
    return rounded_polygon([(6, 82), (6, 30), (20, 8), (52, 8), (66, 30), (66, 82)], 18)


def swatch_mask() -> str:
    return svg(SWATCH_W, SWATCH_H, f'<path d="{_drop_path()}" fill="#FFFFFF"/>')


def swatch_alfa() -> str:
    return svg(SWATCH_W, SWATCH_H, f'<path d="{_drop_path()}" fill="none" {stroke(OUTLINE_SMALL)}/>'
                                   f'<path d="M 18 28 Q 22 16 34 14" fill="none" stroke="#FFFFFF" stroke-width="7" '
                                   f'stroke-linecap="round" opacity="0.7"/>'
                                   f'<path d="M 10 70 L 62 70" stroke="{INK}" stroke-width="4" opacity="0.18"/>')


def swatch_shadow() -> str:
    return svg(80, 26, f'<ellipse cx="40" cy="13" rx="36" ry="10" fill="{INK}" opacity="0.3"/>')


def swatch_glow() -> str:
    return svg(110, 120, f'<ellipse cx="55" cy="66" rx="50" ry="50" fill="#FFF6C4" opacity="0.55"/>'
                         f'<ellipse cx="55" cy="100" rx="40" ry="11" fill="{INK}" opacity="0.25"/>')


def sponge() -> str:
    sp = rounded_polygon([(6, 14), (86, 8), (90, 58), (10, 64)], 16)
    holes = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{P["yellow_dark"]}"/>'
                    for x, y, r in ((26, 28, 5), (50, 22, 4), (68, 40, 6), (36, 48, 4), (74, 20, 3)))
    return svg(96, 72, f'<path d="{sp}" fill="{P["yellow"]}" {stroke(OUTLINE_SMALL)}/>' + holes)


def pictures():
    out = {name: _empty(wd, ht) for name, (wd, ht) in BOXES.items()}
    out.update({
        "button-go.png": go_button(False),
        "button-go-on.png": go_button(True),
        "garage-lenta-det.png": gear(),
        "paint-color-mask.png": swatch_mask(),
        "paint-color-alfa.png": swatch_alfa(),
        "paint-color-shad.png": swatch_shadow(),
        "paint-color-glow.png": swatch_glow(),
        "garage-sponge.png": sponge(),
    })
    return out
