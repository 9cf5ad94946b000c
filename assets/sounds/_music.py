"""A little band for the game's tunes: chords by name, a melody in a short
text form, and the instruments and grooves the tunes share.

A tune is a list of bars, each (chords, melody): chords as "C" or "F G" (two
halves of the bar), the melody as "note length" pairs in eighths ("E5 2 G5 1
r 1": r is a rest). The eighth is a whole number of samples, so every loop is
an exact number of samples and its tail wraps round to its start.
"""
from __future__ import annotations

import synth

NAMES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
QUALITIES = {"": (0, 4, 7), "m": (0, 3, 7), "7": (0, 4, 7, 10), "m7": (0, 3, 7, 10),
             "maj7": (0, 4, 7, 11), "sus": (0, 5, 7), "6": (0, 4, 7, 9), "dim": (0, 3, 6)}


def chord(name: str, octave: int = 4) -> tuple[list[int], int]:
    """(chord notes as MIDI numbers from the given octave, bass root in octave 2)."""
    root = NAMES[name[0]]
    rest = name[1:]
    if rest[:1] in ("#", "b"):
        root += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    base = 12 * (octave + 1) + root
    return [base + i for i in QUALITIES[rest]], 12 * 3 + root


# Instruments: each takes (note, seconds) and returns samples.
def flute(note, seconds):
    return synth.held(note, seconds, ((1, 1.0), (2, 0.25), (3, 0.08)), attack=0.03, release=0.09,
                      vibrato=0.004)


def organ(note, seconds):
    return synth.held(note, seconds, ((1, 1.0), (2, 0.5), (3, 0.3), (4, 0.12)), attack=0.01, release=0.05)


def pad(note, seconds):
    return synth.held(note, seconds, ((1, 1.0), (2, 0.18), (3, 0.06)), attack=0.25, release=0.3,
                      vibrato=0.002)


def reed(note, seconds):
    """An accordion-like reed: bright, a little wobble."""
    return synth.held(note, seconds, ((1, 1.0), (2, 0.6), (3, 0.45), (4, 0.3), (5, 0.18), (6, 0.1)),
                      attack=0.02, release=0.06, vibrato=0.003)


def theremin(note, seconds):
    return synth.held(note, seconds, ((1, 1.0), (2, 0.1)), attack=0.06, release=0.12, vibrato=0.012)


INSTRUMENTS = {"marimba": synth.marimba, "bell": synth.bell, "pluck": synth.pluck, "flute": flute,
               "organ": organ, "pad": pad, "reed": reed, "theremin": theremin}


def melody_notes(text: str):
    """(position in eighths, note or None, length in eighths) of a bar's melody."""
    tokens, pos, out = text.split(), 0, []
    for note, length in zip(tokens[::2], tokens[1::2]):
        out.append((pos, None if note == "r" else note, int(length)))
        pos += int(length)
    return out, pos


def band(bars, eighth: int, lead="marimba", lead_gain=0.34, sparkle="bell", sparkle_gain=0.06,
         comp="marimba", comp_gain=0.12, comp_style="offbeat", bass_gain=0.5, drums="bounce",
         drum_gain=1.0, octave=4, length=None, mix=None):
    """Plays a tune into a looping mix and returns the mix. lead: an instrument,
    or a list of them taken bar by bar. comp_style: "offbeat"
    (chord stabs on beats 2 and 4), "arp" (the chord broken into eighths), "hold"
    (the chord held for each half bar: pads, organs). drums: "bounce" (kick on
    1 and 3, snare on 2 and 4, shaker eighths), "soft" (kick and shaker), "march"
    (kick every beat, snare on 4), "none"."""
    bar_len = 8 * eighth
    mix = mix or synth.Mix(length or len(bars) * bar_len, loop=True)
    leads = [lead] if isinstance(lead, str) else list(lead)
    play_sparkle = INSTRUMENTS[sparkle] if sparkle else None
    play_comp = INSTRUMENTS[comp]
    # short chord notes carry less than held ones: lift them so the harmony is heard
    if comp_style in ("offbeat", "arp"):
        comp_gain *= 1.6
    drum_gain *= 1.3
    for b, (chords, melody) in enumerate(bars):
        start = b * bar_len
        halves = chords.split()
        for beat in range(4):
            name = halves[min(len(halves) - 1, beat * len(halves) // 4)]
            notes, bass = chord(name, octave)
            at = start + beat * 2 * eighth
            # bass: root on 1 and 3, fifth on 2 and 4 (a walking oom-pah)
            bass_note = bass if beat % 2 == 0 else bass + 7
            mix.add(at, synth.pluck(bass_note, 2 * eighth / synth.RATE + 0.1), bass_gain)
            if comp_style == "offbeat" and beat % 2 == 1:
                for n in notes:
                    mix.add(at, play_comp(n, 0.3), comp_gain)
            elif comp_style == "arp":
                for k in range(2):
                    n = notes[(beat * 2 + k) % len(notes)] + (12 if (beat * 2 + k) % 4 == 3 else 0)
                    mix.add(at + k * eighth, play_comp(n, eighth / synth.RATE + 0.2), comp_gain)
            elif comp_style == "hold" and beat % 2 == 0:
                for n in notes:
                    mix.add(at, play_comp(n, 4 * eighth / synth.RATE), comp_gain)
            _drums(mix, drums, at, eighth, beat, b, drum_gain)
        notes, filled = melody_notes(melody)
        if filled != 8:
            raise ValueError(f"bar {b + 1} holds {filled} eighths, not 8")
        for pos, note, length in notes:
            if note is None:
                continue
            seconds = min(1.2, length * eighth / synth.RATE + 0.15)
            mix.add(start + pos * eighth, INSTRUMENTS[leads[b % len(leads)]](note, seconds), lead_gain)
            if play_sparkle:
                mix.add(start + pos * eighth, play_sparkle(note, seconds * 0.6), sparkle_gain)
    return mix


def _drums(mix, style, at, eighth, beat, bar, gain):
    if style == "none":
        return
    if style in ("bounce", "soft"):
        if beat % 2 == 0:
            mix.add(at, synth.kick(), 0.45 * gain)
        if style == "bounce" and beat % 2 == 1:
            mix.add(at, synth.snare(), 0.16 * gain)
    elif style == "march":
        mix.add(at, synth.kick(), 0.4 * gain)
        if beat == 3:
            mix.add(at, synth.snare(), 0.16 * gain)
    # shaker or hat on every eighth, the off-beat a little louder
    for k in range(2):
        mix.add(at + k * eighth, synth.hat(0.04, seed=(bar * 8 + beat * 2 + k) % 7),
                (0.05 if k == 0 else 0.09) * gain)


def jingle(mix, at, eighth, count, seed=0, gain=0.1):
    """Sleigh bells: a bright shaking ring on each eighth."""
    for k in range(count):
        ring = synth.noise(0.09, seed=seed + k % 5, decay=35.0, tone=1.0)
        mix.add(at + k * eighth, ring, gain)
        mix.add(at + k * eighth, synth.bell(2093.0 * (1.0 + 0.06 * (k % 3)), 0.12), gain * 0.5)


# Intros: looped while the start lights count down (green comes 4.7 s after
# the race is entered). Two bars of 8 eighths at 13093 samples make 4.75 s:
# the build-up peaks just as the race music takes over.
INTRO_EIGHTH = 13093


def intro(bars, lead="marimba", comp="marimba", comp_style="arp", drums="soft", sparkle="bell",
          lead_gain=0.3, comp_gain=0.12):
    """A two-bar count-down vamp: the tune's first chords and a motif, then a
    snare roll and a rising run over the second half of the second bar."""
    eighth = INTRO_EIGHTH
    mix = band(bars, eighth, lead=lead, lead_gain=lead_gain, comp=comp, comp_style=comp_style,
               comp_gain=comp_gain, drums=drums, sparkle=sparkle)
    sixteenth = eighth // 2
    start = 8 * eighth + 4 * eighth  # the second half of bar 2
    for k in range(8):
        mix.add(start + k * sixteenth, synth.snare(0.12, seed=k % 4), 0.05 + 0.02 * k)
    return mix


def bongos(mix, bars: int, eighth: int, gain: float = 0.12) -> None:
    """Hand drums on a few off-beats of every bar (safari)."""
    for k in range(bars * 8):
        if k % 8 in (1, 3, 6):
            mix.add(k * eighth, synth.chirp(420.0 if k % 2 else 300.0, 230.0, 0.08, decay=30.0), gain)


def zap(mix, at: int, up: bool = True, gain: float = 0.06) -> None:
    """A friendly space bloop sweeping up or down."""
    sweep = synth.chirp(300.0, 1400.0, 0.35, vibrato=0.02, decay=4.0) if up else \
        synth.chirp(1400.0, 300.0, 0.35, vibrato=0.02, decay=4.0)
    mix.add(at, synth.fade(sweep, 0.01, 0.05), gain)


def twinkle(mix, at: int, notes, step: int, gain: float = 0.05) -> None:
    """Little bells falling like snowflakes."""
    for i, note in enumerate(notes):
        mix.add(at + i * step, synth.bell(note, 0.5), gain)
