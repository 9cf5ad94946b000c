#!/usr/bin/env python3
"""The race's and the track map's art: depth layers that repeat without a
seam, particle systems that name pictures which exist and are sized for
their resolution folder, skeletons with the animation the game plays, and
the closed level frame hung so that it covers the card it closes."""
import json
import os
import plistlib
import struct
import unittest
import zlib

SOURCE = os.environ.get("TQ_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
RESOURCES = os.environ.get("TQ_RESOURCES_DIR", os.path.join(SOURCE, "build", "Resources"))
FOLDERS = (("resources-ipad", 1), ("resources-ipadhd", 2))


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return struct.unpack(">II", head[16:24])


def read_png(path):
    """(width, height, rows of RGBA bytes) of an 8-bit RGBA, non-interlaced PNG."""
    with open(path, "rb") as f:
        data = f.read()
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        chunk = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunk)
            assert (depth, colour, interlace) == (8, 6, 0), f"{path}: not 8-bit RGBA"
        elif kind == b"IDAT":
            idat += chunk
        pos += 12 + length
    raw, stride, rows, prev = zlib.decompress(idat), width * 4, [], bytearray(width * 4)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - 4] if i >= 4 else 0
            b = prev[i]
            c = prev[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        prev = line
    return width, height, rows


class DepthLayers(unittest.TestCase):
    def test_each_layer_repeats_without_a_seam(self):
        # The last column followed by the first must look like two neighbouring
        # columns inside the picture: a ridge or a shape that stops at one edge
        # and not at the other shows as rows that differ a lot.
        for level in range(1, 7):
            for depth in range(1, 5):
                name = f"r-bg-{level}-{depth}.png"
                with self.subTest(picture=name):
                    w, h, rows = read_png(os.path.join(RESOURCES, "resources-ipad", name))
                    def jumps(x0, x1):
                        return sum(1 for r in rows if max(abs(r[x0 * 4 + k] - r[x1 * 4 + k]) for k in range(4)) > 120)
                    seam = jumps(w - 1, 0)
                    inside = max(jumps(x, x + 1) for x in (w // 4, w // 2, 3 * w // 4))
                    self.assertLessEqual(seam, inside + max(4, h // 100), f"{name}: {seam} rows jump at the seam")

    def test_the_sky_reaches_the_top_of_every_screen(self):
        # The race does not stretch the sky upwards: it must be as tall as the
        # tallest screen in points of its folder (960 at 1x, 1920 at 2x).
        for folder, zoom in FOLDERS:
            for level in range(1, 7):
                w, h = png_size(os.path.join(RESOURCES, folder, f"r-bg-{level}-0.png"))
                self.assertGreaterEqual(h, 960 * zoom, f"{folder}: sky of level {level}")


class Particles(unittest.TestCase):
    NAMES = ("motorSmoke2", "snow", "fuelPart", "coinPart", "chTree")

    def test_textures_exist_and_sizes_follow_the_folder(self):
        loaded = {}
        for folder, zoom in FOLDERS:
            for name in self.NAMES:
                with self.subTest(system=name, folder=folder):
                    with open(os.path.join(RESOURCES, folder, name + ".plist"), "rb") as f:
                        data = plistlib.load(f)
                    self.assertTrue(os.path.exists(os.path.join(RESOURCES, folder, data["texture"])), data["texture"])
                    self.assertGreater(data["maxParticles"], 0)
                    loaded[(name, zoom)] = data
        for name in self.NAMES:
            one, two = loaded[(name, 1)], loaded[(name, 2)]
            self.assertAlmostEqual(two["startSize"], 2 * one["startSize"], msg=name)
            self.assertAlmostEqual(two.get("speed", 0), 2 * one.get("speed", 0), msg=name)
            self.assertEqual(two["life"], one["life"], msg=name)

    def test_one_shot_bursts_end_and_the_snow_keeps_falling(self):
        # The race removes its bursts when they finish, and snow must never stop.
        with open(os.path.join(RESOURCES, "resources-ipad", "snow.plist"), "rb") as f:
            self.assertLess(plistlib.load(f).get("duration", -1), 0)
        for name in ("fuelPart", "coinPart"):
            with open(os.path.join(RESOURCES, "resources-ipad", name + ".plist"), "rb") as f:
                self.assertGreater(plistlib.load(f)["duration"], 0, name)


class RaceSkeletons(unittest.TestCase):
    STEMS = {"road/giraffe/{}/giraffe": "animation", "road/hippo/{}/hippo": "animation",
             "road/rocket/{}/rocket": "animation", "road/space-car/{}/space-car": "animation",
             "road/morje/{}/skeleton": "animation", "road/start/{}/start": "animation",
             "road/finishBall/{}/finish": "animation", "spine/roadSelect/giraffe/{}/giraffe": "animation",
             "spine/roadSelect/luna/{}/luna": "animation2", "spine/roadSelect/walrus/{}/skeleton": "animation"}

    def test_json_atlas_and_page_in_both_folders(self):
        for stem, anim in self.STEMS.items():
            for folder in ("0.5", "1"):
                with self.subTest(skeleton=stem, folder=folder):
                    base = os.path.join(RESOURCES, stem.format(folder))
                    with open(base + ".json", encoding="utf-8") as f:
                        data = json.load(f)
                    self.assertIn(anim, data["animations"])
                    with open(base + ".atlas", encoding="utf-8") as f:
                        page = f.read().strip().split("\n")[0]
                    w, h = png_size(os.path.join(os.path.dirname(base), page))
                    self.assertLessEqual(max(w, h), 4096)


class LevelFrames(unittest.TestCase):
    def test_closed_frame_covers_the_card_from_just_above_its_top(self):
        # The map hangs the closed frame by its top centre at 1.034 of the card's
        # height: it must reach at least to the card's bottom and be as wide.
        for folder, _ in FOLDERS:
            cw, ch = png_size(os.path.join(RESOURCES, folder, "level-select", "level-safari.png"))
            fw, fh = png_size(os.path.join(RESOURCES, folder, "level-select", "level-bg-close.png"))
            self.assertGreaterEqual(fw, cw, folder)
            self.assertGreaterEqual(fh, 1.034 * ch, folder)
            ow, oh = png_size(os.path.join(RESOURCES, folder, "level-select", "level-bg.png"))
            self.assertEqual((ow, oh) > (cw, ch), True, folder)


if __name__ == "__main__":
    unittest.main()
