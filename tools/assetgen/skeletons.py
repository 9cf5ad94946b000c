"""Skeleton JSON and atlas files for the engine's skeleton player.

A small library (standard library only) that turns a Python description of a
skeleton into the pair of files engine/skeleton reads: "NAME.json" (bones,
slots, the default skin of region attachments, animations) and "NAME.atlas"
(the packed page pictures and their regions). engine/skeleton/README.md
describes both formats; this module writes only what the player reads.

    sk = Skeleton("pers-1")
    sk.bone("root")
    sk.bone("body", parent="root", y=40)
    sk.bone("head", parent="body", y=60)
    sk.slot("body", "body", attachment="body")
    sk.slot("head", "head", attachment="head")
    sk.region("body", "body", width=80, height=90)
    sk.region("head", "head", width=70, height=70, y=20)
    stop = sk.animation("Stop")
    stop.rotate("head", [(0, 0), (0.5, 8, EASE_IN_OUT), (1, 0)])
    stop.translate("body", [(0, 0, 0), (0.5, 0, 3), (1, 0, 0)])
    page = Page("pers-1.png", 256, 128, [
        Region("body", 2, 2, 80, 90),           # rectangles from the sheet packer
        Region("head", 84, 2, 70, 70),
    ])
    write("out/spine/pers-1/0.5/pers-1", sk, [page])

Distances are skeleton units (the player multiplies them by its scale);
regions are page pixels, origin top left. Angles are degrees,
counter-clockwise. A key is (time, value...) with an optional curve last:
LINEAR (the default), STEPPED, or a bezier (cx1, cy1, cx2, cy2).

Every fault is an SkeletonError naming the skeleton and the part at fault;
write() validates before it writes, and writes each file whole (a temporary
file renamed into place), so a build never leaves half a skeleton.

Self-check: python3 tools/assetgen/skeletons.py --selftest
"""
from __future__ import annotations

import json
import os
import re
import sys
import tempfile
from dataclasses import dataclass, field

LINEAR = "linear"
STEPPED = "stepped"
EASE_IN_OUT = (0.25, 0.0, 0.75, 1.0)
EASE_OUT = (0.0, 0.0, 0.58, 1.0)
EASE_IN = (0.42, 0.0, 1.0, 1.0)

_COLOR = re.compile(r"^[0-9a-fA-F]{8}$")


class SkeletonError(Exception):
    """A description the player could not read, or would read otherwise than meant."""


@dataclass
class Bone:
    name: str
    parent: str | None = None
    x: float = 0.0
    y: float = 0.0
    rotation: float = 0.0
    scale_x: float = 1.0
    scale_y: float = 1.0
    length: float = 0.0


@dataclass
class Slot:
    name: str
    bone: str
    attachment: str | None = None
    color: str = "ffffffff"


@dataclass
class RegionAttachment:
    slot: str
    name: str
    width: float
    height: float
    x: float = 0.0
    y: float = 0.0
    rotation: float = 0.0
    scale_x: float = 1.0
    scale_y: float = 1.0
    path: str | None = None  # the atlas region; the name when None
    color: str | None = None


@dataclass
class Region:
    """A packed frame: its rectangle in the page (pixels, top left) and, when the
    packer trimmed it, the untrimmed size and the kept part's corner measured
    from the bottom left of the untrimmed picture."""
    name: str
    x: int
    y: int
    width: int
    height: int
    rotated: bool = False  # stored turned 90 degrees clockwise
    orig: tuple[int, int] | None = None
    offset: tuple[int, int] = (0, 0)


@dataclass
class Page:
    image: str
    width: int
    height: int
    regions: list[Region] = field(default_factory=list)


def _curve(curve):
    if curve is None or curve == LINEAR:
        return None
    if curve == STEPPED:
        return STEPPED
    if isinstance(curve, (tuple, list)) and len(curve) == 4 and all(isinstance(v, (int, float)) for v in curve):
        if not (0 <= curve[0] <= 1 and 0 <= curve[2] <= 1):
            raise SkeletonError(f"bezier control x values must lie in [0, 1]: {curve}")
        return [float(v) for v in curve]
    raise SkeletonError(f"unknown curve {curve!r}: use LINEAR, STEPPED or (cx1, cy1, cx2, cy2)")


class Animation:
    """Keyframe lists of one animation, added per bone and slot."""

    def __init__(self, skeleton: "Skeleton", name: str):
        self._skeleton = skeleton
        self.name = name
        self.bones: dict[str, dict[str, list[dict]]] = {}
        self.slots: dict[str, dict[str, list[dict]]] = {}

    def _where(self, part: str) -> str:
        return f"{self._skeleton.name}: animation {self.name}, {part}"

    @staticmethod
    def _split(key, values: int, where: str):
        if not isinstance(key, (tuple, list)) or len(key) not in (values + 1, values + 2):
            raise SkeletonError(f"{where}: a key is (time, {values} value(s)[, curve]), not {key!r}")
        time = float(key[0])
        if time < 0:
            raise SkeletonError(f"{where}: negative key time {time}")
        curve = _curve(key[values + 1]) if len(key) == values + 2 else None
        return time, list(key[1:values + 1]), curve

    def _bone_keys(self, bone: str, kind: str, keys, values: int, names: tuple[str, ...]) -> "Animation":
        where = self._where(f"bone {bone} {kind}")
        if bone not in self._skeleton.bone_names():
            raise SkeletonError(f"{where}: no such bone")
        out, last = [], None
        for key in keys:
            time, vals, curve = self._split(key, values, where)
            if last is not None and time < last[0]:
                raise SkeletonError(f"{where}: keys out of time order at {time}")
            if kind == "rotate" and last is not None and abs(vals[0] - last[1]) > 180:
                raise SkeletonError(f"{where}: {last[1]} to {vals[0]} turns more than 180 degrees between keys; "
                                    "the player turns the short way, so add a key in between")
            k = {"time": time}
            k.update({n: float(v) for n, v in zip(names, vals)})
            if curve is not None:
                k["curve"] = curve
            out.append(k)
            last = (time, vals[0])
        if not out:
            raise SkeletonError(f"{where}: no keys")
        self.bones.setdefault(bone, {})[kind] = out
        return self

    def rotate(self, bone: str, keys) -> "Animation":
        """Keys (time, angle[, curve]): degrees added to the setup rotation."""
        return self._bone_keys(bone, "rotate", keys, 1, ("angle",))

    def translate(self, bone: str, keys) -> "Animation":
        """Keys (time, x, y[, curve]): added to the setup position."""
        return self._bone_keys(bone, "translate", keys, 2, ("x", "y"))

    def scale(self, bone: str, keys) -> "Animation":
        """Keys (time, x, y[, curve]): multiply the setup scale."""
        return self._bone_keys(bone, "scale", keys, 2, ("x", "y"))

    def attachment(self, slot: str, keys) -> "Animation":
        """Keys (time, attachment name or None to hide)."""
        where = self._where(f"slot {slot} attachment")
        if slot not in self._skeleton.slot_names():
            raise SkeletonError(f"{where}: no such slot")
        out = []
        for key in keys:
            time, (name,), _ = self._split(key, 1, where)
            if name is not None and name not in self._skeleton.attachment_names(slot):
                raise SkeletonError(f"{where}: the slot has no attachment {name!r}")
            if out and time < out[-1]["time"]:
                raise SkeletonError(f"{where}: keys out of time order at {time}")
            out.append({"time": time, "name": name})
        self.slots.setdefault(slot, {})["attachment"] = out
        return self

    def color(self, slot: str, keys) -> "Animation":
        """Keys (time, "RRGGBBAA"[, curve])."""
        where = self._where(f"slot {slot} color")
        if slot not in self._skeleton.slot_names():
            raise SkeletonError(f"{where}: no such slot")
        out = []
        for key in keys:
            time, (value,), curve = self._split(key, 1, where)
            _check_color(value, where)
            if out and time < out[-1]["time"]:
                raise SkeletonError(f"{where}: keys out of time order at {time}")
            k = {"time": time, "color": value}
            if curve is not None:
                k["curve"] = curve
            out.append(k)
        self.slots.setdefault(slot, {})["color"] = out
        return self

    def to_json(self) -> dict:
        out = {}
        if self.bones:
            out["bones"] = self.bones
        if self.slots:
            out["slots"] = self.slots
        return out


def _check_color(value, where: str) -> None:
    if not isinstance(value, str) or not _COLOR.match(value):
        raise SkeletonError(f"{where}: colour {value!r} is not RRGGBBAA hex")


class Skeleton:
    """Bones, slots, the default skin's region attachments and the animations."""

    def __init__(self, name: str, width: float = 0, height: float = 0):
        self.name = name
        self.width, self.height = width, height
        self.bones: list[Bone] = []
        self.slots: list[Slot] = []
        self.attachments: list[RegionAttachment] = []
        self.animations: dict[str, Animation] = {}

    def bone_names(self) -> list[str]:
        return [b.name for b in self.bones]

    def slot_names(self) -> list[str]:
        return [s.name for s in self.slots]

    def attachment_names(self, slot: str) -> list[str]:
        return [a.name for a in self.attachments if a.slot == slot]

    def bone(self, name: str, parent: str | None = None, **values) -> Bone:
        """Adds a bone; its parent must already exist (bones are parent first)."""
        if name in self.bone_names():
            raise SkeletonError(f"{self.name}: bone {name!r} twice")
        if parent is None and self.bones:
            raise SkeletonError(f"{self.name}: bone {name!r} needs a parent; only the first bone is the root")
        if parent is not None and parent not in self.bone_names():
            raise SkeletonError(f"{self.name}: bone {name!r} has the unknown parent {parent!r}")
        b = Bone(name, parent, **values)
        self.bones.append(b)
        return b

    def slot(self, name: str, bone: str, attachment: str | None = None, color: str = "ffffffff") -> Slot:
        """Adds a slot; slots draw in the order they are added. `attachment` is
        checked when the skeleton is validated (add the region after the slot)."""
        if name in self.slot_names():
            raise SkeletonError(f"{self.name}: slot {name!r} twice")
        if bone not in self.bone_names():
            raise SkeletonError(f"{self.name}: slot {name!r} is on the unknown bone {bone!r}")
        _check_color(color, f"{self.name}: slot {name}")
        s = Slot(name, bone, attachment, color)
        self.slots.append(s)
        return s

    def region(self, slot: str, name: str, width: float, height: float, **values) -> RegionAttachment:
        """Adds a region attachment of the default skin to a slot."""
        if slot not in self.slot_names():
            raise SkeletonError(f"{self.name}: attachment {name!r} is in the unknown slot {slot!r}")
        if name in self.attachment_names(slot):
            raise SkeletonError(f"{self.name}: attachment {slot}/{name} twice")
        a = RegionAttachment(slot, name, width, height, **values)
        if a.color is not None:
            _check_color(a.color, f"{self.name}: attachment {slot}/{name}")
        self.attachments.append(a)
        return a

    def animation(self, name: str) -> Animation:
        if name in self.animations:
            raise SkeletonError(f"{self.name}: animation {name!r} twice")
        self.animations[name] = Animation(self, name)
        return self.animations[name]

    def validate(self, pages: list[Page] | None = None) -> None:
        """Raises SkeletonError for what the player would not show as meant:
        no bones, a setup attachment the slot lacks, an attachment whose region
        no page holds (when pages are given)."""
        if not self.bones:
            raise SkeletonError(f"{self.name}: no bones")
        for s in self.slots:
            if s.attachment is not None and s.attachment not in self.attachment_names(s.name):
                raise SkeletonError(f"{self.name}: slot {s.name} shows {s.attachment!r}, which it does not hold")
        if pages is not None:
            regions = {r.name for p in pages for r in p.regions}
            for a in self.attachments:
                path = a.path or a.name
                if path not in regions:
                    raise SkeletonError(f"{self.name}: attachment {a.slot}/{a.name} needs the region {path!r}, "
                                        "which no page holds")

    def to_json(self) -> dict:
        bones = []
        for b in self.bones:
            d = {"name": b.name}
            if b.parent is not None:
                d["parent"] = b.parent
            for key, value, default in (("x", b.x, 0), ("y", b.y, 0), ("rotation", b.rotation, 0),
                                        ("scaleX", b.scale_x, 1), ("scaleY", b.scale_y, 1),
                                        ("length", b.length, 0)):
                if value != default:
                    d[key] = float(value)
            bones.append(d)
        slots = []
        for s in self.slots:
            d = {"name": s.name, "bone": s.bone}
            if s.attachment is not None:
                d["attachment"] = s.attachment
            if s.color.lower() != "ffffffff":
                d["color"] = s.color
            slots.append(d)
        skin: dict[str, dict] = {}
        for a in self.attachments:
            d = {"width": float(a.width), "height": float(a.height)}
            for key, value, default in (("x", a.x, 0), ("y", a.y, 0), ("rotation", a.rotation, 0),
                                        ("scaleX", a.scale_x, 1), ("scaleY", a.scale_y, 1)):
                if value != default:
                    d[key] = float(value)
            if a.path is not None:
                d["path"] = a.path
            if a.color is not None:
                d["color"] = a.color
            skin.setdefault(a.slot, {})[a.name] = d
        out = {"skeleton": {"width": float(self.width), "height": float(self.height)},
               "bones": bones, "slots": slots, "skins": {"default": skin},
               "animations": {name: anim.to_json() for name, anim in self.animations.items()}}
        return out

    def dumps(self) -> str:
        """The JSON text; the same description always gives the same bytes."""
        return json.dumps(self.to_json(), indent=1, ensure_ascii=True) + "\n"


def atlas_text(pages: list[Page]) -> str:
    """The atlas text of the pages, in order."""
    lines = []
    seen = set()
    for page in pages:
        if page.width <= 0 or page.height <= 0:
            raise SkeletonError(f"page {page.image}: size {page.width}x{page.height}")
        lines += ["", page.image, f"size: {page.width},{page.height}", "format: RGBA8888",
                  "filter: Linear,Linear", "repeat: none"]
        for r in page.regions:
            if r.name in seen:
                raise SkeletonError(f"region {r.name!r} twice")
            seen.add(r.name)
            w, h = (r.height, r.width) if r.rotated else (r.width, r.height)  # the stored footprint
            if r.width <= 0 or r.height <= 0 or r.x < 0 or r.y < 0 or r.x + w > page.width or r.y + h > page.height:
                raise SkeletonError(f"region {r.name!r} ({r.x}, {r.y}, {r.width}x{r.height}) "
                                    f"does not fit page {page.image} ({page.width}x{page.height})")
            ow, oh = r.orig if r.orig is not None else (r.width, r.height)
            lines += [r.name, f"  rotate: {'true' if r.rotated else 'false'}", f"  xy: {r.x}, {r.y}",
                      f"  size: {r.width}, {r.height}", f"  orig: {ow}, {oh}",
                      f"  offset: {r.offset[0]}, {r.offset[1]}", "  index: -1"]
    return "\n".join(lines) + "\n"


def _write_whole(path: str, text: str) -> None:
    folder = os.path.dirname(path) or "."
    os.makedirs(folder, exist_ok=True)
    fd, tmp = tempfile.mkstemp(dir=folder, prefix=".tmp-")
    try:
        with os.fdopen(fd, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        os.replace(tmp, path)
    except BaseException:
        if os.path.exists(tmp):
            os.unlink(tmp)
        raise


def write(stem: str, skeleton: Skeleton, pages: list[Page]) -> list[str]:
    """Validates and writes STEM.json and STEM.atlas; returns both paths.
    The page pictures themselves are the caller's (the sheet packer's)."""
    skeleton.validate(pages)
    atlas = atlas_text(pages)
    paths = [stem + ".json", stem + ".atlas"]
    _write_whole(paths[0], skeleton.dumps())
    _write_whole(paths[1], atlas)
    return paths


def _selftest() -> int:
    sk = Skeleton("selftest", 100, 120)
    sk.bone("root")
    sk.bone("arm", parent="root", x=10, rotation=90, length=30)
    sk.slot("arm", "arm", attachment="arm", color="ffffffc0")
    sk.region("arm", "arm", width=30, height=8, x=15)
    sk.region("arm", "arm-up", width=30, height=8, x=15, path="arm")
    wave = sk.animation("wave")
    wave.rotate("arm", [(0, 0), (0.5, 90, EASE_IN_OUT), (1, 170, STEPPED)])
    wave.translate("arm", [(0, 0, 0), (1, 5, 2)])
    wave.attachment("arm", [(0, "arm"), (0.5, "arm-up"), (0.9, None)])
    wave.color("arm", [(0, "ffffffff"), (1, "ffffff00")])
    page = Page("selftest.png", 64, 64, [Region("arm", 2, 2, 30, 8, rotated=True, orig=(32, 10), offset=(1, 1))])

    failures = []

    def expect(cond, what):
        if not cond:
            failures.append(what)

    def expect_error(fn, what):
        try:
            fn()
        except SkeletonError:
            return
        failures.append(f"no error for {what}")

    with tempfile.TemporaryDirectory() as tmp:
        json_path, atlas_path = write(os.path.join(tmp, "0.5", "selftest"), sk, [page])
        data = json.load(open(json_path, encoding="utf-8"))
        expect(data["bones"][1] == {"name": "arm", "parent": "root", "x": 10.0, "rotation": 90.0, "length": 30.0},
               "bone fields")
        expect(data["slots"][0]["color"] == "ffffffc0", "slot colour")
        expect(data["skins"]["default"]["arm"]["arm-up"]["path"] == "arm", "attachment path")
        keys = data["animations"]["wave"]["bones"]["arm"]["rotate"]
        expect(keys[1]["curve"] == list(EASE_IN_OUT) and keys[2]["curve"] == "stepped", "curves")
        expect(data["animations"]["wave"]["slots"]["arm"]["attachment"][2]["name"] is None, "hiding key")
        atlas = open(atlas_path, encoding="utf-8").read()
        expect("\nselftest.png\nsize: 64,64\n" in atlas and "  rotate: true\n" in atlas
               and "  orig: 32, 10\n" in atlas, "atlas text")
        expect(sk.dumps() == open(json_path, encoding="utf-8").read(), "deterministic JSON")

    expect_error(lambda: sk.bone("loose"), "a second root")
    expect_error(lambda: sk.bone("x", parent="nobody"), "an unknown parent")
    expect_error(lambda: sk.animation("spin").rotate("arm", [(0, 0), (1, 270)]), "a turn over 180 degrees")
    expect_error(lambda: sk.animation("late").translate("arm", [(1, 0, 0), (0, 1, 1)]), "keys out of order")
    expect_error(lambda: sk.animation("odd").attachment("arm", [(0, "leg")]), "an unknown attachment")
    expect_error(lambda: sk.animation("bent").rotate("arm", [(0, 0, (2, 0, 0, 1))]), "a bezier running back")
    expect_error(lambda: sk.validate([Page("p.png", 8, 8, [])]), "a region no page holds")
    expect_error(lambda: atlas_text([Page("p.png", 8, 8, [Region("big", 0, 0, 9, 4)])]), "a region off its page")

    for f in failures:
        print("skeletons selftest FAILED:", f, file=sys.stderr)
    if not failures:
        print("skeletons selftest passed")
    return 1 if failures else 0


if __name__ == "__main__":
    if sys.argv[1:] == ["--selftest"]:
        sys.exit(_selftest())
    print(__doc__.strip().splitlines()[0])
    print("usage: python3 skeletons.py --selftest   (import it to write skeletons)")
    sys.exit(2)
