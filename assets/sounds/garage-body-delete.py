"""Dropped where it does not fit: a falling slide whistle and a soft, funny bonk."""
import _fx
import synth


def render():
    mix = synth.Mix(synth.samples(0.9))
    mix.add(0, synth.chirp(1400.0, 350.0, 0.6, vibrato=0.01, decay=1.5), 0.35)
    mix.add(synth.samples(0.6), _fx.boing(180.0, 120.0, 0.25), 0.5)
    return synth.fade(mix.samples(), 0.004, 0.05)
