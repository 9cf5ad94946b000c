"""An accessory clicks on: a bright snap and a little twinkle."""
import _fx
import synth


def render():
    mix = synth.Mix(synth.samples(0.5))
    mix.add(0, synth.chirp(1800.0, 900.0, 0.03, decay=80.0), 0.5)
    mix.add(0, synth.noise(0.015, seed=91, decay=250.0, tone=0.8), 0.3)
    mix.add(synth.samples(0.02), synth.marimba("A5", 0.25), 0.35)
    _fx.sparkle(mix, synth.samples(0.06), ("E7", "A7"), gain=0.1)
    return synth.fade(mix.samples(), 0.002, 0.05)
