"""The game's title logo: "Torquella" in fat, bouncy, many-coloured letters
over a little road swoosh."""
from svgkit import INK, OUTLINE, P, svg

WORD = "Torquella"
COLOURS = ["red", "orange", "yellow", "green", "blue", "purple", "pink", "red", "orange"]
BOUNCE = [0, -8, 4, -6, 6, -8, 2, -6, 4]


def _word(x: float, y: float, size: float, fill_of, stroke_colour, width: float) -> str:
    spans = "".join(
        f'<tspan dy="{b - (BOUNCE[i - 1] if i else 0)}" fill="{fill_of(i)}" '
        f'stroke="{stroke_colour(i)}">{ch}</tspan>'
        for i, (ch, b) in enumerate(zip(WORD, BOUNCE)))
    return (f'<text x="{x}" y="{y}" text-anchor="middle" font-family="Quicksand" font-weight="bold" '
            f'font-size="{size}" letter-spacing="-1" stroke-width="{width}" stroke-linejoin="round" '
            f'stroke-linecap="round">{spans}</text>')


def pictures():
    w, h = 500, 222
    cx, base, size = w / 2, 124, 94
    fat = 9  # makes the rounded letters chunkier
    road = "M 44 180 Q 250 136 456 176"
    body = (
        # the road swoosh under the word
        f'<path d="{road}" fill="none" stroke="{INK}" stroke-width="{34 + 2 * OUTLINE}" stroke-linecap="round"/>'
        f'<path d="{road}" fill="none" stroke="{P["road"]}" stroke-width="34" stroke-linecap="round"/>'
        f'<path d="{road}" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-dasharray="18 16" '
        f'stroke-linecap="round"/>'
        # shadow, outline, fattening, face, shine
        + f'<g transform="translate(0 7)" opacity="0.25">'
        + _word(cx, base, size, lambda i: INK, lambda i: INK, fat + 2 * OUTLINE + 2) + "</g>"
        + _word(cx, base, size, lambda i: INK, lambda i: INK, fat + 2 * OUTLINE + 2)
        + _word(cx, base, size, lambda i: P[COLOURS[i]], lambda i: P[COLOURS[i]], fat)
        + f'<g transform="translate(-2 -3)" opacity="0.35">'
        + _word(cx, base, size, lambda i: "#FFFFFF", lambda i: "none", 0) + "</g>"
        + _word(cx, base + 1, size, lambda i: P[COLOURS[i]], lambda i: "none", 0)
    )
    return {"home-logo.png": svg(w, h, f'<g transform="translate(0 11)">{body}</g>')}
