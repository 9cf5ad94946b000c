"""Fonts copied from Debian's font packages.

assets/fonts/fonts.json maps a name under "fonts/" to a list of candidate
files; the first that exists is copied.
"""
from __future__ import annotations

import json
import os
import shutil

from pipeline import AssetError, Step, file_digest

RECIPE_VERSION = 1


def _copy(staging: str, name: str, source: str) -> list[str]:
    out = f"fonts/{name}"
    os.makedirs(os.path.join(staging, "fonts"), exist_ok=True)
    shutil.copyfile(source, os.path.join(staging, out))
    return [out]


def steps(src: str) -> list[Step]:
    path = os.path.join(src, "fonts", "fonts.json")
    if not os.path.isfile(path):
        return []
    try:
        with open(path, encoding="utf-8") as f:
            table = json.load(f)
    except ValueError as e:
        raise AssetError(f"{path}: not valid JSON: {e}") from e
    result = []
    for name, candidates in sorted(table.items()):
        if isinstance(candidates, str):
            candidates = [candidates]
        found = next((c for c in candidates if os.path.isfile(c)), None)
        if found is None:
            raise AssetError(f"{path}: none of {candidates} exists for '{name}' "
                             f"(run tools/install-deps.sh)")
        result.append(Step(kind="font", name=name,
                           key=f"{RECIPE_VERSION}:{found}:{file_digest(found)}",
                           func=_copy, args={"name": name, "source": found},
                           outputs=[f"fonts/{name}"]))
    return result
