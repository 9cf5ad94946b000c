"""Pieces the garage's and the race's effects share: a toy engine, clunks and boings."""
from __future__ import annotations

import math

import synth


def putts(seconds: float, rate0: float, rate1: float, pitch: float = 1.0, seed: int = 1) -> list[float]:
    """A toy engine: soft low thumps whose rate glides from rate0 to rate1 a second."""
    mix = synth.Mix(synth.samples(seconds) + synth.samples(0.1))
    t, k = 0.0, 0
    while t < seconds:
        frac = t / seconds
        rate = rate0 + (rate1 - rate0) * frac
        at = synth.samples(t)
        mix.add(at, synth.chirp(140.0 * pitch, 60.0 * pitch, 0.05, decay=40.0), 0.6)
        mix.add(at, synth.noise(0.03, seed=seed + k % 6, decay=90.0, tone=0.3), 0.25)
        t += 1.0 / rate
        k += 1
    return mix.samples()


def hum(seconds: float, f0: float, f1: float) -> list[float]:
    """The engine's note: a reedy tone gliding from f0 to f1 Hz, softened."""
    raw = synth.tone(f0, seconds, ((1, 1.0), (2, 0.5), (3, 0.35), (4, 0.2), (5, 0.1)),
                     attack=0.04, release=0.08, glide=f1 / f0)
    return synth.lowpass(raw, 1800.0)


def clunk(pitch: float = 1.0, seed: int = 2) -> list[float]:
    """Something solid settling into place: a round thump with a wooden knock."""
    mix = synth.Mix(synth.samples(0.3))
    mix.add(0, synth.chirp(220.0 * pitch, 80.0 * pitch, 0.16, decay=22.0), 0.8)
    mix.add(0, synth.marimba(synth.freq("G3") * pitch, 0.2), 0.5)
    mix.add(0, synth.noise(0.03, seed=seed, decay=120.0, tone=0.4), 0.3)
    return synth.fade(mix.samples(), 0.002, 0.03)


def boing(f0: float, f1: float, seconds: float) -> list[float]:
    """A springy boing: a glide with a quick wobble."""
    n = synth.samples(seconds)
    out, phase = [], 0.0
    ratio = (f1 / f0) ** (1.0 / max(1, n - 1))
    f = f0
    for i in range(n):
        t = i / synth.RATE
        wob = 1.0 + 0.08 * math.sin(synth.TAU * 14.0 * t) * math.exp(-6.0 * t)
        phase += synth.TAU * f * wob / synth.RATE
        out.append((math.sin(phase) + 0.3 * math.sin(2 * phase)) * math.exp(-7.0 * t))
        f *= ratio
    return synth.fade(out, 0.003, 0.03)


def sparkle(mix, at: int, notes, step: float = 0.05, gain: float = 0.12) -> None:
    for i, note in enumerate(notes):
        mix.add(at + synth.samples(step * i), synth.bell(note, 0.4), gain)
