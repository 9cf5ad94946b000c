"""The race car's engine loops: a toy engine whose every part repeats a whole
number of times in the loop, so the loop is one period of the sound."""
from __future__ import annotations

import math

import synth


def engine_loop(seconds: float, note_hz: float, putts: int, seed: int, rough: float = 0.15) -> list[float]:
    """A loop `seconds` long: a reedy hum at note_hz (rounded so it fits the
    loop a whole number of times), `putts` thumps evenly spread, and a seamless
    rumble of noise."""
    n = synth.samples(seconds)
    periods = max(1, round(note_hz * n / synth.RATE))
    w = synth.TAU * periods / n
    wobble = synth.TAU * 2 / n  # a slow swell, twice a loop
    hum = []
    for i in range(n):
        ph = w * i
        s = math.sin(ph) + 0.55 * math.sin(2 * ph) + 0.35 * math.sin(3 * ph) + 0.15 * math.sin(4 * ph)
        hum.append(s * (0.85 + 0.15 * math.sin(wobble * i)))
    mix = synth.Mix(n, loop=True)
    # softened as if the hum went round twice, so the loop's end meets its start
    mix.buf = _periodic_lowpass([0.35 * x for x in hum], 1400.0)
    step = n / putts
    for k in range(putts):
        mix.add(int(round(k * step)), synth.chirp(150.0, 70.0, 0.045, decay=45.0), 0.5)
    rumble = synth.periodic_noise(n, seed=seed, cutoff=900.0)
    mix.add(0, synth.scale(rumble, rough))
    return mix.samples()


def _periodic_lowpass(sound, cutoff: float) -> list[float]:
    k = math.exp(-synth.TAU * cutoff / synth.RATE)
    y = 0.0
    for x in sound:
        y = (1.0 - k) * x + k * y
    out = []
    for x in sound:
        y = (1.0 - k) * x + k * y
        out.append(y)
    return out
