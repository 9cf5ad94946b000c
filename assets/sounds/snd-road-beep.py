"""The horn, looped while the horn button is held: a friendly two-tone
toot-toot, then a breath, over and over."""
import math

import synth

FORMATS = ("mp3",)
LOOP = True

LENGTH = synth.samples(0.7)


def toot(seconds: float) -> list[float]:
    n = synth.samples(seconds)
    a, r = synth.samples(0.015), synth.samples(0.04)
    out = []
    for i in range(n):
        t = i / synth.RATE
        s = 0.0
        for f in (466.0, 587.0):  # B flat and D: a bright major third
            ph = synth.TAU * f * t
            s += math.sin(ph) + 0.35 * math.sin(2 * ph) + 0.12 * math.sin(3 * ph)
        out.append(s * min(1.0, i / a, (n - i) / r))
    return synth.lowpass(out, 3000.0)


def render():
    mix = synth.Mix(LENGTH, loop=True)
    mix.add(0, toot(0.16), 1.0)
    mix.add(synth.samples(0.22), toot(0.26), 1.0)
    return mix.samples()
