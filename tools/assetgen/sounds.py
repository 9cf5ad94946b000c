"""Sounds synthesised in Python: assets/sounds/<stem>.py -> "sounds/<stem>.<ext>".

A sound recipe defines
  render() -> list of float samples at synth.RATE (mono; any level: the
              generator normalises to encode.PEAK)
  FORMATS = ("mp3",)   the extensions to write (default mp3)
  LOOP = False         music that repeats: checked to join without a jump
  LEVEL_DB = 0.0       dB below the normal level, for sounds that sit under others
"""
from __future__ import annotations

import os

import encode
import sources
import synth
from pipeline import AssetError, Step, digest, file_digest

RECIPE_VERSION = 1
HERE = os.path.dirname(os.path.abspath(__file__))


def check_loop(s: list[float], what: str) -> None:
    """The jump from the last sample to the first must look like any other step
    of the waveform (a seam would be a click every time the music repeats)."""
    if len(s) < 2:
        raise AssetError(f"{what}: a loop needs samples")
    largest = max(abs(b - a) for a, b in zip(s, s[1:]))
    if abs(s[0] - s[-1]) > largest * 1.01 + 1e-9:
        raise AssetError(f"{what}: the loop's end does not meet its start")


def _make(staging: str, stem: str, path: str, formats: list[str], loop: bool, level: float) -> list[str]:
    module = sources.load_module(path)
    samples = list(module.render())
    if loop:
        check_loop(samples, stem)
    wav = os.path.join(staging, stem + ".wav")
    encode.write_wav(wav, samples, synth.RATE, level_db=level)
    written = []
    for ext in formats:
        out = f"sounds/{stem}.{ext}"
        encode.encode(wav, os.path.join(staging, out), stem)
        written.append(out)
    os.remove(wav)
    return written


def steps(src: str) -> list[Step]:
    root = os.path.join(src, "sounds")
    lib = digest(file_digest(os.path.join(HERE, "synth.py")), file_digest(os.path.join(HERE, "encode.py")))
    result = []
    for rel in sources.walk(root, ".py"):
        path = os.path.join(root, rel)
        module = sources.load_module(path)
        if not callable(getattr(module, "render", None)):
            raise AssetError(f"{path}: a sound recipe defines render()")
        formats = list(getattr(module, "FORMATS", ("mp3",)))
        bad = [f for f in formats if f not in encode.FORMATS]
        if bad or not formats:
            raise AssetError(f"{path}: FORMATS must name some of {encode.FORMATS}, got {formats}")
        loop = bool(getattr(module, "LOOP", False))
        level = float(getattr(module, "LEVEL_DB", 0.0))
        if level > 0.0:
            raise AssetError(f"{path}: LEVEL_DB lowers a sound: it is 0 or below, got {level}")
        stem = rel[:-3]
        # The recipe's own helpers ('_name.py' beside it) count as its source too.
        helpers = [file_digest(os.path.join(root, os.path.dirname(rel), h))
                   for h in sorted(os.listdir(os.path.join(root, os.path.dirname(rel))))
                   if h.startswith("_") and h.endswith(".py")]
        result.append(Step(
            kind="sound", name=stem,
            key=digest(RECIPE_VERSION, lib, encode.encoder_versions(formats), formats, loop, level,
                       file_digest(path), helpers),
            func=_make, args={"stem": stem, "path": path, "formats": formats, "loop": loop, "level": level},
            outputs=[f"sounds/{stem}.{f}" for f in formats]))
    return result
