"""A motor dropped in: a clunk, then it starts with a proud vroom."""
import _fx
import synth


def render():
    mix = synth.Mix(synth.samples(1.0))
    mix.add(0, _fx.clunk(0.9, seed=81), 0.8)
    mix.add(synth.samples(0.15), _fx.putts(0.7, 12.0, 26.0, seed=8), 0.5)
    mix.add(synth.samples(0.18), _fx.hum(0.7, 90.0, 170.0), 0.35)
    return synth.fade(mix.samples(), 0.002, 0.2)
