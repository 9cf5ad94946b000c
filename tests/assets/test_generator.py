#!/usr/bin/env python3
"""The asset generator: byte-identical reruns, nothing redone when nothing
changed, the sheet format, and one clear error for bad sources."""
import json
import os
import plistlib
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest

SOURCE = os.environ.get("TQ_SOURCE_DIR", os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..")))
MAIN = os.path.join(SOURCE, "tools", "assetgen", "main.py")
PACKER = os.environ.get("TQ_PACKER", os.path.join(SOURCE, "build", "bin", "tq_packer"))


def generate(src, out, jobs=4, check=True):
    r = subprocess.run([sys.executable, MAIN, "--src", src, "--out", out, "--jobs", str(jobs),
                        "--packer", PACKER], capture_output=True, text=True)
    if check and r.returncode != 0:
        raise AssertionError(f"generator failed:\n{r.stdout}\n{r.stderr}")
    return r


def tree(root):
    """relative path -> (bytes, mtime_ns) of every file under root."""
    files = {}
    for dirpath, _, names in os.walk(root):
        for n in names:
            p = os.path.join(dirpath, n)
            with open(p, "rb") as f:
                files[os.path.relpath(p, root)] = (f.read(), os.stat(p).st_mtime_ns)
    return files


def svg(w, h, body):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}">{body}</svg>\n'


# A small source tree with one of each kind of asset.
FIXTURE = {
    "art/plain.svg": svg(40, 30, '<rect width="40" height="30" fill="#3FA7F5"/>'),
    "art/deep/family.py": """
        def pictures():
            return {f"dot-{i}.png": '<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16">'
                    f'<circle cx="8" cy="8" r="{3 + i}" fill="#F25C54"/></svg>' for i in (1, 2)}
    """,
    "sheets/ui/parts/sheet.json": '{"trim": true}',
    # a 10 x 10 square in the top-left corner of a 40 x 40 frame
    "sheets/ui/parts/corner.svg": svg(40, 40, '<rect width="10" height="10" fill="#000"/>'),
    "sheets/ui/parts/full.svg": svg(20, 10, '<rect width="20" height="10" fill="#FFD23F"/>'),
    "sheets/ui/parts/more/family.py": """
        def pictures():
            return {f"ring-{i}.png": '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24">'
                    f'<circle cx="12" cy="12" r="{4 * i}" fill="none" stroke="#000" stroke-width="2"/></svg>'
                    for i in (1, 2)}
    """,
    "sounds/beep.py": """
        import synth
        FORMATS = ("mp3", "ogg")
        def render():
            return synth.fit(synth.marimba("A4", 0.2), 0.25)
    """,
    "sounds/tune.py": """
        import synth
        LOOP = True
        def render():
            mix = synth.Mix(synth.samples(0.5), loop=True)
            mix.add(synth.samples(0.3), synth.marimba("C5", 0.4))  # rings over the end
            return mix.samples()
    """,
    "voices/lines.json": json.dumps([{"name": "hello", "text": "Hello!", "pitch": 70,
                                      "effects": ["pitch", "200"], "formats": ["mp3", "ogg"]}]),
    # a family of lines, spoken in pieces by the second speaker
    "voices/family.py": """
        def lines():
            return [{"name": f"cheer-{i}", "engine": "flite", "pitch": 200 + 40 * i, "range": 40,
                     "parts": [{"text": "Whee!", "effects": ["bend", "0.05,300,0.2"]},
                               {"text": "ha ha!", "speed": 200, "gap": 0}]} for i in (1, 2)]
    """,
}


def write_tree(root, files):
    for rel, text in files.items():
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(textwrap.dedent(text).lstrip())


class RealSet(unittest.TestCase):
    def test_reruns_give_the_same_bytes_and_redo_nothing(self):
        with tempfile.TemporaryDirectory() as tmp:
            a, b = os.path.join(tmp, "a"), os.path.join(tmp, "b")
            generate(os.path.join(SOURCE, "assets"), a, jobs=os.cpu_count() or 4)
            generate(os.path.join(SOURCE, "assets"), b, jobs=2)
            first, second = tree(a), tree(b)
            self.assertEqual(sorted(first), sorted(second))
            differing = [p for p in first if first[p][0] != second[p][0]]
            self.assertEqual(differing, [])

            r = generate(os.path.join(SOURCE, "assets"), a)
            self.assertIn("built 0 of", r.stdout)
            self.assertEqual(tree(a), first, "an unchanged source was redone")


class Fixture(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.mkdtemp()
        self.src = os.path.join(self.tmp, "src")
        self.out = os.path.join(self.tmp, "out")
        write_tree(self.src, FIXTURE)

    def tearDown(self):
        shutil.rmtree(self.tmp)

    def test_every_kind_is_made_at_both_resolutions(self):
        generate(self.src, self.out)
        made = set(tree(self.out))
        for res in ("resources-ipad", "resources-ipadhd"):
            for name in ("plain.png", "deep/dot-1.png", "deep/dot-2.png", "ui/parts.png", "ui/parts.plist"):
                self.assertIn(f"{res}/{name}", made)
        for name in ("beep.mp3", "beep.ogg", "tune.mp3", "hello.mp3", "hello.ogg", "cheer-1.mp3", "cheer-2.mp3"):
            self.assertIn(f"sounds/{name}", made)
        self.assertFalse([m for m in made if "staging" in m or m.endswith(".wav")])

    def test_sheet_plist_describes_trimmed_frames(self):
        generate(self.src, self.out)
        for res, zoom in (("resources-ipad", 1), ("resources-ipadhd", 2)):
            with open(os.path.join(self.out, res, "ui", "parts.plist"), "rb") as f:
                sheet = plistlib.load(f)
            self.assertEqual(sheet["texture"], "parts.png")
            frames = sheet["frames"]
            self.assertEqual(sorted(frames), ["corner.png", "full.png", "more/ring-1.png", "more/ring-2.png"])
            corner = frames["corner.png"]
            self.assertEqual((corner["w"], corner["h"], corner["sourceW"], corner["sourceH"]),
                             (10 * zoom, 10 * zoom, 40 * zoom, 40 * zoom))
            # the trimmed square's centre sits up and left of the frame's centre
            self.assertEqual((corner["offsetX"], corner["offsetY"]), (-15.0 * zoom, 15.0 * zoom))
            self.assertIsInstance(corner["offsetX"], float)
            full = frames["full.png"]
            self.assertEqual((full["w"], full["h"], full["offsetX"], full["offsetY"]),
                             (20 * zoom, 10 * zoom, 0.0, 0.0))
            self.assertTrue(all(f["rotated"] is False for f in frames.values()))

            png = os.path.join(self.out, res, "ui", "parts.png")
            size = subprocess.run(["identify", "-format", "%w %h", png], capture_output=True, text=True)
            sw, sh = map(int, size.stdout.split())
            rects = [(f["x"], f["y"], f["w"], f["h"]) for f in frames.values()]
            for x, y, w, h in rects:
                self.assertTrue(0 <= x and 0 <= y and x + w <= sw and y + h <= sh, (x, y, w, h))
            for i, (x, y, w, h) in enumerate(rects):  # 2 px apart at least
                for x2, y2, w2, h2 in rects[i + 1:]:
                    apart = x + w + 2 <= x2 or x2 + w2 + 2 <= x or y + h + 2 <= y2 or y2 + h2 + 2 <= y
                    self.assertTrue(apart, ((x, y, w, h), (x2, y2, w2, h2)))
            # the pixels copied for "full" are its opaque rectangle
            alpha = subprocess.run(["convert", png, "-crop", f"{full['w']}x{full['h']}+{full['x']}+{full['y']}",
                                    "-format", "%[fx:minima.a]", "info:"], capture_output=True, text=True)
            self.assertEqual(float(alpha.stdout), 1.0)

    def test_reruns_are_identical_and_only_changes_are_redone(self):
        generate(self.src, self.out)
        other = os.path.join(self.tmp, "other")
        generate(self.src, other, jobs=1)
        before = tree(self.out)
        self.assertEqual({k: v[0] for k, v in before.items()}, {k: v[0] for k, v in tree(other).items()})

        write_tree(self.src, {"sheets/ui/parts/full.svg": svg(20, 12, '<rect width="20" height="12"/>')})
        r = generate(self.src, self.out)
        self.assertIn("built 1 of", r.stdout)
        after = tree(self.out)
        changed = sorted(k for k in before if before[k][1] != after[k][1])
        self.assertEqual(changed, [f"{res}/ui/parts.{ext}" for res in ("resources-ipad", "resources-ipadhd")
                                   for ext in ("plist", "png")])

        # a source taken away takes its files with it
        os.remove(os.path.join(self.src, "sounds", "beep.py"))
        os.remove(os.path.join(self.src, "art", "deep", "family.py"))
        generate(self.src, self.out)
        left = set(tree(self.out))
        self.assertFalse({"sounds/beep.mp3", "sounds/beep.ogg", "resources-ipad/deep/dot-1.png"} & left)
        self.assertIn("sounds/tune.mp3", left)

    def test_bad_sources_give_one_clear_error_and_no_file(self):
        cases = [
            ("sheets/ui/parts/sheet.json", '{"trim": true, "rotate": true}', "unknown option", None),
            ("art/broken.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'><rect",
             "broken.png", "resources-ipad/broken.png"),
            ("art/odd.py", "def pictures():\n    return {'odd.jpg': '<svg/>'}\n", "end in .png", None),
            ("sounds/seam.py", "LOOP = True\ndef render():\n    return [0.0, 0.1, 0.2, 0.9]\n",
             "does not meet its start", "sounds/seam.mp3"),
            ("sounds/quiet.py", "def render():\n    return [0.0] * 100\n", "silent", "sounds/quiet.mp3"),
            ("voices/bad.json", '[{"name": "x"}]', "non-empty \"text\"", None),
            ("voices/lines.json", '[{"name": "x", "text": "hi", "formats": ["wav"]}]', "formats", None),
            ("voices/lines.json", '[{"name": "x", "text": "hi", "parts": [{"text": "ho"}]}]', "either", None),
            ("voices/lines.json", '[{"name": "x", "text": "hi", "engine": "say"}]', "engine", None),
            ("voices/lines.json", '[{"name": "cheer-1", "text": "hi"}]', "second line named", None),
        ]
        for rel, text, message, not_made in cases:
            with self.subTest(rel=rel):
                src = os.path.join(self.tmp, "case")
                out = os.path.join(self.tmp, "case-out")
                shutil.rmtree(src, ignore_errors=True)
                shutil.rmtree(out, ignore_errors=True)
                shutil.copytree(self.src, src)
                with open(os.path.join(src, rel), "w", encoding="utf-8") as f:
                    f.write(text)
                r = generate(src, out, check=False)
                self.assertEqual(r.returncode, 1, r.stdout + r.stderr)
                errors = [line for line in r.stderr.splitlines() if "error" in line]
                self.assertEqual(len(errors), 1, r.stderr)
                self.assertIn(message, errors[0])
                if not_made:
                    self.assertFalse(os.path.exists(os.path.join(out, not_made)))
                self.assertFalse(os.path.exists(os.path.join(out, ".assetgen-staging")))


if __name__ == "__main__":
    unittest.main()
