"""The title jingle: a running arpeggio, a toy horn going beep-beep, a happy chord."""
import synth

FORMATS = ("mp3",)


def render():
    mix = synth.Mix(synth.samples(2.05))
    for i, note in enumerate(("C5", "E5", "G5", "C6", "E6")):
        mix.add(synth.samples(0.08 * i), synth.marimba(note, 0.5), 0.4)
    mix.add(0, synth.pluck("C3", 0.5), 0.5)
    mix.add(synth.samples(0.16), synth.pluck("G3", 0.4), 0.4)
    # beep-beep
    mix.add(synth.samples(0.55), synth.horn("G4", 0.13), 0.22)
    mix.add(synth.samples(0.74), synth.horn("G4", 0.2), 0.22)
    # the chord: C major, bell sparkle on top
    at = synth.samples(1.05)
    for note in ("C5", "E5", "G5", "C6"):
        mix.add(at, synth.marimba(note, 0.95), 0.28)
    for i, note in enumerate(("E6", "G6", "C7")):
        mix.add(at + synth.samples(0.05 * i), synth.bell(note, 0.9), 0.12)
    mix.add(at, synth.pluck("C3", 0.95), 0.5)
    mix.add(at, synth.kick(), 0.6)
    return synth.fit(mix.samples(), 2.0)
