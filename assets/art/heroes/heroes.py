"""The ten heroes as skeletons seated in a car: "spine/pers-N/0.5/pers-N" (1x
page) and "spine/pers-N/1/pers-N" (2x page), the same JSON in both and at
"spine/pers-N/pers-N.json" for the selection scene. README.md has the rig."""
from __future__ import annotations

import _body
import _looks
import _moves
from _rig import Rig
from skeleton_step import Recipe


def hero(n: int) -> Recipe:
    look, special = _looks.HEROES[n]()
    rig = Rig(f"pers-{n}")
    _body.build(rig, look)
    _moves.build(rig, look, special)
    return Recipe(stem=f"spine/pers-{n}/{{folder}}/pers-{n}", skeleton=rig.sk, pieces=rig.pieces,
                  copies=[f"spine/pers-{n}/pers-{n}.json"])


def skeletons() -> list[Recipe]:
    return [hero(n) for n in sorted(_looks.HEROES)]
