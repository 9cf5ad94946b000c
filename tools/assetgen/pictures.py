"""Pictures: SVG rasterised by rsvg-convert at 1x and 2x.

Sources under assets/art/:
  name.svg        -> "<folder>/name.png", the SVG's own width and height at 1x
  family.py       -> one picture per entry of its pictures() -> {name: svg text},
                     names relative to the file's folder
"""
from __future__ import annotations

import os

import sources
from pipeline import AssetError, Step, digest, run_tool, tool_version

RECIPE_VERSION = 1
# Resolution folders and their zoom over the 1x art.
RESOLUTIONS = (("resources-ipad", 1), ("resources-ipadhd", 2))


def collect(root: str) -> dict[str, tuple[str, str | None]]:
    """Every picture under root: name -> (SVG text, path of the file, if any)."""
    found: dict[str, tuple[str, str | None]] = {}

    def add(name, svg, path, origin):
        if not name.endswith(".png"):
            raise AssetError(f"{origin}: picture names end in .png, got '{name}'")
        if name in found:
            raise AssetError(f"{origin}: picture '{name}' is defined twice")
        if not isinstance(svg, str) or "<svg" not in svg:
            raise AssetError(f"{origin}: '{name}' is not SVG text")
        found[name] = (svg, path)

    for rel in sources.walk(root, ".svg"):
        path = os.path.join(root, rel)
        add(rel[:-4] + ".png", sources.read_text(path), path, path)
    for rel in sources.walk(root, ".py"):
        path = os.path.join(root, rel)
        module = sources.load_module(path)
        if hasattr(module, "skeletons") and not hasattr(module, "pictures"):
            continue  # a skeleton family (skeleton_step.py)
        if not hasattr(module, "pictures"):
            raise AssetError(f"{path}: a picture family defines pictures()")
        folder = os.path.dirname(rel)
        for name, svg in sorted(module.pictures().items()):
            add(f"{folder}/{name}" if folder else name, svg, None, path)
    return found


def rasterise(svg: str, path: str | None, zoom: int, dest: str, what: str) -> None:
    """Writes the picture at the given zoom to dest (a PNG without timestamps)."""
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    cmd = ["rsvg-convert", "--format=png", f"--zoom={zoom}", "--output", dest]
    if path is not None:  # from the file, so relative references resolve
        run_tool(cmd + [path], what)
    else:
        run_tool(cmd, what, stdin=svg.encode())


def _make(staging: str, name: str, svg: str, path: str | None) -> list[str]:
    written = []
    for folder, zoom in RESOLUTIONS:
        out = f"{folder}/{name}"
        rasterise(svg, path, zoom, os.path.join(staging, out), name)
        written.append(out)
    return written


def steps(src: str) -> list[Step]:
    version = tool_version("rsvg-convert", "--version")
    result = []
    for name, (svg, path) in collect(os.path.join(src, "art")).items():
        result.append(Step(
            kind="picture", name=name,
            key=digest(RECIPE_VERSION, version, RESOLUTIONS, svg),
            func=_make, args={"name": name, "svg": svg, "path": path},
            outputs=[f"{folder}/{name}" for folder, _ in RESOLUTIONS]))
    return result
