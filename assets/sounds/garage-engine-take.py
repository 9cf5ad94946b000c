"""A motor lifted: a metal clink and a cheeky little rev."""
import _fx
import synth


def render():
    mix = synth.Mix(synth.samples(0.55))
    mix.add(0, synth.bell("E6", 0.25), 0.25)
    mix.add(synth.samples(0.02), synth.bell("B6", 0.2), 0.12)
    mix.add(synth.samples(0.08), _fx.putts(0.3, 18.0, 28.0, pitch=1.2, seed=6), 0.5)
    mix.add(synth.samples(0.08), _fx.hum(0.35, 110.0, 200.0), 0.25)
    return synth.fade(mix.samples(), 0.003, 0.1)
