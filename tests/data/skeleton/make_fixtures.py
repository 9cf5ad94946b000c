#!/usr/bin/env python3
"""Writes the skeleton fixtures' page pictures (flat colours) and "generated",
a skeleton written by tools/assetgen/skeletons.py, so that the tests read what
the asset generator writes.

Run from anywhere: python3 tests/data/skeleton/make_fixtures.py
"""
import os
import struct
import sys
import zlib


def png(path, width, height, rgba):
    rows = b"".join(b"\x00" + bytes(rgba) * width for _ in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows))
                + chunk(b"IEND", b""))


here = os.path.dirname(os.path.abspath(__file__))
png(os.path.join(here, "hero-1.png"), 64, 32, (255, 0, 0, 255))
png(os.path.join(here, "hero-2.png"), 32, 32, (0, 0, 255, 255))

sys.path.insert(0, os.path.join(here, "..", "..", "..", "tools", "assetgen"))
import skeletons as sk  # noqa: E402

gen = sk.Skeleton("generated", 60, 80)
gen.bone("root")
gen.bone("body", parent="root", y=20)
gen.bone("arm", parent="body", x=10, rotation=45, length=20)
gen.slot("body", "body", attachment="body")
gen.slot("arm", "arm", attachment="arm", color="ffffff80")
gen.region("body", "body", width=20, height=30)
gen.region("arm", "arm", width=20, height=5, x=10)
gen.region("arm", "arm-up", width=20, height=5, x=10, path="arm")
anim = gen.animation("animation")
anim.rotate("arm", [(0, 0), (0.5, 90, sk.EASE_IN_OUT), (1, 0)])
anim.translate("body", [(0, 0, 0), (0.5, 0, 4, sk.STEPPED), (1, 0, 0)])
anim.scale("body", [(0, 1, 1), (1, 1.5, 1)])
anim.attachment("arm", [(0, "arm"), (0.5, "arm-up")])
anim.color("arm", [(0, "ffffffff"), (1, "ff000080")])
sk.write(os.path.join(here, "generated"), gen,
         [sk.Page("hero-1.png", 64, 32, [sk.Region("body", 0, 0, 20, 30), sk.Region("arm", 20, 0, 20, 5, rotated=True)])])
