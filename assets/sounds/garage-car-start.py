"""The car sets off to the next station: a toy engine coughs awake and revs up happily."""
import _fx
import synth


def render():
    mix = synth.Mix(synth.samples(1.2))
    mix.add(0, _fx.putts(1.0, 7.0, 22.0, seed=3), 0.7)
    mix.add(synth.samples(0.15), _fx.hum(0.9, 70.0, 150.0), 0.35)
    mix.add(synth.samples(0.3), synth.swish(0.7, 300.0, 1400.0, seed=4, q=1.5), 0.2)
    return synth.fade(mix.samples(), 0.003, 0.25)
