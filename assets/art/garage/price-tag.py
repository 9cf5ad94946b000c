"""The price tag that hangs on a locked hero's car: a purple tag with a coin;
the game writes the price in yellow from 0.32 of its width, centred at 0.58
of its height. It hangs from the middle of its top edge (anchor (0.5, 1))."""
from svgkit import INK, OUTLINE_SMALL, P, coin, stroke, svg


def pictures():
    w, h = 200, 80
    m = OUTLINE_SMALL
    top, bottom = 3, 62
    body = (f'<rect x="{m}" y="{top + 7}" width="{w - 2 * m}" height="{bottom - top}" rx="22" fill="{INK}" opacity="0.25"/>'
            f'<rect x="{m}" y="{top + 4}" width="{w - 2 * m}" height="{bottom - top}" rx="22" fill="{P["purple_dark"]}" {stroke(m)}/>'
            f'<rect x="{m}" y="{top}" width="{w - 2 * m}" height="{bottom - top}" rx="22" fill="{P["purple"]}" {stroke(m)}/>'
            f'<path d="M 26 {top + 9} L {w - 26} {top + 9}" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.45"/>'
            # the ring it hangs by
            f'<circle cx="{w / 2}" cy="{top + 2}" r="6" fill="{P["cream"]}" {stroke(3)}/>'
            + coin(34, (top + bottom) / 2, 20, OUTLINE_SMALL))
    return {"garage-price-bg.png": svg(w, h, body)}
