"""A jump: a springy boing sailing upwards with a puff of air."""
import _fx
import synth


def render():
    mix = synth.Mix(synth.samples(0.6))
    mix.add(0, _fx.boing(220.0, 660.0, 0.45), 0.7)
    mix.add(0, synth.swish(0.35, 500.0, 2500.0, seed=221, q=1.5), 0.3)
    mix.add(0, synth.kick(0.12), 0.3)
    return synth.fade(mix.samples(), 0.003, 0.05)
