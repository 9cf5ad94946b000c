"""Pictures of the race's two popups, for their layout files, and of the
leaderboard rows (the sizes and uses are listed in assets/art/README.md).

Out of fuel: the panel (a board with the empty, sorry-looking fuel can), the
turning light behind it, and three round buttons (play on, try again,
map), each with its pressed picture.
Finish: the winner's and the other panel's ribbons, the board, the table,
a row and the player's row ("lboard-line-my.png"), the collect button, and
the racers' pictures on the rows: "lboard-player-N.png" for the computer's
heroes, "lboard-you-N.png" (the same face in a gold ring) for the player.
"""
from __future__ import annotations

import math

from _roadkit import face, gloss, hero_recipe, label, setup_pose, shadow, star
from svgkit import INK, OUTLINE, OUTLINE_SMALL, P, arc, coin, outlined, round_button, stroke, svg

O = OUTLINE_SMALL
ROW_W, ROW_H = 520, 68
CONFETTI = (P["red"], P["yellow"], P["blue"], P["pink"], P["green"], P["purple"], P["orange"])


def board(w: float, h: float, face_colour: str, rim: str, radius: float = 40) -> str:
    """A rounded board with a darker rim under it and a soft gloss line."""
    return (f'<rect x="10" y="18" width="{w - 20}" height="{h - 26}" rx="{radius}" fill="{INK}" opacity="0.2"/>'
            f'<rect x="8" y="14" width="{w - 16}" height="{h - 26}" rx="{radius}" fill="{rim}" {stroke(OUTLINE)}/>'
            f'<rect x="8" y="8" width="{w - 16}" height="{h - 30}" rx="{radius}" fill="{face_colour}" {stroke(OUTLINE)}/>'
            f'<path d="M {radius + 10} 20 L {w - radius - 10} 20" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.6"/>')


# ---- out of fuel -----------------------------------------------------------------------

def fuel_panel() -> str:
    w, h = 560, 420
    out = board(w, h, P["cream"], "#EAD9B5")
    cx, cy = w / 2, h / 2 - 10
    # the empty can, a little tilted, with a sorry face and a last drop
    can = f"M {cx - 70} {cy - 40} L {cx - 34} {cy - 84} L {cx + 70} {cy - 84} L {cx + 70} {cy + 96} Q {cx + 70} {cy + 106} {cx + 60} {cy + 106} L {cx - 60} {cy + 106} Q {cx - 70} {cy + 106} {cx - 70} {cy + 96} Z"
    g = f'<g transform="rotate(-8 {cx} {cy})">'
    g += shadow(cx, cy + 112, 90, 10)
    g += f'<path d="M {cx + 10} {cy - 84} L {cx + 10} {cy - 104} Q {cx + 10} {cy - 110} {cx + 16} {cy - 110} L {cx + 52} {cy - 110} Q {cx + 58} {cy - 110} {cx + 58} {cy - 104} L {cx + 58} {cy - 84}" fill="{P["grey"]}" {stroke(OUTLINE)}/>'
    g += f'<path d="{can}" fill="{P["red"]}" {stroke(OUTLINE)}/>'
    g += f'<path d="M {cx - 52} {cy - 44} L {cx - 26} {cy - 70} L {cx + 54} {cy - 70}" fill="none" stroke="{P["red_dark"]}" stroke-width="8" stroke-linecap="round"/>'
    # sad face: brows up, little frown
    g += (f'<ellipse cx="{cx - 24}" cy="{cy + 10}" rx="9" ry="12" fill="{INK}"/><ellipse cx="{cx + 30}" cy="{cy + 10}" rx="9" ry="12" fill="{INK}"/>'
          f'<circle cx="{cx - 21}" cy="{cy + 5}" r="3.5" fill="#FFFFFF"/><circle cx="{cx + 33}" cy="{cy + 5}" r="3.5" fill="#FFFFFF"/>'
          f'<path d="M {cx - 38} {cy - 12} L {cx - 14} {cy - 18} M {cx + 44} {cy - 12} L {cx + 20} {cy - 18}" {stroke(5)}/>'
          f'<path d="M {cx - 14} {cy + 52} Q {cx + 3} {cy + 38} {cx + 20} {cy + 52}" fill="none" {stroke(6)}/>'
          f'<ellipse cx="{cx - 44}" cy="{cy + 34}" rx="11" ry="7" fill="{P["pink"]}" opacity="0.6"/>'
          f'<ellipse cx="{cx + 50}" cy="{cy + 34}" rx="11" ry="7" fill="{P["pink"]}" opacity="0.6"/>')
    g += gloss(cx + 40, cy, 60, 290, 330, 8)
    g += "</g>"
    out += g
    # the gauge's needle at empty, beside the can
    gx, gy = w - 110, h - 120
    out += (f'<path d="{arc(gx, gy, 50, 180, 360)} Z" fill="#FFFFFF" {stroke(O)}/>'
            f'<path d="{arc(gx, gy, 38, 190, 230)}" fill="none" stroke="{P["red"]}" stroke-width="10"/>'
            f'<path d="{arc(gx, gy, 38, 310, 350)}" fill="none" stroke="{P["green"]}" stroke-width="10"/>'
            f'<path d="M {gx} {gy} L {gx - 40} {gy - 10}" {stroke(6)}/><circle cx="{gx}" cy="{gy}" r="7" fill="{INK}"/>')
    # a single drop falling
    out += f'<path d="M 110 {h - 150} Q 126 {h - 126} 124 {h - 116} Q 122 {h - 104} 110 {h - 104} Q 98 {h - 104} 96 {h - 116} Q 94 {h - 126} 110 {h - 150} Z" fill="{P["blue"]}" {stroke(O)}/>'
    return svg(w, h, out)


def light() -> str:
    """Rays of light turning behind a popup (see-through towards the ends)."""
    size = 720
    c = size / 2
    defs = ('<radialGradient id="g" cx="0.5" cy="0.5" r="0.5"><stop offset="0" stop-color="#FFF6C4" stop-opacity="0.95"/>'
            '<stop offset="0.6" stop-color="#FFE98A" stop-opacity="0.45"/><stop offset="1" stop-color="#FFE98A" stop-opacity="0"/>'
            '</radialGradient>')
    rays = ""
    for i in range(12):
        a0, a1 = math.radians(30 * i - 7), math.radians(30 * i + 7)
        rays += f"M {c} {c} L {c + c * math.cos(a0):.2f} {c + c * math.sin(a0):.2f} L {c + c * math.cos(a1):.2f} {c + c * math.sin(a1):.2f} Z "
    return svg(size, size, f'<path d="{rays}" fill="url(#g)"/><circle cx="{c}" cy="{c}" r="{c * 0.35}" fill="url(#g)"/>', defs)


def play_icon(r):
    d = f"M {-0.28 * r} {-0.44 * r} L {0.48 * r} 0 L {-0.28 * r} {0.44 * r} Z"
    return outlined([d], r * 0.16, fill="#FFFFFF")


def retry_icon(r):
    s = r / 44
    d = arc(0, 0, 18 * s, -60, 220)
    a = math.radians(-60)
    hx, hy = 18 * s * math.cos(a), 18 * s * math.sin(a)
    head = f"M {hx - 12 * s:.2f} {hy - 4 * s:.2f} L {hx + 6 * s:.2f} {hy - 10 * s:.2f} L {hx + 2 * s:.2f} {hy + 10 * s:.2f} Z"
    return outlined([d], 8 * s, outline=O) + outlined([head], 3 * s, fill="#FFFFFF", outline=O)


def map_icon(r):
    s = r / 44
    pin = (f"M 0 {18 * s} C {-6 * s} {8 * s} {-16 * s} {0} {-16 * s} {-8 * s} A {16 * s} {16 * s} 0 0 1 {16 * s} {-8 * s} "
           f"C {16 * s} 0 {6 * s} {8 * s} 0 {18 * s} Z")
    return outlined([pin], 3 * s, fill="#FFFFFF", outline=O) + f'<circle cx="0" cy="{-8 * s}" r="{6 * s}" fill="{P["red"]}" {stroke(2.5)}/>'


def darker(hex_colour: str, k: float = 0.92) -> str:
    v = [int(hex_colour[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{int(c * k):02X}" for c in v)


def button(size: int, r: float, face_colour: str, lip: str, icon: str, pressed: bool) -> str:
    drop = r * 0.09
    cx, cy = size / 2, size / 2 - drop / 2 - 1
    return svg(size, size, round_button(cx, cy, r, darker(face_colour) if pressed else face_colour, lip, icon, pressed))


# ---- finish ------------------------------------------------------------------------------

def ribbon(w: float, y: float, colour: str, dark: str) -> str:
    """A banner ribbon across the top with folded ends."""
    h = 76
    ends = (f'<path d="M 20 {y + 20} L 80 {y + 20} L 80 {y + h + 10} L 20 {y + h + 10} L 40 {y + h / 2 + 15} Z" fill="{dark}" {stroke(O)}/>'
            f'<path d="M {w - 20} {y + 20} L {w - 80} {y + 20} L {w - 80} {y + h + 10} L {w - 20} {y + h + 10} L {w - 40} {y + h / 2 + 15} Z" fill="{dark}" {stroke(O)}/>')
    band = f'<path d="M 60 {y} Q {w / 2} {y - 20} {w - 60} {y} L {w - 60} {y + h} Q {w / 2} {y + h - 20} 60 {y + h} Z" fill="{colour}" {stroke(OUTLINE)}/>'
    return ends + band


def trophy(cx: float, cy: float, s: float = 1.0) -> str:
    cup = (f"M {cx - 40 * s} {cy - 50 * s} L {cx + 40 * s} {cy - 50 * s} Q {cx + 40 * s} {cy + 10 * s} {cx} {cy + 20 * s} "
           f"Q {cx - 40 * s} {cy + 10 * s} {cx - 40 * s} {cy - 50 * s} Z")
    handles = (f'<path d="M {cx - 38 * s} {cy - 40 * s} Q {cx - 66 * s} {cy - 40 * s} {cx - 60 * s} {cy - 16 * s} Q {cx - 54 * s} {cy} {cx - 30 * s} {cy - 4 * s}" fill="none" {stroke(O + 9 * s)}/>'
               f'<path d="M {cx + 38 * s} {cy - 40 * s} Q {cx + 66 * s} {cy - 40 * s} {cx + 60 * s} {cy - 16 * s} Q {cx + 54 * s} {cy} {cx + 30 * s} {cy - 4 * s}" fill="none" {stroke(O + 9 * s)}/>'
               f'<path d="M {cx - 38 * s} {cy - 40 * s} Q {cx - 66 * s} {cy - 40 * s} {cx - 60 * s} {cy - 16 * s} Q {cx - 54 * s} {cy} {cx - 30 * s} {cy - 4 * s}" fill="none" stroke="{P["yellow"]}" stroke-width="{9 * s}" stroke-linecap="round"/>'
               f'<path d="M {cx + 38 * s} {cy - 40 * s} Q {cx + 66 * s} {cy - 40 * s} {cx + 60 * s} {cy - 16 * s} Q {cx + 54 * s} {cy} {cx + 30 * s} {cy - 4 * s}" fill="none" stroke="{P["yellow"]}" stroke-width="{9 * s}" stroke-linecap="round"/>')
    return (handles + f'<path d="{cup}" fill="{P["yellow"]}" {stroke(OUTLINE)}/>'
            + f'<rect x="{cx - 8 * s}" y="{cy + 18 * s}" width="{16 * s}" height="{20 * s}" fill="{P["yellow_dark"]}" {stroke(O)}/>'
            + f'<rect x="{cx - 30 * s}" y="{cy + 36 * s}" width="{60 * s}" height="{18 * s}" rx="6" fill="{P["brown"]}" {stroke(O)}/>'
            + star(cx, cy - 20 * s, 18 * s, P["cream"], 3) + gloss(cx, cy - 20 * s, 30 * s, 200, 240, 5))


def panel(win: bool) -> str:
    """The ribbon that crowns the board: a trophy for a win, a flag otherwise."""
    w, h = 680, 200
    out = ""
    rnd = [(60, 40), (140, 20), (560, 30), (630, 60), (200, 60), (480, 70), (100, 110), (590, 120)]
    if win:
        for i, (x, y) in enumerate(rnd):
            out += f'<rect x="{x}" y="{y}" width="14" height="8" rx="3" fill="{CONFETTI[i % 7]}" {stroke(2.5)} transform="rotate({i * 37} {x} {y})"/>'
    out += ribbon(w, 100, P["red"] if win else P["blue"], P["red_dark"] if win else P["blue_dark"])
    if win:
        out += trophy(w / 2, 70, 1.05)
        out += star(140, 136, 16, P["yellow"], 3) + star(w - 140, 136, 16, P["yellow"], 3)
    else:
        defs_free = (f'<path d="M {w / 2 - 36} 110 L {w / 2 - 36} 16" {stroke(10)}/><path d="M {w / 2 - 36} 110 L {w / 2 - 36} 16" stroke="{P["grey"]}" stroke-width="6" stroke-linecap="round"/>')
        cloth = f"M {w / 2 - 34} 20 C {w / 2 - 10} 8 {w / 2 + 14} 32 {w / 2 + 44} 20 L {w / 2 + 44} 76 C {w / 2 + 14} 88 {w / 2 - 10} 64 {w / 2 - 34} 76 Z"
        out += defs_free + f'<path d="{cloth}" fill="url(#c)"/><path d="{cloth}" fill="none" {stroke(O)}/>'
        out += f'<circle cx="{w / 2 - 36}" cy="14" r="8" fill="{P["yellow"]}" {stroke(3)}/>'
    defs = (f'<pattern id="c" width="20" height="20" patternUnits="userSpaceOnUse"><rect width="20" height="20" fill="#FFFFFF"/>'
            f'<rect width="10" height="10" fill="{INK}"/><rect x="10" y="10" width="10" height="10" fill="{INK}"/></pattern>')
    return svg(w, h, out, defs)


def finish_board() -> str:
    w, h = 620, 420
    return svg(w, h, board(w, h, P["cream"], "#EAD9B5", 44))


def finish_table() -> str:
    w, h = ROW_W + 24, 4 * ROW_H + 5 * 8 + 8
    return svg(w, h, f'<rect x="3" y="3" width="{w - 6}" height="{h - 6}" rx="24" fill="#F2E4C4" stroke="#D9C49A" stroke-width="4"/>')


def row(mine: bool) -> str:
    w, h = ROW_W, ROW_H
    fill, edge = (P["yellow"], P["yellow_dark"]) if mine else ("#FFFFFF", "#D9C49A")
    out = (f'<rect x="4" y="6" width="{w - 8}" height="{h - 10}" rx="{(h - 10) / 2}" fill="{edge}"/>'
           f'<rect x="4" y="3" width="{w - 8}" height="{h - 10}" rx="{(h - 10) / 2}" fill="{fill}" {stroke(O)}/>')
    # the reward's coin at the right end, the number is drawn by the game to its left
    out += coin(w - 38, h / 2 - 2, 20, O)
    if mine:
        out += gloss(60, h / 2, 30, 200, 240, 4)
    return svg(w, h, out)


def collect(pressed: bool) -> str:
    w, h = 240, 96
    drop = 0 if pressed else 8
    face_colour = darker(P["green"]) if pressed else P["green"]
    y = 8 + (8 - drop)
    out = (f'<rect x="8" y="{8 + 8}" width="{w - 16}" height="{h - 28}" rx="{(h - 28) / 2}" fill="{P["green_dark"]}" {stroke(OUTLINE)}/>'
           f'<rect x="8" y="{y}" width="{w - 16}" height="{h - 28}" rx="{(h - 28) / 2}" fill="{face_colour}" {stroke(OUTLINE)}/>'
           f'<path d="M 40 {y + 10} L {w - 60} {y + 10}" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.5"/>')
    # three coins and a fat arrow into them: take the coins
    cy = y + (h - 28) / 2
    out += coin(w / 2 + 30, cy + 4, 20, O) + coin(w / 2 + 52, cy - 4, 20, O) + coin(w / 2 + 74, cy + 4, 20, O)
    out += outlined([f"M {w / 2 - 70} {cy} L {w / 2 - 12} {cy}", f"M {w / 2 - 30} {cy - 16} L {w / 2 - 10} {cy} L {w / 2 - 30} {cy + 16}"], 9, outline=O)
    return svg(w, h, out)


def hero_face(n: int, you: bool) -> str:
    r = hero_recipe(n)
    body, (x0, y0, x1, y1) = setup_pose(r.skeleton, r.pieces, under="head")
    size = 64
    rad = 28
    c = size / 2
    scale = (rad * 2.3) / max(x1 - x0, y1 - y0)
    fx, fy = (x0 + x1) / 2, (y0 + y1) / 2
    ring = P["yellow"] if you else "#FFFFFF"
    out = (f'<circle cx="{c}" cy="{c}" r="{rad}" fill="{ring}" {stroke(O)}/>'
           f'<circle cx="{c}" cy="{c}" r="{rad - 5}" fill="#FFFFFF"/>'
           f'<g transform="translate({c} {c + 2}) scale({scale:.4f}) translate({-fx:.2f} {-fy:.2f})">{body}</g>')
    if you:
        out += star(size - 12, 12, 10, P["yellow"], 3)
    return svg(size, size, out)


def pictures():
    out = {
        "popup-fuel-panel.png": fuel_panel(),
        "popup-light.png": light(),
        "popup-finish-panel-win.png": panel(True),
        "popup-finish-panel-lose.png": panel(False),
        "popup-finish-board.png": finish_board(),
        "popup-finish-table.png": finish_table(),
        "popup-finish-row.png": row(False),
        "lboard-line-my.png": row(True),
        "popup-finish-collect.png": collect(False),
        "popup-finish-collect-on.png": collect(True),
    }
    for name, size, r, face_colour, lip, icon in (("play", 160, 68, P["green"], P["green_dark"], play_icon),
                                                  ("retry", 104, 44, P["orange"], P["orange_dark"], retry_icon),
                                                  ("map", 104, 44, P["blue"], P["blue_dark"], map_icon)):
        out[f"popup-btn-{name}.png"] = button(size, r, face_colour, lip, icon(r), False)
        out[f"popup-btn-{name}-on.png"] = button(size, r, face_colour, lip, icon(r), True)
    for n in range(1, 11):
        out[f"lboard-player-{n}.png"] = hero_face(n, False)
        out[f"lboard-you-{n}.png"] = hero_face(n, True)
    return out
