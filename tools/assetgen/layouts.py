"""Layout files: node trees described in Python, written as the layout JSON
that the engine's layout reader reads (engine/layout/README.md).

Sources under assets/layouts/:
  family.py   -> one file per entry of its layouts() -> {name: document},
                 names relative to the Resources root ("DefaultCar.ccbi",
                 "CompCars/CompCar-1.ccbi"); a document is a dict with "root"
                 (a node object) and optionally "sheets"
Files and folders starting with '_' are helpers (a shared tree, say).

Layout files sit at the Resources root, outside the resolution folders: one
file serves every device class, so positions that must follow the art's
resolution are written relative to a parent whose size comes from a picture.
"""
from __future__ import annotations

import json
import os

import sources
from pipeline import AssetError, Step, digest

RECIPE_VERSION = 1
MAX_DEPTH = 64  # the reader's own limit


def _check_node(node, where: str, depth: int = 0) -> None:
    if depth > MAX_DEPTH:
        raise AssetError(f"{where}: nodes nested deeper than {MAX_DEPTH}")
    if not isinstance(node, dict) or not isinstance(node.get("class"), str) or not node["class"]:
        raise AssetError(f"{where}: a node is an object with a \"class\" name")
    children = node.get("children", [])
    if not isinstance(children, list):
        raise AssetError(f"{where}: \"children\" is a list of nodes")
    for i, child in enumerate(children):
        _check_node(child, f"{where}/{i}", depth + 1)


def _dump(value, indent: str) -> str:
    """JSON, one key per line, with lists of plain values kept on one line."""
    inner = indent + " "
    if isinstance(value, dict) and value:
        items = [f"{inner}{json.dumps(str(k), ensure_ascii=False)}: {_dump(v, inner)}" for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + indent + "}"
    if isinstance(value, (list, tuple)) and any(isinstance(v, (dict, list, tuple)) for v in value):
        return "[\n" + ",\n".join(inner + _dump(v, inner) for v in value) + "\n" + indent + "]"
    if isinstance(value, tuple):
        value = list(value)
    return json.dumps(value, ensure_ascii=False, allow_nan=False, separators=(", ", ": "))


def _check(name: str, document, origin: str) -> str:
    """The file's text, after checking the name and the shape of the document."""
    parts = name.split("/")
    if not name.endswith(".ccbi") or name.startswith("/") or any(p in ("", ".", "..") for p in parts):
        raise AssetError(f"{origin}: layout names are relative paths ending in .ccbi, got '{name}'")
    if not isinstance(document, dict) or not isinstance(document.get("root"), dict):
        raise AssetError(f"{origin}: '{name}' needs a \"root\" node object")
    unknown = sorted(set(document) - {"root", "sheets"})
    if unknown:
        raise AssetError(f"{origin}: '{name}' has unknown key(s) {unknown}")
    sheets = document.get("sheets", [])
    if not isinstance(sheets, list) or not all(isinstance(s, str) and s for s in sheets):
        raise AssetError(f"{origin}: '{name}': \"sheets\" is a list of sheet names")
    _check_node(document["root"], f"{origin}: {name}: root")
    try:
        return _dump(document, "") + "\n"
    except (TypeError, ValueError) as e:
        raise AssetError(f"{origin}: '{name}' is not plain JSON data: {e}") from e


def collect(root: str) -> dict[str, str]:
    """Every layout under root: file name -> JSON text."""
    found: dict[str, str] = {}
    for rel in sources.walk(root, ".py"):
        path = os.path.join(root, rel)
        module = sources.load_module(path)
        if not hasattr(module, "layouts"):
            raise AssetError(f"{path}: a layout family defines layouts()")
        try:
            documents = module.layouts()
        except AssetError:
            raise
        except Exception as e:
            raise AssetError(f"{path}: layouts(): {type(e).__name__}: {e}") from e
        if not isinstance(documents, dict):
            raise AssetError(f"{path}: layouts() returns {{name: document}}")
        for name, document in sorted(documents.items()):
            if name in found:
                raise AssetError(f"{path}: layout '{name}' is defined twice")
            found[name] = _check(name, document, path)
    return found


def _write(staging: str, name: str, text: str) -> list[str]:
    dest = os.path.join(staging, name)
    os.makedirs(os.path.dirname(dest), exist_ok=True)
    with open(dest, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    return [name]


def steps(src: str) -> list[Step]:
    return [Step(kind="layout", name=name, key=digest(RECIPE_VERSION, text),
                 func=_write, args={"name": name, "text": text}, outputs=[name])
            for name, text in collect(os.path.join(src, "layouts")).items()]
