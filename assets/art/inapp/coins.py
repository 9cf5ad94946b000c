"""The coin counter's background: a purple pill with the coin at its left end.
Every counter writes its number on it in white with a black shadow, so the pill
is dark enough for white digits and tall enough for them (the digits are 0.94
of the picture's height, right-aligned at 0.95 of its width)."""
from svgkit import OUTLINE, P, coin, stroke, svg


def pictures():
    w, h = 240, 84
    pill_h = 70
    y0 = (h - pill_h) / 2
    body = (f'<rect x="{30}" y="{y0 + 4}" width="{w - 34}" height="{pill_h}" rx="{pill_h / 2}" '
            f'fill="#2E2348" opacity="0.18"/>'
            f'<rect x="{30}" y="{y0}" width="{w - 34}" height="{pill_h}" rx="{pill_h / 2}" '
            f'fill="{P["purple"]}" {stroke(OUTLINE)}/>'
            f'<path d="M {70} {y0 + 12} L {w - 36} {y0 + 12}" stroke="#FFFFFF" stroke-width="6" '
            f'stroke-linecap="round" opacity="0.35"/>'
            + coin(40, h / 2, 34))
    return {"coins-icon-bg.png": svg(w, h, body)}
