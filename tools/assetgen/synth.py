"""A small synthesiser for the game's music and effects (standard library only).

Everything is mono float samples at RATE. Instruments return lists; a Mix
adds them at sample positions. A looping Mix wraps what rings past its end
around to the start, so the loop is a periodic signal: no seam, no fade.
Randomness comes from seeded generators only: the same recipe gives the same
samples on every run.
"""
from __future__ import annotations

import functools
import math
import random

RATE = 44100
TAU = 2.0 * math.pi
_NOTE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def freq(note: str | int | float) -> float:
    """Hz of a MIDI number or a name like "C4", "F#5", "Bb3" (A4 = 440 Hz); a
    float is taken as Hz already."""
    if isinstance(note, float):
        return note
    if isinstance(note, int):
        n = note
    else:
        letter, rest = note[0].upper(), note[1:]
        shift = 0
        while rest and rest[0] in "#b":
            shift += 1 if rest[0] == "#" else -1
            rest = rest[1:]
        n = 12 * (int(rest) + 1) + _NOTE[letter] + shift
    return 440.0 * 2.0 ** ((n - 69) / 12.0)


def samples(seconds: float) -> int:
    return int(round(seconds * RATE))


class Mix:
    def __init__(self, length: int, loop: bool = False):
        self.buf = [0.0] * length
        self.loop = loop

    def add(self, at: int, sound, gain: float = 1.0) -> None:
        buf, n = self.buf, len(self.buf)
        pos = 0
        while pos < len(sound):
            start = at + pos
            if start >= n:
                if not self.loop:
                    return
                start %= n
            take = min(len(sound) - pos, n - start)
            seg = sound[pos:pos + take]
            buf[start:start + take] = [a + gain * b for a, b in zip(buf[start:start + take], seg)]
            pos += take
            if not self.loop and pos < len(sound):
                return

    def samples(self) -> list[float]:
        return self.buf


def _env(n: int, attack: int, decay_rate: float) -> list[float]:
    """Linear attack over `attack` samples, then exp(-decay_rate * t)."""
    k = math.exp(-decay_rate / RATE)
    out, level = [], 1.0
    for i in range(n):
        if i < attack:
            out.append(i / attack)
        else:
            out.append(level)
            level *= k
    return out


def _tail(sound: list[float], release: int) -> list[float]:
    """Ends a sound at zero with a short linear release."""
    release = min(release, len(sound))
    n = len(sound)
    for i in range(release):
        sound[n - release + i] *= 1.0 - (i + 1) / release
    return sound


def _partials(f: float, n: int, parts, attack: int) -> list[float]:
    """Sum of sines (ratio, amplitude, decay per second) with a shared attack."""
    out = [0.0] * n
    for ratio, amp, decay in parts:
        w = TAU * f * ratio / RATE
        if w >= math.pi:  # above Nyquist
            continue
        env = _env(n, attack, decay)
        out = [o + amp * e * math.sin(w * i) for i, (o, e) in enumerate(zip(out, env))]
    return out


@functools.lru_cache(maxsize=None)
def _marimba(f: float, n: int) -> tuple:
    return tuple(_tail(_partials(f, n, ((1, 1.0, 4.5), (4, 0.22, 14.0), (9.9, 0.06, 30.0)),
                                 samples(0.003)), samples(0.01)))


def marimba(note, seconds: float) -> tuple:
    """A round wooden mallet note."""
    return _marimba(freq(note), samples(seconds))


@functools.lru_cache(maxsize=None)
def _bell(f: float, n: int) -> tuple:
    return tuple(_tail(_partials(f, n, ((1, 1.0, 2.2), (2.0, 0.35, 3.5), (3.0, 0.18, 5.0),
                                        (4.2, 0.08, 8.0)), samples(0.002)), samples(0.02)))


def bell(note, seconds: float) -> tuple:
    """A bright glockenspiel-like ring."""
    return _bell(freq(note), samples(seconds))


@functools.lru_cache(maxsize=None)
def _pluck(f: float, n: int) -> tuple:
    return tuple(_tail(_partials(f, n, ((1, 1.0, 5.0), (2, 0.45, 9.0), (3, 0.15, 14.0)),
                                 samples(0.006)), samples(0.02)))


def pluck(note, seconds: float) -> tuple:
    """A soft plucked bass."""
    return _pluck(freq(note), samples(seconds))


def horn(note, seconds: float) -> list[float]:
    """A friendly toy-car horn: two slightly detuned reedy tones."""
    f, n = freq(note), samples(seconds)
    a, r = samples(0.012), samples(0.03)
    out = []
    for i in range(n):
        t = i / RATE
        s = 0.0
        for det in (1.0, 1.26):  # a major third, like a two-tone horn
            ph = TAU * f * det * t
            s += math.sin(ph) + 0.45 * math.sin(2 * ph) + 0.25 * math.sin(3 * ph) + 0.1 * math.sin(4 * ph)
        env = min(1.0, i / a, (n - i) / r)
        out.append(0.5 * s * env)
    return out


def chirp(f0: float, f1: float, seconds: float, vibrato: float = 0.0, decay: float = 0.0) -> list[float]:
    """A sine gliding exponentially from f0 to f1 Hz: pops, tweets, whooshes."""
    n = samples(seconds)
    out, phase = [], 0.0
    ratio = (f1 / f0) ** (1.0 / max(1, n - 1))
    f = f0
    a = samples(0.002)
    for i in range(n):
        fv = f * (1.0 + vibrato * math.sin(TAU * 28.0 * i / RATE))
        phase += TAU * fv / RATE
        env = min(1.0, i / a) * math.exp(-decay * i / RATE)
        out.append(math.sin(phase) * env)
        f *= ratio
    return _tail(out, samples(0.006))


def noise(seconds: float, seed: int, decay: float = 30.0, tone: float = 0.5) -> list[float]:
    """A burst of filtered noise (shaker, tick, swish). tone 0 is dark, 1 is bright."""
    rng = random.Random(seed)
    n = samples(seconds)
    out, low = [], 0.0
    k = 0.05 + 0.9 * (1.0 - tone)
    for i in range(n):
        x = rng.uniform(-1.0, 1.0)
        low = low * k + x * (1.0 - k)
        s = x - low if tone >= 0.5 else low
        out.append(s * math.exp(-decay * i / RATE))
    return _tail(out, samples(0.004))


@functools.lru_cache(maxsize=None)
def kick(seconds: float = 0.18) -> tuple:
    """A soft round thump."""
    return tuple(chirp(150.0, 45.0, seconds, decay=18.0))


def scale(sound, gain: float) -> list[float]:
    return [gain * s for s in sound]


def fit(sound, seconds: float) -> list[float]:
    """Pads with silence or cuts (with a short release) to exactly `seconds`."""
    n = samples(seconds)
    out = list(sound[:n]) + [0.0] * max(0, n - len(sound))
    return _tail(out, samples(0.01)) if len(sound) > n else out


def swish(seconds: float, f0: float, f1: float, seed: int, q: float = 2.0) -> list[float]:
    """Noise through a band-pass sweeping from f0 to f1 Hz, swelling in and out:
    a whoosh (page turns, throws, brushes)."""
    rng = random.Random(seed)
    n = samples(seconds)
    out, low, band = [], 0.0, 0.0
    damp = 1.0 / q
    ratio = (f1 / f0) ** (1.0 / max(1, n - 1))
    f = f0
    for i in range(n):
        # a state-variable filter: cheap, and stable while its centre moves
        g = 2.0 * math.sin(math.pi * min(f, RATE / 6.0) / RATE)
        x = rng.uniform(-1.0, 1.0)
        high = x - low - damp * band
        band += g * high
        low += g * band
        env = math.sin(math.pi * i / n) ** 2
        out.append(band * env)
        f *= ratio
    return out


TABLE = 4096


@functools.lru_cache(maxsize=None)
def _wavetable(harmonics: tuple) -> tuple:
    """One cycle of the harmonics' sum, and its first sample again at the end."""
    return tuple(sum(amp * math.sin(TAU * k * j / TABLE) for k, amp in harmonics) for j in range(TABLE + 1))


def tone(note, seconds: float, harmonics=((1, 1.0),), attack: float = 0.01, release: float = 0.08,
         vibrato: float = 0.0, vibrato_rate: float = 5.5, glide: float = 1.0) -> list[float]:
    """A held note of the given harmonics (ratio, amplitude), with an attack,
    a release to silence, optional vibrato and a glide to `glide` times the
    starting pitch: flutes, organs, voices of a lead synth. Played from a
    wavetable of one cycle (harmonics above the top of the range are left out)."""
    f, n = freq(note), samples(seconds)
    a, r = max(1, samples(attack)), max(1, samples(release))
    ratio = glide ** (1.0 / max(1, n - 1))
    table = _wavetable(tuple((k, amp) for k, amp in harmonics if f * k * max(1.0, glide) < RATE / 2.2))
    step = f * TABLE / RATE
    lfo = TAU * vibrato_rate / RATE
    out, pos = [], 0.0
    for i in range(n):
        pos += step * (1.0 + vibrato * math.sin(lfo * i)) if vibrato else step
        if pos >= TABLE:
            pos %= TABLE
        j = int(pos)
        lo = table[j]
        s = lo + (table[j + 1] - lo) * (pos - j)
        out.append(s * min(1.0, i / a, (n - i) / r))
        step *= ratio
    return out


def lowpass(sound, cutoff: float) -> list[float]:
    """A gentle one-pole low-pass: takes the edge off bright sounds."""
    k = math.exp(-TAU * cutoff / RATE)
    out, y = [], 0.0
    for x in sound:
        y = (1.0 - k) * x + k * y
        out.append(y)
    return out


def sequence(parts, gap: float = 0.0) -> list[float]:
    """Sounds one after another, `gap` seconds apart."""
    out: list[float] = []
    for p in parts:
        out.extend(p)
        out.extend([0.0] * samples(gap))
    return out


def fade(sound, fade_in: float = 0.005, fade_out: float = 0.02) -> list[float]:
    """Eases a sound in and out, so neither end clicks."""
    out = list(sound)
    n = len(out)
    a, r = min(n, samples(fade_in)), min(n, samples(fade_out))
    for i in range(a):
        out[i] *= i / a
    for i in range(r):
        out[n - 1 - i] *= i / r
    return out


def periodic_noise(n: int, seed: int, cutoff: float, high: bool = False) -> list[float]:
    """n samples of noise filtered as if the buffer went round and round, so
    that its end runs on into its start: a seamless noisy loop (engines, wind)."""
    rng = random.Random(seed)
    white = [rng.uniform(-1.0, 1.0) for _ in range(n)]
    k = math.exp(-TAU * cutoff / RATE)
    y = 0.0
    for x in white:  # the first pass only brings the filter to where the loop ends
        y = (1.0 - k) * x + k * y
    out = []
    for x in white:
        y = (1.0 - k) * x + k * y
        out.append(x - y if high else y)
    return out


@functools.lru_cache(maxsize=None)
def _snare(n: int, seed: int) -> tuple:
    rng = random.Random(seed)
    out, soft = [], 0.0
    k = math.exp(-TAU * 5000.0 / RATE)  # the rattle without its hiss
    for i in range(n):
        t = i / RATE
        body = math.sin(TAU * 190.0 * t) * math.exp(-30.0 * t)
        soft = (1.0 - k) * rng.uniform(-1.0, 1.0) + k * soft
        rattle = soft * math.exp(-22.0 * t)
        out.append(min(1.0, i / 40.0) * (0.6 * body + 1.1 * rattle))
    return tuple(_tail(out, samples(0.01)))


def snare(seconds: float = 0.2, seed: int = 3) -> tuple:
    """A soft brushed snare."""
    return _snare(samples(seconds), seed)


@functools.lru_cache(maxsize=None)
def hat(seconds: float = 0.05, seed: int = 5) -> tuple:
    """A closed hi-hat tick."""
    return tuple(noise(seconds, seed=seed, decay=90.0, tone=0.95))


@functools.lru_cache(maxsize=None)
def _tone_cached(f: float, n: int, harmonics: tuple, attack: float, release: float, vibrato: float) -> tuple:
    return tuple(tone(f, n / RATE, harmonics, attack, release, vibrato))


def held(note, seconds: float, harmonics=((1, 1.0),), attack: float = 0.01, release: float = 0.08,
         vibrato: float = 0.0) -> tuple:
    """tone(), remembered: songs hold the same notes many times."""
    return _tone_cached(freq(note), samples(seconds), tuple(harmonics), attack, release, vibrato)
