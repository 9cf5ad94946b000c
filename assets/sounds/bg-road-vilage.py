"""Village race music: a jolly polka in G on an accordion, oom-pah bass and a
marching drum. 16 bars; an eighth is 10500 samples (126 beats a minute)."""
import _music

LOOP = True
EIGHTH = 10500

SONG = [
    ("G", "B5 1 C6 1 D6 2 B5 2 G5 2"),
    ("D7", "A5 1 B5 1 C6 2 A5 2 F#5 2"),
    ("D7", "D5 1 F#5 1 A5 2 C6 2 A5 2"),
    ("G", "B5 2 G5 2 G5 3 r 1"),
    ("G", "D6 1 E6 1 D6 1 B5 1 G5 2 B5 2"),
    ("C", "E6 1 F#6 1 G6 2 E6 2 C6 2"),
    ("D7", "D6 1 C6 1 A5 2 F#5 2 A5 2"),
    ("G", "G5 2 B5 2 G5 4"),
    ("C", "C6 1 D6 1 E6 2 G6 2 E6 2"),
    ("G", "D6 1 C6 1 B5 2 G5 2 B5 2"),
    ("D7", "A5 1 B5 1 C6 2 D6 2 F#5 2"),
    ("G", "G5 2 B5 2 D6 4"),
    ("C", "E6 2 G6 2 E6 2 C6 2"),
    ("G", "D6 2 B5 2 G5 2 B5 2"),
    ("D7", "A5 1 G5 1 F#5 1 A5 1 D6 2 C6 2"),
    ("G", "B5 2 A5 1 F#5 1 G5 4"),
]


def render():
    return _music.band(SONG, EIGHTH, lead="reed", lead_gain=0.22, sparkle=None, comp="reed",
                       comp_style="offbeat", comp_gain=0.07, drums="march").samples()
