#!/usr/bin/env python3
"""Writes the small pictures and the sprite sheet the render tests draw.

Run from this folder; the outputs are committed, so this only matters when a
fixture has to change. Pure Python (zlib), no imaging library needed.
"""
import struct
import zlib


def write_png(path, width, height, pixel):
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


CLEAR = (0, 0, 0, 0)


def arrow(x, y):
    """24x16: a red shaft pointing right to a yellow head, a green top edge."""
    if y < 2:
        return (0, 200, 0, 255)
    if x < 14:
        return (220, 30, 30, 255) if 5 <= y <= 10 else CLEAR
    return (250, 220, 0, 255) if abs(y - 8) <= (23 - x) * 0.8 else CLEAR


def mask(x, y):
    """32x32: an opaque 12x12 centre inside a ring of alpha 100 out to 28x28."""
    if 10 <= x < 22 and 10 <= y < 22:
        return (255, 255, 255, 255)
    if 2 <= x < 30 and 2 <= y < 30:
        return (255, 255, 255, 100)
    return CLEAR


def upright_c(x, y):
    """12x8: the picture of frame c.png as it shows: blue with a magenta left column."""
    if x < 3:
        return (230, 0, 230, 255)
    if y < 2:
        return (0, 230, 230, 255)
    return (30, 60, 230, 255)


def frame_a(x, y):
    """16x16: a quartered square."""
    return [(240, 60, 60, 255), (60, 240, 60, 255), (60, 60, 240, 255), (240, 240, 60, 255)][
        (x >= 8) + 2 * (y >= 8)
    ]


def sheet(x, y):
    """32x32: a.png at (0,0) 16x16; b.png trimmed at (16,0) 10x12; c.png rotated at (0,16), 8x12 stored."""
    if x < 16 and y < 16:
        return frame_a(x, y)
    if 16 <= x < 26 and y < 12:
        return (255, 140, 0, 255) if (x - 16) < 5 else (140, 0, 255, 255)
    if x < 8 and 16 <= y < 28:
        # Stored turned clockwise: stored (sx, sy) shows upright (sy, 8 - 1 - sx).
        sx, sy = x, y - 16
        return upright_c(sy, 8 - 1 - sx)
    return CLEAR


write_png("arrow.png", 24, 16, arrow)
write_png("mask.png", 32, 32, mask)
write_png("c-upright.png", 12, 8, upright_c)
write_png("sheet.png", 32, 32, sheet)
with open("broken.png", "wb") as f:
    f.write(b"\x89PNG\r\n\x1a\nthis is not a picture")
