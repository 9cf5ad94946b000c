"""A page turn in the showroom: an airy whoosh rising and a soft wooden tick as the next car arrives."""
import synth


def render():
    mix = synth.Mix(synth.samples(0.5))
    mix.add(0, synth.swish(0.36, 500.0, 2600.0, seed=11, q=1.6), 0.9)
    mix.add(synth.samples(0.05), synth.swish(0.3, 900.0, 4200.0, seed=12, q=3.0), 0.35)
    mix.add(synth.samples(0.3), synth.marimba("G5", 0.18), 0.35)
    mix.add(synth.samples(0.3), synth.marimba("D6", 0.15), 0.15)
    return synth.fade(mix.samples(), 0.004, 0.03)
