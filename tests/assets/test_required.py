#!/usr/bin/env python3
"""Every file listed in assets/required-assets.txt is in the generated Resources."""
import os
import struct
import unittest

SOURCE = os.environ.get("TQ_SOURCE_DIR", os.path.join(os.path.dirname(__file__), "..", ".."))
RESOURCES = os.environ.get("TQ_RESOURCES_DIR", os.path.join(SOURCE, "build", "Resources"))
# Backgrounds drawn centred on the screen: 1280 x 960 points cover 16:9 and 4:3.
FULL_SCREEN = ["logo-wrenn-bg.png", "home/home-bg.png"] + [f"garage/garage-bg-{i}.png" for i in range(1, 6)]


def required() -> list[str]:
    with open(os.path.join(SOURCE, "assets", "required-assets.txt"), encoding="utf-8") as f:
        lines = (line.split("#", 1)[0].strip() for line in f)
        return [line for line in lines if line]


class RequiredAssets(unittest.TestCase):
    def test_every_required_file_is_generated(self):
        names = required()
        self.assertTrue(names)
        missing = [n for n in names if not os.path.isfile(os.path.join(RESOURCES, n))]
        self.assertEqual(missing, [], f"not in {RESOURCES}")

    def test_empty_files_are_not_assets(self):
        empty = [n for n in required()
                 if os.path.isfile(os.path.join(RESOURCES, n))
                 and os.path.getsize(os.path.join(RESOURCES, n)) == 0]
        self.assertEqual(empty, [])

    def test_every_picture_has_both_resolutions_at_double_size(self):
        def size(path):
            with open(path, "rb") as f:
                head = f.read(24)
            self.assertEqual(head[:8], b"\x89PNG\r\n\x1a\n", path)
            return struct.unpack(">II", head[16:24])

        for n in required():
            if n.startswith("resources-ipad/") and n.endswith(".png"):
                sd = os.path.join(RESOURCES, n)
                hd = os.path.join(RESOURCES, "resources-ipadhd/" + n[len("resources-ipad/"):])
                if os.path.isfile(sd) and os.path.isfile(hd):
                    w, h = size(sd)
                    self.assertEqual(size(hd), (2 * w, 2 * h), n)

    def test_full_screen_pictures_cover_every_screen(self):
        for name in FULL_SCREEN:
            for folder, zoom in (("resources-ipad", 1), ("resources-ipadhd", 2)):
                with open(os.path.join(RESOURCES, folder, name), "rb") as f:
                    head = f.read(24)
                self.assertEqual(struct.unpack(">II", head[16:24]), (1280 * zoom, 960 * zoom), name)


if __name__ == "__main__":
    unittest.main()
