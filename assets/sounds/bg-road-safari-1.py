"""Safari count-down: G to D on marimba and kalimba, bongos, a roll into the race."""
import _music

LOOP = True


def render():
    mix = _music.intro([("G", "D5 1 G5 1 B5 2 A5 1 G5 1 E5 2"), ("D7", "F#5 2 A5 2 C6 1 D6 1 E6 1 F#6 1")],
                       lead="marimba", comp="pluck", comp_style="arp", drums="soft")
    _music.bongos(mix, 2, _music.INTRO_EIGHTH)
    return mix.samples()
