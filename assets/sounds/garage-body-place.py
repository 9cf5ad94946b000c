"""A body snaps onto the car: a solid, happy clunk and a sparkle."""
import _fx
import synth


def render():
    mix = synth.Mix(synth.samples(0.7))
    mix.add(0, _fx.clunk(1.0, seed=61), 0.9)
    mix.add(synth.samples(0.04), synth.marimba("C5", 0.3), 0.3)
    mix.add(synth.samples(0.04), synth.marimba("G5", 0.3), 0.25)
    _fx.sparkle(mix, synth.samples(0.1), ("C7", "E7", "G7"), gain=0.08)
    return synth.fade(mix.samples(), 0.002, 0.05)
