"""The shared round buttons: play, sound on/off, back (normal and pressed)."""
from svgkit import OUTLINE_SMALL, P, arc, outlined, round_button, svg


def play_icon(r: float) -> str:
    # A rounded triangle, nudged right so it looks centred.
    d = f"M {-0.28 * r} {-0.44 * r} L {0.48 * r} 0 L {-0.28 * r} {0.44 * r} Z"
    return outlined([d], r * 0.16, fill="#FFFFFF")


def speaker_icon(r: float, on: bool) -> str:
    s = r / 44.0
    o = OUTLINE_SMALL
    x0 = -27 * s if on else -21 * s
    body = (f"M {x0} {-8 * s} L {x0 + 9 * s} {-8 * s} L {x0 + 20 * s} {-19 * s} "
            f"L {x0 + 20 * s} {19 * s} L {x0 + 9 * s} {8 * s} L {x0} {8 * s} Z")
    icon = outlined([body], 2 * s, fill="#FFFFFF", outline=o)
    if on:
        mouth = x0 + 20 * s
        icon += outlined([arc(mouth, 0, a * s, -48, 48) for a in (12, 22)], 4.5 * s, outline=o)
    else:
        c, h = 15 * s, 7 * s
        icon += outlined([f"M {c - h} {-h} L {c + h} {h}", f"M {c - h} {h} L {c + h} {-h}"], 5 * s,
                         color=P["red"], outline=o)
    return icon


def back_icon(r: float) -> str:
    # A fat arrow pointing left, one filled outline.
    s = r / 44.0
    d = (f"M {-23 * s} 0 L {-3 * s} {-19 * s} L {-3 * s} {-8 * s} L {21 * s} {-8 * s} "
         f"L {21 * s} {8 * s} L {-3 * s} {8 * s} L {-3 * s} {19 * s} Z")
    return outlined([d], 3 * s, fill="#FFFFFF", outline=OUTLINE_SMALL)


def _button(size: int, r: float, face: str, lip: str, icon: str, pressed: bool = False) -> str:
    drop = r * 0.09
    cx, cy = size / 2, size / 2 - drop / 2 - 1
    return svg(size, size, round_button(cx, cy, r, face, lip, icon, pressed))


def pictures():
    return {
        "enter-play-button.png": _button(280, 122, P["green"], P["green_dark"], play_icon(122)),
        "button-sound-on.png": _button(104, 44, P["blue"], P["blue_dark"], speaker_icon(44, True)),
        "button-sound-off.png": _button(104, 44, P["grey"], P["grey_dark"], speaker_icon(44, False)),
        "button-back.png": _button(104, 44, P["orange"], P["orange_dark"], back_icon(44)),
        "button-back-on.png": _button(104, 44, "#F08C0C", P["orange_dark"], back_icon(44), pressed=True),
    }
