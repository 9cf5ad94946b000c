"""The studio jingle: a little wren chirps twice, then a bright chord rings."""
import synth

FORMATS = ("mp3",)


def render():
    mix = synth.Mix(synth.samples(1.25))
    # two tweets, the second answering higher
    mix.add(synth.samples(0.02), synth.chirp(2600.0, 4200.0, 0.07, vibrato=0.03, decay=12.0), 0.35)
    mix.add(synth.samples(0.13), synth.chirp(3000.0, 4800.0, 0.08, vibrato=0.03, decay=12.0), 0.35)
    # a rolled G major chord, bell over marimba
    for i, note in enumerate(("G4", "B4", "D5", "G5")):
        at = synth.samples(0.30 + 0.07 * i)
        mix.add(at, synth.marimba(note, 0.9), 0.35)
        mix.add(at, synth.bell(synth.freq(note) * 2, 0.9 - 0.07 * i), 0.18)
    mix.add(synth.samples(0.30), synth.pluck("G2", 0.9), 0.45)
    return synth.fit(mix.samples(), 1.2)
