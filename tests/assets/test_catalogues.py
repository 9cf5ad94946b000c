"""Checks the generated catalogues and texts against the rules the game code
relies on.

The resources directory comes from TQ_RESOURCES_DIR or the first argument;
when neither names a directory holding the catalogues, the catalogues and
texts are generated from assets/ into a temporary directory first.
"""

import os
import plistlib
import re
import sys
import tempfile
import unittest

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

FOLDERS = (
    "Danish", "Dutch", "English", "Finnish", "French", "German", "Greek",
    "Italian", "Norwegian", "Portuguese", "Portuguese-Brazil", "Russian",
    "Spanish", "Swedish", "Vietnamese", "Indonesian", "Chinese-Traditional",
    "Chinese-Simplified", "Korean", "Malay", "Thai", "Japanese", "Turkish",
)
STORE_KEYS = {"coins", "currentPers", "rateUsCount", "rateUsMaxCount", "rateUsIsRated"}
LEVEL_NAMES = ["Safari", "Space", "Christmas", "Antarctica", "Village", "Halloween"]

# Default body and wheel of heroes 1 to 10, as the garage and the selection
# scene draw them before anything is saved.
DEFAULT_BODY = {1: 2, 2: 3, 3: 5, 4: 7, 5: 10, 6: 6, 7: 9, 8: 13, 9: 16, 10: 17}
DEFAULT_WHEEL = {1: 1, 2: 3, 3: 12, 4: 11, 5: 9, 6: 7, 7: 8, 8: 9, 9: 16, 10: 5}

START_COINS = 100
BEST_RACE_REWARD = 82

BACKSLASH_N = "\\n"

_tmp = None
RES = None


def _resources_dir():
    global _tmp
    given = os.environ.get("TQ_RESOURCES_DIR") or (sys.argv[1] if len(sys.argv) > 1 else "")
    if given and os.path.isfile(os.path.join(given, "bodys.plist")):
        return given
    sys.path.insert(0, os.path.join(REPO, "tools", "assetgen"))
    import catalogues
    _tmp = tempfile.TemporaryDirectory()
    catalogues.build(os.path.join(REPO, "assets"), _tmp.name)
    return _tmp.name


def load(rel):
    with open(os.path.join(RES, *rel.split("/")), "rb") as f:
        return plistlib.load(f)


def setUpModule():
    global RES
    RES = _resources_dir()


def tearDownModule():
    if _tmp is not None:
        _tmp.cleanup()


PART_FILES = ("bodys.plist", "wheels.plist", "engines.plist", "accessories.plist")


def is_locked(entry):
    return entry.get("isLock", False) is True


class CatalogueShapeTest(unittest.TestCase):
    """Every catalogue is an array of dictionaries with the keys and types the
    readers take."""

    COMMON = {"id": str, "name": str, "isLock": bool, "price": int, "description": str}
    SCHEMAS = {
        "bodys.plist": dict(COMMON, spriteNum=int),
        "wheels.plist": dict(COMMON, sprite=str),
        "engines.plist": dict(COMMON, sprite=str),
        "accessories.plist": dict(COMMON, sprite=str, type=str),
        "heroes.plist": dict(COMMON, heroNum=int, car_id=str, wheel_id=str),
        "levels.plist": {"id": str, "name": str, "isLock": bool, "price": int, "sprite": str},
    }

    def test_entries_have_typed_keys(self):
        for name, schema in self.SCHEMAS.items():
            entries = load(name)
            self.assertIsInstance(entries, list, name)
            self.assertTrue(entries, name)
            for entry in entries:
                self.assertIsInstance(entry, dict, name)
                for key, kind in schema.items():
                    with self.subTest(catalogue=name, id=entry.get("id"), key=key):
                        self.assertIn(key, entry)
                        self.assertIs(type(entry[key]), kind)

    def test_locked_entries_cost_at_least_fifty(self):
        for name in PART_FILES + ("heroes.plist", "levels.plist"):
            for entry in load(name):
                if is_locked(entry):
                    with self.subTest(catalogue=name, id=entry["id"]):
                        self.assertGreaterEqual(entry["price"], 50)


class PartRulesTest(unittest.TestCase):

    def test_body_numbers_one_to_seventeen_once_each(self):
        self.assertEqual(sorted(b["spriteNum"] for b in load("bodys.plist")), list(range(1, 18)))

    def test_wheel_frames_one_to_sixteen_once_each(self):
        sprites = [w["sprite"] for w in load("wheels.plist")]
        self.assertEqual(sorted(sprites), sorted(f"wheel-{n}.png" for n in range(1, 17)))

    def test_motor_at_position_k_is_motor_k_plus_one(self):
        sprites = [m["sprite"] for m in load("engines.plist")]
        self.assertEqual(sprites, [f"motor-{k + 1}.png" for k in range(9)])

    def test_accessories(self):
        accessories = load("accessories.plist")
        by_sprite = {a["sprite"]: a for a in accessories}
        self.assertEqual(len(by_sprite), len(accessories), "an accessory frame is listed twice")
        for n in range(1, 8):
            self.assertEqual(by_sprite[f"pipe-{n}.png"]["type"], "pipe")
        for n in (1, 2, 7):
            self.assertEqual(by_sprite[f"siren-{n}.png"]["type"], "siren")
        self.assertEqual(by_sprite["siren-1.png"]["id"], "siren1")
        self.assertEqual(by_sprite["siren-2.png"]["id"], "siren2")
        types = {a["type"] for a in accessories}
        self.assertIn("air", types)
        self.assertTrue(types - {"pipe", "siren", "air"}, "no accessory of another type")
        for a in accessories:
            self.assertRegex(a["sprite"], r"^[a-z]+-\d+\.png$")
            self.assertRegex(a["type"], r"^[a-z]+$")

    def test_first_purchase_within_a_race_or_two(self):
        prices = [e["price"] for name in PART_FILES for e in load(name) if is_locked(e)]
        self.assertLessEqual(min(prices), START_COINS + BEST_RACE_REWARD)


class HeroRulesTest(unittest.TestCase):

    def setUp(self):
        self.heroes = load("heroes.plist")
        self.bodies = {b["id"]: b for b in load("bodys.plist")}
        self.wheels = {w["id"]: w for w in load("wheels.plist")}

    def test_ten_heroes_in_page_order(self):
        self.assertEqual([h["heroNum"] for h in self.heroes], list(range(1, 11)))

    def test_some_free_and_some_locked(self):
        locked = [is_locked(h) for h in self.heroes]
        self.assertFalse(locked[0], "the first page must be playable")
        self.assertIn(True, locked)

    def test_car_and_wheel_ids_are_the_default_car(self):
        for hero in self.heroes:
            n = hero["heroNum"]
            with self.subTest(hero=n):
                self.assertEqual(self.bodies[hero["car_id"]]["spriteNum"], DEFAULT_BODY[n])
                self.assertEqual(self.wheels[hero["wheel_id"]]["sprite"], f"wheel-{DEFAULT_WHEEL[n]}.png")

    def test_default_parts_locked_exactly_with_their_hero(self):
        # A free hero's garage must not start with parts it cannot use; a
        # locked hero's parts come with buying the hero.
        for hero in self.heroes:
            body = self.bodies[hero["car_id"]]
            wheel = self.wheels[hero["wheel_id"]]
            with self.subTest(hero=hero["heroNum"]):
                self.assertEqual(is_locked(body), is_locked(hero), body["id"])
                self.assertEqual(is_locked(wheel), is_locked(hero), wheel["id"])


class LevelRulesTest(unittest.TestCase):

    def test_six_themes_with_safari_open(self):
        levels = load("levels.plist")
        self.assertEqual([lv["name"] for lv in levels], LEVEL_NAMES)
        self.assertFalse(is_locked(levels[0]))
        for lv in levels:
            self.assertRegex(lv["sprite"], r"^[a-z0-9-]+\.png$")


class IdRulesTest(unittest.TestCase):

    def test_ids_unique_lower_case_and_clear_of_store_keys(self):
        ids = [e["id"] for name in PART_FILES + ("heroes.plist", "levels.plist") for e in load(name)]
        self.assertEqual(len(ids), len(set(ids)), sorted(i for i in set(ids) if ids.count(i) > 1))
        self.assertFalse(set(ids) & STORE_KEYS)
        for item_id in ids:
            self.assertRegex(item_id, r"^[a-z][a-z0-9_]*$")


def text_keys():
    """Key -> where the text is shown: "popup" (the item popup's text, which
    turns backslash-n into a break), "line" (a one-line label) or "multi"."""
    keys = {"nocoins_title": "line", "nocoins_no": "line", "nocoins_sub": "multi"}
    for name in PART_FILES + ("heroes.plist",):
        for e in load(name):
            keys[e["id"]] = keys[e["name"]] = "line"
            keys[e["description"]] = "popup"
    for lv in load("levels.plist"):
        keys[lv["name"]] = "line"
    return keys


class TextsTest(unittest.TestCase):

    def test_every_language_has_every_text(self):
        keys = text_keys()
        for folder in FOLDERS:
            texts = load(f"lang/{folder}.plist")
            self.assertIsInstance(texts, dict, folder)
            with self.subTest(folder=folder):
                missing = sorted(set(keys) - texts.keys())
                self.assertFalse(missing, f"{folder} lacks {missing}")
            for key, shown in keys.items():
                text = texts.get(key, "")
                with self.subTest(folder=folder, key=key):
                    self.assertIsInstance(text, str)
                    self.assertTrue(text.strip())
                    if shown != "popup":
                        self.assertNotIn(BACKSLASH_N, text, "this label shows backslash-n as it is")
                    if shown == "line":
                        self.assertNotIn("\n", text)

    def test_translations_are_not_english_copies(self):
        english = load("lang/English.plist")
        for folder in FOLDERS:
            if folder == "English":
                continue
            texts = load(f"lang/{folder}.plist")
            same = [k for k in text_keys() if texts.get(k) == english[k]]
            # Names such as "Safari" or "Muffin" may stay as they are; most
            # texts must not.
            self.assertLess(len(same), len(english) // 4, f"{folder}: {same}")

    def test_rating_prompt_texts_for_every_folder(self):
        rate = load("localization_rate.plist")
        self.assertIsInstance(rate, dict)
        self.assertEqual(set(rate), set(FOLDERS))
        for folder, texts in rate.items():
            with self.subTest(folder=folder):
                for key in ("rate_text", "rate_cancel", "rate_submit"):
                    self.assertTrue(texts[key].strip(), key)
                # Only the first backslash-n of the prompt becomes a break.
                self.assertLessEqual(texts["rate_text"].count(BACKSLASH_N), 1)
                self.assertNotIn(BACKSLASH_N, texts["rate_cancel"] + texts["rate_submit"])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
