#!/usr/bin/env python3
"""The car sheets hold every frame the catalogues and the car tree name, the
body layers stack on one canvas, and each hit picture has its layer's size."""
import json
import os
import plistlib
import struct
import unittest

SOURCE = os.environ.get("TQ_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
RESOURCES = os.environ.get("TQ_RESOURCES_DIR", os.path.join(SOURCE, "build", "Resources"))
RESOLUTIONS = (("resources-ipad", 1), ("resources-ipadhd", 2))
SHEETS = ("carAccess", "carEngine", "carMask", "carShadow", "carWheel")


def catalogue(name):
    with open(os.path.join(SOURCE, "assets", "catalogues", name + ".json"), encoding="utf-8") as f:
        return json.load(f)


def frames(folder, sheet):
    with open(os.path.join(RESOURCES, folder, sheet + ".plist"), "rb") as f:
        return plistlib.load(f)["frames"]


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    assert head[:8] == b"\x89PNG\r\n\x1a\n", path
    return struct.unpack(">II", head[16:24])


class CarSheets(unittest.TestCase):
    def test_every_named_part_is_in_its_sheet(self):
        bodies = [e["spriteNum"] for e in catalogue("bodys")]
        wanted = {
            "carMask": {f"car-{b:02d}-{k:02d}-m.png" for b in bodies for k in (1, 2, 3)},
            "carShadow": {f"car-{b:02d}-{k:02d}-s.png" for b in bodies for k in (1, 2, 3)},
            "carWheel": {e["sprite"] for e in catalogue("wheels")} | {"garage-bolt.png"},
            "carEngine": {e["sprite"] for e in catalogue("engines")},
            "carAccess": {e["sprite"] for e in catalogue("accessories")},
        }
        # the motor at catalogue position k is motor k + 1
        self.assertEqual([e["sprite"] for e in catalogue("engines")],
                         [f"motor-{k + 1}.png" for k in range(len(catalogue("engines")))])
        for folder, _ in RESOLUTIONS:
            for sheet, names in wanted.items():
                with self.subTest(folder=folder, sheet=sheet):
                    self.assertEqual(names - set(frames(folder, sheet)), set())

    def test_sheets_fit_the_largest_texture(self):
        for folder, _ in RESOLUTIONS:
            for sheet in SHEETS:
                with open(os.path.join(RESOURCES, folder, sheet + ".plist"), "rb") as f:
                    texture = plistlib.load(f)["texture"]
                w, h = png_size(os.path.join(RESOURCES, folder, texture))
                self.assertLessEqual(max(w, h), 4096, f"{folder}/{texture}")

    def test_body_layers_share_one_canvas_and_hit_pictures_match_it(self):
        # Any layer of any body may stand on any other: one source size for
        # all of them, shade and hit picture included, twice as big at 2x.
        for folder, zoom in RESOLUTIONS:
            masks, shades = frames(folder, "carMask"), frames(folder, "carShadow")
            sizes = set()
            for name, fr in masks.items():
                size = (fr["sourceW"], fr["sourceH"])
                shade = shades[name.replace("-m.png", "-s.png")]
                hit = png_size(os.path.join(RESOURCES, folder, "a-" + name))
                with self.subTest(folder=folder, frame=name):
                    self.assertEqual((shade["sourceW"], shade["sourceH"]), size)
                    self.assertEqual(hit, size)
                sizes.add(size)
            self.assertEqual(sizes, {(640 * zoom, 400 * zoom)}, folder)

    def test_wheels_are_centred_and_the_race_size(self):
        # The race turns the wheel sprites about their middle and gives them
        # a radius of 65 points: a trimmed wheel must stay centred.
        for folder, zoom in RESOLUTIONS:
            for name, fr in frames(folder, "carWheel").items():
                if not name.startswith("wheel-"):
                    continue
                with self.subTest(folder=folder, wheel=name):
                    self.assertEqual((fr["sourceW"], fr["sourceH"]), (134 * zoom, 134 * zoom))
                    self.assertLessEqual(abs(fr["offsetX"]), 1.0 * zoom)
                    self.assertLessEqual(abs(fr["offsetY"]), 1.0 * zoom)
                    self.assertGreaterEqual(min(fr["w"], fr["h"]), 128 * zoom)


if __name__ == "__main__":
    unittest.main()
