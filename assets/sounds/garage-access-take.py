"""Picked up: a round bubbly pop that bounces up, with a little sparkle."""
import synth


def render():
    mix = synth.Mix(synth.samples(0.3))
    mix.add(0, synth.chirp(420.0, 1100.0, 0.09, decay=25.0), 0.8)
    mix.add(synth.samples(0.06), synth.chirp(700.0, 1500.0, 0.07, decay=35.0), 0.35)
    mix.add(synth.samples(0.08), synth.bell("A6", 0.2), 0.12)
    return synth.fade(mix.samples(), 0.003, 0.02)
