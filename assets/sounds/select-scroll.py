"""The track map turns to the next level: a smooth slide and a soft landing note."""
import synth


def render():
    mix = synth.Mix(synth.samples(0.75))
    mix.add(0, synth.swish(0.5, 350.0, 1800.0, seed=301, q=1.4), 0.8)
    mix.add(synth.samples(0.05), synth.fade(synth.chirp(500.0, 900.0, 0.35, decay=4.0), 0.02, 0.1), 0.12)
    mix.add(synth.samples(0.45), synth.marimba("E5", 0.28), 0.3)
    mix.add(synth.samples(0.45), synth.marimba("B5", 0.22), 0.15)
    return synth.fade(mix.samples(), 0.004, 0.04)
