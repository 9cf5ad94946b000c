"""The parental gate: its panel, close button, number plates, plus and equals
signs, the result box and the answer buttons (the numbers are labels drawn by
the game). The question itself is a picture per language (localization/)."""
from svgkit import INK, OUTLINE, OUTLINE_SMALL, P, outlined, round_button, stroke, svg


def panel() -> str:
    w, h = 760, 520
    o = OUTLINE
    return svg(w, h,
               f'<rect x="{o}" y="{o + 10}" width="{w - 2 * o}" height="{h - 2 * o - 10}" rx="48" fill="{INK}" '
               f'opacity="0.25"/>'
               f'<rect x="{o}" y="{o}" width="{w - 2 * o}" height="{h - 2 * o - 10}" rx="48" '
               f'fill="{P["cream"]}" {stroke(o)}/>'
               # a soft band behind the sum
               f'<rect x="40" y="142" width="{w - 80}" height="150" rx="34" fill="#F4EBCF"/>')


def plate(face: str, lip: str, size: int = 120) -> str:
    o = OUTLINE
    s = size - 2 * o - 8
    return svg(size, size,
               f'<rect x="{o}" y="{o + 8}" width="{s}" height="{s}" rx="26" fill="{lip}" {stroke(o)}/>'
               f'<rect x="{o}" y="{o}" width="{s}" height="{s}" rx="26" fill="{face}" {stroke(o)}/>'
               f'<path d="M {o + 24} {o + 16} L {o + s - 24} {o + 16}" stroke="#FFFFFF" stroke-width="8" '
               f'stroke-linecap="round" opacity="0.45"/>')


def sign(kind: str) -> str:
    size = 70
    c = size / 2
    if kind == "plus":
        paths = [f"M {c} {c - 20} L {c} {c + 20}", f"M {c - 20} {c} L {c + 20} {c}"]
    else:
        paths = [f"M {c - 20} {c - 10} L {c + 20} {c - 10}", f"M {c - 20} {c + 10} L {c + 20} {c + 10}"]
    return svg(size, size, outlined(paths, 14, color=P["orange"], outline=OUTLINE_SMALL))


def close_button() -> str:
    size, r = 80, 32
    h = r * 0.32
    cross = outlined([f"M {-h} {-h} L {h} {h}", f"M {-h} {h} L {h} {-h}"], r * 0.22, outline=OUTLINE_SMALL)
    return svg(size, size, round_button(size / 2, size / 2 - 3, r, P["red"], P["red_dark"], cross))


def answer_button() -> str:
    w, h = 150, 110
    o = OUTLINE
    body_h = h - 2 * o - 10
    return svg(w, h,
               f'<ellipse cx="{w / 2}" cy="{h - 6}" rx="{w * 0.4}" ry="5" fill="{INK}" opacity="0.18"/>'
               f'<rect x="{o}" y="{o + 10}" width="{w - 2 * o}" height="{body_h}" rx="30" fill="{P["green_dark"]}" '
               f'{stroke(o)}/>'
               f'<rect x="{o}" y="{o}" width="{w - 2 * o}" height="{body_h}" rx="30" fill="{P["green"]}" '
               f'{stroke(o)}/>'
               f'<path d="M {o + 28} {o + 16} L {w - o - 28} {o + 16}" stroke="#FFFFFF" stroke-width="8" '
               f'stroke-linecap="round" opacity="0.45"/>')


def pictures():
    return {
        "parents-bg.png": panel(),
        "parents-close.png": close_button(),
        "parents-num.png": plate(P["blue"], P["blue_dark"]),
        "parents-plus.png": sign("plus"),
        "parents-result.png": sign("equals"),
        "parents-result-bg.png": plate("#FFFFFF", "#E4E1CF"),
        "parents-num-select.png": answer_button(),
    }
