"""The winner's fanfare: a drum roll, a bright brassy run up to a big major
chord, cymbal shimmer and bells ringing out. About four seconds, so the
leaderboard's own sounds come in as it fades."""
import _music
import synth


def brass(note, seconds):
    return synth.lowpass(synth.held(note, seconds, ((1, 1.0), (2, 0.7), (3, 0.5), (4, 0.3), (5, 0.15)),
                                    attack=0.025, release=0.12, vibrato=0.003), 2600.0)


def render():
    mix = synth.Mix(synth.samples(4.0))
    # the roll
    for k in range(10):
        mix.add(synth.samples(0.04 * k), synth.snare(0.1, seed=k % 4), 0.06 + 0.02 * k)
    # ta-ta-ta-taaa
    for i, (note, at, seconds) in enumerate((("G4", 0.45, 0.16), ("G4", 0.63, 0.16), ("G4", 0.81, 0.16),
                                             ("C5", 1.0, 0.5), ("E5", 1.55, 0.16), ("D5", 1.73, 0.16),
                                             ("E5", 1.91, 0.16), ("G5", 2.1, 1.4))):
        mix.add(synth.samples(at), brass(note, seconds), 0.22)
        mix.add(synth.samples(at), brass(synth.freq(note) * 1.5, seconds), 0.08)
        mix.add(synth.samples(at), synth.marimba(note, min(0.5, seconds + 0.1)), 0.15)
    for at, bass in ((1.0, "C3"), (1.55, "G2"), (2.1, "C3")):
        mix.add(synth.samples(at), synth.pluck(bass, 0.6), 0.45)
        mix.add(synth.samples(at), synth.kick(), 0.4)
    # the big chord, a cymbal and bells
    at = synth.samples(2.1)
    for note in ("C5", "E5", "G5", "C6"):
        mix.add(at, _music.pad(note, 1.6), 0.07)
    mix.add(at, synth.noise(1.4, seed=321, decay=2.5, tone=0.9), 0.06)
    _music.twinkle(mix, at, ("C7", "G6", "E6", "C6", "G6", "C7"), synth.samples(0.12), gain=0.08)
    return synth.fit(mix.samples(), 3.95)
