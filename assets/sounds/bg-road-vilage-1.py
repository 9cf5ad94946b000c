"""Village count-down: the accordion tunes up over oom-pah, then a drum roll."""
import _music

LOOP = True


def render():
    return _music.intro([("G", "B5 1 C6 1 D6 2 B5 2 G5 2"), ("D7", "A5 2 F#5 2 A5 1 B5 1 C6 1 D6 1")],
                        lead="reed", comp="reed", comp_style="offbeat", drums="march", lead_gain=0.22,
                        comp_gain=0.07, sparkle=None).samples()
