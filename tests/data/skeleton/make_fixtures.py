#!/usr/bin/env python3
"""Writes the two atlas page pictures of the skeleton fixtures (flat colours).

Run from anywhere: python3 tests/data/skeleton/make_fixtures.py
"""
import os
import struct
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
