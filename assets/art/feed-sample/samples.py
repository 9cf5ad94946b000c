"""Pictures of the sample banner feed that the loopback feed server hands out
(build/bin/feed_server): the corner badge, four app icons and the first app's
featured picture. The game never loads these by name; the 1x art is the
feed's "medium" size and the 2x art its "large"."""
from svgkit import INK, OUTLINE, OUTLINE_SMALL, P, blob, cloud, flower, stroke, svg, tree


def _tile(x, y, s, colour) -> str:
    return f'<rect x="{x}" y="{y}" width="{s}" height="{s}" rx="{s * 0.28}" fill="{P[colour]}" {stroke(3)}/>'


def badge() -> str:
    # A round sticker holding four small app tiles: "more games" without words.
    s = 150
    c = s / 2
    body = (f'<circle cx="{c}" cy="{c + 5}" r="66" fill="{P["orange_dark"]}" {stroke(OUTLINE)}/>'
            f'<circle cx="{c}" cy="{c}" r="66" fill="{P["orange"]}" {stroke(OUTLINE)}/>'
            f'<circle cx="{c}" cy="{c}" r="54" fill="none" stroke="#FFFFFF" stroke-width="3" '
            f'stroke-dasharray="3 9" stroke-linecap="round" opacity="0.7"/>'
            + _tile(44, 44, 28, "red") + _tile(78, 44, 28, "blue") + _tile(44, 78, 28, "green")
            + _tile(78, 78, 28, "yellow"))
    return svg(s, s, body)


def _icon(background: str, art: str) -> str:
    s = 100
    return svg(s, s, f'<rect x="4" y="4" width="92" height="92" rx="24" fill="{background}" {stroke(OUTLINE_SMALL)}/>'
                     f'<clipPath id="c"><rect x="6" y="6" width="88" height="88" rx="22"/></clipPath>'
                     f'<g clip-path="url(#c)">{art}</g>')


def pig(cx, cy, r) -> str:
    return (f'<circle cx="{cx - r * 0.7}" cy="{cy - r * 0.75}" r="{r * 0.3}" fill="{P["pink_dark"]}" {stroke(3)}/>'
            f'<circle cx="{cx + r * 0.7}" cy="{cy - r * 0.75}" r="{r * 0.3}" fill="{P["pink_dark"]}" {stroke(3)}/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{P["pink"]}" {stroke(3)}/>'
            f'<ellipse cx="{cx}" cy="{cy + r * 0.25}" rx="{r * 0.42}" ry="{r * 0.3}" fill="#FFB3D1" {stroke(2.5)}/>'
            f'<circle cx="{cx - r * 0.14}" cy="{cy + r * 0.25}" r="{r * 0.07}" fill="{INK}"/>'
            f'<circle cx="{cx + r * 0.14}" cy="{cy + r * 0.25}" r="{r * 0.07}" fill="{INK}"/>'
            f'<circle cx="{cx - r * 0.4}" cy="{cy - r * 0.25}" r="{r * 0.1}" fill="{INK}"/>'
            f'<circle cx="{cx + r * 0.4}" cy="{cy - r * 0.25}" r="{r * 0.1}" fill="{INK}"/>')


def farm_icon() -> str:
    return _icon(P["sky_bottom"], f'<rect x="0" y="64" width="100" height="40" fill="{P["grass"]}"/>'
                 + pig(50, 56, 24))


def train_icon() -> str:
    art = (f'<rect x="0" y="70" width="100" height="30" fill="{P["grass"]}"/>'
           f'<path d="M 6 80 L 94 80" stroke="{P["brown_dark"]}" stroke-width="4"/>'
           f'<rect x="22" y="38" width="40" height="32" rx="6" fill="{P["red"]}" {stroke(3)}/>'
           f'<rect x="56" y="26" width="24" height="44" rx="6" fill="{P["blue"]}" {stroke(3)}/>'
           f'<rect x="28" y="26" width="10" height="14" fill="{INK}"/>'
           f'<circle cx="34" cy="74" r="8" fill="{P["yellow"]}" {stroke(3)}/>'
           f'<circle cx="68" cy="74" r="8" fill="{P["yellow"]}" {stroke(3)}/>'
           + blob([(30, 16, 7), (40, 12, 8)], "#FFFFFF", 3))
    return _icon(P["sky_top"], art)


def dino_icon() -> str:
    art = (f'<path d="M 18 80 Q 20 52 44 50 Q 52 30 70 30 Q 86 30 86 44 Q 86 54 74 54 L 66 54 Q 70 70 62 80 Z" '
           f'fill="{P["green"]}" {stroke(3)}/>'
           f'<circle cx="74" cy="41" r="4" fill="{INK}"/>'
           f'<path d="M 30 56 L 34 46 L 40 54 M 44 50 L 48 40 L 54 48" fill="{P["yellow"]}" {stroke(2.5)}/>'
           f'<path d="M 10 88 Q 50 70 92 88" fill="none" stroke="{P["purple"]}" stroke-width="10" '
           f'stroke-linecap="round"/>')
    return _icon("#FFE9C7", art)


def rocket_icon() -> str:
    stars = "".join(f'<circle cx="{x}" cy="{y}" r="2.5" fill="#FFFFFF"/>'
                    for x, y in ((18, 20), (80, 16), (24, 74), (84, 66), (62, 86)))
    art = (stars + f'<path d="M 50 14 Q 68 30 66 62 L 34 62 Q 32 30 50 14 Z" fill="#FFFFFF" {stroke(3)}/>'
           f'<circle cx="50" cy="38" r="7" fill="{P["blue"]}" {stroke(2.5)}/>'
           f'<path d="M 34 50 L 24 68 L 36 64 Z M 66 50 L 76 68 L 64 64 Z" fill="{P["red"]}" {stroke(2.5)}/>'
           f'<path d="M 40 64 Q 50 90 60 64 Z" fill="{P["orange"]}" {stroke(2.5)}/>')
    return _icon("#3B2F7A", art)


def featured() -> str:
    # The first app's wide picture: a farm scene above, a dark strip below for
    # the title, subtitle and "Get now" that the game draws on it.
    w, h = 480, 700
    band = int(h * 0.47)
    scene = (f'<rect x="0" y="0" width="{w}" height="{h}" fill="{P["sky_top"]}"/>'
             f'<rect x="0" y="0" width="{w}" height="{h - band}" fill="{P["sky_bottom"]}" opacity="0.5"/>'
             + cloud(120, 80, 0.7, OUTLINE_SMALL) + cloud(430, 60, 0.55, OUTLINE_SMALL)
             + f'<path d="M 0 {h - band - 70} Q 150 {h - band - 130} 300 {h - band - 80} Q 430 {h - band - 40} '
               f'{w} {h - band - 100} L {w} {h} L 0 {h} Z" fill="{P["grass"]}" {stroke(OUTLINE_SMALL)}/>'
             + tree(60, h - band - 60, 0.9, OUTLINE_SMALL)
             # a red barn
             + f'<path d="M 310 {h - band - 40} L 310 {h - band - 140} L 370 {h - band - 190} L 430 {h - band - 140} '
               f'L 430 {h - band - 40} Z" fill="{P["red"]}" {stroke(OUTLINE_SMALL)}/>'
               f'<rect x="350" y="{h - band - 100}" width="40" height="60" fill="#FFFFFF" {stroke(3)}/>'
             + pig(205, h - band - 70, 42)
             + f'<rect x="0" y="{h - band}" width="{w}" height="{band}" fill="#2E3F8F"/>'
               f'<path d="M 0 {h - band} L {w} {h - band}" stroke="{INK}" stroke-width="{OUTLINE}"/>'
             # a strip of grass and flowers along the bottom, under the words the game draws
             + f'<path d="M 0 {h - 46} Q {w / 4} {h - 62} {w / 2} {h - 48} Q {3 * w / 4} {h - 34} {w} {h - 52} '
               f'L {w} {h} L 0 {h} Z" fill="{P["grass_dark"]}" {stroke(OUTLINE_SMALL)}/>'
             + "".join(flower(x, h - 70, P[c], 0.9) for x, c in ((60, "pink"), (150, "yellow"), (260, "red"),
                                                                   (350, "purple"), (430, "orange"))))
    return svg(w, h, f'<clipPath id="r"><rect width="{w}" height="{h}" rx="0"/></clipPath>'
                     f'<g clip-path="url(#r)">{scene}</g>')


def pictures():
    return {
        "badge.png": badge(),
        "icon-0.png": farm_icon(),
        "icon-1.png": train_icon(),
        "icon-2.png": dino_icon(),
        "icon-3.png": rocket_icon(),
        "featured.png": featured(),
    }
