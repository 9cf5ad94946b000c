"""Bought! A shower of coin pings climbing a major chord, ending on a sparkle."""
import synth


def render():
    mix = synth.Mix(synth.samples(1.1))
    for i, note in enumerate(("E6", "G6", "B6", "E7", "G6", "B6", "E7")):
        at = synth.samples(0.06 * i)
        mix.add(at, synth.bell(note, 0.45), 0.3 if i < 4 else 0.18)
        mix.add(at, synth.noise(0.02, seed=30 + i, decay=200.0, tone=0.95), 0.05)
    at = synth.samples(0.3)
    for note in ("E5", "G#5", "B5"):
        mix.add(at, synth.marimba(note, 0.75), 0.2)
    mix.add(at, synth.pluck("E3", 0.7), 0.35)
    return synth.fit(mix.samples(), 1.05)
