"""Right! A happy rising ding-ding with a sparkle."""
import _fx
import synth


def render():
    mix = synth.Mix(synth.samples(0.9))
    mix.add(0, synth.bell("E6", 0.4), 0.35)
    mix.add(0, synth.marimba("E5", 0.3), 0.2)
    at = synth.samples(0.12)
    mix.add(at, synth.bell("A6", 0.7), 0.4)
    mix.add(at, synth.marimba("A5", 0.5), 0.2)
    mix.add(at, synth.pluck("A3", 0.5), 0.25)
    _fx.sparkle(mix, synth.samples(0.2), ("C#7", "E7", "A7"), step=0.05, gain=0.08)
    return synth.fit(mix.samples(), 0.88)
