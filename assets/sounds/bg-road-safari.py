"""Safari race music: a sunny, bouncy G major tune on marimba with a kalimba
arpeggio and bongos. 16 bars; an eighth is 10000 samples (132 beats a minute)."""
import _music

LOOP = True
EIGHTH = 10000

SONG = [
    ("G", "D5 1 G5 1 B5 2 A5 1 G5 1 E5 2"),
    ("C", "E5 1 G5 1 C6 2 B5 1 A5 1 G5 2"),
    ("D", "F#5 1 A5 1 D6 2 C6 1 A5 1 F#5 2"),
    ("G", "G5 2 B5 2 D6 3 r 1"),
    ("Em", "E6 1 D6 1 B5 2 G5 2 B5 2"),
    ("C", "C6 1 B5 1 A5 2 E5 2 G5 2"),
    ("A7", "A5 1 C#6 1 E6 2 C#6 2 A5 2"),
    ("D7", "D6 2 C6 2 A5 2 F#5 2"),
    ("G", "B5 1 B5 1 D6 2 B5 1 A5 1 G5 2"),
    ("B7", "D#6 2 B5 2 F#5 2 A5 2"),
    ("Em", "G5 1 A5 1 B5 2 E6 2 B5 2"),
    ("C", "C6 2 E6 2 G5 4"),
    ("Am", "A5 1 B5 1 C6 2 E6 2 C6 2"),
    ("D", "D6 1 C6 1 B5 2 A5 2 F#5 2"),
    ("G C", "G5 2 B5 2 C6 2 E6 2"),
    ("D7", "D6 1 E6 1 D6 1 C6 1 A5 2 F#5 2"),
]


def render():
    mix = _music.band(SONG, EIGHTH, lead="marimba", lead_gain=0.32, comp="pluck", comp_style="arp",
                      comp_gain=0.1, drums="bounce")
    _music.bongos(mix, len(SONG), EIGHTH)
    return mix.samples()
