"""Skeletons: a skeleton's pieces drawn as SVG, packed into one atlas page per
resolution folder, written with its JSON and atlas text.

A skeleton family is a Python file under assets/art/ that defines
`skeletons()` (and no `pictures()`) returning a list of Recipe:

    Recipe(stem="spine/pers-1/{folder}/pers-1",   # "{folder}" is each resolution folder
           skeleton=sk,                           # a skeletons.Skeleton
           pieces={"head": svg_text, ...},        # atlas region name -> SVG at 1x
           copies=["spine/pers-1/pers-1.json"])   # more places for the same JSON

For every folder of `folders` (default {"0.5": 1, "1": 2}: folder -> zoom over
the 1x SVGs) it writes STEM.json, STEM.atlas and the page STEM.png (named as
the stem's base name). The JSON is the same in every folder: the game picks
the folder and a matching scale, so distances are skeleton units whatever the
page's resolution. Regions are trimmed and packed by the sheet packer.
"""
from __future__ import annotations

import os
import plistlib
import shutil
import tempfile
from dataclasses import dataclass, field

import pictures
import skeletons
import sources
from pipeline import AssetError, Step, digest, file_digest, run_tool, tool_version

RECIPE_VERSION = 1
FOLDERS = {"0.5": 1, "1": 2}


@dataclass
class Recipe:
    stem: str
    skeleton: skeletons.Skeleton
    pieces: dict[str, str]
    copies: list[str] = field(default_factory=list)
    folders: dict[str, int] = field(default_factory=lambda: dict(FOLDERS))
    padding: int = 2

    def outputs(self) -> list[str]:
        out = []
        for folder in self.folders:
            stem = self.stem.format(folder=folder)
            out += [stem + ".json", stem + ".atlas", os.path.join(os.path.dirname(stem), self.page_name())]
        return out + list(self.copies)

    def page_name(self) -> str:
        return os.path.basename(self.stem.format(folder="")) + ".png"


def regions_from_plist(path: str) -> list[skeletons.Region]:
    """The packer's plist as atlas regions (offset: kept corner from the bottom left)."""
    with open(path, "rb") as f:
        data = plistlib.load(f)
    regions = []
    for name, fr in data["frames"].items():
        w, h, sw, sh = int(fr["w"]), int(fr["h"]), int(fr["sourceW"]), int(fr["sourceH"])
        left = round(sw / 2 + fr["offsetX"] - w / 2)
        bottom = round(sh / 2 + fr["offsetY"] - h / 2)
        regions.append(skeletons.Region(name, int(fr["x"]), int(fr["y"]), w, h,
                                        orig=(sw, sh), offset=(left, bottom)))
    return regions


def _png_size(path: str) -> tuple[int, int]:
    with open(path, "rb") as f:
        head = f.read(24)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def _make(staging: str, recipe: Recipe, packer: str) -> list[str]:
    written = []
    first_json = None
    for folder, zoom in recipe.folders.items():
        stem = recipe.stem.format(folder=folder)
        page_rel = os.path.join(os.path.dirname(stem), recipe.page_name())
        page_abs = os.path.join(staging, page_rel)
        os.makedirs(os.path.dirname(page_abs), exist_ok=True)
        with tempfile.TemporaryDirectory(dir=staging) as tmp:
            args = []
            for i, (name, svg) in enumerate(sorted(recipe.pieces.items())):
                png = os.path.join(tmp, f"{i}.png")
                pictures.rasterise(svg, None, zoom, png, f"{stem}: {name}")
                args.append(f"{name}={png}")
            plist = os.path.join(tmp, "page.plist")
            run_tool([packer, "--png", page_abs, "--plist", plist, "--texture", recipe.page_name(),
                      "--padding", str(recipe.padding), "--trim"] + args, stem)
            regions = regions_from_plist(plist)
        width, height = _png_size(page_abs)
        page = skeletons.Page(recipe.page_name(), width, height, sorted(regions, key=lambda r: r.name))
        try:
            written += [os.path.relpath(p, staging)
                        for p in skeletons.write(os.path.join(staging, stem), recipe.skeleton, [page])]
        except skeletons.SkeletonError as e:
            raise AssetError(str(e)) from e
        written.append(page_rel)
        first_json = os.path.join(staging, stem + ".json")
    for copy in recipe.copies:
        dest = os.path.join(staging, copy)
        os.makedirs(os.path.dirname(dest), exist_ok=True)
        shutil.copyfile(first_json, dest)
        written.append(copy)
    return [w.replace(os.sep, "/") for w in written]


def families(src: str) -> list[tuple[str, object]]:
    """(path, module) of every skeleton family under src/art."""
    root = os.path.join(src, "art")
    found = []
    for rel in sources.walk(root, ".py"):
        path = os.path.join(root, rel)
        module = sources.load_module(path)
        if hasattr(module, "skeletons") and not hasattr(module, "pictures"):
            found.append((path, module))
    return found


def steps(src: str, packer: str | None, packer_source: str) -> list[Step]:
    result = []
    for path, module in families(src):
        if packer is None:
            raise AssetError("skeletons need the packer: pass --packer (the build does)")
        try:
            recipes = module.skeletons()
        except skeletons.SkeletonError as e:
            raise AssetError(f"{path}: {e}") from e
        for recipe in recipes:
            if not isinstance(recipe, Recipe):
                raise AssetError(f"{path}: skeletons() returns Recipe objects, got {type(recipe).__name__}")
            try:
                text = recipe.skeleton.dumps()
            except skeletons.SkeletonError as e:
                raise AssetError(f"{path}: {e}") from e
            key = digest(RECIPE_VERSION, tool_version("rsvg-convert", "--version"), file_digest(packer_source),
                         file_digest(skeletons.__file__), recipe.stem, recipe.folders, recipe.copies,
                         recipe.padding, text, sorted(recipe.pieces.items()))
            result.append(Step(kind="skeleton", name=recipe.stem.format(folder="*"), key=key, func=_make,
                               args={"recipe": recipe, "packer": packer},
                               outputs=[o.replace(os.sep, "/") for o in recipe.outputs()]))
    return result
