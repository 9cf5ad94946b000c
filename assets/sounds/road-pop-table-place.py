"""A row of the leaderboard pops in: a short, round plop (it plays four times in a row)."""
import synth


def render():
    mix = synth.Mix(synth.samples(0.25))
    mix.add(0, synth.chirp(500.0, 1000.0, 0.08, decay=30.0), 0.7)
    mix.add(0, synth.marimba("C6", 0.16), 0.25)
    return synth.fade(mix.samples(), 0.002, 0.03)
