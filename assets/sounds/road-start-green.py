"""The green light: a high, ringing "ding" an octave above the red, with a bright chord."""
import synth


def render():
    mix = synth.Mix(synth.samples(1.0))
    mix.add(0, synth.bell("A6", 0.9), 0.4)
    for note in ("A5", "C#6", "E6"):
        mix.add(0, synth.marimba(note, 0.8), 0.2)
    mix.add(0, synth.pluck("A3", 0.6), 0.3)
    mix.add(0, synth.kick(), 0.3)
    return synth.fit(mix.samples(), 0.95)
