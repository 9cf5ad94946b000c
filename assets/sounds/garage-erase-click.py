"""The eraser picked up: a rubbery squeak and a tap."""
import synth


def render():
    mix = synth.Mix(synth.samples(0.35))
    mix.add(0, synth.chirp(900.0, 1300.0, 0.1, vibrato=0.04, decay=10.0), 0.45)
    mix.add(synth.samples(0.12), synth.marimba("A5", 0.18), 0.3)
    return synth.fade(mix.samples(), 0.003, 0.03)
