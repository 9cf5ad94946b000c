"""Sprite sheets: frames packed into one PNG plus its plist, at 1x and 2x.

A sheet is a folder under assets/sheets/ holding a "sheet.json" and its
frames (SVG files and picture families, as under assets/art/). The folder
"assets/sheets/race/carWheel" gives "race/carWheel.png" and
"race/carWheel.plist" in every resolution folder; frame names are the
pictures' names relative to the sheet folder ("wheel-1.png").

sheet.json (every key optional):
  {"trim": true, "pot": false, "padding": 2, "maxSize": 4096}
"""
from __future__ import annotations

import json
import os
import tempfile

import pictures
import sources
from pipeline import AssetError, Step, digest, file_digest, run_tool, tool_version

RECIPE_VERSION = 1
OPTIONS = {"trim": True, "pot": False, "padding": 2, "maxSize": 4096}


def _options(path: str) -> dict:
    try:
        with open(path, encoding="utf-8") as f:
            given = json.load(f)
    except ValueError as e:
        raise AssetError(f"{path}: not valid JSON: {e}") from e
    if not isinstance(given, dict):
        raise AssetError(f"{path}: expected a JSON object")
    unknown = sorted(set(given) - set(OPTIONS))
    if unknown:
        raise AssetError(f"{path}: unknown option(s) {unknown}; known: {sorted(OPTIONS)}")
    return {**OPTIONS, **given}


def _make(staging: str, sheet: str, frames: dict, options: dict, packer: str) -> list[str]:
    written = []
    base = os.path.basename(sheet)
    for folder, zoom in pictures.RESOLUTIONS:
        with tempfile.TemporaryDirectory(dir=staging) as tmp:
            args = []
            for i, (name, (svg, path)) in enumerate(sorted(frames.items())):
                png = os.path.join(tmp, f"{i}.png")
                pictures.rasterise(svg, path, zoom, png, f"{sheet}: {name}")
                args.append(f"{name}={png}")
            png_out = f"{folder}/{sheet}.png"
            plist_out = f"{folder}/{sheet}.plist"
            os.makedirs(os.path.dirname(os.path.join(staging, png_out)), exist_ok=True)
            cmd = [packer, "--png", os.path.join(staging, png_out),
                   "--plist", os.path.join(staging, plist_out), "--texture", base + ".png",
                   "--padding", str(options["padding"]), "--max-size", str(options["maxSize"])]
            if options["trim"]:
                cmd.append("--trim")
            if options["pot"]:
                cmd.append("--pot")
            run_tool(cmd + args, sheet)
            written += [png_out, plist_out]
    return written


def steps(src: str, packer: str | None, packer_source: str) -> list[Step]:
    root = os.path.join(src, "sheets")
    result = []
    for rel in sources.walk(root, "sheet.json"):
        if os.path.basename(rel) != "sheet.json":
            continue
        folder = os.path.dirname(rel)
        if not folder:
            raise AssetError(f"{root}/sheet.json: a sheet is a folder; put it in one")
        if packer is None:
            raise AssetError("sheets need the packer: pass --packer (the build does)")
        options = _options(os.path.join(root, rel))
        frames = pictures.collect(os.path.join(root, folder))
        if not frames:
            raise AssetError(f"{root}/{folder}: a sheet with no frames")
        key = digest(RECIPE_VERSION, tool_version("rsvg-convert", "--version"),
                     file_digest(packer_source), pictures.RESOLUTIONS, options,
                     sorted((n, svg) for n, (svg, _) in frames.items()))
        result.append(Step(
            kind="sheet", name=folder, key=key, func=_make,
            args={"sheet": folder, "frames": frames, "options": options, "packer": packer},
            outputs=[f"{res}/{folder}.{ext}" for res, _ in pictures.RESOLUTIONS
                     for ext in ("png", "plist")]))
    return result
