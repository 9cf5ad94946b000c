"""Spoken lines: espeak-ng, optionally shaped by sox effects, then encoded.

Each assets/voices/*.json holds a list of lines:
  {"name": "pers-1-hello",            -> "sounds/pers-1-hello.<ext>"
   "text": "Hello!",
   "voice": "en",                     espeak-ng voice (default "en")
   "pitch": 50, "speed": 160,         espeak-ng -p (0-99) and -s (words/min)
   "effects": ["pitch", "300"],       sox effects applied after speaking
   "formats": ["mp3"]}                default ["mp3"]
"""
from __future__ import annotations

import json
import os

import encode
import sources
from pipeline import AssetError, Step, digest, file_digest, run_tool, tool_version

RECIPE_VERSION = 1
HERE = os.path.dirname(os.path.abspath(__file__))
KEYS = {"name", "text", "voice", "pitch", "speed", "effects", "formats"}


def _make(staging: str, line: dict) -> list[str]:
    name = line["name"]
    spoken = os.path.join(staging, name + ".spoken.wav")
    run_tool(["espeak-ng", "-v", line["voice"], "-p", str(line["pitch"]), "-s", str(line["speed"]),
              "-w", spoken, "--", line["text"]], name)
    if line["effects"]:
        shaped = os.path.join(staging, name + ".shaped.wav")
        run_tool(["sox", "-D", spoken, "-b", "16", shaped, *line["effects"]], name)
        os.replace(shaped, spoken)
    samples, rate = encode.read_wav(spoken)
    wav = os.path.join(staging, name + ".wav")
    encode.write_wav(wav, samples, rate)
    written = []
    for ext in line["formats"]:
        out = f"sounds/{name}.{ext}"
        encode.encode(wav, os.path.join(staging, out), name)
        written.append(out)
    os.remove(spoken)
    os.remove(wav)
    return written


def _line(entry, where: str) -> dict:
    if not isinstance(entry, dict) or not isinstance(entry.get("name"), str) \
            or not isinstance(entry.get("text"), str) or not entry["text"].strip():
        raise AssetError(f"{where}: each line needs a \"name\" and a non-empty \"text\"")
    unknown = sorted(set(entry) - KEYS)
    if unknown:
        raise AssetError(f"{where}: unknown key(s) {unknown}")
    line = {"voice": "en", "pitch": 50, "speed": 160, "effects": [], "formats": ["mp3"], **entry}
    if any(f not in encode.FORMATS for f in line["formats"]) or not line["formats"]:
        raise AssetError(f"{where}: formats must name some of {encode.FORMATS}")
    if not all(isinstance(e, str) for e in line["effects"]):
        raise AssetError(f"{where}: effects is a list of sox arguments (strings)")
    return line


def steps(src: str) -> list[Step]:
    root = os.path.join(src, "voices")
    files = sources.walk(root, ".json")
    if not files:
        return []
    tools = [tool_version("espeak-ng", "--version"), tool_version("sox", "--version")]
    lib = file_digest(os.path.join(HERE, "encode.py"))
    result = []
    for rel in files:
        path = os.path.join(root, rel)
        try:
            with open(path, encoding="utf-8") as f:
                entries = json.load(f)
        except ValueError as e:
            raise AssetError(f"{path}: not valid JSON: {e}") from e
        if not isinstance(entries, list):
            raise AssetError(f"{path}: expected a list of lines")
        for i, entry in enumerate(entries):
            line = _line(entry, f"{path} line {i + 1}")
            result.append(Step(
                kind="voice", name=line["name"],
                key=digest(RECIPE_VERSION, tools, encode.encoder_versions(line["formats"]), lib, line),
                func=_make, args={"line": line},
                outputs=[f"sounds/{line['name']}.{f}" for f in line["formats"]]))
    return result
