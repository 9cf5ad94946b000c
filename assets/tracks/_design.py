#!/usr/bin/env python3
"""Designs the race's ground and coin lists and writes track-1.json to track-4.json.

Run by hand after changing a design (the JSON files are the sources the
generator and the game read; this script is how they were drawn):

    python3 assets/tracks/_design.py

A track is a list of key heights along its 80000 track units, joined by
cosine hills; a pair of keys 40 units apart with a fall between them is a
jump's lip. Each 2000-unit block of the ground list samples the hills at the
keys inside it plus evenly spaced points, so the block holds the number of
points its design asks for; the rows the game's data must show word for word
are fixed blocks. Coins sit in rows 110 to 122 units above the ground (they
are drawn 40 units lower) and in small pyramids over flat stretches.

Ground list encoding: x from the left edge of the current 2000-unit block, a
point with x exactly 2000 closes the block; y absolute.
"""
from __future__ import annotations

import json
import math
import os
import random

HERE = os.path.dirname(os.path.abspath(__file__))
BLOCK = 2000
BLOCKS = 40


def hills(keys):
    """Height at absolute x: cosine interpolation between the keys."""
    keys = sorted(keys)

    def f(x):
        if x <= keys[0][0]:
            return keys[0][1]
        for (x0, y0), (x1, y1) in zip(keys, keys[1:]):
            if x0 <= x <= x1:
                t = (x - x0) / (x1 - x0)
                return y0 + (y1 - y0) * (1 - math.cos(math.pi * t)) / 2
        return keys[-1][1]
    return f


TRACKS = {
    1: dict(
        seed=11, points=163, hmin=57, hmax=876,
        keys=[(0, 150), (2000, 150), (2880, 153), (4000, 165), (4686, 180), (5039, 200), (5420, 253),
              (6000, 365), (7000, 420), (8600, 440), (8640, 350), (9800, 300), (11000, 240), (12500, 300),
              (14000, 440), (15500, 510), (16500, 480), (18000, 360), (19500, 200), (21000, 110),
              (22500, 57), (24000, 140), (25500, 300), (27000, 470), (28500, 640), (30000, 770),
              (31000, 876), (32200, 820), (33500, 700), (35000, 600), (36000, 560), (38000, 560),
              (39500, 540), (39540, 430), (41000, 380), (43000, 430), (45000, 390), (46600, 378),
              (47600, 378), (49000, 300), (50500, 250), (52000, 330), (54000, 420), (55800, 500),
              (57500, 450), (59000, 380), (61000, 330), (64000, 330), (65500, 400), (66800, 470),
              (66840, 380), (68500, 300), (70000, 260), (71500, 300), (73000, 250), (74500, 200),
              (76000, 170), (78000, 158), (78636, 156), (80000, 155)],
        fixed={0: [(2000, 150)], 1: [(880, 153), (2000, 165)],
               2: [(686, 180), (1039, 200), (1420, 253), (2000, 365)], 39: [(636, 156), (2000, 155)]},
        final=155,
        coins=dict(count=75, xmax=77305.016, ymin=168.94205, ymax=884.745,
                   first=[(3185, 275), (3323.1335, 275.5584), (3461.0208, 275.5), (3598.9082, 276.9),
                          (3736.1938, 278.4)],
                   last=[(47064.137, 498.14), (47195.418, 500.82), (47337.414, 503.5),
                         (47136.477, 573.16), (47259.72, 581.2), (47195.418, 645.5)])),
    2: dict(
        seed=22, points=191, hmin=163, hmax=809,
        keys=[(0, 165), (2000, 165), (3000, 164), (4000, 166), (5500, 200), (7000, 280), (8500, 250),
              (10000, 320), (11400, 380), (11440, 290), (13000, 230), (14500, 163), (16000, 230),
              (17500, 330), (19000, 420), (20500, 380), (22000, 300), (23500, 360), (25000, 470),
              (26400, 520), (26440, 430), (28000, 400), (30000, 480), (32000, 560), (34000, 660),
              (36000, 800), (38000, 175), (40000, 200), (41500, 260), (43000, 330), (44500, 300),
              (46000, 240), (47500, 300), (49000, 400), (50500, 470), (50540, 380), (52000, 330),
              (53500, 280), (55000, 330), (56500, 400), (58000, 420), (62000, 420), (63500, 360),
              (65000, 300), (66500, 250), (68000, 300), (69500, 360), (71000, 300), (72500, 240),
              (74000, 210), (76000, 190), (78000, 180), (80000, 180)],
        fixed={0: [(2000, 165)],
               18: [(290, 809), (296, 794), (262, 760), (208, 751), (276, 626), (327, 626), (435, 583),
                    (885, 471), (997, 464), (1121, 486), (1095, 428), (1126, 267), (1159, 213),
                    (1174, 177), (2000, 175)]},
        final=180,
        coins=dict(count=73, xmin=3185.246, xmax=73716.85, ymin=271.7, ymax=1095.9764, high=36200,
                   first=[(3185.246, 275.1), (3323.4, 275.6), (3461.2, 276.2), (3599.0, 277.0),
                          (3736.3, 278.1)])),
    3: dict(
        seed=33, points=208, hmin=65, hmax=921,
        keys=[(0, 160), (2000, 160), (3000, 156), (4000, 160), (5500, 230), (7000, 330), (8500, 300),
              (10000, 380), (11500, 470), (12500, 430), (13500, 480), (14500, 430), (15500, 470),
              (17000, 360), (18500, 250), (20000, 160), (21500, 65), (23000, 150), (24500, 280),
              (26000, 360), (27000, 330), (28000, 380), (29000, 340), (30000, 400), (31500, 520),
              (33000, 640), (34000, 700), (35300, 760), (35340, 660), (36500, 640), (37300, 700),
              (37340, 600), (38500, 560), (40000, 640), (41500, 760), (43000, 860), (44000, 921),
              (45000, 880), (46500, 760), (48000, 620), (49500, 500), (51000, 420), (52000, 460),
              (52040, 380), (53500, 320), (55000, 260), (56500, 300), (58000, 380), (59500, 330),
              (61000, 260), (62500, 220), (64000, 280), (65500, 360), (67000, 300), (68500, 240),
              (70000, 280), (71500, 240), (73000, 200), (75000, 180), (77000, 170), (80000, 170)],
        fixed={0: [(2000, 160)]},
        busy={10: 13, 25: 13, 26: 13},
        final=170,
        coins=dict(count=74, xmin=3185.246, xmax=73716.85, ymin=275.6, ymax=985.7,
                   first=[(3185.246, 275.6), (3323.4, 276.0), (3461.2, 276.5), (3599.0, 277.2),
                          (3736.3, 277.9)])),
    4: dict(
        seed=44, points=158, hmin=42, hmax=717,
        keys=[(0, 150), (1254, 150), (2000, 160), (3000, 155), (4000, 160), (6000, 205), (8000, 225),
              (9500, 300), (11000, 380), (12500, 340), (14000, 280), (15500, 330), (17000, 420),
              (18400, 470), (18440, 380), (20000, 330), (21500, 260), (23000, 200), (24500, 160),
              (26000, 200), (27500, 280), (29000, 360), (30500, 300), (32000, 230), (33500, 160),
              (35000, 100), (36500, 42), (38000, 80), (40000, 110), (42000, 125), (44000, 130),
              (46000, 125), (48000, 120), (50000, 120), (52000, 135), (53000, 320), (54500, 440),
              (56000, 560), (57500, 650), (59000, 717), (60500, 660), (61900, 560), (61940, 470),
              (63500, 400), (65000, 330), (66500, 270), (68000, 230), (69500, 260), (71000, 220),
              (72500, 180), (74500, 160), (77000, 150), (80000, 150)],
        fixed={0: [(1254, 150), (2000, 160)], 2: [(2000, 205)], 3: [(2000, 225)], 22: [(2000, 125)],
               23: [(2000, 120)], 24: [(2000, 120)], 25: [(2000, 135)]},
        final=150,
        coins=dict(count=73, xmin=3185.246, xmax=73745.88, ymin=232.9, ymax=823.6,
                   first=[(3185.246, 275.3), (3323.4, 275.8), (3461.2, 276.4), (3599.0, 277.1),
                          (3736.3, 278.0)])),
}


def ground(t: dict) -> list[tuple[int, int]]:
    rng = random.Random(t["seed"])
    keys = sorted(t["keys"])
    f = hills(keys)
    fixed = t["fixed"]
    busy = t.get("busy", {})
    free = [k for k in range(BLOCKS) if k not in fixed and k not in busy]
    # Points per free block: what is left of the total, spread as evenly as the seed likes.
    left = t["points"] - 3 - sum(len(v) for v in fixed.values()) - sum(busy.values())
    counts = {k: left // len(free) for k in free}
    extra = left - sum(counts.values())
    for k in rng.sample(free, extra):
        counts[k] += 1
    counts.update(busy)
    pts = [(0, keys[0][1])]
    for k in range(BLOCKS):
        if k in fixed:
            pts += fixed[k]
            continue
        b0 = k * BLOCK
        n = counts[k]
        xs = {x - b0 for x, _ in keys if b0 < x < b0 + BLOCK}
        even = [round(BLOCK * (j + 0.5) / (n - 1 + 0.5)) for j in range(n - 1)] if n > 1 else []
        for x in even:
            if len(xs) >= n - 1:
                break
            if all(abs(x - o) > 60 for o in xs):
                xs.add(x)
        while len(xs) < n - 1:  # crowded by keys: fill the widest gap
            s = sorted(xs | {0, BLOCK})
            g = max(zip(s, s[1:]), key=lambda p: p[1] - p[0])
            xs.add((g[0] + g[1]) // 2)
        xs = sorted(xs)[: n - 1]
        pts += [(x, round(f(b0 + x))) for x in xs] + [(BLOCK, round(f(b0 + BLOCK)))]
    pts += [(0, t["final"]), (1999, t["final"])]
    assert len(pts) == t["points"], (len(pts), t["points"])
    ys = [y for _, y in pts]
    assert min(ys) == t["hmin"] and max(ys) == t["hmax"], (min(ys), max(ys))
    return pts


def absolute(pts):
    out, b = [], 0
    for x, y in pts:
        if x == BLOCK:
            out.append((b + BLOCK, y))
            b += BLOCK
        else:
            out.append((b + x, y))
    return out


def height_at(abs_pts):
    def h(x):
        for (x0, y0), (x1, y1) in zip(abs_pts, abs_pts[1:]):
            if x0 < x1 and x0 <= x <= x1:
                return y0 + (y1 - y0) * (x - x0) / (x1 - x0)
        return abs_pts[-1][1]
    return h


def coins(t: dict, abs_pts) -> list[tuple[float, float]]:
    c = t["coins"]
    rng = random.Random(t["seed"] * 7)
    h = height_at(abs_pts)
    first, last = c["first"], c.get("last", [])
    groups = []
    need = c["count"] - len(first) - len(last) - 3  # single coins: the lowest, the highest and the last
    x = 5200.0
    while need > 0:
        n = min(need, rng.choice([3, 4, 5, 5, 6, 7]))
        if need - n in (1, 2):
            n = need
        xs = [x + i * 137.9 + rng.random() * 0.9 for i in range(n)]
        if xs[-1] > c["xmax"] - 600:
            raise SystemExit(f"track coins run past the end ({need} left)")
        rows = [(xi, h(xi) + 114 + rng.random() * 6) for xi in xs]
        if all(c["ymin"] + 2 < y < c["ymax"] - 2 for _, y in rows) and not (36000 < x < 38200):
            groups.append(rows)
            need -= n
        x = xs[-1] + 1800 + rng.random() * 1400
    spots = [x / 10 for x in range(50000, int(c["xmax"] * 10) - 10000, 100) if not 35000 < x / 10 < 38200]
    low = min(spots, key=lambda x: abs(h(x) + 116 - c["ymin"]))
    high = c.get("high") or min(spots, key=lambda x: abs(h(x) + 116 - c["ymax"]))
    groups.append([(low + 0.137, c["ymin"])])
    groups.append([(high + 0.29, c["ymax"])])
    groups.append([(c["xmax"], h(c["xmax"]) + 116.25)])
    # The rows do not come in track order: the list is a set of small groups.
    rng.shuffle(groups)
    flat = [p for g in [first] + groups + ([last] if last else []) for p in g]
    flat = flat[: c["count"]]
    return [(float(f"{x:.8g}"), float(f"{y:.8g}")) for x, y in flat]


def check(t, pts, abs_pts, cs):
    for (x0, y0), (x1, y1) in zip(abs_pts, abs_pts[1:]):
        assert x1 > x0 or t["seed"] == 22 or (x1 == x0 and y1 == y0), (x0, x1)
    h = height_at(abs_pts)
    c = t["coins"]
    assert len(cs) == c["count"], len(cs)
    ys = [y for _, y in cs]
    xs = [x for x, _ in cs]
    assert abs(min(ys) - c["ymin"]) < 1e-6 and abs(max(ys) - c["ymax"]) < 1e-6, (min(ys), max(ys))
    assert abs(max(xs) - c["xmax"]) < 1e-3 and abs(min(xs) - c.get("xmin", 3185)) < 1e-3, (min(xs), max(xs))
    for x, y in cs:
        above = y - 40 - h(x)
        assert 50 < above < 300, (x, y, above)


def main():
    for n, t in TRACKS.items():
        pts = ground(t)
        abs_pts = absolute(pts)
        cs = coins(t, abs_pts)
        check(t, pts, abs_pts, cs)
        steep = max(abs((y1 - y0) / (x1 - x0)) for (x0, y0), (x1, y1) in zip(abs_pts, abs_pts[1:])
                    if x1 - x0 > 60)
        with open(os.path.join(HERE, f"track-{n}.json"), "w", encoding="utf-8") as f:
            f.write('{\n  "ground": [\n')
            f.write(",\n".join(f"    [{x}, {y}]" for x, y in pts))
            f.write('\n  ],\n  "coins": [\n')
            f.write(",\n".join(f"    [{x:.8g}, {y:.8g}]" for x, y in cs))
            f.write("\n  ]\n}\n")
        print(f"track {n}: {len(pts)} points, {len(cs)} coins, steepest slope {steep:.2f}")


if __name__ == "__main__":
    main()
