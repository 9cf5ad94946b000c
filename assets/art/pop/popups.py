"""The coin popups: the item panel with its preview window and mask, its close
and buy buttons; the not-enough-coins panel, its picture and its OK button.

Where the game puts things (fractions of the panel, from its bottom left):
item panel 900 x 540: preview window on the left (the mask), title in white
on the blue at (0.51, 0.86), text on the cream card from (0.51, 0.78) down,
buy button at (0.7, 0.19), close button on the corner (0.98, 0.98).
Not-enough-coins panel 880 x 440: picture at (0.194, 0.631), title on the
blue at (0.329, 0.69), message on the card from (0.329, 0.61) down, OK
button at (0.687, 0.272).
"""
from svgkit import INK, OUTLINE, OUTLINE_SMALL, P, arc, coin, outlined, round_button, stroke, svg

ITEM_W, ITEM_H = 900, 540
WINDOW = (27, 30, 432, 510)  # x0, y0, x1, y1 (y down)
NOCOINS_W, NOCOINS_H = 880, 440


def _panel(w: float, h: float, face: str, lip: str) -> str:
    m = OUTLINE
    return (f'<rect x="{m}" y="{m + 10}" width="{w - 2 * m}" height="{h - 2 * m - 10}" rx="44" fill="{lip}" {stroke()}/>'
            f'<rect x="{m}" y="{m}" width="{w - 2 * m}" height="{h - 2 * m - 10}" rx="44" fill="{face}" {stroke()}/>'
            f'<path d="M 60 {m + 16} L {w - 60} {m + 16}" stroke="#FFFFFF" stroke-width="8" '
            f'stroke-linecap="round" opacity="0.45"/>')


def _card(x0, y0, x1, y1, fill=None) -> str:
    fill = fill or P["cream"]
    return (f'<rect x="{x0}" y="{y0 + 5}" width="{x1 - x0}" height="{y1 - y0}" rx="26" fill="{INK}" opacity="0.22"/>'
            f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" rx="26" fill="{fill}" {stroke(OUTLINE_SMALL)}/>')


def _sparkle(x: float, y: float, r: float, colour: str = "#FFFFFF") -> str:
    d = (f"M {x} {y - r} Q {x + r * 0.18} {y - r * 0.18} {x + r} {y} Q {x + r * 0.18} {y + r * 0.18} {x} {y + r} "
         f"Q {x - r * 0.18} {y + r * 0.18} {x - r} {y} Q {x - r * 0.18} {y - r * 0.18} {x} {y - r} Z")
    return f'<path d="{d}" fill="{colour}" {stroke(2.5)}/>'


def item_bg() -> str:
    x0, y0, x1, y1 = WINDOW
    defs = (f'<linearGradient id="stage" x1="0" y1="{y0}" x2="0" y2="{y1}" gradientUnits="userSpaceOnUse">'
            f'<stop offset="0" stop-color="{P["sky_top"]}"/><stop offset="1" stop-color="{P["sky_bottom"]}"/>'
            f'</linearGradient>'
            f'<radialGradient id="spot" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#FFFFFF" stop-opacity="0.9"/>'
            f'<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient>')
    cx = (x0 + x1) / 2
    window = (f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" rx="30" fill="url(#stage)"/>'
              f'<circle cx="{cx}" cy="{y0 + 210}" r="170" fill="url(#spot)"/>'
              # a round stage the item stands on
              f'<ellipse cx="{cx}" cy="{y1 - 108}" rx="170" ry="40" fill="{P["purple_dark"]}" {stroke(OUTLINE_SMALL)}/>'
              f'<ellipse cx="{cx}" cy="{y1 - 118}" rx="170" ry="40" fill="{P["purple"]}" {stroke(OUTLINE_SMALL)}/>'
              f'<ellipse cx="{cx}" cy="{y1 - 118}" rx="120" ry="24" fill="none" stroke="#FFFFFF" stroke-width="5" opacity="0.5"/>'
              + _sparkle(x0 + 50, y0 + 60, 16) + _sparkle(x1 - 50, y0 + 90, 12) + _sparkle(x0 + 80, y0 + 200, 9)
              + f'<rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" rx="30" fill="none" {stroke()}/>')
    body = (_panel(ITEM_W, ITEM_H, P["blue"], P["blue_dark"]) + window
            # the text starts at 0.51 of the width and wraps at 0.46 of it: the
            # card leaves room on both sides of that
            + _card(442, 108, 884, 382))
    return svg(ITEM_W, ITEM_H, body, defs)


def item_mask() -> str:
    x0, y0, x1, y1 = WINDOW
    m = OUTLINE_SMALL
    return svg(ITEM_W, ITEM_H, f'<rect x="{x0 + m}" y="{y0 + m}" width="{x1 - x0 - 2 * m}" '
                               f'height="{y1 - y0 - 2 * m}" rx="26" fill="#FFFFFF"/>')


def close_button() -> str:
    r = 40
    c = 12
    icon = outlined([f"M {-c} {-c} L {c} {c}", f"M {-c} {c} L {c} {-c}"], 11, outline=OUTLINE_SMALL)
    size = 100
    return svg(size, size, round_button(size / 2, size / 2 - 3, r, P["red"], P["red_dark"], icon))


def _pill(w: float, h: float, face: str, lip: str, inner: str = "") -> str:
    m = OUTLINE
    r = (h - 2 * m - 8) / 2
    body = (f'<rect x="{m}" y="{m + 8}" width="{w - 2 * m}" height="{h - 2 * m - 8}" rx="{r}" fill="{lip}" {stroke()}/>'
            f'<rect x="{m}" y="{m}" width="{w - 2 * m}" height="{h - 2 * m - 8}" rx="{r}" fill="{face}" {stroke()}/>'
            f'<path d="M {m + r * 0.7} {m + 12} L {w - m - r} {m + 12}" stroke="#FFFFFF" stroke-width="7" '
            f'stroke-linecap="round" opacity="0.5"/>' + inner)
    return svg(w, h, body)


def buy_button() -> str:
    w, h = 260, 100
    return _pill(w, h, P["green"], P["green_dark"], coin(44, (h - 8) / 2, 27, OUTLINE_SMALL))


def _race_for_coins(x: float, y: float) -> str:
    """"Win a race to get more" in pictures: a chequered flag, an arrow, a stack of coins."""
    pole = (f'<path d="M {x} {y + 34} L {x} {y - 34}" {stroke(10)} fill="none"/>'
            f'<path d="M {x} {y + 34} L {x} {y - 34}" stroke="{P["grey"]}" stroke-width="4" stroke-linecap="round"/>')
    cloth = f"M {x} {y - 34} L {x + 52} {y - 30} L {x + 52} {y - 2} L {x} {y - 6} Z"
    squares = "".join(f'<rect x="{x + 13 * i}" y="{y - 33 + 14 * j}" width="13" height="14" fill="{INK}"/>'
                      for i in range(4) for j in range(2) if (i + j) % 2 == 0)
    flag = (f'<clipPath id="cloth"><path d="{cloth}"/></clipPath>'
            f'<path d="{cloth}" fill="#FFFFFF"/><g clip-path="url(#cloth)">{squares}</g>'
            f'<path d="{cloth}" fill="none" {stroke(OUTLINE_SMALL)}/>')
    arrow = outlined([f"M {x + 72} {y} L {x + 112} {y}", f"M {x + 100} {y - 12} L {x + 114} {y} L {x + 100} {y + 12}"],
                     7, color=P["yellow"], outline=OUTLINE_SMALL)
    coins = "".join(coin(x + 160 + dx, y + dy, 20, OUTLINE_SMALL) for dx, dy in ((-14, 10), (14, 10), (0, -12)))
    return pole + flag + arrow + coins


def nocoins_bg() -> str:
    body = (_panel(NOCOINS_W, NOCOINS_H, P["blue"], P["blue_dark"])
            + _card(272, 160, 852, 406)
            # the picture's spot: a soft glow behind it
            + f'<circle cx="171" cy="162" r="110" fill="#FFFFFF" opacity="0.22"/>'
            + _race_for_coins(58, 352))
    return svg(NOCOINS_W, NOCOINS_H, body)


def nocoins_img() -> str:
    """A pink piggy bank, looking into its empty coin slot, with one lonely coin outline."""
    w, h = 190, 130
    cx, cy = 92, 74
    pig = (f'<ellipse cx="{cx}" cy="{cy + 48}" rx="60" ry="7" fill="{INK}" opacity="0.18"/>'
           # legs
           + "".join(f'<rect x="{x}" y="{cy + 22}" width="20" height="26" rx="8" fill="{P["pink_dark"]}" {stroke(OUTLINE_SMALL)}/>'
                     for x in (cx - 44, cx - 14, cx + 14, cx + 36))
           # tail
           + f'<path d="M {cx - 62} {cy - 4} q -18 -4 -12 -16 q 6 -10 -6 -14" fill="none" {stroke(OUTLINE_SMALL + 4)}/>'
             f'<path d="M {cx - 62} {cy - 4} q -18 -4 -12 -16 q 6 -10 -6 -14" fill="none" stroke="{P["pink"]}" '
             f'stroke-width="4" stroke-linecap="round"/>'
           # body and ear
           + f'<ellipse cx="{cx}" cy="{cy}" rx="64" ry="46" fill="{P["pink"]}" {stroke(OUTLINE_SMALL)}/>'
           + f'<path d="M {cx + 14} {cy - 40} L {cx + 30} {cy - 62} L {cx + 40} {cy - 34} Z" fill="{P["pink_dark"]}" '
             f'{stroke(OUTLINE_SMALL)}/>'
           # snout
           + f'<ellipse cx="{cx + 62}" cy="{cy + 4}" rx="16" ry="20" fill="{P["pink_dark"]}" {stroke(OUTLINE_SMALL)}/>'
           + f'<circle cx="{cx + 58}" cy="{cy}" r="3.5" fill="{INK}"/><circle cx="{cx + 66}" cy="{cy + 8}" r="3.5" fill="{INK}"/>'
           # eye looking up at the slot, and a little "o" mouth
           + f'<circle cx="{cx + 34}" cy="{cy - 12}" r="8" fill="#FFFFFF" {stroke(3)}/>'
             f'<circle cx="{cx + 35}" cy="{cy - 16}" r="4" fill="{INK}"/>'
           + f'<ellipse cx="{cx + 40}" cy="{cy + 22}" rx="5" ry="6" fill="{INK}"/>'
           + f'<ellipse cx="{cx + 22}" cy="{cy + 8}" rx="9" ry="6" fill="#FFFFFF" opacity="0.45"/>'
           # the empty slot on its back
           + f'<rect x="{cx - 22}" y="{cy - 48}" width="40" height="9" rx="4.5" fill="{INK}"/>'
           # gloss
           + f'<path d="{arc(cx - 6, cy - 2, 48, 205, 250)}" fill="none" stroke="#FFFFFF" stroke-width="7" '
             f'stroke-linecap="round" opacity="0.55"/>')
    ghost = (f'<circle cx="{w - 26}" cy="26" r="19" fill="none" stroke="{P["coin_dark"]}" stroke-width="4" '
             f'stroke-dasharray="7 6"/>'
             f'<text x="{w - 26}" y="36" text-anchor="middle" font-family="Quicksand" font-weight="bold" '
             f'font-size="28" fill="{P["coin_dark"]}">?</text>')
    return svg(w, h, pig + ghost)


def ok_button() -> str:
    return _pill(200, 90, P["orange"], P["orange_dark"])


def pictures():
    return {
        "pop-item-bg.png": item_bg(),
        "pop-item-mask.png": item_mask(),
        "pop-item-button-close.png": close_button(),
        "pop-item-button-buy.png": buy_button(),
        "pop-nocoins-bg.png": nocoins_bg(),
        "pop-nocoins-img.png": nocoins_img(),
        "pop-nocoins-butt-no.png": ok_button(),
    }
