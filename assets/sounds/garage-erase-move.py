"""The eraser rubbing: quick squeaky rubs, looped while erasing."""
import synth

FORMATS = ("mp3", "ogg")
LOOP = True
LEVEL_DB = -5.0

LENGTH = synth.samples(0.8)


def render():
    mix = synth.Mix(LENGTH, loop=True)
    for i, at in enumerate((0.0, 0.2, 0.4, 0.6)):
        mix.add(synth.samples(at), synth.swish(0.26, 2500.0 if i % 2 else 3200.0, 1800.0, seed=140 + i, q=5.0), 1.0)
        mix.add(synth.samples(at + 0.05), synth.fade(synth.chirp(1000.0 + 80 * (i % 2), 1150.0, 0.1,
                                                                  vibrato=0.05, decay=12.0), 0.01, 0.04), 0.08)
    hush = synth.periodic_noise(LENGTH, seed=149, cutoff=3500.0)
    mix.add(0, synth.scale(hush, 0.1))
    return mix.samples()
