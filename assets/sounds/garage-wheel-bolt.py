"""The cap is bolted on: a quick ratchet, tick-tick-tick, and a tight click."""
import synth


def render():
    mix = synth.Mix(synth.samples(0.55))
    for i in range(7):
        at = synth.samples(0.045 * i)
        mix.add(at, synth.noise(0.02, seed=100 + i % 3, decay=220.0, tone=0.85), 0.35)
        mix.add(at, synth.chirp(2400.0 + 60 * i, 1800.0, 0.015, decay=150.0), 0.25)
    at = synth.samples(0.34)
    mix.add(at, synth.chirp(1400.0, 700.0, 0.04, decay=60.0), 0.6)
    mix.add(at, synth.bell("D7", 0.18), 0.12)
    return synth.fade(mix.samples(), 0.002, 0.04)
