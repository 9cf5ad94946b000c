"""The race tracks: the ground and coin lists, and the tiles drawn from them.

assets/tracks/track-T.json (T = 1 to 4) holds "ground" (the block-encoded
ground list, track units) and "coins" (coin centres). Each is copied to
"tracks/track-T.json" at the Resources root, where the race reads it.

The tiles of tracks 1 to 5 are drawn from the same lists by tq_tiles
(tools/tiles): per resolution folder the mask sheets "lineTex-T-m-1..9", the
surface sheets "lineTex-T-1..4" with the overlays, and "line-T-m-bg.png".
Track 5 runs on track 3's ground and masks with its own surfaces.
"""
from __future__ import annotations

import json
import os
import shutil

from pipeline import AssetError, Step, digest, file_digest, run_tool

RECIPE_VERSION = 1
TRACKS = (1, 2, 3, 4)


def _copy(staging: str, src: str, name: str) -> list[str]:
    out = f"tracks/{name}"
    os.makedirs(os.path.join(staging, "tracks"), exist_ok=True)
    shutil.copyfile(src, os.path.join(staging, out))
    return [out]


def _check(path: str) -> None:
    try:
        with open(path, encoding="utf-8") as f:
            doc = json.load(f)
    except ValueError as e:
        raise AssetError(f"{path}: not valid JSON: {e}") from e
    for key in ("ground", "coins"):
        rows = doc.get(key)
        if not isinstance(rows, list) or not all(
                isinstance(p, list) and len(p) == 2 and all(isinstance(v, (int, float)) for v in p) for p in rows):
            raise AssetError(f"{path}: \"{key}\" is a list of [x, y] pairs")
    closing = sum(1 for x, _ in doc["ground"] if x == 2000)
    if closing != 40:
        raise AssetError(f"{path}: the ground list closes {closing} blocks, not 40")


RESOLUTIONS = (("resources-ipad", 0.5), ("resources-ipadhd", 1.0))


def _tiles(staging: str, tool: str, ground: str, track: int, ppu: float, folder: str,
           surfaces_only: bool) -> list[str]:
    out = os.path.join(staging, folder)
    os.makedirs(out, exist_ok=True)
    cmd = [tool, "--ground", ground, "--track", str(track), "--ppu", str(ppu), "--out", out]
    if surfaces_only:
        cmd.append("--surfaces-only")
    run_tool(cmd, f"track {track} tiles")
    return _tile_outputs(track, folder, surfaces_only)


def _tile_outputs(track: int, folder: str, surfaces_only: bool) -> list[str]:
    names = [f"lineTex-{track}-{k}.{ext}" for k in range(1, 5) for ext in ("png", "plist")]
    if not surfaces_only:
        names += [f"lineTex-{track}-m-{k}.{ext}" for k in range(1, 10) for ext in ("png", "plist")]
        names.append(f"line-{track}-m-bg.png")
    return [f"{folder}/{n}" for n in names]


def tile_steps(src: str, tool: str | None, tool_source: str) -> list[Step]:
    if tool is None:
        return []
    result = []
    for track in (1, 2, 3, 4, 5):
        ground_track = 3 if track == 5 else track
        ground = os.path.join(src, "tracks", f"track-{ground_track}.json")
        if not os.path.exists(ground):
            continue
        for folder, ppu in RESOLUTIONS:
            key = digest(RECIPE_VERSION, file_digest(tool_source), file_digest(ground), track, ppu)
            result.append(Step(kind="tiles", name=f"{folder}/track-{track}", key=key, func=_tiles,
                               args={"tool": tool, "ground": ground, "track": track, "ppu": ppu,
                                     "folder": folder, "surfaces_only": track == 5},
                               outputs=_tile_outputs(track, folder, track == 5)))
    return result


def steps(src: str) -> list[Step]:
    result = []
    for t in TRACKS:
        name = f"track-{t}.json"
        path = os.path.join(src, "tracks", name)
        if not os.path.exists(path):
            continue
        _check(path)
        result.append(Step(kind="track", name=name, key=digest(RECIPE_VERSION, file_digest(path)),
                           func=_copy, args={"src": path, "name": name}, outputs=[f"tracks/{name}"]))
    return result
