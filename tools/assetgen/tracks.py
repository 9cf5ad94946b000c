"""The race tracks: the ground and coin lists, and the tiles drawn from them.

assets/tracks/track-T.json (T = 1 to 4) holds "ground" (the block-encoded
ground list, track units) and "coins" (coin centres). Each is copied to
"tracks/track-T.json" at the Resources root, where the race reads it.
"""
from __future__ import annotations

import json
import os
import shutil

from pipeline import AssetError, Step, digest, file_digest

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
