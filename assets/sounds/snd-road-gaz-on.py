"""The go button pressed: the engine revs up eagerly."""
import _fx
import synth


def render():
    mix = synth.Mix(synth.samples(0.75))
    mix.add(0, _fx.putts(0.6, 10.0, 26.0, seed=211), 0.6)
    mix.add(0, _fx.hum(0.65, 72.0, 150.0), 0.45)
    mix.add(synth.samples(0.1), synth.swish(0.5, 400.0, 1800.0, seed=212, q=1.5), 0.15)
    return synth.fade(mix.samples(), 0.003, 0.15)
