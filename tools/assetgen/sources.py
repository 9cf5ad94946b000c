"""Finding sources under assets/ and loading recipe modules written in Python."""
from __future__ import annotations

import importlib.util
import os
import sys

from pipeline import AssetError


def walk(root: str, suffix: str) -> list[str]:
    """Paths (relative to root, '/'-separated, sorted) of files ending in suffix.
    Folders and files whose names start with '_' or '.' are left out: they hold
    helpers and drafts."""
    found = []
    if not os.path.isdir(root):
        return found
    for dirpath, dirnames, filenames in os.walk(root):
        dirnames[:] = sorted(d for d in dirnames if not d.startswith(("_", ".")))
        for f in filenames:
            if f.endswith(suffix) and not f.startswith(("_", ".")):
                found.append(os.path.relpath(os.path.join(dirpath, f), root).replace(os.sep, "/"))
    return sorted(found)


def load_module(path: str):
    """Imports a recipe file by path (its name may hold '-' or '.')."""
    name = "asset_" + "".join(c if c.isalnum() else "_" for c in os.path.relpath(path))
    if name in sys.modules:
        return sys.modules[name]
    spec = importlib.util.spec_from_file_location(name, path)
    module = importlib.util.module_from_spec(spec)
    sys.path.insert(0, os.path.dirname(path))  # lets a recipe import its own '_helpers'
    try:
        spec.loader.exec_module(module)
    except AssetError:
        raise
    except Exception as e:
        raise AssetError(f"{path}: {type(e).__name__}: {e}") from e
    finally:
        sys.path.pop(0)
    sys.modules[name] = module
    return module


def read_text(path: str) -> str:
    with open(path, encoding="utf-8") as f:
        return f.read()
