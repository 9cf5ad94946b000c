"""Collect! The coins fly off towards the counter: a swoosh and a bright
rattle of coins, as long as the coins take to leave."""
import synth


def render():
    mix = synth.Mix(synth.samples(1.2))
    mix.add(0, synth.swish(0.8, 600.0, 3200.0, seed=341, q=1.3), 0.35)
    notes = ("E6", "G6", "B6", "E7", "D7", "B6", "G6", "E7", "G7", "B6")
    for i, note in enumerate(notes):
        at = synth.samples(0.09 * i)
        mix.add(at, synth.bell(note, 0.25), 0.2)
        mix.add(at, synth.noise(0.03, seed=350 + i, decay=120.0, tone=0.95), 0.06)
    return synth.fit(mix.samples(), 1.15)
