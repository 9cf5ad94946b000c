"""Off to the garage: a bright rising run, a toy horn's toot and a ringing chord."""
import synth


def render():
    mix = synth.Mix(synth.samples(1.3))
    for i, note in enumerate(("C5", "D5", "E5", "G5", "A5", "C6")):
        mix.add(synth.samples(0.045 * i), synth.marimba(note, 0.35), 0.32)
    mix.add(synth.samples(0.05), synth.swish(0.3, 600.0, 3500.0, seed=21, q=2.0), 0.25)
    at = synth.samples(0.3)
    mix.add(at, synth.horn("C5", 0.16), 0.14)
    for note in ("C5", "E5", "G5", "C6"):
        mix.add(at, synth.marimba(note, 0.9), 0.22)
    for i, note in enumerate(("G6", "C7")):
        mix.add(at + synth.samples(0.04 * i), synth.bell(note, 0.8), 0.1)
    mix.add(at, synth.pluck("C3", 0.8), 0.45)
    return synth.fit(mix.samples(), 1.25)
