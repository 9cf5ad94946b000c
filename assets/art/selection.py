"""The hero selection's pictures: the showroom, its wall fan and blades, the
page arrows, the reset button and the reset dialog with its yes and no.

The showroom is 1280 x 960 like every full-screen picture; what matters is in
the middle 1024 x 640. The cars stand with their wheels on the floor line at
y 726 (0.316 of the height from the bottom, less the wheels' reach), the
centred one on the round stage in the middle; the game puts the fan at
(0.812, 0.625) from the bottom left and the arrows at 0.104 of the screen's
height, on the floor.

The reset dialog says "start this car over?" without words: a painted car
with its stickers, a round arrow, the same car plain and new.
"""
from svgkit import INK, OUTLINE, OUTLINE_SMALL, P, arc, cloud, outlined, round_button, stroke, svg

W, H = 1280, 960
FLOOR = 700  # where the back wall meets the floor (y down)


def _window(x: float, y: float, w: float, h: float) -> str:
    """An arched showroom window with sky, a cloud and a frame cross."""
    r = w / 2
    d = f"M {x} {y + h} L {x} {y + r} A {r} {r} 0 0 1 {x + w} {y + r} L {x + w} {y + h} Z"
    clip = f'<clipPath id="w{int(x)}"><path d="{d}"/></clipPath>'
    inside = (f'<g clip-path="url(#w{int(x)})"><rect x="{x}" y="{y}" width="{w}" height="{h}" fill="url(#sky)"/>'
              + cloud(x + w * 0.45, y + h * 0.45, 0.55, OUTLINE_SMALL)
              + f'<path d="M {x - 10} {y + h} L {x + w + 10} {y + h - 60} L {x + w + 10} {y + h + 10} Z" '
                f'fill="{P["hill_mid"]}" {stroke(OUTLINE_SMALL)}/></g>')
    frame = (f'<path d="{d}" fill="none" stroke="{P["cream"]}" stroke-width="18"/>'
             f'<path d="M {x + r} {y + 8} L {x + r} {y + h}" stroke="{P["cream"]}" stroke-width="10"/>'
             f'<path d="M {x} {y + h * 0.55} L {x + w} {y + h * 0.55}" stroke="{P["cream"]}" stroke-width="10"/>'
             f'<path d="{d}" fill="none" {stroke(OUTLINE)}/>'
             f'<rect x="{x - 16}" y="{y + h - 4}" width="{w + 32}" height="20" rx="8" fill="{P["cream"]}" {stroke(OUTLINE_SMALL)}/>')
    return clip, inside + frame


def _bunting(x0: float, x1: float, y: float, sag: float) -> str:
    colours = ["red", "yellow", "green", "blue", "purple", "orange", "pink"]
    out = [f'<path d="M {x0} {y} Q {(x0 + x1) / 2} {y + 2 * sag} {x1} {y}" fill="none" {stroke(4)}/>']
    n = int((x1 - x0) / 62)
    for i in range(n):
        t = (i + 0.5) / n
        px = x0 + (x1 - x0) * t
        py = y + 4 * sag * t * (1 - t)
        c = P[colours[i % len(colours)]]
        out.append(f'<path d="M {px - 22} {py} L {px + 22} {py} L {px} {py + 44} Z" fill="{c}" {stroke(OUTLINE_SMALL)}/>')
    return "".join(out)


def _spotlight(x: float, target: float) -> str:
    return (f'<path d="M {x - 26} 40 L {x + 26} 40 L {target + 190} {FLOOR + 70} L {target - 190} {FLOOR + 70} Z" '
            f'fill="url(#beam)"/>'
            f'<rect x="{x - 30}" y="0" width="60" height="46" rx="14" fill="{P["grey_dark"]}" {stroke(OUTLINE_SMALL)}/>'
            f'<ellipse cx="{x}" cy="46" rx="24" ry="8" fill="{P["sun_ring"]}" {stroke(3)}/>')


def showroom() -> str:
    defs = (f'<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{P["sky_top"]}"/><stop offset="1" stop-color="{P["sky_bottom"]}"/></linearGradient>'
            f'<linearGradient id="wall" x1="0" y1="0" x2="0" y2="{FLOOR}" gradientUnits="userSpaceOnUse">'
            f'<stop offset="0" stop-color="#FFE9B8"/><stop offset="1" stop-color="#FFD98A"/></linearGradient>'
            f'<linearGradient id="floor" x1="0" y1="{FLOOR}" x2="0" y2="{H}" gradientUnits="userSpaceOnUse">'
            f'<stop offset="0" stop-color="#9FD4F5"/><stop offset="1" stop-color="#6BB5E8"/></linearGradient>'
            f'<linearGradient id="beam" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="#FFFBE0" stop-opacity="0.75"/><stop offset="1" stop-color="#FFFBE0" stop-opacity="0.05"/>'
            f'</linearGradient>'
            f'<pattern id="tiles" width="80" height="80" patternUnits="userSpaceOnUse">'
            f'<rect width="80" height="80" fill="none"/><rect width="40" height="40" fill="#FFFFFF" opacity="0.22"/>'
            f'<rect x="40" y="40" width="40" height="40" fill="#FFFFFF" opacity="0.22"/></pattern>')
    clips, windows = [], []
    # three windows left of the fan, which hangs on the plain wall at the right
    for x in (110, 390, 670):
        c, w = _window(x, 260, 200, 280)
        clips.append(c)
        windows.append(w)
    defs += "".join(clips)
    # wall stripes: soft vertical bands
    stripes = "".join(f'<rect x="{x}" y="0" width="60" height="{FLOOR}" fill="#FFFFFF" opacity="0.18"/>'
                      for x in range(0, W, 160))
    skirting = (f'<rect x="-10" y="{FLOOR - 34}" width="{W + 20}" height="40" fill="{P["orange"]}" {stroke(OUTLINE)}/>'
                f'<rect x="-10" y="{FLOOR - 34}" width="{W + 20}" height="10" fill="#FFFFFF" opacity="0.3"/>')
    floor = (f'<rect x="-10" y="{FLOOR}" width="{W + 20}" height="{H - FLOOR + 10}" fill="url(#floor)" {stroke(OUTLINE)}/>'
             f'<rect x="0" y="{FLOOR + 3}" width="{W}" height="{H - FLOOR}" fill="url(#tiles)"/>')
    # the round stage under the centred car
    sx, sy = 640, 742
    stage = (f'<ellipse cx="{sx}" cy="{sy + 26}" rx="330" ry="58" fill="{P["purple_dark"]}" {stroke(OUTLINE)}/>'
             f'<ellipse cx="{sx}" cy="{sy}" rx="330" ry="58" fill="{P["purple"]}" {stroke(OUTLINE)}/>'
             f'<ellipse cx="{sx}" cy="{sy}" rx="270" ry="40" fill="none" stroke="{P["yellow"]}" stroke-width="10" '
             f'stroke-dasharray="2 28" stroke-linecap="round"/>'
             f'<path d="{arc(sx, sy, 300, 200, 250)}" fill="none" stroke="#FFFFFF" stroke-width="8" '
             f'stroke-linecap="round" opacity="0.5" transform="translate({sx} {sy}) scale(1 0.19) translate({-sx} {-sy})"/>')
    # a tool board and a tyre stack, at the sides where only wide screens see them
    tyres = "".join(f'<ellipse cx="74" cy="{FLOOR - 10 - 38 * i}" rx="58" ry="22" fill="{INK}" {stroke(OUTLINE_SMALL)}/>'
                    f'<ellipse cx="74" cy="{FLOOR - 14 - 38 * i}" rx="28" ry="9" fill="{P["grey_dark"]}"/>'
                    for i in range(4))
    body = [f'<rect width="{W}" height="{FLOOR}" fill="url(#wall)"/>', stripes,
            *windows, _bunting(-20, W + 20, 150, 36), skirting, tyres, floor,
            _spotlight(360, 600), _spotlight(920, 680), stage]
    return svg(W, H, "".join(body), defs)


def vent() -> str:
    """A wall fan box: two round fans at the top left, grille slats, a panel of lights."""
    w, h = 200, 120
    f1, f2, fy, r = 22, 76, 33, 20
    box = (f'<rect x="4" y="8" width="{w - 8}" height="{h - 14}" rx="24" fill="{INK}" opacity="0.2"/>'
           f'<rect x="4" y="4" width="{w - 8}" height="{h - 14}" rx="24" fill="{P["grey"]}" {stroke(OUTLINE)}/>')
    fans = "".join(f'<circle cx="{x}" cy="{fy}" r="{r}" fill="{P["grey_dark"]}" {stroke(OUTLINE_SMALL)}/>'
                   f'<circle cx="{x}" cy="{fy}" r="{r - 8}" fill="{INK}" opacity="0.6"/>' for x in (f1, f2))
    slats = "".join(f'<rect x="14" y="{66 + 12 * i}" width="100" height="6" rx="3" fill="{P["grey_dark"]}"/>'
                    for i in range(3))
    lights = (f'<rect x="128" y="14" width="58" height="86" rx="12" fill="{P["cream"]}" {stroke(OUTLINE_SMALL)}/>'
              + "".join(f'<circle cx="{145 + 24 * (i % 2)}" cy="{32 + 25 * (i // 2)}" r="7.5" fill="{c}" {stroke(3)}/>'
                        for i, c in enumerate([P["green"], P["yellow"], P["red"], P["blue"], P["pink"], P["orange"]])))
    return svg(w, h, box + fans + slats + lights)


def blades() -> str:
    s = 38
    c = s / 2
    parts = []
    for a in (0, 120, 240):
        parts.append(f'<path d="M {c} {c} C {c + 4} {c - 8} {c + 3} {c - 16} {c - 3} {c - 17} '
                     f'C {c - 9} {c - 16} {c - 6} {c - 6} {c} {c} Z" fill="{P["sky_bottom"]}" {stroke(3)} '
                     f'transform="rotate({a} {c} {c})"/>')
    parts.append(f'<circle cx="{c}" cy="{c}" r="5" fill="{P["yellow"]}" {stroke(3)}/>')
    return svg(s, s, "".join(parts))


def _arrow_icon(r: float, left: bool) -> str:
    s = r / 44.0
    d = (f"M {-22 * s} 0 L {2 * s} {-22 * s} L {2 * s} {-9 * s} L {22 * s} {-9 * s} "
         f"L {22 * s} {9 * s} L {2 * s} {9 * s} L {2 * s} {22 * s} Z")
    icon = outlined([d], 4 * s, fill="#FFFFFF", outline=OUTLINE_SMALL)
    return icon if left else f'<g transform="scale(-1 1)">{icon}</g>'


def _round(size: int, r: float, face: str, lip: str, icon: str) -> str:
    drop = r * 0.09
    return svg(size, size, round_button(size / 2, size / 2 - drop / 2 - 1, r, face, lip, icon))


def reset_icon(r: float) -> str:
    """A round arrow: start again."""
    s = r / 44.0
    ring = arc(0, 0, 18 * s, -40, 250)
    head_x, head_y = 18 * s * 0.766, -18 * s * 0.643
    head = (f"M {head_x - 12 * s} {head_y - 6 * s} L {head_x + 4 * s} {head_y - 12 * s} "
            f"L {head_x + 6 * s} {head_y + 6 * s} Z")
    return outlined([ring], 7 * s, outline=OUTLINE_SMALL) + outlined([head], 3 * s, fill="#FFFFFF", outline=OUTLINE_SMALL)


def _little_car(cx: float, ground: float, body: str, lip: str, painted: bool) -> str:
    """A chunky cartoon car facing right, 240 wide."""
    x0 = cx - 120
    shell = (f"M {x0 + 10} {ground - 34} Q {x0} {ground - 40} {x0 + 6} {ground - 70} L {x0 + 50} {ground - 84} "
             f"L {x0 + 80} {ground - 130} Q {x0 + 90} {ground - 142} {x0 + 108} {ground - 142} L {x0 + 160} {ground - 142} "
             f"Q {x0 + 176} {ground - 142} {x0 + 186} {ground - 126} L {x0 + 206} {ground - 86} "
             f"Q {x0 + 240} {ground - 82} {x0 + 238} {ground - 50} L {x0 + 236} {ground - 34} Z")
    parts = [f'<ellipse cx="{cx}" cy="{ground + 4}" rx="120" ry="10" fill="{INK}" opacity="0.18"/>',
             f'<path d="{shell}" fill="{body}" {stroke(OUTLINE)}/>',
             f'<path d="M {x0 + 12} {ground - 44} L {x0 + 234} {ground - 44}" stroke="{lip}" stroke-width="14"/>',
             f'<path d="M {x0 + 92} {ground - 88} L {x0 + 104} {ground - 126} L {x0 + 130} {ground - 126} L {x0 + 130} {ground - 88} Z" '
             f'fill="{P["sky_bottom"]}" {stroke(OUTLINE_SMALL)}/>',
             f'<path d="M {x0 + 144} {ground - 88} L {x0 + 144} {ground - 126} L {x0 + 168} {ground - 126} L {x0 + 186} {ground - 88} Z" '
             f'fill="{P["sky_bottom"]}" {stroke(OUTLINE_SMALL)}/>',
             f'<circle cx="{x0 + 226}" cy="{ground - 64}" r="8" fill="{P["sun"]}" {stroke(3)}/>']
    if painted:
        # paint splodges, a star sticker and a pipe: a car someone has made their own
        parts += [f'<circle cx="{x0 + 46}" cy="{ground - 62}" r="13" fill="{P["yellow"]}"/>',
                  f'<circle cx="{x0 + 62}" cy="{ground - 54}" r="8" fill="{P["green"]}"/>',
                  f'<circle cx="{x0 + 200}" cy="{ground - 62}" r="11" fill="{P["blue"]}"/>',
                  f'<path d="M {x0 + 150} {ground - 70} l 6 12 l 13 2 l -9 9 l 2 13 l -12 -6 l -12 6 l 2 -13 l -9 -9 l 13 -2 Z" '
                  f'fill="{P["yellow"]}" {stroke(3)}/>',
                  f'<rect x="{x0 + 104}" y="{ground - 168}" width="40" height="22" rx="8" fill="{P["red"]}" {stroke(OUTLINE_SMALL)}/>',
                  f'<rect x="{x0 - 16}" y="{ground - 50}" width="26" height="14" rx="6" fill="{P["grey"]}" {stroke(OUTLINE_SMALL)}/>',
                  f'<path d="{shell}" fill="none" {stroke(OUTLINE)}/>']
    for wx in (x0 + 54, x0 + 190):
        parts.append(f'<circle cx="{wx}" cy="{ground - 26}" r="26" fill="{INK}" {stroke(OUTLINE_SMALL)}/>'
                     f'<circle cx="{wx}" cy="{ground - 26}" r="11" fill="{P["grey"]}" {stroke(3)}/>')
    return "".join(parts)


def _sparkle(x: float, y: float, r: float) -> str:
    d = (f"M {x} {y - r} Q {x + r * 0.18} {y - r * 0.18} {x + r} {y} Q {x + r * 0.18} {y + r * 0.18} {x} {y + r} "
         f"Q {x - r * 0.18} {y + r * 0.18} {x - r} {y} Q {x - r * 0.18} {y - r * 0.18} {x} {y - r} Z")
    return f'<path d="{d}" fill="#FFFFFF" {stroke(3)}/>'


def dialog() -> str:
    w, h = 760, 480
    m = OUTLINE
    panel = (f'<rect x="{m}" y="{m + 12}" width="{w - 2 * m}" height="{h - 2 * m - 12}" rx="46" fill="{P["blue_dark"]}" {stroke()}/>'
             f'<rect x="{m}" y="{m}" width="{w - 2 * m}" height="{h - 2 * m - 12}" rx="46" fill="{P["blue"]}" {stroke()}/>'
             f'<rect x="34" y="34" width="{w - 68}" height="{h - 120}" rx="32" fill="{P["cream"]}" {stroke(OUTLINE_SMALL)}/>')
    ground = 300
    left = _little_car(196, ground, P["red"], P["red_dark"], True)
    right = _little_car(566, ground, "#FFFFFF", P["grey"], False)
    arrow_path = f"M 300 150 Q 380 70 460 150"
    arrow = (outlined([arrow_path], 20, color=P["orange"], outline=OUTLINE)
             + f'<path d="M 440 118 L 486 170 L 420 172 Z" fill="{P["orange"]}" {stroke(OUTLINE)}/>')
    sparkles = _sparkle(680, 130, 20) + _sparkle(460, 220, 12) + _sparkle(700, 250, 10)
    floor = f'<path d="M 60 {ground + 6} L {w - 60} {ground + 6}" stroke="{P["grey"]}" stroke-width="6" stroke-linecap="round"/>'
    return svg(w, h, panel + floor + left + right + arrow + sparkles)


def _tick_icon(r: float) -> str:
    s = r / 44.0
    return outlined([f"M {-18 * s} {2 * s} L {-5 * s} {16 * s} L {20 * s} {-14 * s}"], 11 * s, outline=OUTLINE_SMALL)


def _cross_icon(r: float) -> str:
    s = r / 44.0
    c = 15 * s
    return outlined([f"M {-c} {-c} L {c} {c}", f"M {-c} {c} L {c} {-c}"], 11 * s, outline=OUTLINE_SMALL)


def pictures():
    return {
        "select-bg.png": showroom(),
        "carSelect-vent-1.png": vent(),
        "carSelect-vent-2.png": blades(),
        "select-page-l.png": _round(130, 56, P["yellow"], P["yellow_dark"], _arrow_icon(56, True)),
        "select-page-r.png": _round(130, 56, P["yellow"], P["yellow_dark"], _arrow_icon(56, False)),
        "button-return.png": _round(104, 44, P["purple"], P["purple_dark"], reset_icon(44)),
        "return-bg.png": dialog(),
        "return-button-no.png": _round(140, 60, P["red"], P["red_dark"], _cross_icon(60)),
        "return-button-yes.png": _round(140, 60, P["green"], P["green_dark"], _tick_icon(60)),
    }
