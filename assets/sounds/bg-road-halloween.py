"""Halloween race music: a cheeky, tiptoeing D minor dance, more giggle than
fright: plucked bass, organ stabs, a marimba and a wobbly theremin taking
turns on the tune. 16 bars; an eighth is 10800 samples (122.5 beats a minute)."""
import _music

LOOP = True
EIGHTH = 10800

SONG = [
    ("Dm", "D5 1 F5 1 A5 2 F5 1 A5 1 D6 2"),
    ("Dm", "C#6 1 D6 1 A5 2 F5 2 D5 2"),
    ("Gm", "G5 1 Bb5 1 D6 2 Bb5 1 D6 1 G6 2"),
    ("A7", "F6 1 E6 1 C#6 2 A5 2 r 2"),
    ("Dm", "D6 2 F6 2 E6 1 D6 1 A5 2"),
    ("Bb", "Bb5 2 D6 2 F6 2 D6 2"),
    ("Gm A7", "G5 2 Bb5 2 A5 2 C#6 2"),
    ("Dm", "D6 4 A5 2 r 2"),
    ("F", "F5 1 A5 1 C6 2 A5 2 F5 2"),
    ("C", "E5 1 G5 1 C6 2 E6 2 C6 2"),
    ("Dm", "D6 1 E6 1 F6 2 E6 1 D6 1 A5 2"),
    ("A7", "C#6 2 E6 2 A5 4"),
    ("Bb", "D6 2 F6 2 Bb5 2 D6 2"),
    ("Gm", "G5 2 Bb5 2 D6 2 G6 2"),
    ("Dm A7", "F6 2 D6 2 E6 2 C#6 2"),
    ("Dm", "D6 3 r 1 A5 1 C#6 1 D6 2"),
]


def render():
    leads = ["marimba"] * 4 + ["theremin"] * 4
    return _music.band(SONG, EIGHTH, lead=leads, lead_gain=0.28, sparkle="bell", sparkle_gain=0.04,
                       comp="organ", comp_style="offbeat", comp_gain=0.06, drums="bounce").samples()
