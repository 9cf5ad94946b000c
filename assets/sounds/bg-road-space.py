"""Space race music: a floaty, friendly C major tune on a wobbly theremin over
twinkling bell arpeggios, with bloops sweeping by. 16 bars; an eighth is
11025 samples (120 beats a minute)."""
import _music

LOOP = True
EIGHTH = 11025

SONG = [
    ("C", "E5 3 G5 1 C6 4"),
    ("Am", "B5 2 A5 2 E5 4"),
    ("F", "F5 2 A5 2 C6 2 D6 2"),
    ("G", "B5 4 G5 4"),
    ("C", "G5 2 C6 2 E6 4"),
    ("E7", "D6 2 B5 2 G#5 4"),
    ("Am", "A5 2 C6 2 E6 2 A5 2"),
    ("G", "G5 3 F5 1 D5 4"),
    ("F", "C6 2 F5 2 E5 2 C6 2"),
    ("G", "D6 2 G5 2 F5 2 D6 2"),
    ("Em", "E6 3 D6 1 B5 4"),
    ("Am", "C6 2 E6 2 A5 4"),
    ("Dm", "F5 2 A5 2 D6 2 F5 2"),
    ("G", "E5 2 D5 2 B4 4"),
    ("C Am", "C5 4 A4 4"),
    ("F G", "A4 2 C5 2 B4 2 D5 2"),
]


def render():
    mix = _music.band(SONG, EIGHTH, lead="theremin", lead_gain=0.28, sparkle="bell", sparkle_gain=0.05,
                      comp="bell", comp_style="arp", comp_gain=0.09, drums="soft", octave=5)
    for bar in range(0, len(SONG), 4):
        _music.zap(mix, (bar + 3) * 8 * EIGHTH + 4 * EIGHTH, up=bar % 8 == 0)
    return mix.samples()
