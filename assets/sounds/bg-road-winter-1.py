"""Winter count-down: soft chords, a flute calling, snowflake bells and a roll."""
import _music

LOOP = True


def render():
    mix = _music.intro([("F", "A5 2 C6 2 F6 2 E6 2"), ("C7", "G5 2 Bb5 2 C6 1 E6 1 G6 1 C7 1")],
                       lead="flute", comp="pad", comp_style="hold", drums="soft", comp_gain=0.1)
    _music.twinkle(mix, 2 * _music.INTRO_EIGHTH, ("C7", "A6", "F6"), _music.INTRO_EIGHTH // 2)
    return mix.samples()
