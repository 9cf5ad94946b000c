#!/usr/bin/env python3
"""The ten hero skeletons: both resolution folders and the selection scene's
JSON, every animation the game plays, and nothing that the player would
drop silently (a region no atlas holds, a key on a missing bone, slot or
attachment, a region off its page)."""
import json
import os
import struct
import unittest

SOURCE = os.environ.get("TQ_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
RESOURCES = os.environ.get("TQ_RESOURCES_DIR", os.path.join(SOURCE, "build", "Resources"))
HEROES = range(1, 11)
FOLDERS = {"0.5": 1, "1": 2}   # folder -> zoom of its page over the 1x art
ANIMATIONS = ["Stop", "Start", "End", "Start-back", "End-back", "Gaz", "Motor", "Motor2",
              "Random-1", "Random-2", "Random-3", "Random-4", "Random-5", "Painting"]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", path
    return struct.unpack(">II", head[16:24])


def read_atlas(path):
    """page name -> {"size": (w, h), "regions": {name: {key: [ints or text]}}}"""
    pages, page, region = {}, None, None
    with open(path, encoding="utf-8") as f:
        for raw in f.read().split("\n"):
            if not raw.strip():
                page = None
                continue
            if page is None:
                page = pages.setdefault(raw.strip(), {"size": None, "regions": {}})
                region = None
            elif raw.startswith(" "):
                key, value = raw.strip().split(":", 1)
                region[key] = [int(v) if v.strip().lstrip("-").isdigit() else v.strip() for v in value.split(",")]
            elif ":" in raw and region is None:
                key, value = raw.split(":", 1)
                if key == "size":
                    page["size"] = tuple(int(v) for v in value.split(","))
            else:
                region = page["regions"].setdefault(raw.strip(), {})
    return pages


def stem(n, folder):
    return os.path.join(RESOURCES, "spine", f"pers-{n}", folder, f"pers-{n}")


def duration(animation):
    times = [k["time"] for timelines in animation.get("bones", {}).values() for keys in timelines.values()
             for k in keys]
    times += [k["time"] for timelines in animation.get("slots", {}).values() for keys in timelines.values()
              for k in keys]
    return max(times, default=0.0)


class HeroSkeletons(unittest.TestCase):
    def load(self, n, folder):
        with open(stem(n, folder) + ".json", encoding="utf-8") as f:
            return json.load(f)

    def test_every_hero_has_both_folders_and_the_selection_json(self):
        for n in HEROES:
            paths = [os.path.join(RESOURCES, "spine", f"pers-{n}", f"pers-{n}.json")]
            for folder in FOLDERS:
                paths += [stem(n, folder) + ext for ext in (".json", ".atlas", ".png")]
            missing = [p for p in paths if not os.path.isfile(p)]
            self.assertEqual(missing, [], f"hero {n}")

    def test_one_json_serves_both_atlases(self):
        # The selection scene reads spine/pers-N/pers-N.json with the atlas of either folder.
        for n in HEROES:
            texts = set()
            for path in [os.path.join(RESOURCES, "spine", f"pers-{n}", f"pers-{n}.json")] + \
                    [stem(n, folder) + ".json" for folder in FOLDERS]:
                with open(path, encoding="utf-8") as f:
                    texts.add(f.read())
            self.assertEqual(len(texts), 1, f"hero {n}: the three JSON files differ")

    def test_every_animation_is_there_and_keys_only_what_exists(self):
        for n in HEROES:
            data = self.load(n, "0.5")
            self.assertEqual(sorted(data["animations"]), sorted(ANIMATIONS), f"hero {n}")
            bones = {b["name"] for b in data["bones"]}
            self.assertEqual(data["bones"][0]["name"], "root")
            root = data["bones"][0]
            self.assertEqual((root.get("x", 0), root.get("y", 0)), (0, 0), f"hero {n}: root off the seat")
            slots = {s["name"]: s for s in data["slots"]}
            skin = data["skins"]["default"]
            for name, anim in data["animations"].items():
                where = f"hero {n} {name}"
                self.assertLessEqual(set(anim.get("bones", {})), bones, where)
                self.assertLessEqual(set(anim.get("slots", {})), set(slots), where)
                for slot, timelines in anim.get("slots", {}).items():
                    for key in timelines.get("attachment", []):
                        if key["name"] is not None:
                            self.assertIn(key["name"], skin.get(slot, {}), f"{where} slot {slot}")
            for s in slots.values():
                if "attachment" in s:
                    self.assertIn(s["attachment"], skin.get(s["name"], {}), f"hero {n} slot {s['name']}")

    def test_lengths_the_game_times_by(self):
        # "End" is queued 0.8 s after "Start" began (0.8 s or more in the garage),
        # and the race starts "Gaz" 1.0 s after "Start".
        for n in HEROES:
            anims = self.load(n, "0.5")["animations"]
            for name in ("Start", "Start-back"):
                self.assertLessEqual(duration(anims[name]), 0.8 + 1e-6, f"hero {n} {name}")
            for name in ANIMATIONS:
                self.assertGreaterEqual(duration(anims[name]), 0.5, f"hero {n} {name} is too short to see")
                self.assertLessEqual(duration(anims[name]), 2.5, f"hero {n} {name}")

    def test_loops_end_where_they_begin(self):
        for n in HEROES:
            anims = self.load(n, "0.5")["animations"]
            for name in ("Stop", "Gaz"):
                for bone, timelines in anims[name].get("bones", {}).items():
                    for kind, keys in timelines.items():
                        first = {k: v for k, v in keys[0].items() if k not in ("time", "curve")}
                        last = {k: v for k, v in keys[-1].items() if k not in ("time", "curve")}
                        self.assertEqual(keys[0]["time"], 0, f"hero {n} {name} {bone} {kind}")
                        for k in first:
                            self.assertAlmostEqual(first[k], last[k], 3, f"hero {n} {name} {bone} {kind}")

    def test_regions_are_on_their_page_at_the_folders_resolution(self):
        for n in HEROES:
            data = self.load(n, "0.5")
            needed = {a.get("path", name) for attachments in data["skins"]["default"].values()
                      for name, a in attachments.items()}
            sizes = {}
            for folder, zoom in FOLDERS.items():
                pages = read_atlas(stem(n, folder) + ".atlas")
                self.assertEqual(len(pages), 1, f"hero {n} {folder}")
                (page_name, page), = pages.items()
                png = os.path.join(os.path.dirname(stem(n, folder)), page_name)
                self.assertEqual(png_size(png), page["size"], f"hero {n} {folder}")
                regions = page["regions"]
                self.assertEqual(needed - set(regions), set(), f"hero {n} {folder}: regions missing")
                pw, ph = page["size"]
                for name, r in regions.items():
                    (x, y), (w, h) = r["xy"], r["size"]
                    self.assertTrue(0 <= x and 0 <= y and x + w <= pw and y + h <= ph, f"hero {n} {folder} {name}")
                    ow, oh = r["orig"]
                    ox, oy = r["offset"]
                    self.assertTrue(0 <= ox and 0 <= oy and ox + w <= ow and oy + h <= oh, f"hero {n} {folder} {name}")
                    sizes.setdefault(name, {})[zoom] = (ow, oh)
            for name, by_zoom in sizes.items():
                (w1, h1), (w2, h2) = by_zoom[1], by_zoom[2]
                self.assertTrue(abs(w2 - 2 * w1) <= 1 and abs(h2 - 2 * h1) <= 1,
                                f"hero {n} {name}: the '1' page is not the 2x art ({w1}x{h1}, {w2}x{h2})")


if __name__ == "__main__":
    unittest.main()
