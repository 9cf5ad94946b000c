"""A brush picked up: a soft swish and a wooden tap."""
import synth


def render():
    mix = synth.Mix(synth.samples(0.4))
    mix.add(0, synth.swish(0.22, 1500.0, 4000.0, seed=121, q=1.2), 0.6)
    mix.add(synth.samples(0.15), synth.marimba("D6", 0.2), 0.3)
    return synth.fade(mix.samples(), 0.003, 0.03)
