"""Writing samples to WAV and encoding them as the file name says."""
from __future__ import annotations

import array
import os
import wave
import zlib

from pipeline import AssetError, run_tool, tool_version

FORMATS = ("mp3", "ogg")
# Peak level every sound is normalised to: -1 dBFS leaves the encoders room.
PEAK = 0.89


def encoder_versions(formats) -> list[str]:
    tools = {"mp3": ("lame", "--version"), "ogg": ("oggenc", "--version")}
    return [tool_version(*tools[f]) for f in sorted(set(formats))]


def write_wav(path: str, samples, rate: int, normalise: bool = True) -> None:
    """Mono 16-bit WAV; samples are floats, scaled so the peak is PEAK."""
    peak = max((abs(s) for s in samples), default=0.0)
    if peak == 0.0:
        raise AssetError(f"{os.path.basename(path)}: the sound is silent")
    gain = PEAK / peak if normalise else min(1.0, PEAK / peak)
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
