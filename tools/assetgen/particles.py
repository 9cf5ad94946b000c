"""Particle systems: property lists for engine/particles, one per resolution folder.

Sources are assets/particles/<name>.json, a dictionary of the keys that
engine/particles/README.md lists. Sizes, speeds and distances are in 1x
points; the copy in "resources-ipadhd" has them doubled, because a screen
that shows the 2x art has twice the points across. A "texture" names a
picture of the art (found in the same resolution folder).
"""
from __future__ import annotations

import json
import os
import plistlib

import pictures
import sources
from pipeline import AssetError, Step, digest

RECIPE_VERSION = 1
# Keys in points (or points per second, per second squared): scaled with the art.
SCALED = {"startSize", "startSizeVar", "endSize", "endSizeVar", "speed", "speedVar", "gravity", "posVar",
          "radialAccel", "radialAccelVar", "tangentialAccel", "tangentialAccelVar", "startRadius",
          "startRadiusVar", "endRadius", "endRadiusVar"}
KNOWN = SCALED | {"mode", "maxParticles", "emissionRate", "duration", "life", "lifeVar", "angle", "angleVar",
                  "startSpin", "startSpinVar", "endSpin", "endSpinVar", "startColor", "startColorVar",
                  "endColor", "endColorVar", "texture", "blend", "positionType", "rotatePerSecond",
                  "rotatePerSecondVar"}


def _scaled(key: str, value, zoom: int):
    if key not in SCALED or (key in ("endSize", "endRadius") and value == -1):
        return value
    if isinstance(value, list):
        return [float(v) * zoom for v in value]
    return float(value) * zoom


def _make(staging: str, name: str, data: dict) -> list[str]:
    written = []
    for folder, zoom in pictures.RESOLUTIONS:
        out = f"{folder}/{name}.plist"
        dest = os.path.join(staging, out)
        os.makedirs(os.path.dirname(dest), exist_ok=True)
        values = {k: _scaled(k, v, zoom) for k, v in data.items()}
        with open(dest, "wb") as f:
            plistlib.dump(values, f, sort_keys=True)
        written.append(out)
    return written


def steps(src: str) -> list[Step]:
    root = os.path.join(src, "particles")
    result = []
    for rel in sources.walk(root, ".json"):
        path = os.path.join(root, rel)
        try:
            data = json.loads(sources.read_text(path))
        except json.JSONDecodeError as e:
            raise AssetError(f"{path}: {e}") from e
        if not isinstance(data, dict):
            raise AssetError(f"{path}: a particle system is a dictionary")
        unknown = sorted(set(data) - KNOWN)
        if unknown:
            raise AssetError(f"{path}: unknown keys {', '.join(unknown)}")
        name = rel[:-5]
        result.append(Step(kind="particles", name=name, key=digest(RECIPE_VERSION, pictures.RESOLUTIONS, data),
                           func=_make, args={"name": name, "data": data},
                           outputs=[f"{folder}/{name}.plist" for folder, _ in pictures.RESOLUTIONS]))
    return result
