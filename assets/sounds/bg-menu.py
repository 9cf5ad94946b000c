"""The menu tune: a bouncy 16-bar loop in C major at 147 beats a minute.

At 147 bpm an eighth note is exactly 9000 samples, so the loop is a whole
number of samples; what rings past the end wraps round to the start.
"""
import synth

FORMATS = ("mp3",)
LOOP = True

EIGHTH = 9000  # samples at 44100 Hz
BAR = 8 * EIGHTH

# One bar per entry: (chord, melody as "note eighths" pairs, "r" for a rest).
SONG = [
    ("C", "E5 2 G5 2 C6 2 G5 2"),
    ("F", "A5 2 C6 2 A5 2 F5 2"),
    ("G", "G5 1 A5 1 G5 1 F5 1 E5 2 D5 2"),
    ("C", "C5 2 E5 2 G5 4"),
    ("C", "E5 2 G5 2 C6 3 B5 1"),
    ("Am", "A5 2 E5 2 A5 2 C6 2"),
    ("F", "A5 1 G5 1 F5 2 A5 2 C6 2"),
    ("G", "B5 2 D6 2 G5 4"),
    ("F", "C6 2 A5 2 F5 2 A5 2"),
    ("G", "B5 2 G5 2 D5 2 G5 2"),
    ("Em", "G5 1 A5 1 B5 2 E5 2 G5 2"),
    ("Am", "A5 3 G5 1 E5 2 C5 2"),
    ("F", "F5 2 A5 2 C6 2 A5 2"),
    ("G", "G5 2 B5 2 D6 2 B5 2"),
    ("C", "C6 3 B5 1 A5 1 G5 1 E5 2"),
    ("C G", "C5 2 r 1 G4 1 B4 2 D5 2"),
]

CHORDS = {
    "C": (("C4", "E4", "G4"), ("C3", "G2")),
    "F": (("F4", "A4", "C5"), ("F2", "C3")),
    "G": (("G4", "B4", "D5"), ("G2", "D3")),
    "Am": (("A4", "C5", "E5"), ("A2", "E3")),
    "Em": (("E4", "G4", "B4"), ("E2", "B2")),
}


def render():
    mix = synth.Mix(len(SONG) * BAR, loop=True)
    for bar, (chords, melody) in enumerate(SONG):
        start = bar * BAR
        halves = chords.split()
        for beat in range(4):
            name = halves[min(len(halves) - 1, beat * len(halves) // 4)]
            stab, bass = CHORDS[name]
            at = start + beat * 2 * EIGHTH
            if beat % 2 == 0:  # oom: bass and a soft thump
                mix.add(at, synth.pluck(bass[beat // 2 % 2], 0.5), 0.55)
                mix.add(at, synth.kick(), 0.35)
            else:              # pah: a short chord
                for note in stab:
                    mix.add(at, synth.marimba(note, 0.25), 0.13)
            # shaker on the off-beats
            mix.add(at + EIGHTH, synth.noise(0.06, seed=bar * 4 + beat, decay=60.0, tone=0.9), 0.05)
        pos = start
        tokens = melody.split()
        i = 0
        while i < len(tokens):
            if tokens[i] == "r":
                pos += int(tokens[i + 1]) * EIGHTH
                i += 2
                continue
            note, length = tokens[i], int(tokens[i + 1])
            seconds = min(0.8, length * EIGHTH / synth.RATE + 0.25)
            mix.add(pos, synth.marimba(note, seconds), 0.34)
            mix.add(pos, synth.bell(note, seconds * 0.7), 0.06)
            pos += length * EIGHTH
            i += 2
        assert pos == start + BAR, f"bar {bar + 1} does not fill 8 eighths"
    return mix.samples()
