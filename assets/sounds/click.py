"""A soft round pop for every button."""
import synth

FORMATS = ("mp3",)


def render():
    mix = synth.Mix(synth.samples(0.09))
    mix.add(0, synth.chirp(980.0, 420.0, 0.07, decay=45.0))
    mix.add(0, synth.chirp(1960.0, 840.0, 0.03, decay=90.0), gain=0.25)
    mix.add(0, synth.noise(0.012, seed=7, decay=300.0, tone=0.8), gain=0.12)
    return mix.samples()
