"""Catalogues and texts: JSON sources in, property lists out.

Sources (under the asset source directory):
  catalogues/<name>.json  one JSON array per catalogue, written out as
                          "<name>.plist" with the same entries
  lang/<Folder>.json      {"texts": {key: text}, "rate": {"rate_text": ...,
                          "rate_cancel": ..., "rate_submit": ...}} for each of
                          the 23 language folders

Outputs (under the resources directory):
  bodys.plist, wheels.plist, engines.plist, accessories.plist, heroes.plist,
  levels.plist      arrays of dictionaries
  lang/<Folder>.plist   a dictionary of texts per language
  localization_rate.plist   folder name -> the three rating prompt texts

Texts are written exactly as they stand in the sources. The item popup turns
the two characters backslash and "n" of a description into a line break, and
the rating prompt does so once in "rate_text"; every other label shows the
text as it is, so a break there is a real newline.

Python standard library only. Plists are XML with sorted keys, so the same
sources always give the same bytes; an output whose bytes are unchanged is
not rewritten.
"""

from __future__ import annotations

import json
import os
import plistlib

# Language folder names, in the order of the language numbers.
LANGUAGE_FOLDERS = (
    "Danish", "Dutch", "English", "Finnish", "French", "German", "Greek",
    "Italian", "Norwegian", "Portuguese", "Portuguese-Brazil", "Russian",
    "Spanish", "Swedish", "Vietnamese", "Indonesian", "Chinese-Traditional",
    "Chinese-Simplified", "Korean", "Malay", "Thai", "Japanese", "Turkish",
)

PART_CATALOGUES = ("bodys", "wheels", "engines", "accessories")
CATALOGUES = PART_CATALOGUES + ("heroes", "levels")

# Texts looked up by fixed key rather than through a catalogue.
FIXED_TEXT_KEYS = ("nocoins_title", "nocoins_sub", "nocoins_no")
RATE_KEYS = ("rate_text", "rate_cancel", "rate_submit")

# Keys the key-value store uses for itself; item ids share its key space.
STORE_KEYS = ("coins", "currentPers", "rateUsCount", "rateUsMaxCount",
              "rateUsIsRated")


class SourceError(ValueError):
    """A source file is missing or does not hold what the game needs."""


def _read_json(path: str):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except FileNotFoundError:
        raise SourceError(f"missing source {path}") from None
    except json.JSONDecodeError as e:
        raise SourceError(f"{path}: {e}") from None


def _plist_bytes(value) -> bytes:
    return plistlib.dumps(value, fmt=plistlib.FMT_XML, sort_keys=True)


def _write_if_changed(path: str, data: bytes) -> None:
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def load_catalogues(src_dir: str) -> dict[str, list[dict]]:
    """Reads every catalogue source; checks that ids are unique and clear of
    the store's own keys."""
    catalogues = {}
    seen: dict[str, str] = {}
    for name in CATALOGUES:
        path = os.path.join(src_dir, "catalogues", name + ".json")
        entries = _read_json(path)
        if not isinstance(entries, list) or not all(isinstance(e, dict) for e in entries):
            raise SourceError(f"{path}: expected an array of objects")
        for entry in entries:
            item_id = entry.get("id")
            if not isinstance(item_id, str) or not item_id:
                raise SourceError(f"{path}: entry without an id: {entry}")
            if item_id in STORE_KEYS:
                raise SourceError(f"{path}: id {item_id!r} is a key of the store")
            if item_id in seen:
                raise SourceError(f"{path}: id {item_id!r} already used in {seen[item_id]}")
            seen[item_id] = name
        catalogues[name] = entries
    return catalogues


def required_text_keys(catalogues: dict[str, list[dict]]) -> set[str]:
    """Every key the game looks up in the text files."""
    keys = set(FIXED_TEXT_KEYS)
    for name in PART_CATALOGUES + ("heroes",):
        for entry in catalogues[name]:
            keys.update(entry[k] for k in ("id", "name", "description"))
    keys.update(entry["name"] for entry in catalogues["levels"])
    return keys


def load_languages(src_dir: str, required: set[str]) -> dict[str, dict]:
    """Reads every language source; each must hold every required text and
    the three rating prompt texts."""
    languages = {}
    for folder in LANGUAGE_FOLDERS:
        path = os.path.join(src_dir, "lang", folder + ".json")
        source = _read_json(path)
        texts = source.get("texts") if isinstance(source, dict) else None
        rate = source.get("rate") if isinstance(source, dict) else None
        if not isinstance(texts, dict) or not isinstance(rate, dict):
            raise SourceError(f"{path}: expected an object with 'texts' and 'rate'")
        missing = sorted(required - texts.keys()) + sorted(set(RATE_KEYS) - rate.keys())
        if missing:
            raise SourceError(f"{path}: missing texts {', '.join(missing)}")
        for key, text in list(texts.items()) + list(rate.items()):
            if not isinstance(text, str) or not text.strip():
                raise SourceError(f"{path}: text {key!r} is empty or not a string")
        languages[folder] = {"texts": texts, "rate": {k: rate[k] for k in RATE_KEYS}}
    return languages


def build(src_dir: str, out_dir: str) -> list[str]:
    """Writes the catalogues and texts into out_dir; returns the names of all
    the files it is responsible for, relative to out_dir with "/" between
    folders, whether written now or already up to date."""
    catalogues = load_catalogues(src_dir)
    languages = load_languages(src_dir, required_text_keys(catalogues))

    outputs: dict[str, bytes] = {}
    for name, entries in catalogues.items():
        outputs[name + ".plist"] = _plist_bytes(entries)
    for folder, lang in languages.items():
        outputs[f"lang/{folder}.plist"] = _plist_bytes(lang["texts"])
    outputs["localization_rate.plist"] = _plist_bytes(
        {folder: lang["rate"] for folder, lang in languages.items()})

    written = []
    for rel, data in sorted(outputs.items()):
        path = os.path.join(out_dir, *rel.split("/"))
        _write_if_changed(path, data)
        written.append(rel)
    return written


if __name__ == "__main__":
    import sys
    if len(sys.argv) != 3:
        sys.exit("usage: catalogues.py SRC_DIR OUT_DIR")
    for rel in build(sys.argv[1], sys.argv[2]):
        print(rel)
