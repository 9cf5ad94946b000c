"""A red start light: a round, bright "boop" that says get ready."""
import synth


def render():
    mix = synth.Mix(synth.samples(0.45))
    mix.add(0, synth.marimba("A5", 0.4), 0.5)
    mix.add(0, synth.bell("A5", 0.4), 0.25)
    mix.add(0, synth.pluck("A3", 0.3), 0.2)
    return synth.fit(mix.samples(), 0.42)
