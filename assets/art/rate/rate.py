"""The rating prompt: its panel, the game's product icon (named after the
product key "torquella-android"), the stars off and on, and the Cancel and
Submit buttons (their words are labels drawn by the game)."""
import math

from svgkit import INK, OUTLINE, OUTLINE_SMALL, P, stroke, svg


def panel() -> str:
    w, h = 700, 480
    o = OUTLINE
    return svg(w, h,
               f'<rect x="{o}" y="{o + 10}" width="{w - 2 * o}" height="{h - 2 * o - 10}" rx="46" fill="{INK}" '
               f'opacity="0.25"/>'
               f'<rect x="{o}" y="{o}" width="{w - 2 * o}" height="{h - 2 * o - 10}" rx="46" '
               f'fill="{P["purple"]}" {stroke(o)}/>'
               f'<rect x="{o + 14}" y="{o + 14}" width="{w - 2 * o - 28}" height="{h - 2 * o - 38}" rx="34" '
               f'fill="none" stroke="#FFFFFF" stroke-width="3" stroke-dasharray="2 12" stroke-linecap="round" '
               f'opacity="0.5"/>'
               f'<ellipse cx="{w / 2}" cy="{h * 0.23}" rx="{w * 0.42}" ry="{h * 0.2}" fill="{P["purple_dark"]}" '
               f'opacity="0.45"/>')


def product_icon() -> str:
    s = 150
    o = OUTLINE
    body = (f'<rect x="{o}" y="{o}" width="{s - 2 * o}" height="{s - 2 * o}" rx="34" fill="{P["sky_top"]}" '
            f'{stroke(o)}/>'
            f'<path d="M {o + 3} 104 Q 75 86 {s - o - 3} 100 L {s - o - 3} 118 Q {s - o - 3} {s - o - 3} 116 '
            f'{s - o - 3} L 34 {s - o - 3} Q {o + 3} {s - o - 3} {o + 3} 118 Z" fill="{P["grass"]}"/>'
            f'<circle cx="112" cy="36" r="14" fill="{P["sun"]}" stroke="{P["sun_ring"]}" stroke-width="5"/>'
            # a little red racing car
            f'<path d="M 26 98 L 30 78 Q 34 70 44 70 L 58 70 L 68 54 Q 72 50 80 50 L 100 50 Q 108 50 112 58 '
            f'L 118 70 Q 128 72 128 82 L 128 98 Z" fill="{P["red"]}" {stroke(OUTLINE_SMALL)}/>'
            f'<path d="M 72 58 L 80 58 L 80 70 L 66 70 Z M 88 58 L 102 58 L 108 70 L 88 70 Z" fill="#D6EEFF" '
            f'{stroke(3)}/>'
            f'<circle cx="48" cy="100" r="14" fill="{P["ink"]}"/><circle cx="48" cy="100" r="6" fill="{P["grey"]}"/>'
            f'<circle cx="106" cy="100" r="14" fill="{P["ink"]}"/><circle cx="106" cy="100" r="6" '
            f'fill="{P["grey"]}"/>')
    return svg(s, s, body)


def star(on: bool) -> str:
    s = 80
    c = s / 2
    pts = []
    for i in range(10):
        a = math.radians(-90 + 36 * i)
        r = 34 if i % 2 == 0 else 15
        pts.append(f"{c + r * math.cos(a):.2f},{c + 2 + r * math.sin(a):.2f}")
    face, lip = (P["yellow"], P["yellow_dark"]) if on else ("#D9D2F0", "#B3A8D9")
    d = "M " + " L ".join(pts) + " Z"
    shine = (f'<circle cx="{c - 8}" cy="{c - 6}" r="5" fill="#FFFFFF" opacity="0.7"/>' if on else "")
    return svg(s, s, f'<g transform="translate(0 3)"><path d="{d}" fill="{lip}" {stroke(OUTLINE_SMALL)}/></g>'
                     f'<path d="{d}" fill="{face}" {stroke(OUTLINE_SMALL)}/>' + shine)


def button(face: str, lip: str) -> str:
    w, h = 200, 66
    o = OUTLINE
    bh = h - 2 * o - 6
    r = bh / 2
    return svg(w, h,
               f'<rect x="{o}" y="{o + 6}" width="{w - 2 * o}" height="{bh}" rx="{r}" fill="{lip}" {stroke(o)}/>'
               f'<rect x="{o}" y="{o}" width="{w - 2 * o}" height="{bh}" rx="{r}" fill="{face}" {stroke(o)}/>'
               f'<path d="M {o + r} {o + bh * 0.26} L {w - o - r} {o + bh * 0.26}" stroke="#FFFFFF" '
               f'stroke-width="{bh * 0.12}" stroke-linecap="round" opacity="0.5"/>')


def pictures():
    return {
        "rate-bg.png": panel(),
        "rate-icon-torquella-android.png": product_icon(),
        "rate-star-off.png": star(False),
        "rate-star-on.png": star(True),
        "rate-button-cancel.png": button("#F3EFD2", "#CFC9A2"),
        "rate-button-submit.png": button(P["green"], P["green_dark"]),
    }
