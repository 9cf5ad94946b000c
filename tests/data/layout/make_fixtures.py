#!/usr/bin/env python3
"""Writes the pictures and the sprite sheet the layout tests read.

Run from this folder; the outputs are committed. Pure Python (zlib).
"""
import struct
import zlib


def write_png(path, width, height, rgba):
    rows = bytearray()
    for _ in range(height):
        rows.append(0)
        rows.extend(bytes(rgba) * width)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# The sheet: two frames side by side, 16x16 and 8x12.
write_png("parts.png", 24, 16, (40, 120, 220, 255))
# Pictures by file, each its own size so tests can tell them apart.
write_png("button.png", 20, 10, (250, 200, 0, 255))
write_png("button-on.png", 22, 11, (250, 120, 0, 255))
write_png("panel.png", 30, 40, (90, 200, 90, 255))
