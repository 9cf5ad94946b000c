"""The step runner of the asset generator.

A step makes a few output files (relative to the Resources folder) from its
inputs. Its key is a hash of everything that decides the bytes it writes
(source text, recipe, tool versions); a step whose key matches the cache and
whose outputs all exist is skipped. Steps run in worker processes and write
into a private staging folder; the main process moves each finished file into
place with a rename, so the Resources folder never holds half a file.
"""
from __future__ import annotations

import concurrent.futures
import hashlib
import json
import os
import shutil
import subprocess
import sys
import time
from dataclasses import dataclass, field

CACHE_VERSION = 1


class AssetError(Exception):
    """A problem with a source or a tool, reported as one line."""


@dataclass
class Step:
    kind: str
    name: str
    key: str
    # Worker function (a top-level function, so it can be pickled) and its
    # arguments; called as func(staging_dir, **args) and returns the relative
    # paths it wrote under staging_dir.
    func: object
    args: dict = field(default_factory=dict)
    # The outputs it will write, when known in advance (used to find
    # collisions and stale files); None when only the run can tell.
    outputs: list[str] | None = None

    @property
    def ident(self) -> str:
        return f"{self.kind}:{self.name}"


def digest(*parts) -> str:
    """sha256 over strings, bytes and JSON-able values, in order."""
    h = hashlib.sha256()
    for p in parts:
        if isinstance(p, bytes):
            b = p
        elif isinstance(p, str):
            b = p.encode()
        else:
            b = json.dumps(p, sort_keys=True, separators=(",", ":")).encode()
        h.update(len(b).to_bytes(8, "little"))
        h.update(b)
    return h.hexdigest()


def file_digest(path: str) -> str:
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


_tool_versions: dict[str, str] = {}


def tool_version(tool: str, *args: str) -> str:
    """The first line a tool prints about its version (part of step keys)."""
    cache_key = " ".join((tool,) + args)
    if cache_key not in _tool_versions:
        exe = shutil.which(tool)
        if exe is None:
            raise AssetError(f"'{tool}' is not installed (run tools/install-deps.sh)")
        r = subprocess.run([exe, *args], capture_output=True, text=True)
        text = (r.stdout or r.stderr).strip().splitlines()
        _tool_versions[cache_key] = text[0] if text else tool
    return _tool_versions[cache_key]


def run_tool(cmd: list[str], what: str, stdin: bytes | None = None) -> None:
    r = subprocess.run(cmd, input=stdin, capture_output=True)
    if r.returncode != 0:
        msg = (r.stderr or r.stdout).decode(errors="replace").strip().splitlines()
        raise AssetError(f"{what}: {os.path.basename(cmd[0])} failed: {msg[-1] if msg else r.returncode}")


def _load_cache(path: str) -> dict:
    try:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        if data.get("version") == CACHE_VERSION:
            return data.get("steps", {})
    except (OSError, ValueError):
        pass
    return {}


def _save_cache(path: str, steps: dict) -> None:
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        json.dump({"version": CACHE_VERSION, "steps": steps}, f, indent=1, sort_keys=True)
    os.replace(tmp, path)


def _run_step(func, staging: str, args: dict):
    start = time.perf_counter()
    try:
        written = func(staging, **args)
    except AssetError as e:
        return None, str(e), 0.0
    except Exception as e:  # a bug in a recipe: say where, keep the other steps going
        import traceback
        tb = traceback.extract_tb(e.__traceback__)[-1]
        return None, f"{type(e).__name__}: {e} ({os.path.basename(tb.filename)}:{tb.lineno})", 0.0
    return sorted(written), None, time.perf_counter() - start


def run(steps: list[Step], out_dir: str, cache_path: str, jobs: int, verbose: bool = False) -> int:
    """Brings out_dir up to date; returns the number of failed steps."""
    t0 = time.perf_counter()
    seen: dict[str, str] = {}
    for s in steps:
        for o in s.outputs or []:
            if o in seen:
                raise AssetError(f"'{o}' is made by both {seen[o]} and {s.ident}")
            seen[o] = s.ident
    idents = [s.ident for s in steps]
    if len(set(idents)) != len(idents):
        raise AssetError("two steps have the same name")

    os.makedirs(out_dir, exist_ok=True)
    old = _load_cache(cache_path)
    new: dict[str, dict] = {}
    todo = []
    for s in steps:
        prev = old.get(s.ident)
        if prev and prev["key"] == s.key and all(
                os.path.isfile(os.path.join(out_dir, o)) for o in prev["outputs"]):
            new[s.ident] = prev
        else:
            todo.append(s)

    staging_root = os.path.join(out_dir, ".assetgen-staging")
    shutil.rmtree(staging_root, ignore_errors=True)
    failures = 0
    timings: list[tuple[float, str]] = []
    if todo:
        os.makedirs(staging_root)
        with concurrent.futures.ProcessPoolExecutor(max_workers=max(1, jobs)) as pool:
            futures = {}
            for i, s in enumerate(todo):
                staging = os.path.join(staging_root, str(i))
                os.makedirs(staging)
                futures[pool.submit(_run_step, s.func, staging, s.args)] = (s, staging)
            for fut in concurrent.futures.as_completed(futures):
                s, staging = futures[fut]
                written, error, secs = fut.result()
                if error is None and s.outputs is not None and written != sorted(s.outputs):
                    error = f"wrote {written}, expected {sorted(s.outputs)}"
                if error is None:
                    outside = [w for w in written if os.path.isabs(w) or ".." in w.split("/")]
                    if outside:
                        error = f"wrote outside its folder: {outside}"
                if error is None:
                    missing = [w for w in written if not os.path.isfile(os.path.join(staging, w))]
                    if missing:
                        error = f"said it wrote {missing} but did not"
                if error is not None:
                    print(f"assetgen: error: {s.ident}: {error}", file=sys.stderr)
                    failures += 1
                    # Rerun next time, but remember what it made before.
                    new[s.ident] = {"key": "", "outputs": old.get(s.ident, {}).get("outputs", [])}
                    continue
                for w in written:
                    dest = os.path.join(out_dir, w)
                    os.makedirs(os.path.dirname(dest), exist_ok=True)
                    os.replace(os.path.join(staging, w), dest)
                new[s.ident] = {"key": s.key, "outputs": written}
                timings.append((secs, s.ident))
                if verbose:
                    print(f"assetgen: {s.ident} ({secs:.2f} s)")
        shutil.rmtree(staging_root, ignore_errors=True)

    # Files made by steps that are gone, or that now make fewer files.
    kept = {o for entry in new.values() for o in entry["outputs"]}
    for entry in old.values():
        for o in entry["outputs"]:
            if o not in kept:
                try:
                    os.remove(os.path.join(out_dir, o))
                except FileNotFoundError:
                    pass
    _save_cache(cache_path, new)

    total = time.perf_counter() - t0
    by_kind: dict[str, list[int]] = {}
    todo_ids = {s.ident for s in todo}
    for s in steps:
        counts = by_kind.setdefault(s.kind, [0, 0])
        counts[0 if s.ident in todo_ids else 1] += 1
    summary = ", ".join(f"{k} {c[0]}/{c[0] + c[1]}" for k, c in sorted(by_kind.items()))
    print(f"assetgen: built {len(todo) - failures} of {len(steps)} steps ({summary}) "
          f"in {total:.2f} s with {jobs} jobs")
    if timings:
        slow = ", ".join(f"{name} {secs:.2f} s" for secs, name in sorted(timings, reverse=True)[:3])
        print(f"assetgen: slowest: {slow}")
    return failures
