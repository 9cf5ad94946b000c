"""Winter race music: a gentle, glittering F major song on a flute over soft
held chords, with snowflake bells. 16 bars; an eighth is 12000 samples
(110 beats a minute)."""
import _music

LOOP = True
EIGHTH = 12000

SONG = [
    ("F", "A5 2 C6 2 F6 2 E6 2"),
    ("Dm", "D6 3 C6 1 A5 4"),
    ("Bb", "Bb5 2 D6 2 F6 2 D6 2"),
    ("C", "C6 3 Bb5 1 G5 4"),
    ("F", "F5 2 A5 2 C6 2 F6 2"),
    ("Am", "E6 2 C6 2 A5 4"),
    ("Bb", "D6 2 F6 2 Bb5 2 D6 2"),
    ("C7", "C6 4 E5 2 G5 2"),
    ("Dm", "F5 2 A5 2 D6 4"),
    ("Am", "C6 2 E6 2 A5 4"),
    ("Bb", "Bb5 2 C6 2 D6 2 F6 2"),
    ("F", "C6 2 A5 2 F5 4"),
    ("Gm", "G5 2 Bb5 2 D6 4"),
    ("C", "E6 2 D6 2 C6 2 Bb5 2"),
    ("F Dm", "A5 4 F5 4"),
    ("Gm C7", "G5 2 A5 2 Bb5 2 C6 2"),
]


def render():
    mix = _music.band(SONG, EIGHTH, lead="flute", lead_gain=0.3, sparkle="bell", sparkle_gain=0.06,
                      comp="pad", comp_style="hold", comp_gain=0.1, drums="soft", drum_gain=0.8)
    for bar in range(1, len(SONG), 2):
        _music.twinkle(mix, bar * 8 * EIGHTH + 4 * EIGHTH, ("C7", "A6", "F6"), EIGHTH // 2)
    return mix.samples()
