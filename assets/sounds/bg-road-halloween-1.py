"""Halloween count-down: tiptoeing organ and marimba, a theremin's "ooo", a roll."""
import _music

LOOP = True


def render():
    return _music.intro([("Dm", "D5 1 F5 1 A5 2 F5 1 A5 1 D6 2"), ("A7", "C#6 2 E6 2 A5 1 C#6 1 E6 1 A6 1")],
                        lead="marimba", comp="organ", comp_style="offbeat", drums="soft",
                        comp_gain=0.06).samples()
