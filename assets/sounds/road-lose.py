"""Out of fuel: a gentle "oh well", three soft notes sliding down like a sigh,
a sleepy engine sputter, then a warm, hopeful chord. Nothing sad or scary."""
import _fx
import synth


def render():
    mix = synth.Mix(synth.samples(2.3))
    mix.add(0, _fx.putts(0.5, 12.0, 5.0, seed=311), 0.35)
    for i, note in enumerate(("G5", "F#5", "F5")):
        at = synth.samples(0.35 + 0.28 * i)
        mix.add(at, synth.marimba(note, 0.4), 0.35)
        mix.add(at, synth.held(note, 0.3, ((1, 1.0), (2, 0.2)), attack=0.03, release=0.1, vibrato=0.006), 0.12)
    mix.add(synth.samples(1.18), synth.fade(synth.chirp(700.0, 520.0, 0.3, vibrato=0.01, decay=3.0), 0.02, 0.1), 0.2)
    at = synth.samples(1.45)
    for note in ("C5", "E5", "G5", "C6"):
        mix.add(at, synth.marimba(note, 0.85), 0.2)
    mix.add(at + synth.samples(0.05), synth.bell("E6", 0.8), 0.08)
    mix.add(at, synth.pluck("C3", 0.8), 0.35)
    return synth.fit(mix.samples(), 2.25)
