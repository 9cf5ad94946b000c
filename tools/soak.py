#!/usr/bin/env python3
"""The soak: the whole game played through lap after lap in one host process.

Lap 1 is the play-through of tests/e2e/PlayThroughTest.cpp (title, showroom, a
hero bought, the garage with a body dragged on and a stroke painted, Go, the
map, a level bought and raced to the finish with go held, the reward
collected, back to the map, the garage and the showroom, the car started
over). Every later lap starts where the last one ended, in the showroom, and
plays the same game without the buying, since hero and level are owned by
then. At each lap's end the host writes a "stats" line (its memory and the
engine's counts, see app/HostStats.h); this script prints them as a table,
checks from the audio log that each lap played what a player would hear,
collects every log line at warning level or above, and says whether memory
grew from lap 2 on (lap 1 loads everything for the first time).

    tools/soak.py --minutes 30
    tools/soak.py --laps 3 --platform ipad --frame 2048x1536

It stops at the first lap end after the time is up (the host gets SIGTERM
and quits as if its window closed). Exit status: 0 when every lap played
through with no unexpected log line and nothing grew, 1 otherwise, 2 when the
host could not run.
"""

import argparse
import math
import os
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Script commands as (frame in the lap, command), in design points of a
# 1280x720 screen with the origin at the bottom left (see app/Script.h).
FIRST_LAP = [
    (300, "tap 333 187"),  # title: play
    (400, "drag 900 300 500 300 20"),  # showroom: three pages on, to hero 4 (locked)
    (480, "drag 900 300 500 300 20"),
    (560, "drag 900 300 500 300 20"),
    (660, "tap 640 200"),  # the locked car: its item popup
    (780, "tap 820 195"),  # buy
    (900, "tap 640 200"),  # choose the bought hero: the garage a second later
]
# From choosing the hero in the showroom to the car started over, lap 1's
# frames less FIRST_LAP_SHIFT. The level's price is tapped on lap 1 only.
FIRST_LAP_SHIFT = 800
GAME = [
    (100, "tap 640 200"),  # choose the hero (owned: straight to the garage)
    (350, "drag 790 110 640 330 30"),  # a body off the belt onto the car
    (500, "tap 1212 525"),  # the arrow: wheels,
    (700, "tap 1212 525"),  # motors,
    (900, "tap 1212 525"),  # paint shop
    (1100, "tap 740 140"),  # the blue swatch
    (1160, "drag 420 340 900 360 40"),  # a stroke along the body
    (1260, "tap 1212 675"),  # Go: the car saved, the map
    (1450, "drag 900 400 400 400 20"),  # the map: on to Space
    (1550, "tap 790 150"),  # its price button (lap 1 only)
    (1650, "tap 640 360"),  # the level: its race
    (1900, "down 5 1180 100"),  # go, held from before the green light to the finish
    (6200, "up 5 1180 100"),
    (6300, "tap 640 120"),  # the finish board's collect button
    (6550, "key back"),  # the map's back key: the garage
    (6700, "key back"),  # the garage's: the showroom
    (7000, "tap 1220 675"),  # start this car over?
    (7050, "tap 725 275"),  # yes
]
LAP_LENGTH = 7150  # a later lap, from the showroom back to the showroom
STATS_AT = LAP_LENGTH - 10  # the lap's end: the showroom idle, the reset done
PRICE_TAP = 1550

# Moments each lap is photographed, in GAME's frames: the painted car before
# Go, the finish board, the showroom at the lap's end.
SHOTS = [(1250, "painted"), (6295, "finish"), (STATS_AT, "showroom")]

# Sounds a lap must play, and how often: (file, lap 1, later laps).
EXPECTED_SOUNDS = [
    ("garage-itemPurchase.mp3", 2, 0),  # the hero and the level bought
    ("garage-body-place.mp3", 1, 1),  # the body lands on the car
    ("garage-car-stop.mp3", 3, 3),  # three drives between stations
    ("road-start-green.mp3", 1, 1),  # the race starts
    ("road-pop-table-bg.mp3", 1, 1),  # the finish board
]

# Log lines at warning level or above that a lap may produce: none so far.
EXPECTED_WARNINGS = []

COUNTS = ["refs", "nodes", "textures", "sprite_frames", "fonts"]
# Growth from lap 2 to the last lap that counts as a leak.
HEAP_SLACK_KB = 4096
RSS_SLACK_KB = 16384

STATS_RE = re.compile(r"^\[I\] stats: label=(\S+) frame=(\d+) (.*)$")
AUDIO_RE = re.compile(r"^audio play id=\d+ file=(\S+) loop=\d volume=\S+ frame=(\d+)$")


def game_offset(lap):
    """The frame GAME's frame 0 falls on in lap `lap` (1-based)."""
    if lap == 1:
        return FIRST_LAP_SHIFT
    return FIRST_LAP_SHIFT + LAP_LENGTH + 10 + (lap - 2) * LAP_LENGTH


def lap_end(lap):
    return game_offset(lap) + STATS_AT


# Commands that land elsewhere on a 4:3 screen, in the same 1280x720 points:
# the belt's bodies stand further apart there, so the drag starts further right.
NARROW_SCREEN = {
    "drag 790 110 640 330 30": "drag 845 110 640 330 30",
}


class Device:
    """Maps the 1280x720 script points onto the design size of the device
    (the design resolution is the frame's own size, see DeviceSetup)."""

    def __init__(self, frame):
        w, h = (int(v) for v in frame.lower().split("x"))
        self.w, self.h = max(w, h), min(w, h)

    def command(self, text):
        if self.w / self.h < 1.5:
            text = NARROW_SCREEN.get(text, text)
        verb, *args = text.split()
        if verb == "key":
            return text
        nums = [float(a) for a in args]
        if verb == "tap":
            pts = nums
        elif verb in ("down", "up", "move"):
            return "%s %d %s" % (verb, int(nums[0]), self.points(nums[1:]))
        elif verb == "drag":
            return "drag %s %d" % (self.points(nums[:4]), int(nums[4]))
        else:
            raise ValueError(text)
        return "%s %s" % (verb, self.points(pts))

    def points(self, nums):
        out = []
        for i, v in enumerate(nums):
            out.append(v * (self.w / 1280.0) if i % 2 == 0 else v * (self.h / 720.0))
        return " ".join("%g" % round(v, 1) for v in out)


def make_script(laps, device):
    lines = ["# the soak: %d laps" % laps, "5 stats start"]
    for frame, cmd in FIRST_LAP:
        lines.append("%d %s" % (frame, device.command(cmd)))
    for lap in range(1, laps + 1):
        off = game_offset(lap)
        for frame, cmd in GAME:
            if lap == 1 and frame == GAME[0][0]:
                continue  # lap 1 chose the hero after buying it
            if lap > 1 and frame == PRICE_TAP:
                continue
            lines.append("%d %s" % (off + frame, device.command(cmd)))
        lines.append("%d stats lap-%d" % (lap_end(lap), lap))
    return "\n".join(lines) + "\n"


def preset_store(state_dir, coins):
    """A fresh writable folder whose store holds `coins`, as the play-through's."""
    if os.path.isdir(state_dir):
        shutil.rmtree(state_dir)
    os.makedirs(state_dir)
    db = sqlite3.connect(os.path.join(state_dir, "UserDefault.sqlite"))
    db.execute("CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value)")
    db.execute("INSERT OR REPLACE INTO kv(key, value) VALUES('coins', ?)", (coins,))
    db.commit()
    db.close()


def read_coins(state_dir):
    try:
        db = sqlite3.connect(os.path.join(state_dir, "UserDefault.sqlite"))
        row = db.execute("SELECT value FROM kv WHERE key = 'coins'").fetchone()
        db.close()
        return row[0] if row else None
    except sqlite3.Error:
        return None


def parse_stats(rest):
    return {k: int(v) for k, v in (pair.split("=", 1) for pair in rest.split())}


def mb(kb):
    return "%.1f" % (kb / 1024.0)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    ap.add_argument("--minutes", type=float, default=30, help="run for at least this long (default 30)")
    ap.add_argument("--laps", type=int, default=0, help="run exactly this many laps instead")
    ap.add_argument("--build", default=os.path.join(ROOT, "build"), help="the build folder (host and Resources)")
    ap.add_argument("--out", default="", help="where logs, the script and screenshots go (default BUILD/soak)")
    ap.add_argument("--platform", default="android")
    ap.add_argument("--frame", default="1280x720")
    ap.add_argument("--seed", type=int, default=7)
    args = ap.parse_args()

    host = os.path.join(args.build, "bin", "torquella")
    resources = os.path.join(args.build, "Resources")
    if not os.access(host, os.X_OK) or not os.path.isdir(resources):
        print("soak: no host or resources in %s (run make build first)" % args.build, file=sys.stderr)
        return 2
    out = os.path.abspath(args.out or os.path.join(args.build, "soak"))
    os.makedirs(out, exist_ok=True)
    shots = os.path.join(out, "shots")
    if os.path.isdir(shots):
        shutil.rmtree(shots)
    os.makedirs(shots)
    state = os.path.join(out, "state")
    preset_store(state, 5000)

    device = Device(args.frame)
    if args.laps > 0:
        planned = args.laps
    else:
        # Enough laps for a host far faster than this one; the clock stops it.
        planned = max(2, math.ceil(args.minutes * 60 * 240 / LAP_LENGTH))
    script = os.path.join(out, "script.txt")
    with open(script, "w") as f:
        f.write(make_script(planned, device))

    cmd = [host, "--headless", "--frames", str(lap_end(planned) + 5), "--seed", str(args.seed),
           "--platform", args.platform, "--frame", args.frame, "--assets", resources,
           "--writable-dir", state, "--script", script, "--log-audio",
           "--backend", "http://127.0.0.1:1"]  # refused at once: no request leaves the machine
    for lap in range(1, planned + 1):
        for frame, name in SHOTS:
            cmd += ["--screenshot", "%d:%s/lap%02d-%s.png" % (game_offset(lap) + frame, shots, lap, name)]

    print("soak: %s %s, %s, logs in %s" % (args.platform, args.frame,
          "%d laps" % planned if args.laps else "%g minutes" % args.minutes, out), flush=True)
    started = time.monotonic()
    stdout = open(os.path.join(out, "stdout.txt"), "w")
    stderr = open(os.path.join(out, "stderr.txt"), "w", buffering=1)
    proc = subprocess.Popen(cmd, stdout=stdout, stderr=subprocess.PIPE, text=True, bufsize=1)

    rows = []  # (label, frame, seconds, stats, warnings)
    pending = []  # warnings since the last stats line
    stopping = False
    for line in proc.stderr:
        stderr.write(line)
        line = line.rstrip("\n")
        m = STATS_RE.match(line)
        if m:
            label, frame = m.group(1), int(m.group(2))
            rows.append((label, frame, time.monotonic() - started, parse_stats(m.group(3)), pending))
            pending = []
            if label.startswith("lap-"):
                s = rows[-1][3]
                print("  %s  %5.1f min  rss %s MB  heap %s MB  refs %d  nodes %d" % (
                    label, rows[-1][2] / 60, mb(s["rss_kb"]), mb(s["heap_kb"]), s["refs"], s["nodes"]), flush=True)
                if not stopping and not args.laps and time.monotonic() - started >= args.minutes * 60:
                    stopping = True
                    proc.send_signal(signal.SIGTERM)
            continue
        if line.startswith("[W]") or line.startswith("[E]") or "ERROR" in line or "Sanitizer" in line:
            pending.append(line)
    try:
        status = proc.wait(timeout=60)
    except subprocess.TimeoutExpired:
        proc.kill()
        status = proc.wait()
    stdout.close()
    stderr.close()
    elapsed = time.monotonic() - started

    # Sounds by lap, from the audio call log.
    laps_done = [r for r in rows if r[0].startswith("lap-")]
    sounds = {}
    first_played = {}  # file -> the lap it was first played in
    with open(os.path.join(out, "stdout.txt")) as f:
        for line in f:
            m = AUDIO_RE.match(line.strip())
            if m:
                frame = int(m.group(2))
                lap = 1
                while lap < planned and frame >= lap_end(lap):
                    lap += 1
                sounds.setdefault(lap, {}).setdefault(m.group(1), 0)
                sounds[lap][m.group(1)] += 1
                first_played.setdefault(m.group(1), lap)

    print()
    header = ("lap", "min", "rss MB", "hwm MB", "heap MB", "free MB", "refs", "nodes", "tex", "tex MB", "frames",
              "sounds", "snd MB", "fonts", "warn", "played")
    print("  ".join("%7s" % h for h in header))
    problems = []
    notes = []
    for label, frame, seconds, s, warnings in rows:
        played = "-"
        if label.startswith("lap-"):
            lap = int(label[4:])
            missing = []
            for name, first, later in EXPECTED_SOUNDS:
                want = first if lap == 1 else later
                got = sounds.get(lap, {}).get(name, 0)
                if got != want:
                    missing.append("%s %d of %d" % (name, got, want))
            played = "ok" if not missing else "NO"
            if missing:
                problems.append("%s did not play through: %s" % (label, "; ".join(missing)))
        unexpected = [w for w in warnings if not any(re.search(p, w) for p in EXPECTED_WARNINGS)]
        for w in unexpected:
            problems.append("%s: %s" % (label, w))
        print("  ".join("%7s" % v for v in (
            label, "%.1f" % (seconds / 60), mb(s["rss_kb"]), mb(s["hwm_kb"]), mb(s["heap_kb"]), mb(s["heap_free_kb"]), s["refs"],
            s["nodes"], s["textures"], mb(s["texture_kb"]), s["sprite_frames"], s["sounds"], mb(s["sound_kb"]),
            s["fonts"], len(unexpected), played)))
    if pending:
        for w in pending:
            problems.append("after the last lap: %s" % w)

    if len(laps_done) >= 3:
        base, last = laps_done[1][3], laps_done[-1][3]
        for key in COUNTS:
            if last[key] > base[key]:
                problems.append("%s grew from %d after lap 2 to %d after lap %d" % (
                    key, base[key], last[key], len(laps_done)))
        # The sound cache keeps the short effects once played (music nobody plays
        # goes at each purge): it may grow by the files a later lap plays for the
        # first time (the race's voices are picked at random), and by nothing else.
        new_files = sorted(f for f, lap in first_played.items() if 2 < lap <= len(laps_done))
        grown = last["sounds"] - base["sounds"]
        if grown > len(new_files):
            problems.append("sounds grew by %d from lap 2 to lap %d, only %d of them new files" % (
                grown, len(laps_done), len(new_files)))
        elif grown > 0:
            notes.append("the sound cache took %d files first played after lap 2 (%s)" % (
                grown, ", ".join(new_files)))
        # Memory may move by a few MB from lap to lap (what the race left for
        # the next frame to free, the mixer, the GL driver); the sound files
        # newly cached are no leak either.
        cached = max(0, last["sound_kb"] - base["sound_kb"])
        for key, slack in (("heap_kb", HEAP_SLACK_KB), ("rss_kb", RSS_SLACK_KB)):
            grew = last[key] - base[key] - cached
            if grew > slack:
                problems.append("%s grew by %s MB from lap 2 to lap %d (besides %s MB of new sounds)" % (
                    key[:-3], mb(grew), len(laps_done), mb(cached)))
    else:
        problems.append("only %d laps: growth needs three to judge" % len(laps_done))
    if status not in (0, -signal.SIGTERM):
        problems.append("the host ended with status %d (see stderr.txt)" % status)

    print()
    print("soak: %d laps in %.1f minutes, coins at the end %s; screenshots in %s" % (
        len(laps_done), elapsed / 60, read_coins(state), shots))
    for n in notes:
        print("  note: " + n)
    for p in problems:
        print("  " + p)
    if not problems:
        print("  every lap played through, no warnings, nothing grew")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
