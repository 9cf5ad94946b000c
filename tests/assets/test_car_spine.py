#!/usr/bin/env python3
"""The motor and accessory skeletons: both resolution folders with a looping
"animation", only regions their atlas holds, the size of the picture they
replace, a loop that starts on the picture's pose, and a skeleton for an
accessory exactly when its atlas exists."""
import json
import os
import plistlib
import unittest

SOURCE = os.environ.get("TQ_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
RESOURCES = os.environ.get("TQ_RESOURCES_DIR", os.path.join(SOURCE, "build", "Resources"))
FOLDERS = {"0.5": ("resources-ipad", 1), "1": ("resources-ipadhd", 2)}
UNITS = 2  # skeleton units per 1x picture point: the game scales by 0.5 at 1x
MOVING = ("siren", "air", "flag", "lamp")  # accessory types that have skeletons; pipes and spoilers stay pictures


def catalogue(name):
    with open(os.path.join(SOURCE, "assets", "catalogues", name + ".json"), encoding="utf-8") as f:
        return json.load(f)


def stem(base, folder):
    return os.path.join(RESOURCES, "spine", base, folder, base)


def read_atlas(path):
    """page picture names and region name -> (orig w, orig h)"""
    pages, regions, name = [], {}, None
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for i, line in enumerate(lines):
        if not line.strip():
            continue
        if not line.startswith(" ") and ":" not in line:
            if i == 0 or not lines[i - 1].strip():
                pages.append(line)
            else:
                name = line
        elif line.startswith("  orig:") and name:
            regions[name] = tuple(int(v) for v in line.split(":")[1].split(","))
    return pages, regions


def frames(folder, sheet):
    with open(os.path.join(RESOURCES, folder, sheet + ".plist"), "rb") as f:
        return plistlib.load(f)["frames"]


MOTORS = [(e["sprite"][:-4], "carEngine") for e in catalogue("engines")]
ACCESSORIES = [(e["sprite"][:-4], "carAccess") for e in catalogue("accessories") if e["type"] in MOVING]


class CarSkeletons(unittest.TestCase):
    def test_files_regions_and_size(self):
        for base, sheet in MOTORS + ACCESSORIES:
            for folder, (res, zoom) in FOLDERS.items():
                with self.subTest(skeleton=base, folder=folder):
                    with open(stem(base, folder) + ".json", encoding="utf-8") as f:
                        data = json.load(f)
                    pages, regions = read_atlas(stem(base, folder) + ".atlas")
                    self.assertEqual(pages, [base + ".png"])
                    self.assertTrue(os.path.isfile(os.path.join(os.path.dirname(stem(base, folder)), pages[0])))
                    self.assertIn("animation", data["animations"])
                    # the same skeleton in both folders: units do not depend on the page
                    with open(stem(base, "0.5") + ".json", encoding="utf-8") as f:
                        self.assertEqual(json.load(f), data)
                    skin = data["skins"]["default"]
                    for slot, attachments in skin.items():
                        for name, a in attachments.items():
                            region = a.get("path", name)
                            self.assertIn(region, regions, f"{slot}/{name}")
                            ow, oh = regions[region]
                            self.assertEqual((a["width"], a["height"]), (ow * UNITS / zoom, oh * UNITS / zoom))
                    # shown at assetScale the skeleton is exactly as big as its picture
                    fr = frames(res, sheet)[base + ".png"]
                    sk = data["skeleton"]
                    self.assertEqual((sk["width"] * zoom / UNITS, sk["height"] * zoom / UNITS),
                                     (fr["sourceW"], fr["sourceH"]))

    def test_loop_starts_on_the_setup_pose_and_names_what_exists(self):
        # The game swaps the picture for the skeleton as it starts the loop, so
        # the first key of every timeline is the setup pose.
        rest = {"rotate": {"angle": 0}, "translate": {"x": 0, "y": 0}, "scale": {"x": 1, "y": 1}}
        for base, _ in MOTORS + ACCESSORIES:
            with self.subTest(skeleton=base):
                with open(stem(base, "0.5") + ".json", encoding="utf-8") as f:
                    data = json.load(f)
                bones = {b["name"] for b in data["bones"]}
                slots = {s["name"]: s for s in data["slots"]}
                skin = data["skins"]["default"]
                anim = data["animations"]["animation"]
                end = 0
                for bone, timelines in anim.get("bones", {}).items():
                    self.assertIn(bone, bones)
                    for kind, keys in timelines.items():
                        self.assertEqual(keys[0]["time"], 0)
                        self.assertEqual({k: keys[0][k] for k in rest[kind]}, rest[kind], f"{bone} {kind}")
                        if kind == "rotate":  # spinners end a turn on, or a third of one for the 3-bladed fan
                            self.assertEqual(keys[-1]["angle"] % 120, 0, f"{bone} loop")
                        else:
                            self.assertEqual({k: keys[-1][k] for k in rest[kind]}, rest[kind], f"{bone} {kind} loop")
                        end = max(end, keys[-1]["time"])
                for slot, timelines in anim.get("slots", {}).items():
                    self.assertIn(slot, slots)
                    setup = slots[slot]
                    for kind, keys in timelines.items():
                        self.assertEqual(keys[0]["time"], 0)
                        if kind == "color":
                            self.assertEqual(keys[0]["color"], setup.get("color", "ffffffff"), slot)
                        else:
                            self.assertEqual(keys[0]["name"], setup.get("attachment"), slot)
                            for k in keys:
                                self.assertTrue(k["name"] is None or k["name"] in skin[slot], k)
                        end = max(end, keys[-1]["time"])
                if base.startswith("motor-"):
                    self.assertTrue(0.4 <= end <= 1.0, f"{base} loops in {end} s")

    def test_an_accessory_has_a_skeleton_exactly_when_its_atlas_exists(self):
        for e in catalogue("accessories"):
            base = e["sprite"][:-4]
            for folder in FOLDERS:
                with self.subTest(accessory=base, folder=folder):
                    atlas = os.path.isfile(stem(base, folder) + ".atlas")
                    self.assertEqual(atlas, e["type"] in MOVING)
                    self.assertEqual(os.path.isfile(stem(base, folder) + ".json"), atlas)


if __name__ == "__main__":
    unittest.main()
