"""Not yet: a soft, friendly "uh-oh" of two falling wooden notes, nothing harsh."""
import synth


def render():
    mix = synth.Mix(synth.samples(0.6))
    mix.add(0, synth.marimba("E4", 0.28), 0.6)
    mix.add(0, synth.pluck("E3", 0.28), 0.3)
    at = synth.samples(0.16)
    mix.add(at, synth.marimba("C4", 0.42), 0.6)
    mix.add(at, synth.pluck("C3", 0.42), 0.3)
    mix.add(at, synth.chirp(330.0, 250.0, 0.3, decay=8.0), 0.12)
    return synth.fit(mix.samples(), 0.58)
