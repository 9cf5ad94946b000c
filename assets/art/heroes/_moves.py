"""The animations every hero has. Lengths the game relies on: "Start" and
"Start-back" are 0.8 s (the garage and the selection scene queue "End" 0.8 s
or more after them, the race "Gaz" after 1.0 s); "Stop" and "Gaz" loop.

Arm poses are world angles of (upper arm, forearm, hand) in degrees,
counter-clockwise, measured against the torso; the hand at 0 is upright.
"""
from __future__ import annotations

from _body import arm_geometry
from _rig import EASE, OUTE, Anim, Rig, Track

LENGTHS = {
    "Stop": 2.4, "Start": 0.8, "End": 0.8, "Start-back": 0.8, "End-back": 0.8, "Gaz": 0.6,
    "Motor": 1.2, "Motor2": 1.2, "Random-1": 1.4, "Random-2": 1.2, "Random-3": 1.6, "Random-4": 1.4,
    "Random-5": 1.4, "Painting": 1.6,
}

_SETUP = {side: (arm_geometry(side)[3], arm_geometry(side)[4], 0.0) for side in ("back", "front")}
WHEEL = None  # the setup pose: both hands on the wheel

FRONT = {
    "push": (-24, 2, -4), "wave": (4, 62, 12), "wave2": (8, 92, 28), "thumb": (-14, 58, 0),
    "cheek": (-2, 78, 10), "scratch": (106, 136, 20), "paint": (-26, 40, -30), "paint2": (-20, 62, -16),
    "fist": (20, 55, 0), "fist2": (26, 66, 0), "chop-up": (40, 110, 20), "chop": (-34, -22, -20), "point": (12, 30, 0),
    "mouth": (6, 108, 20), "belly": (-70, 10, 0),
}
BACK = {"push": (-27, 3, -4), "up": (30, 78, 0), "fist": (24, 82, 0), "belly": (-72, 14, 0)}


def arm(anim: Anim, side: str, keys, curve=EASE) -> None:
    """Keys (time, pose) where a pose is a name, None (the wheel) or (up, fore, hand)."""
    table = FRONT if side == "front" else BACK
    u0, l0, _ = _SETUP[side]
    up, fore, hand = [], [], []
    for t, pose in keys:
        U, L, H = _SETUP[side] if pose is None else (table[pose] if isinstance(pose, str) else pose)
        up.append((t, round(U - u0, 2)))
        fore.append((t, round((L - U) - (l0 - u0), 2)))
        hand.append((t, round(H - L + l0, 2)))
    anim.rot(f"arm-{side}", up, curve).rot(f"fore-{side}", fore, curve).rot(f"hand-{side}", hand, curve)


def props(anim: Anim, look, energy: float, cycles: int, decay: bool = True, start: float = 0.0) -> None:
    for i, (bone, amount) in enumerate(sorted(look.swing.items())):
        anim.wobble(bone, amount * energy, cycles, start=start, decay=decay, phase=0.6 * i)


def base(track: Track, length: float) -> None:
    """Every animation starts from the everyday face and hands."""
    for slot, name in (("eyes", "eyes"), ("pupils", "pupils"), ("mouth", "mouth-smile"), ("brows", "brows"),
                       ("hand-front", "hand-front"), ("hand-back", "hand-back"), ("brush", None)):
        track.at(slot, 0, name)


def face(track: Track, t0: float, t1: float, eyes: str | None = None, mouth: str | None = None,
         brows: str | None = None) -> None:
    """A face held from t0 to t1, then back to the everyday one."""
    if eyes:
        track.at("eyes", t0, eyes).at("eyes", t1, "eyes")
        track.at("pupils", t0, "pupils" if eyes in ("eyes", "eyes-wide") else None).at("pupils", t1, "pupils")
    if mouth:
        track.at("mouth", t0, mouth).at("mouth", t1, "mouth-smile")
    if brows:
        track.at("brows", t0, brows).at("brows", t1, "brows")


def blink(track: Track, t: float, length: float = 0.12) -> None:
    face(track, t, t + length, eyes="eyes-shut")


def build(rig: Rig, look, special) -> None:
    L = LENGTHS

    # Stop: breathing, a look about, one blink.
    a, tr = Anim(rig, "Stop", L["Stop"]), Track()
    base(tr, a.length)
    a.move("body", [(0, 0, 0), (1.2, 0, 1.2), (2.4, 0, 0)])
    a.rot("head", [(0, 0), (0.6, 1.5), (1.2, 0), (1.8, -1.5), (2.4, 0)])
    a.move("pupils", [(0, 0, 0), (0.9, 0, 0), (1.1, 1.5, 0.5), (1.9, 1.5, 0.5), (2.1, 0, 0), (2.4, 0, 0)])
    a.rot("fore-front", [(0, 0), (1.2, -3), (2.4, 0)])
    a.rot("fore-back", [(0, 0), (1.2, -2), (2.4, 0)])
    props(a, look, 0.25, 1, decay=False)
    blink(tr, 1.5)
    tr.write(a)

    # Start: the car pulls away: pushed back into the seat, then a happy grin.
    a, tr = Anim(rig, "Start", L["Start"]), Track()
    base(tr, a.length)
    a.rot("body", [(0, 0), (0.15, 7), (0.45, -3), (0.8, 0)])
    a.rot("head", [(0, 0), (0.18, 9), (0.5, -4), (0.8, 0)])
    a.move("brows", [(0, 0, 0), (0.12, 0, 3), (0.6, 0, 3), (0.8, 0, 0)])
    arm(a, "front", [(0, None), (0.15, (-50, 12, 0)), (0.45, None), (0.8, None)])
    props(a, look, 1.0, 2)
    face(tr, 0.06, 0.62, eyes="eyes-happy", mouth="mouth-open")
    tr.at("mouth", 0.62, "mouth-grin")
    tr.write(a)

    # End: the car stops: thrown forward, then a cheer.
    a, tr = Anim(rig, "End", L["End"]), Track()
    base(tr, a.length)
    a.rot("body", [(0, 0), (0.14, -7), (0.4, 3), (0.8, 0)])
    a.rot("head", [(0, 0), (0.16, -9), (0.42, 5), (0.8, 0)])
    a.move("body", [(0, 0, 0), (0.3, 0, 5), (0.5, 0, 0), (0.8, 0, 0)])
    arm(a, "front", [(0, None), (0.25, "fist"), (0.38, "thumb"), (0.5, "fist"), (0.8, None)])
    props(a, look, 1.0, 2)
    tr.at("hand-front", 0.2, "hand-front-thumb").at("hand-front", 0.7, "hand-front")
    face(tr, 0.18, 0.72, eyes="eyes-happy", mouth="mouth-open")
    tr.write(a)

    # Start-back: reversing: a turn to look back over the shoulder (held at the end).
    a, tr = Anim(rig, "Start-back", L["Start-back"]), Track()
    base(tr, a.length)
    a.move("face", [(0, 0, 0), (0.3, -10, 0), (0.8, -10, 0)])
    a.move("pupils", [(0, 0, 0), (0.3, -3.5, 0.5), (0.8, -3.5, 0.5)])
    a.move("brows", [(0, 0, 0), (0.3, -1, 2), (0.8, -1, 2)])
    a.rot("head", [(0, 0), (0.3, 6), (0.55, 4), (0.8, 5)])
    a.rot("body", [(0, 0), (0.15, -4), (0.4, 3), (0.8, 2)])
    arm(a, "back", [(0, None), (0.3, (-40, 30, 0)), (0.8, (-40, 30, 0))])
    props(a, look, 0.8, 2)
    tr.at("mouth", 0.1, "mouth-o").at("mouth", 0.5, "mouth-smile")
    tr.write(a)

    # End-back: facing front again, with a little bounce.
    a, tr = Anim(rig, "End-back", L["End-back"]), Track()
    base(tr, a.length)
    a.move("face", [(0, -10, 0), (0.1, -10, 0), (0.35, 0, 0), (0.8, 0, 0)])
    a.move("pupils", [(0, -3.5, 0.5), (0.1, -3.5, 0.5), (0.35, 0, 0), (0.8, 0, 0)])
    a.move("brows", [(0, -1, 2), (0.35, 0, 0), (0.8, 0, 0)])
    a.rot("head", [(0, 5), (0.35, -5), (0.6, 2), (0.8, 0)])
    a.rot("body", [(0, 2), (0.3, 4), (0.55, -2), (0.8, 0)])
    a.move("body", [(0, 0, 0), (0.35, 0, 0), (0.5, 0, 4), (0.65, 0, 0), (0.8, 0, 0)])
    arm(a, "back", [(0, (-40, 30, 0)), (0.35, None), (0.8, None)])
    props(a, look, 1.0, 2, start=0.3)
    face(tr, 0.38, 0.75, eyes="eyes-happy", mouth="mouth-grin")
    tr.write(a)

    # Gaz: full throttle: leaning into the wheel, arms pushing, a wide-eyed grin.
    a, tr = Anim(rig, "Gaz", L["Gaz"]), Track()
    base(tr, a.length)
    tr.at("eyes", 0, "eyes-wide").at("mouth", 0, "mouth-grin")
    a.rot("body", [(0, -9), (0.15, -7), (0.3, -9), (0.45, -7), (0.6, -9)])
    a.move("body", [(0, 2, 0), (0.15, 2, 1.5), (0.3, 2, 0), (0.45, 2, 1.5), (0.6, 2, 0)])
    a.rot("head", [(0, -2), (0.3, 2), (0.6, -2)])
    a.move("brows", [(0, 0, 3), (0.6, 0, 3)])
    arm(a, "front", [(0, "push"), (0.3, (-20, 6, -4)), (0.6, "push")])
    arm(a, "back", [(0, (-23, 7, -4)), (0.3, "push"), (0.6, (-23, 7, -4))])
    props(a, look, 1.2, 2, decay=False)
    tr.write(a)

    # Motor: a new motor! Bouncing in the seat with a thumbs up.
    a, tr = Anim(rig, "Motor", L["Motor"]), Track()
    base(tr, a.length)
    a.move("body", [(0, 0, 0), (0.15, 0, 7), (0.3, 0, 0), (0.45, 0, 6), (0.6, 0, 0), (0.75, 0, 4), (0.9, 0, 0),
                    (1.2, 0, 0)])
    a.rot("head", [(0, 0), (0.2, 6), (0.5, -4), (0.8, 3), (1.2, 0)])
    arm(a, "front", [(0, None), (0.18, "thumb"), (0.5, (-10, 66, 8)), (0.85, "thumb"), (1.1, None), (1.2, None)])
    tr.at("hand-front", 0.12, "hand-front-thumb").at("hand-front", 1.0, "hand-front")
    props(a, look, 1.2, 3)
    face(tr, 0.1, 1.0, eyes="eyes-happy", mouth="mouth-grin")
    tr.write(a)

    # Motor2: surprised, hands to the cheeks, then delighted.
    a, tr = Anim(rig, "Motor2", L["Motor2"]), Track()
    base(tr, a.length)
    a.rot("head", [(0, 0), (0.15, 9), (0.55, 7), (0.75, -3), (1.2, 0)])
    a.size("head", [(0, 1, 1), (0.15, 1.06, 1.06), (0.55, 1.04, 1.04), (0.75, 1, 1), (1.2, 1, 1)])
    a.move("brows", [(0, 0, 0), (0.12, 0, 4), (0.55, 0, 4), (0.7, 0, 0), (1.2, 0, 0)])
    a.move("body", [(0, 0, 0), (0.7, 0, 0), (0.82, 0, 6), (0.95, 0, 0), (1.05, 0, 3), (1.15, 0, 0), (1.2, 0, 0)])
    arm(a, "front", [(0, None), (0.15, "cheek"), (0.55, "cheek"), (0.8, "fist"), (1.15, None), (1.2, None)])
    tr.at("hand-front", 0.1, "hand-front-open").at("hand-front", 0.6, "hand-front")
    props(a, look, 1.3, 3)
    tr.at("eyes", 0.08, "eyes-wide").at("mouth", 0.08, "mouth-o")
    tr.at("eyes", 0.62, "eyes-happy").at("pupils", 0.62, None).at("mouth", 0.62, "mouth-open")
    tr.at("eyes", 1.1, "eyes").at("pupils", 1.1, "pupils").at("mouth", 1.1, "mouth-smile")
    tr.write(a)

    # Random-1: a wave.
    a, tr = Anim(rig, "Random-1", L["Random-1"]), Track()
    base(tr, a.length)
    arm(a, "front", [(0, None), (0.22, "wave"), (0.4, "wave2"), (0.58, "wave"), (0.76, "wave2"), (0.94, "wave"),
                     (1.1, "wave2"), (1.35, None), (1.4, None)])
    tr.at("hand-front", 0.15, "hand-front-open").at("hand-front", 1.28, "hand-front")
    a.rot("head", [(0, 0), (0.3, 6), (1.1, 6), (1.4, 0)])
    a.rot("body", [(0, 0), (0.3, 2), (1.1, 2), (1.4, 0)])
    props(a, look, 0.7, 3)
    face(tr, 0.2, 1.2, mouth="mouth-grin")
    blink(tr, 0.7)
    tr.write(a)

    # Random-2: a big laugh.
    a, tr = Anim(rig, "Random-2", L["Random-2"]), Track()
    base(tr, a.length)
    a.rot("head", [(0, 0), (0.15, 10), (1.0, 8), (1.2, 0)])
    a.rot("body", [(0, 0), (0.15, 3), (0.3, -1), (0.45, 3), (0.6, -1), (0.75, 3), (0.9, -1), (1.2, 0)])
    a.move("body", [(0, 0, 0), (0.2, 0, 3), (0.35, 0, 0), (0.5, 0, 3), (0.65, 0, 0), (0.8, 0, 3), (0.95, 0, 0),
                    (1.2, 0, 0)])
    a.move("mouth", [(0, 0, 0), (0.2, 0, 1), (0.35, 0, -1), (0.5, 0, 1), (0.65, 0, -1), (0.8, 0, 1), (1.2, 0, 0)])
    arm(a, "front", [(0, None), (0.2, "belly"), (1.0, "belly"), (1.2, None)])
    props(a, look, 1.0, 4)
    face(tr, 0.1, 1.05, eyes="eyes-happy", mouth="mouth-open")
    tr.write(a)

    # Random-3: a look all around.
    a, tr = Anim(rig, "Random-3", L["Random-3"]), Track()
    base(tr, a.length)
    a.move("face", [(0, 0, 0), (0.3, -8, 1), (0.65, -8, 1), (0.95, 6, 0), (1.3, 6, 0), (1.6, 0, 0)])
    a.move("pupils", [(0, 0, 0), (0.3, -3, 1), (0.65, -3, 1), (0.95, 3, 1), (1.3, 3, 1), (1.6, 0, 0)])
    a.rot("head", [(0, 0), (0.3, 5), (0.65, 5), (0.95, -5), (1.3, -5), (1.6, 0)])
    a.move("brows", [(0, 0, 0), (0.9, 0, 0), (1.0, 0, 3), (1.3, 0, 3), (1.5, 0, 0), (1.6, 0, 0)])
    props(a, look, 0.7, 2)
    tr.at("mouth", 0.95, "mouth-o").at("mouth", 1.35, "mouth-smile")
    blink(tr, 0.78)
    tr.write(a)

    # Random-4: scratching the head, puzzled.
    a, tr = Anim(rig, "Random-4", L["Random-4"]), Track()
    base(tr, a.length)
    arm(a, "front", [(0, None), (0.3, "scratch"), (0.42, (106, 144, 45)), (0.54, "scratch"), (0.66, (106, 144, 45)),
                     (0.78, "scratch"), (0.9, (106, 144, 45)), (1.05, "scratch"), (1.35, None), (1.4, None)])
    tr.at("hand-front", 0.2, "hand-front-open").at("hand-front", 1.25, "hand-front")
    a.rot("head", [(0, 0), (0.3, -7), (1.05, -7), (1.4, 0)])
    a.move("pupils", [(0, 0, 0), (0.3, 1, 2.5), (1.05, 1, 2.5), (1.3, 0, 0), (1.4, 0, 0)])
    a.rot("brows", [(0, 0), (0.3, 8), (1.05, 8), (1.3, 0), (1.4, 0)])
    props(a, look, 0.5, 3)
    tr.at("mouth", 0.25, "mouth-o").at("mouth", 1.1, "mouth-smile")
    tr.write(a)

    # Random-5: the hero's own move.
    a, tr = Anim(rig, "Random-5", L["Random-5"]), Track()
    base(tr, a.length)
    special(a, tr, look)
    tr.write(a)

    # Painting: a brush held up, dabbing.
    a, tr = Anim(rig, "Painting", L["Painting"]), Track()
    base(tr, a.length)
    tr.at("brush", 0.1, "brush").at("brush", 1.5, None)
    arm(a, "front", [(0, None), (0.25, "paint"), (0.4, "paint2"), (0.55, "paint"), (0.7, "paint2"),
                     (0.85, "paint"), (1.0, "paint2"), (1.15, "paint"), (1.5, None), (1.6, None)])
    a.rot("head", [(0, 0), (0.25, -5), (1.2, -5), (1.6, 0)])
    a.move("pupils", [(0, 0, 0), (0.25, 2.5, 2), (1.2, 2.5, 2), (1.5, 0, 0), (1.6, 0, 0)])
    props(a, look, 0.6, 3)
    tr.at("mouth", 0.25, "mouth-o").at("mouth", 1.2, "mouth-grin").at("mouth", 1.55, "mouth-smile")
    face(tr, 1.2, 1.55, eyes="eyes-happy")
    tr.write(a)


# ---- the heroes' own moves (Random-5) -------------------------------------------

def bounce(a: Anim, times: list[float], height: float, end: float) -> None:
    keys = [(0, 0, 0)]
    for i, t in enumerate(times):
        keys.append((t, 0, height if i % 2 == 0 else 0))
    keys.append((end, 0, 0))
    a.move("body", keys, OUTE)
