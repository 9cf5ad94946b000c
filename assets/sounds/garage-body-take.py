"""A body lifted off: a light whoosh up and a hollow pop, as if it weighed nothing."""
import synth


def render():
    mix = synth.Mix(synth.samples(0.4))
    mix.add(0, synth.swish(0.25, 300.0, 1500.0, seed=41, q=1.8), 0.6)
    mix.add(synth.samples(0.03), synth.chirp(300.0, 700.0, 0.12, decay=20.0), 0.6)
    mix.add(synth.samples(0.12), synth.marimba("C6", 0.2), 0.2)
    return synth.fade(mix.samples(), 0.003, 0.03)
