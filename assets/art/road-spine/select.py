"""The track map's card decorations as skeletons: the safari giraffe
("spine/roadSelect/giraffe/F/giraffe", "animation"), the moon rover of the
space card ("spine/roadSelect/luna/F/luna", "animation2") and the walrus of
Antarctica ("spine/roadSelect/walrus/F/skeleton", "animation"). They are the
race's own animals at a smaller size (a root scale), standing on the card's
ground where the map puts them; the map draws them at assetScale, so a drawn
pixel is a card pixel at 1x.
"""
from __future__ import annotations

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from race import giraffe, rover, walrus  # noqa: E402

CARD_H = 320
GROUND = 40  # the card's ground line above its bottom


def small(p, scale: float):
    root = p.sk.bones[0]
    root.scale_x = root.scale_y = scale
    return p


def skeletons():
    g = small(giraffe("roadSelect", (0.64 * CARD_H - GROUND) / 0.55), 0.55)
    r = rover((0.22 * CARD_H - 24) / 0.6, "animation2")
    w = small(walrus("roadSelect", (0.38 * CARD_H - GROUND) / 0.6), 0.6)
    return [g.recipe("spine/roadSelect/giraffe/{folder}/giraffe"),
            small(r, 0.6).recipe("spine/roadSelect/luna/{folder}/luna"),
            w.recipe("spine/roadSelect/walrus/{folder}/skeleton")]
