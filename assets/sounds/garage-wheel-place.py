"""A wheel goes on: a rubbery boing down and a soft thump."""
import _fx
import synth


def render():
    mix = synth.Mix(synth.samples(0.5))
    mix.add(0, _fx.boing(520.0, 260.0, 0.3), 0.6)
    mix.add(0, _fx.clunk(0.8, seed=71), 0.5)
    mix.add(synth.samples(0.08), synth.marimba("E5", 0.25), 0.2)
    return synth.fade(mix.samples(), 0.002, 0.05)
