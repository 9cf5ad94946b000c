#!/usr/bin/env python3
"""The asset generator: makes the game's Resources folder from assets/.

  main.py --src <repo>/assets --out <Resources> [--jobs N] [--cache FILE]
          [--packer PATH] [--verbose]

Deterministic (the same sources give byte-identical files), incremental (a
step whose inputs and recipe are unchanged is not redone; see pipeline.py)
and parallel. assets/README.md says how to add an asset.
"""
from __future__ import annotations

import argparse
import importlib.util
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import fonts  # noqa: E402
import layouts  # noqa: E402
import particles  # noqa: E402
import pictures  # noqa: E402
import sheets  # noqa: E402
import skeleton_step  # noqa: E402
import sounds  # noqa: E402
import tracks  # noqa: E402
import voices  # noqa: E402
from pipeline import AssetError, Step, digest, file_digest, run  # noqa: E402


def _catalogues(staging: str, src: str) -> list[str]:
    import catalogues
    written = []
    for w in catalogues.build(src, staging):
        # Paths relative to the output folder; absolute ones inside it are accepted.
        rel = os.path.relpath(w, staging) if os.path.isabs(w) else w
        written.append(rel.replace(os.sep, "/"))
    return written


def catalogue_steps(src: str) -> list[Step]:
    """The catalogues and texts, when their builder and their sources are present."""
    if importlib.util.find_spec("catalogues") is None or not any(
            os.path.isdir(os.path.join(src, d)) for d in ("catalogues", "lang")):
        return []
    inputs = [file_digest(os.path.join(HERE, "catalogues.py"))]
    for folder in ("catalogues", "lang"):
        root = os.path.join(src, folder)
        for dirpath, dirnames, filenames in os.walk(root):
            dirnames.sort()
            for f in sorted(filenames):
                p = os.path.join(dirpath, f)
                inputs.append((os.path.relpath(p, src), file_digest(p)))
    return [Step(kind="catalogue", name="catalogues", key=digest(inputs),
                 func=_catalogues, args={"src": src}, outputs=None)]


def plan(src: str, packer: str | None, tiles: str | None = None) -> list[Step]:
    packer_source = os.path.join(os.path.dirname(HERE), "packer", "packer.c")
    tiles_source = os.path.join(os.path.dirname(HERE), "tiles", "tiles.cpp")
    return (pictures.steps(src) + sheets.steps(src, packer, packer_source)
            + skeleton_step.steps(src, packer, packer_source) + sounds.steps(src)
            + voices.steps(src) + particles.steps(src) + fonts.steps(src) + catalogue_steps(src) + layouts.steps(src)
            + tracks.steps(src) + tracks.tile_steps(src, tiles, tiles_source))


def main(argv=None) -> int:
    ap = argparse.ArgumentParser(description="Generates the game's Resources folder from assets/.")
    ap.add_argument("--src", required=True, help="the assets/ folder")
    ap.add_argument("--out", required=True, help="the Resources folder to bring up to date")
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    ap.add_argument("--cache", help="cache file (default: <out>.assetgen-cache.json beside --out)")
    ap.add_argument("--packer", help="the sprite-sheet packer executable")
    ap.add_argument("--tiles", help="the track tile maker executable (tq_tiles)")
    ap.add_argument("--verbose", action="store_true", help="one line per step made")
    args = ap.parse_args(argv)

    src = os.path.abspath(args.src)
    out = os.path.abspath(args.out)
    cache = args.cache or out.rstrip("/") + ".assetgen-cache.json"
    if not os.path.isdir(src):
        print(f"assetgen: error: no source folder '{args.src}'", file=sys.stderr)
        return 2
    if args.packer and not os.access(args.packer, os.X_OK):
        print(f"assetgen: error: packer '{args.packer}' is not an executable", file=sys.stderr)
        return 2
    t0 = time.perf_counter()
    try:
        steps = plan(src, args.packer, args.tiles)
        print(f"assetgen: planned {len(steps)} steps in {time.perf_counter() - t0:.2f} s")
        failures = run(steps, out, cache, args.jobs, args.verbose)
    except AssetError as e:
        print(f"assetgen: error: {e}", file=sys.stderr)
        return 1
    if failures:
        print(f"assetgen: {failures} step(s) failed", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
