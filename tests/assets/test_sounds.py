#!/usr/bin/env python3
"""Every generated sound is clean: no clipping, no click where it starts or
stops, a loudness in line with the others, and music that loops without a seam."""
import array
import glob
import math
import os
import re
import shutil
import subprocess
import tempfile
import unittest

SOURCE = os.environ.get("TQ_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
RESOURCES = os.environ.get("TQ_RESOURCES_DIR", os.path.join(SOURCE, "build", "Resources"))
SOUNDS = os.path.join(RESOURCES, "sounds")
PEAK_LIMIT = 10 ** (-1.0 / 20)          # -1 dBFS
EDGE = 0.001                             # the first and last millisecond...
EDGE_LEVEL = 10 ** (-30.0 / 20)          # ...begin below -30 dBFS...
EDGE_DROP_DB = 9.0                       # ...and stay this far below the peak
LOUDNESS_DB = (-24.0, -8.5)              # loudest 50 ms, RMS


def decode(path: str, tmp: str) -> list[float]:
    """Samples as the game hears them: MP3 through lame, which drops the
    encoder's delay and padding as the engine does; Ogg through sox."""
    wav = os.path.join(tmp, os.path.basename(path) + ".wav")
    if path.endswith(".mp3"):
        subprocess.run(["lame", "--quiet", "--decode", path, wav], check=True)
        raw = subprocess.run(["sox", wav, "-t", "raw", "-e", "signed", "-b", "16", "-c", "1", "-"],
                             check=True, capture_output=True).stdout
    else:
        raw = subprocess.run(["sox", path, "-t", "raw", "-e", "signed", "-b", "16", "-c", "1", "-"],
                             check=True, capture_output=True).stdout
    pcm = array.array("h")
    pcm.frombytes(raw)
    return [s / 32768.0 for s in pcm]


def loudest_db(s: list[float], rate: int = 44100) -> float:
    n = int(rate * 0.05)
    best = 0.0
    for start in range(0, max(1, len(s) - n + 1), n // 2):
        best = max(best, sum(x * x for x in s[start:start + n]) / n)
    return 10 * math.log10(max(best, 1e-12))


def loops() -> set[str]:
    """Stems of the recipes that say they loop."""
    found = set()
    for path in glob.glob(os.path.join(SOURCE, "assets", "sounds", "**", "*.py"), recursive=True):
        with open(path, encoding="utf-8") as f:
            if re.search(r"^LOOP\s*=\s*True", f.read(), re.M):
                found.add(os.path.splitext(os.path.basename(path))[0])
    return found


@unittest.skipUnless(shutil.which("lame") and shutil.which("sox"), "lame and sox decode the sounds")
class GeneratedSounds(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp()
        cls.files = sorted(glob.glob(os.path.join(SOUNDS, "*.mp3")) + glob.glob(os.path.join(SOUNDS, "*.ogg")))
        cls.decoded = {os.path.basename(p): decode(p, cls.tmp) for p in cls.files}
        cls.loops = loops()

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp)

    def test_sounds_are_generated(self):
        self.assertTrue(self.files, f"no sounds in {SOUNDS}")

    def test_no_sound_clips_or_is_too_quiet_or_too_loud(self):
        for name, s in self.decoded.items():
            with self.subTest(sound=name):
                peak = max(abs(x) for x in s)
                self.assertLess(peak, PEAK_LIMIT, f"peak {20 * math.log10(peak):.2f} dBFS")
                low, high = LOUDNESS_DB
                self.assertGreaterEqual(loudest_db(s), low)
                self.assertLessEqual(loudest_db(s), high)

    def test_one_shot_sounds_start_and_end_in_silence(self):
        # A click is a jump out of or into silence: the first and last samples
        # are silent, and the first and last millisecond are well below the
        # sound's peak (an attack or a fade, not a cut: a sine cut in at full
        # level is 3 dB below its peak, one rising over 2 ms about 14 dB).
        n = int(44100 * EDGE)
        for name, s in self.decoded.items():
            if os.path.splitext(name)[0] in self.loops:
                continue
            with self.subTest(sound=name):
                peak = 20 * math.log10(max(abs(x) for x in s))
                for where, edge in (("starts", s[:n]), ("stops", s[-n:][::-1])):
                    self.assertLess(abs(edge[0]), EDGE_LEVEL, f"a click where it {where}")
                    level = 10 * math.log10(max(sum(x * x for x in edge) / n, 1e-12))
                    self.assertLess(level, peak - EDGE_DROP_DB, f"a click where it {where}")

    def test_loops_join_without_a_seam_and_both_formats_agree(self):
        for stem in sorted(self.loops):
            found = [f"{stem}.{ext}" for ext in ("mp3", "ogg") if f"{stem}.{ext}" in self.decoded]
            self.assertTrue(found, f"{stem}: no file generated")
            for name in found:
                with self.subTest(sound=name):
                    s = self.decoded[name]
                    largest = max(abs(b - a) for a, b in zip(s, s[1:]))
                    self.assertLessEqual(abs(s[0] - s[-1]), largest * 1.1, "the end does not meet the start")
                    # a loop starts at once: no silence before its first sound
                    first = next(i for i, x in enumerate(s) if abs(x) > 1e-3)
                    self.assertLess(first, int(44100 * 0.01), "silence before the loop's first sound")
            if len(found) == 2:
                self.assertEqual(len(self.decoded[found[0]]), len(self.decoded[found[1]]),
                                 f"{stem}: the MP3 and the Ogg loop differ in length")


if __name__ == "__main__":
    unittest.main()
