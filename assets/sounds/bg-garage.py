"""The garage tune: a busy, bouncy workshop song in F major at 120 beats a
minute, a marimba and then a whistle on the melody, with little hammer taps.
16 bars of 8 eighths; an eighth is 11025 samples, so the loop is exactly
16 x 88200 samples long and joins its start with no seam."""
import _music
import synth

FORMATS = ("mp3",)
LOOP = True

EIGHTH = 11025

SONG = [
    ("F", "F5 1 A5 1 C6 2 A5 1 C6 1 F5 2"),
    ("C", "E5 1 G5 1 C6 2 B5 1 A5 1 G5 2"),
    ("Dm", "F5 1 A5 1 D6 2 C6 1 A5 1 F5 2"),
    ("C7", "E5 2 G5 2 Bb5 2 r 2"),
    ("Bb", "D6 1 C6 1 Bb5 2 F5 2 Bb5 2"),
    ("F", "C6 1 A5 1 F5 2 A5 2 C6 2"),
    ("G7", "D6 1 B5 1 G5 2 F5 2 D5 2"),
    ("C7", "E5 2 G5 1 A5 1 Bb5 2 C6 2"),
    ("F", "A5 2 F5 1 G5 1 A5 2 C6 2"),
    ("Am", "C6 2 A5 1 B5 1 C6 2 E6 2"),
    ("Bb", "D6 2 Bb5 1 C6 1 D6 2 F6 2"),
    ("F", "C6 3 A5 1 F5 4"),
    ("Gm7", "Bb5 1 A5 1 G5 2 D5 2 G5 2"),
    ("C7", "C6 1 Bb5 1 G5 2 E5 2 C5 2"),
    ("F D7", "F5 2 A5 2 F#5 2 A5 2"),
    ("Gm C7", "G5 2 Bb5 2 E5 2 C5 2"),
]


def render():
    mix = _music.band(SONG, EIGHTH, lead=["marimba"] * 8 + ["flute"] * 8, lead_gain=0.3,
                      comp="pluck", comp_gain=0.14, comp_style="offbeat", drums="bounce")
    # the workshop: a hammer's tink on the last eighth of every second bar
    for bar in range(1, len(SONG), 2):
        at = bar * 8 * EIGHTH + 7 * EIGHTH
        mix.add(at, synth.bell("C7", 0.15), 0.08)
        mix.add(at, synth.marimba("C6", 0.1), 0.1)
    return mix.samples()
