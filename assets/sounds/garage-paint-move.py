"""The brush moving over the car: soft strokes back and forth, looped while painting.
Each stroke swells in and out; the last one runs over the end and wraps round."""
import synth

FORMATS = ("mp3", "ogg")
LOOP = True
LEVEL_DB = -5.0

LENGTH = synth.samples(1.2)


def render():
    mix = synth.Mix(LENGTH, loop=True)
    strokes = ((0.0, 0.5, 900.0, 2200.0), (0.55, 0.5, 2000.0, 1000.0), (0.95, 0.45, 1100.0, 2400.0))
    for i, (at, seconds, f0, f1) in enumerate(strokes):
        mix.add(synth.samples(at), synth.swish(seconds, f0, f1, seed=130 + i, q=1.4), 1.0)
    # a steady hush under the strokes, itself seamless
    hush = synth.periodic_noise(LENGTH, seed=139, cutoff=2500.0)
    mix.add(0, synth.scale(hush, 0.15))
    return mix.samples()
