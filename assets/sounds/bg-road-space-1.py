"""Space count-down: twinkling arpeggios, a theremin calling, a bloop and a roll."""
import _music

LOOP = True


def render():
    mix = _music.intro([("C", "E5 3 G5 1 C6 4"), ("G", "B5 2 G5 2 D6 2 G6 2")],
                       lead="theremin", comp="bell", comp_style="arp", drums="soft", comp_gain=0.09)
    _music.zap(mix, 4 * _music.INTRO_EIGHTH)
    return mix.samples()
