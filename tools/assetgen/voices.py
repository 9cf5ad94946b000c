"""Spoken lines: espeak-ng or flite, shaped by sox effects, then encoded.

Lines come from assets/voices/*.json (a list of lines) or assets/voices/*.py
(a `def lines()` returning that list, for families such as the heroes' voices):
  {"name": "pers-1-hello",            -> "sounds/pers-1-hello.<ext>"
   "text": "Hello!",                  or "parts" (below)
   "engine": "espeak-ng",             or "flite"
   "voice": "en",                     espeak-ng voice (default "en") or flite voice ("slt")
   "pitch": 50, "speed": 160,         espeak-ng -p (0-99) / flite mean pitch in Hz;
                                      words a minute (160 is flite's own pace)
   "range": 30,                       flite only: pitch spread in Hz (livelier when larger)
   "effects": ["pitch", "300"],       sox effects applied to the whole line
   "formats": ["mp3"]}                default ["mp3"]

"parts" speaks a line in pieces and joins them, so that a line can have a
phrasing of its own (a rising "whee", a pause, a giggle): a list of
{"text", and optionally "pitch", "speed", "range", "effects", "gap"}; each
piece takes the line's settings unless it gives its own, is trimmed of the
silence around it, shaped by its own effects and followed by "gap" seconds of
silence (default 0.05). Every line then ends at 44.1 kHz with a short fade at
both ends (no click where it starts or stops) and is normalised.
"""
from __future__ import annotations

import json
import os
import subprocess

import encode
import sources
from pipeline import AssetError, Step, digest, file_digest, run_tool, tool_version

RECIPE_VERSION = 2
HERE = os.path.dirname(os.path.abspath(__file__))
KEYS = {"name", "text", "parts", "engine", "voice", "pitch", "speed", "range", "effects", "formats"}
PART_KEYS = {"text", "pitch", "speed", "range", "effects", "gap"}
ENGINES = {"espeak-ng": ("--version",), "flite": ("--version",)}
RATE = 44100
# Silence below -48 dBFS around a piece is cut before the piece is shaped.
TRIM = ["silence", "1", "0.004", "-48d", "reverse", "silence", "1", "0.004", "-48d", "reverse"]
FADE_IN, FADE_OUT = "0.006", "0.05"
PIECE_FADE_IN, PIECE_FADE_OUT = "0.005", "0.015"


def _engine_version(engine: str) -> str:
    """The speaker's version for step keys: flite prints its copyright first
    and its version on a later line."""
    first = tool_version(engine, *ENGINES[engine])
    if engine != "flite":
        return first
    if "flite" not in _VERSIONS:
        r = subprocess.run(["flite", "--version"], capture_output=True, text=True)
        lines = [ln.strip() for ln in (r.stdout + r.stderr).splitlines() if "version" in ln]
        _VERSIONS["flite"] = lines[0] if lines else first
    return _VERSIONS["flite"]


_VERSIONS: dict[str, str] = {}


def _speak(engine: str, part: dict, dest: str, what: str) -> None:
    if engine == "espeak-ng":
        run_tool(["espeak-ng", "-v", part["voice"], "-p", str(part["pitch"]), "-s", str(part["speed"]),
                  "-w", dest, "--", part["text"]], what)
    else:
        stretch = 160.0 / float(part["speed"])
        cmd = ["flite", "-voice", part["voice"], "-o", dest, "--setf", f"duration_stretch={stretch:.4f}",
               "--setf", f"int_f0_target_mean={part['pitch']}"]
        if part.get("range") is not None:
            cmd += ["--setf", f"int_f0_target_stddev={part['range']}"]
        run_tool(cmd + ["-t", part["text"]], what)


def _make(staging: str, line: dict) -> list[str]:
    name = line["name"]
    pieces = []
    for i, part in enumerate(line["parts"]):
        said = os.path.join(staging, f"{name}.{i}.said.wav")
        piece = os.path.join(staging, f"{name}.{i}.wav")
        _speak(line["engine"], part, said, name)
        trimmed = os.path.join(staging, f"{name}.{i}.trimmed.wav")
        run_tool(["sox", "-D", said, "-b", "16", "-c", "1", trimmed, *TRIM, *part["effects"],
                  "rate", "-v", str(RATE)], name)
        # each piece eases in and out, or the joins would click
        run_tool(["sox", "-D", trimmed, piece, "fade", "q", PIECE_FADE_IN, "-0", PIECE_FADE_OUT,
                  "pad", "0", f"{part['gap']:.3f}"], name)
        os.remove(said)
        os.remove(trimmed)
        pieces.append(piece)
    joined = os.path.join(staging, name + ".joined.wav")
    shaped = os.path.join(staging, name + ".shaped.wav")
    run_tool(["sox", "-D", *pieces, "-b", "16", "-c", "1", joined, *line["effects"],
              "rate", "-v", str(RATE), *TRIM], name)
    # a second pass: the fade needs the length, which is unknown while trimming
    run_tool(["sox", "-D", joined, shaped, "fade", "q", FADE_IN, "-0", FADE_OUT], name)
    for piece in pieces + [joined]:
        os.remove(piece)
    samples, rate = encode.read_wav(shaped)
    wav = os.path.join(staging, name + ".wav")
    encode.write_wav(wav, samples, rate)
    written = []
    for ext in line["formats"]:
        out = f"sounds/{name}.{ext}"
        encode.encode(wav, os.path.join(staging, out), name)
        written.append(out)
    os.remove(shaped)
    os.remove(wav)
    return written


def _effects(value, where: str) -> list[str]:
    if not isinstance(value, list) or not all(isinstance(e, str) for e in value):
        raise AssetError(f"{where}: effects is a list of sox arguments (strings)")
    return value


def _line(entry, where: str) -> dict:
    if not isinstance(entry, dict) or not isinstance(entry.get("name"), str):
        raise AssetError(f"{where}: each line needs a \"name\" and a non-empty \"text\"")
    unknown = sorted(set(entry) - KEYS)
    if unknown:
        raise AssetError(f"{where}: unknown key(s) {unknown}")
    engine = entry.get("engine", "espeak-ng")
    if engine not in ENGINES:
        raise AssetError(f"{where}: engine must be one of {sorted(ENGINES)}")
    line = {"voice": "en" if engine == "espeak-ng" else "slt", "pitch": 50 if engine == "espeak-ng" else 100,
            "speed": 160, "range": None, "effects": [], "formats": ["mp3"], **entry, "engine": engine}
    if "parts" in entry:
        raw = entry["parts"]
        if "text" in entry or not isinstance(raw, list) or not raw:
            raise AssetError(f"{where}: give either a \"text\" or a non-empty list of \"parts\"")
    else:
        raw = [{"text": entry.get("text")}]
    parts = []
    for p in raw:
        if not isinstance(p, dict) or not isinstance(p.get("text"), str) or not p["text"].strip():
            raise AssetError(f"{where}: each line needs a \"name\" and a non-empty \"text\"")
        if set(p) - PART_KEYS:
            raise AssetError(f"{where}: unknown key(s) {sorted(set(p) - PART_KEYS)} in a part")
        part = {k: line[k] for k in ("voice", "pitch", "speed", "range")}
        part.update({"effects": [], "gap": 0.05, **p})
        _effects(part["effects"], where)
        if not isinstance(part["gap"], (int, float)) or part["gap"] < 0:
            raise AssetError(f"{where}: a part's gap is a number of seconds, not below 0")
        parts.append(part)
    line.pop("text", None)
    line["parts"] = parts
    if any(f not in encode.FORMATS for f in line["formats"]) or not line["formats"]:
        raise AssetError(f"{where}: formats must name some of {encode.FORMATS}")
    _effects(line["effects"], where)
    return line


def _entries(path: str) -> list:
    if path.endswith(".py"):
        module = sources.load_module(path)
        if not callable(getattr(module, "lines", None)):
            raise AssetError(f"{path}: a voice recipe defines lines()")
        entries = module.lines()
    else:
        try:
            with open(path, encoding="utf-8") as f:
                entries = json.load(f)
        except ValueError as e:
            raise AssetError(f"{path}: not valid JSON: {e}") from e
    if not isinstance(entries, list):
        raise AssetError(f"{path}: expected a list of lines")
    return entries


def steps(src: str) -> list[Step]:
    root = os.path.join(src, "voices")
    files = sources.walk(root, ".json") + sources.walk(root, ".py")
    if not files:
        return []
    lib = file_digest(os.path.join(HERE, "encode.py"))
    sox = tool_version("sox", "--version")
    result, seen = [], set()
    for rel in sorted(files):
        path = os.path.join(root, rel)
        for i, entry in enumerate(_entries(path)):
            line = _line(entry, f"{path} line {i + 1}")
            if line["name"] in seen:
                raise AssetError(f"{path} line {i + 1}: a second line named \"{line['name']}\"")
            seen.add(line["name"])
            engine = _engine_version(line["engine"])
            result.append(Step(
                kind="voice", name=line["name"],
                key=digest(RECIPE_VERSION, engine, sox, encode.encoder_versions(line["formats"]), lib, line),
                func=_make, args={"line": line},
                outputs=[f"sounds/{line['name']}.{f}" for f in line["formats"]]))
    return result
