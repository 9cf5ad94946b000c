"""The price tag that hangs under a locked part on the belt and on a locked
hero's car: a purple tag with a coin; the game writes the price in yellow from
0.32 of its width, centred at 0.57 of its height. It hangs from the middle of
its top edge (anchor (0.5, 1)). It is small enough that the tags of neighbouring
wheels and motors on the belt keep apart and the belt's tags stay clear of the
screen's bottom edge."""
from svgkit import INK, P, coin, stroke, svg


def pictures():
    w, h = 136, 54
    m = 3
    top, bottom = 3, 44
    body = (f'<rect x="{m}" y="{top + 5}" width="{w - 2 * m}" height="{bottom - top}" rx="16" fill="{INK}" opacity="0.25"/>'
            f'<rect x="{m}" y="{top + 3}" width="{w - 2 * m}" height="{bottom - top}" rx="16" fill="{P["purple_dark"]}" {stroke(m)}/>'
            f'<rect x="{m}" y="{top}" width="{w - 2 * m}" height="{bottom - top}" rx="16" fill="{P["purple"]}" {stroke(m)}/>'
            f'<path d="M 19 {top + 7} L {w - 19} {top + 7}" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.45"/>'
            # the ring it hangs by
            f'<circle cx="{w / 2}" cy="{top + 1.5}" r="4.5" fill="{P["cream"]}" {stroke(2.5)}/>'
            + coin(23, (top + bottom) / 2, 14, m))
    return {"garage-price-bg.png": svg(w, h, body)}
