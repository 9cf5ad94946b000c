"""The coin counter's background: a cream pill with the coin at its left end."""
from svgkit import OUTLINE, P, coin, stroke, svg


def pictures():
    w, h = 240, 84
    pill_h = 58
    y0 = (h - pill_h) / 2
    body = (f'<rect x="{30}" y="{y0 + 4}" width="{w - 34}" height="{pill_h}" rx="{pill_h / 2}" '
            f'fill="#2E2348" opacity="0.18"/>'
            f'<rect x="{30}" y="{y0}" width="{w - 34}" height="{pill_h}" rx="{pill_h / 2}" '
            f'fill="{P["cream"]}" {stroke(OUTLINE)}/>'
            + coin(40, h / 2, 34))
    return {"coins-icon-bg.png": svg(w, h, body)}
