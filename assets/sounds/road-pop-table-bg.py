"""The leaderboard arrives: a whoosh in and a cheerful "ta-da"."""
import synth


def render():
    mix = synth.Mix(synth.samples(1.0))
    mix.add(0, synth.swish(0.4, 400.0, 2400.0, seed=331, q=1.5), 0.6)
    at = synth.samples(0.35)
    mix.add(at, synth.marimba("G5", 0.2), 0.35)
    at2 = synth.samples(0.5)
    for note in ("C6", "E6", "G6"):
        mix.add(at2, synth.marimba(note, 0.45), 0.22)
    mix.add(at2, synth.bell("C7", 0.45), 0.1)
    mix.add(at2, synth.pluck("C4", 0.4), 0.3)
    return synth.fit(mix.samples(), 0.98)
