"""The ten heroes' voices: "<Animation>-<hero>.mp3" for every reaction the
garage, the selection and the race play (Start, Random-1 to Random-5, Motor,
Motor2, Painting).

Each hero has a voice of its own (speaker, pitch, pace, colour) and says only
sounds that need no translating: cheers, giggles, hums, vrooms. A line is
spoken in pieces with their own pitch and bends, so that it rises, falls and
pauses like a child at play, not like a reader. Lengths follow the hero
animations (assets/art/heroes/_moves.py): Start 0.8 s, Motor and Motor2 1.2 s,
Random-1 1.4, Random-2 1.2, Random-3 1.6, Random-4 1.4, Random-5 1.4,
Painting 1.6.
"""
from __future__ import annotations

# Who speaks and how. "engine"/"voice": the speaker; "pitch": flite's mean
# pitch in Hz, or espeak-ng's 0-99; "tune": whether the speaker follows a
# pitch asked of it (otherwise a piece's pitch is moved by sox); "shift": cents
# the whole line is moved (a cartoon voice); "colour": sox effects that give
# the voice its timbre.
HEROES = {
    # 1 Muffin the cupcake: small, sweet and bubbly
    1: dict(engine="flite", voice="slt", pitch=290, range=55, speed=170, tune=True, shift=380,
            colour=["treble", "2", "reverb", "18", "50", "25"]),
    # 2 Ruby the roller girl: bright, fast and sporty
    2: dict(engine="flite", voice="slt", pitch=250, range=70, speed=185, tune=True, shift=180,
            colour=["treble", "3", "reverb", "12", "50", "20"]),
    # 3 Benny the rapper: a cool boy with a bouncy swagger
    3: dict(engine="flite", voice="rms", pitch=110, range=None, speed=175, tune=False, shift=420,
            colour=["bass", "3", "reverb", "15", "50", "25"]),
    # 4 Lila the doll: very high and sing-song, a music-box shimmer
    4: dict(engine="flite", voice="slt", pitch=330, range=80, speed=140, tune=True, shift=520,
            colour=["chorus", "0.8", "0.9", "45", "0.3", "0.3", "1.5", "-s", "reverb", "30", "50", "40"]),
    # 5 Rocco the raccoon: a squeaky, cheeky critter
    5: dict(engine="flite", voice="awb", pitch=165, range=60, speed=205, tune=True, shift=600,
            colour=["treble", "2", "reverb", "10", "50", "20"]),
    # 6 Zuzu the alien: bubbly and wobbly, from far away
    6: dict(engine="espeak-ng", voice="en-us+f4", pitch=70, range=None, speed=165, tune=True, shift=300,
            colour=["flanger", "0", "3", "0", "60", "2", "sine", "25", "lin", "tremolo", "7", "25",
                    "reverb", "25", "50", "40"]),
    # 7 Super Leo: a brave boy hero, a little hall around him
    7: dict(engine="flite", voice="awb", pitch=135, range=55, speed=170, tune=True, shift=330,
            colour=["bass", "2", "reverb", "32", "40", "60"]),
    # 8 Leif the viking: a big hearty shout
    8: dict(engine="flite", voice="awb", pitch=100, range=50, speed=150, tune=True, shift=0,
            colour=["bass", "5", "reverb", "30", "50", "55"]),
    # 9 Santa: deep, warm and jolly
    9: dict(engine="flite", voice="rms", pitch=100, range=None, speed=140, tune=False, shift=-200,
            colour=["bass", "6", "treble", "-2", "reverb", "22", "50", "45"]),
    # 10 Hoshi the ninja: quick and crisp, with an echo off the dojo walls
    10: dict(engine="flite", voice="slt", pitch=205, range=45, speed=215, tune=True, shift=120,
             colour=["echo", "0.8", "0.7", "70", "0.22", "reverb", "10", "50", "20"]),
}


def P(text: str, up: float = 0.0, bend: str | None = None, gap: float = 0.05, speed: float = 1.0) -> dict:
    """One piece: `up` semitones above the voice, an optional sox bend
    ("start,cents,length" in seconds), a pause after it and a pace factor."""
    return {"text": text, "up": up, "bend": bend, "gap": gap, "speed": speed}


def laugh(syllable: str, n: int, up: float, speed: float = 1.0) -> list[dict]:
    """A giggle: short syllables, each a little lower and quicker than the last."""
    return [P(syllable + ("!" if i == n - 1 else ","), up - 0.8 * i, gap=0.025 - 0.003 * i, speed=speed + 0.08 * i)
            for i in range(n)]


# What every hero says, by animation. Random-5 is the hero's own move.
COMMON = {
    "Start": [P("Wheee!", 2, bend="0.08,500,0.4", speed=0.75)],
    "Motor": [P("Vroom,", 0, bend="0.05,300,0.2", gap=0.02), P("vroom!", 3, bend="0.05,400,0.25")],
    "Motor2": [P("Whoa!", 3, bend="0.05,-300,0.25", gap=0.12), P("Wow!", 5, bend="0.0,300,0.2")],
    "Random-1": [P("Hey!", 2, gap=0.1), P("Yoo-hoo!", 4, bend="0.15,300,0.25")],
    "Random-2": laugh("Ha", 5, 4),
    "Random-3": [P("Ooooh?", 0, bend="0.05,400,0.4", gap=0.15), P("Wow!", 4)],
    "Random-4": [P("Umm...", -1, bend="0.1,-200,0.3", gap=0.12, speed=0.8), P("huh?", 2, bend="0.03,500,0.18")],
    "Painting": [P("La,", 2, gap=0.02, speed=1.2), P("la,", 5, gap=0.02, speed=1.2), P("laa!", 7, bend="0.1,200,0.2")],
}

# What each hero says in its own way (overrides COMMON).
OWN = {
    1: {"Random-5": [P("Pop!", 5, gap=0.1), *laugh("Hee", 3, 6, 1.2)],
        "Random-2": laugh("Hee", 5, 5),
        "Painting": [P("Yum,", 3, gap=0.04), P("yummy!", 6, bend="0.1,300,0.2")]},
    2: {"Start": [P("Woo-hoo!", 3, bend="0.2,500,0.3")],
        "Random-5": [P("Woo!", 4, bend="0.0,600,0.3", gap=0.08), P("Yeah!", 6)],
        "Motor": [P("Zoom,", 2, gap=0.02), P("zoom!", 5, bend="0.05,300,0.2")]},
    3: {"Start": [P("Yeah!", 0, gap=0.04), P("Vroom!", 2, bend="0.05,300,0.3")],
        "Random-5": [P("Yo,", 0, gap=0.05), P("yo,", 2, gap=0.05), P("yeah!", 4, bend="0.05,-200,0.2")],
        "Random-2": laugh("Ha", 3, 3) + [P("Yeah!", 1, bend="0.05,-200,0.2")],
        "Painting": [P("Boom,", 0, gap=0.03), P("cha,", 3, gap=0.03), P("boom boom cha!", 1, speed=1.3)]},
    4: {"Random-5": [P("Moowah!", 5, gap=0.12), P("Awe!", 3, bend="0.05,-300,0.4")],
        "Random-2": [P("Tee,", 6, gap=0.02)] + laugh("hee", 4, 5),
        "Painting": [P("La,", 5, gap=0.03, speed=1.1), P("la,", 9, gap=0.03, speed=1.1), P("laaa!", 12, bend="0.1,-300,0.3")]},
    5: {"Random-5": [P("Ah,", 2, bend="0.0,300,0.15", gap=0.08), P("ah,", 4, bend="0.0,300,0.15", gap=0.08),
                     P("choo!", 0, bend="0.0,-400,0.15")],
        "Random-2": laugh("Hee", 6, 4, 1.2),
        "Start": [P("Yippee!", 3, bend="0.2,400,0.3", speed=0.8)]},
    6: {"Random-5": [P("Zib zib,", 4, gap=0.04, speed=1.2), P("zooo!", 6, bend="0.05,700,0.4")],
        "Random-1": [P("Bleep bloop!", 4, bend="0.3,-400,0.25")],
        "Motor": [P("Zoom,", 2, gap=0.02), P("zoom!", 5, bend="0.05,500,0.3")],
        "Random-2": laugh("Hee", 5, 5)},
    7: {"Random-5": [P("Ta-", 0, gap=0.02), P("daaa!", 5, bend="0.1,300,0.3")],
        "Start": [P("Zoom!", 2, gap=0.04), P("Ha ha!", 4, speed=1.3)]},
    8: {"Random-5": [P("Raaah!", 2, bend="0.05,300,0.4", gap=0.08), P("Ha!", 4)],
        "Start": [P("Hey-", 0, gap=0.02), P("hooo!", 4, bend="0.1,300,0.3")],
        "Random-2": laugh("Ho", 5, 2),
        "Painting": [P("Hum,", 0, gap=0.03), P("hum,", 3, gap=0.03), P("hum!", 5, bend="0.1,300,0.3")]},
    9: {"Random-5": [P("Ho,", 0, gap=0.06), P("ho,", 0, gap=0.06), P("ho!", 3, bend="0.05,-200,0.2")],
        "Random-2": laugh("Ho", 4, 3),
        "Start": [P("Ho ho!", 2, gap=0.04), P("Wheee!", 4, bend="0.05,400,0.3")],
        "Painting": [P("Hum,", 2, gap=0.03), P("hum,", 4, gap=0.03), P("hum!", 7, bend="0.1,-200,0.3")]},
    10: {"Random-5": [P("Hi-", 2, gap=0.01), P("yah!", 5, gap=0.1), P("Hah!", 4)],
         "Start": [P("Hyah!", 3, gap=0.04), P("Zoom!", 5, bend="0.05,300,0.2")],
         "Random-2": laugh("Hee", 4, 4)},
}

ANIMATIONS = ("Start", "Random-1", "Random-2", "Random-3", "Random-4", "Random-5", "Motor", "Motor2",
              "Painting")


def _part(hero: dict, piece: dict) -> dict:
    part = {"text": piece["text"], "gap": piece["gap"], "speed": round(hero["speed"] * piece["speed"])}
    effects = []
    if hero["tune"] and hero["engine"] == "flite":
        part["pitch"] = round(hero["pitch"] * 2.0 ** (piece["up"] / 12.0))
    elif hero["tune"]:
        part["pitch"] = max(0, min(99, round(hero["pitch"] + 4 * piece["up"])))
    elif piece["up"]:
        effects += ["pitch", str(round(100 * piece["up"]))]
    if piece["bend"]:
        effects += ["bend", piece["bend"]]
    if effects:
        part["effects"] = effects
    return part


def lines() -> list[dict]:
    out = []
    for num, hero in HEROES.items():
        said = {**COMMON, **OWN.get(num, {})}
        for anim in ANIMATIONS:
            line = {"name": f"{anim}-{num}", "engine": hero["engine"], "voice": hero["voice"],
                    "pitch": hero["pitch"], "speed": hero["speed"],
                    "parts": [_part(hero, p) for p in said[anim]],
                    "effects": (["pitch", str(hero["shift"])] if hero["shift"] else []) + hero["colour"]}
            if hero["range"] is not None:
                line["range"] = hero["range"]
            out.append(line)
    return out
