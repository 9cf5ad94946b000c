"""The more-games scene: its close button, the three loading dots, the list's
row card and the two "Get now" buttons (their words are labels drawn by the
game, so the pictures hold none)."""
from svgkit import INK, OUTLINE, OUTLINE_SMALL, P, outlined, round_button, stroke, svg


def _cross(r: float) -> str:
    h = r * 0.32
    return outlined([f"M {-h} {-h} L {h} {h}", f"M {-h} {h} L {h} {-h}"], r * 0.2, outline=OUTLINE_SMALL)


def close_button() -> str:
    # Room around the ball: the scene draws it larger than its place in the corner.
    size, r = 112, 40
    return svg(size, size, round_button(size / 2, size / 2 - 3, r, P["red"], P["red_dark"], _cross(r)))


def dot(colour: str, dark: str) -> str:
    s = 30
    return svg(s, s, f'<circle cx="15" cy="16" r="11" fill="{dark}" {stroke(OUTLINE_SMALL)}/>'
                     f'<circle cx="15" cy="14.5" r="11" fill="{colour}" {stroke(OUTLINE_SMALL)}/>'
                     f'<circle cx="11.5" cy="11" r="3" fill="#FFFFFF" opacity="0.6"/>')


def pill(w: float, h: float, face: str, lip: str, edge: str = INK, outline: float = OUTLINE,
         depth: float = 6, top: float = 0) -> str:
    """A candy pill button, its face raised `depth` over a darker lip, below `top`
    empty points (room that brings the face's middle to the picture's, where
    the game centres the button's word)."""
    o = outline
    r = (h - top - 2 * o - depth) / 2
    y = top + o
    body_h = h - top - 2 * o - depth
    return svg(int(w), int(h),
               f'<rect x="{o}" y="{y + depth}" width="{w - 2 * o}" height="{body_h}" rx="{r}" fill="{lip}" '
               f'{stroke(o, edge)}/>'
               f'<rect x="{o}" y="{y}" width="{w - 2 * o}" height="{body_h}" rx="{r}" fill="{face}" '
               f'{stroke(o, edge)}/>'
               f'<path d="M {o + r} {y + body_h * 0.26} L {w - o - r} {y + body_h * 0.26}" stroke="#FFFFFF" '
               f'stroke-width="{body_h * 0.12}" stroke-linecap="round" opacity="0.5"/>')


def row_card() -> str:
    """A white card with a soft shadow; the icon sits in its rounded left square."""
    # Narrow enough that the list beside a featured picture holds it on every
    # device class (an iPad's 1024 points at 0.96, a phone's 1280 at 1.2), and
    # low enough that four rows, 1.25 cards apart, fit a 1280 x 720 screen at
    # 1.12. The card reaches to 4 above the picture's foot, so the "Get now"
    # button centred at 0.225 of its height stands inside it.
    w, h = 560, 122
    m = 4
    card_h = h - 6
    side = round(0.78 * h)
    return svg(w, h,
               f'<rect x="{m}" y="4" width="{w - 2 * m}" height="{card_h}" rx="22" fill="{INK}" opacity="0.12"/>'
               f'<rect x="{m}" y="2" width="{w - 2 * m}" height="{card_h}" rx="22" fill="#FFFFFF" '
               f'stroke="#E4E1CF" stroke-width="3"/>'
               f'<rect x="{h / 2 - side / 2}" y="{h / 2 - side / 2}" width="{side}" height="{side}" rx="20" '
               f'fill="{P["cream"]}"/>')


def pictures():
    return {
        "banner-button-close.png": close_button(),
        "banner-load-circle-1.png": dot(P["red"], P["red_dark"]),
        "banner-load-circle-2.png": dot(P["yellow"], P["yellow_dark"]),
        "banner-load-circle-3.png": dot(P["blue"], P["blue_dark"]),
        "banner-bg-small.png": row_card(),
        "banner-button-get-yellow.png": pill(150, 46, P["yellow"], P["yellow_dark"], outline=4, depth=5, top=7),
        "banner-button-get-red.png": pill(116, 38, "#FFFFFF", "#F6C9C9", edge=P["red"], outline=3, depth=4, top=5),
    }
