"""A wheel picked up: a squeaky rubber bounce."""
import _fx
import synth


def render():
    mix = synth.Mix(synth.samples(0.35))
    mix.add(0, _fx.boing(380.0, 720.0, 0.22), 0.7)
    mix.add(0, synth.noise(0.02, seed=51, decay=150.0, tone=0.6), 0.15)
    return synth.fade(mix.samples(), 0.003, 0.03)
