"""The collect button appears: a springy boing and a sparkle."""
import _fx
import synth


def render():
    mix = synth.Mix(synth.samples(0.7))
    mix.add(0, _fx.boing(300.0, 600.0, 0.35), 0.6)
    _fx.sparkle(mix, synth.samples(0.15), ("G6", "C7", "E7"), step=0.06, gain=0.12)
    return synth.fade(mix.samples(), 0.003, 0.05)
