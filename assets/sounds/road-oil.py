"""A fuel can picked up: glug-glug-glug and a rising "filled up" chime."""
import synth

FORMATS = ("mp3", "ogg")


def render():
    mix = synth.Mix(synth.samples(1.0))
    for i in range(3):
        at = synth.samples(0.09 * i)
        mix.add(at, synth.chirp(260.0 + 70 * i, 520.0 + 90 * i, 0.08, decay=25.0), 0.6)
    for i, note in enumerate(("C6", "E6", "G6", "C7")):
        mix.add(synth.samples(0.3 + 0.06 * i), synth.bell(note, 0.5), 0.22)
    mix.add(synth.samples(0.3), synth.marimba("C5", 0.5), 0.25)
    return synth.fit(mix.samples(), 0.95)
