"""Christmas count-down: sleigh bells shaking, a bell motif, a roll into the gallop."""
import _music

LOOP = True


def render():
    mix = _music.intro([("D", "F#5 1 F#5 1 A5 2 F#5 1 E5 1 D5 2"), ("A7", "E5 2 G5 2 A5 1 C#6 1 E6 1 A6 1")],
                       lead="bell", comp="marimba", comp_style="offbeat", drums="soft")
    for bar in range(2):
        _music.jingle(mix, bar * 8 * _music.INTRO_EIGHTH, _music.INTRO_EIGHTH, 8, seed=bar)
    return mix.samples()
