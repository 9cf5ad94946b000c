"""A paint colour touched: a round, wet bloop."""
import synth


def render():
    mix = synth.Mix(synth.samples(0.3))
    mix.add(0, synth.chirp(350.0, 950.0, 0.12, decay=18.0), 0.8)
    mix.add(synth.samples(0.05), synth.chirp(600.0, 1300.0, 0.07, decay=30.0), 0.3)
    return synth.fade(mix.samples(), 0.003, 0.03)
