"""A coin collected: a quick bright two-note ping."""
import synth

FORMATS = ("mp3", "ogg")


def render():
    mix = synth.Mix(synth.samples(0.4))
    mix.add(0, synth.bell("B6", 0.12), 0.45)
    mix.add(synth.samples(0.07), synth.bell("E7", 0.3), 0.5)
    mix.add(synth.samples(0.07), synth.marimba("E6", 0.25), 0.2)
    return synth.fit(mix.samples(), 0.38)
