"""The car pulls up: the engine winds down, a soft squeak of brakes and a little bounce."""
import _fx
import synth


def render():
    mix = synth.Mix(synth.samples(0.9))
    mix.add(0, _fx.putts(0.55, 20.0, 8.0, seed=5), 0.6)
    mix.add(0, _fx.hum(0.55, 140.0, 70.0), 0.3)
    mix.add(synth.samples(0.1), synth.chirp(1500.0, 1250.0, 0.22, vibrato=0.02, decay=6.0), 0.12)
    mix.add(synth.samples(0.5), _fx.boing(260.0, 200.0, 0.3), 0.35)
    return synth.fade(mix.samples(), 0.003, 0.05)
