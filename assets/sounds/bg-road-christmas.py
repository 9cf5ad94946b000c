"""Christmas race music: a merry D major gallop on bells with sleigh bells on
every eighth and a plucked bass. 16 bars; an eighth is 9800 samples (135 beats
a minute)."""
import _music

LOOP = True
EIGHTH = 9800

SONG = [
    ("D", "F#5 1 F#5 1 A5 2 F#5 1 E5 1 D5 2"),
    ("G", "G5 1 B5 1 D6 2 B5 2 G5 2"),
    ("A7", "A5 1 G5 1 E5 2 C#6 2 A5 2"),
    ("D", "D6 2 A5 2 F#5 2 r 2"),
    ("D", "A5 1 B5 1 A5 1 F#5 1 D6 2 A5 2"),
    ("Bm", "B5 1 C#6 1 D6 2 F#6 2 D6 2"),
    ("E7", "E6 1 D6 1 B5 2 G#5 2 B5 2"),
    ("A7", "A5 2 C#6 2 E6 2 G6 2"),
    ("G", "F#6 1 E6 1 D6 2 B5 2 G5 2"),
    ("D", "A5 1 F#5 1 A5 2 D6 4"),
    ("A", "C#6 1 D6 1 E6 2 C#6 2 A5 2"),
    ("Bm", "B5 2 D6 2 F#6 4"),
    ("G", "G6 1 F#6 1 E6 2 D6 2 B5 2"),
    ("D", "A5 2 F#5 2 D6 2 F#6 2"),
    ("Em A7", "E6 2 G6 2 C#6 2 E6 2"),
    ("D", "D6 4 r 2 A5 2"),
]


def render():
    mix = _music.band(SONG, EIGHTH, lead="bell", lead_gain=0.3, sparkle="marimba", sparkle_gain=0.12,
                      comp="marimba", comp_style="offbeat", comp_gain=0.12, drums="bounce")
    for bar in range(len(SONG)):
        _music.jingle(mix, bar * 8 * EIGHTH, EIGHTH, 8, seed=bar)
    return mix.samples()
