"""Writing samples to WAV and encoding them as the file name says."""
from __future__ import annotations

import array
import os
import wave
import zlib

from pipeline import AssetError, run_tool, tool_version

FORMATS = ("mp3", "ogg")
# Peak level every sound is normalised to: -1.5 dBFS, so that what the
# encoders add on top of noisy sounds still stays below -1 dBFS.
PEAK = 0.84
# The loudest 50 ms of a sound may not be louder than this RMS level (-10
# dBFS): dense sounds (voices, music) would otherwise reach the same peak as a
# click and sound far louder beside it.
LOUDEST = 0.316
WINDOW = 0.05


def loudest_rms(samples, rate: int) -> float:
    """RMS level of the loudest WINDOW-long stretch (half-window steps)."""
    n = max(1, int(rate * WINDOW))
    squares = [s * s for s in samples]
    best = 0.0
    for start in range(0, max(1, len(squares) - n + 1), n // 2 or 1):
        best = max(best, sum(squares[start:start + n]))
    return (best / n) ** 0.5


def encoder_versions(formats) -> list[str]:
    tools = {"mp3": ("lame", "--version"), "ogg": ("oggenc", "--version")}
    return [tool_version(*tools[f]) for f in sorted(set(formats))]


def write_wav(path: str, samples, rate: int, normalise: bool = True, level_db: float = 0.0) -> None:
    """Mono 16-bit WAV; samples are floats, scaled so the peak is PEAK unless the
    loudest stretch would then be louder than LOUDEST; level_db (0 or below)
    lowers it further."""
    peak = max((abs(s) for s in samples), default=0.0)
    if peak == 0.0:
        raise AssetError(f"{os.path.basename(path)}: the sound is silent")
    gain = PEAK / peak if normalise else min(1.0, PEAK / peak)
    if normalise:
        gain = min(gain, LOUDEST / max(loudest_rms(samples, rate), 1e-9))
    # a sound meant to sit under others (a soft loop) asks to be quieter still
    gain *= 10.0 ** (min(0.0, level_db) / 20.0)
    pcm = array.array("h", (int(round(s * gain * 32767.0)) for s in samples))
    if pcm.itemsize != 2:
        raise AssetError("16-bit samples are needed")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def read_wav(path: str) -> tuple[list[float], int]:
    with wave.open(path, "rb") as w:
        if w.getsampwidth() != 2:
            raise AssetError(f"{path}: expected 16-bit samples")
        channels, rate = w.getnchannels(), w.getframerate()
        pcm = array.array("h", w.readframes(w.getnframes()))
    mono = pcm[::channels] if channels > 1 else pcm
    return [s / 32768.0 for s in mono], rate


def encode(wav: str, dest: str, what: str) -> None:
    """Encodes wav to dest by its extension. Both encoders write no dates; the
    Ogg stream serial is fixed from the file name so reruns match."""
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    ext = dest.rsplit(".", 1)[-1]
    if ext == "mp3":
        run_tool(["lame", "--quiet", "--noreplaygain", "-m", "m", "-b", "128", wav, dest], what)
    elif ext == "ogg":
        serial = zlib.crc32(os.path.basename(dest).encode()) & 0x7FFFFFFF
        run_tool(["oggenc", "--quiet", "--serial", str(serial), "-q", "5",
                  "-o", dest, wav], what)
    else:
        raise AssetError(f"{what}: cannot encode '.{ext}' (known: {', '.join(FORMATS)})")
