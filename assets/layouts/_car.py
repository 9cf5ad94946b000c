"""The car node tree that every car layout holds, as a layout node object.

Tags (the game finds the parts by them): 1-3 body layers, each with its
shade (tag 2, z 2); 4 and 5 the rear and front wheel; 14 and 15 their caps;
6 the motor holder; 10 the hero holder; 31-33 the accessory containers of
body layers 1-3. Part sprites are named after their frames, so the game reads
the part numbers back from the names.

Places come from assets/art/car/README.md: points on the 640 x 400 body
canvas at 1x, y up from the ground. A layout's points do not follow the
resolution of the art (a 2x frame is twice as many points wide at the same
content scale), so the tree never places a part in points: the root, the
hero holder and the containers take their size from the empty frames of
carLayout.plist, and every child sits at a fraction of its parent's size.
The same file is then right at 1x, at 2x and at any content scale.

  car_tree(bodies=(b1, b2, b3), colors=..., wheels=(rear, front), motor=m,
           accessories=[accessory("siren-1.png", layer=3, at=(300, 304))])
"""
from __future__ import annotations

import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# The car node: the canvas at its origin; 172 points high so that the race's
# anchor (0.5, 1.21) lies 143 points above the wheel centres.
ROOT_FRAME, ROOT_SIZE = "car-box-root.png", (640, 172)
SEAT_FRAME = "car-box-seat.png"
REAR_WHEEL, FRONT_WHEEL = (100, 65), (540, 65)
MOTOR_SPOT = (545, 150)  # bottom middle of the motor holder, on the hood
SEAT_SPOT = (300, 120)   # bottom middle of the hero holder
# Accessory containers: tag -> (frame, bottom of the band, height of the band).
BANDS = {31: ("car-box-band-1.png", 0, 170),
         32: ("car-box-band-2.png", 170, 114),
         33: ("car-box-band-3.png", 284, 116)}

SHEETS = ["carMask.plist", "carShadow.plist", "carWheel.plist", "carEngine.plist",
          "carAccess.plist", "carLayout.plist"]

# Default tints by body number (the game's table; a layout that leaves
# "colors" out shows each layer in its body's own colour).
BODY_COLORS = {1: (32, 91, 125), 2: (211, 15, 0), 3: (255, 221, 0), 4: (0, 159, 223),
               5: (58, 54, 58), 6: (35, 97, 195), 7: (232, 52, 148), 8: (222, 222, 222),
               9: (61, 61, 61), 10: (155, 78, 25), 11: (38, 93, 184), 12: (233, 35, 44),
               13: (72, 86, 88), 14: (161, 38, 144), 15: (0, 0, 0), 16: (211, 15, 0),
               17: (255, 196, 3)}


def _accessory_tags() -> dict[str, int]:
    """Accessory frame -> its position in accessories.plist (its tag on the car)."""
    with open(os.path.join(HERE, "..", "catalogues", "accessories.json"), encoding="utf-8") as f:
        return {entry["sprite"]: i for i, entry in enumerate(json.load(f))}


ACCESSORY_TAGS = _accessory_tags()

# Where an accessory's picture is mounted (its anchor), as the art draws it.
MOUNTS = {"pipe": (0.85, 0.08), "siren": (0.5, 0.05), "air": (0.7, 0.05), "flag": (0.9, 0.0),
          "lamp": (0.5, 0.05), "spoiler": (0.5, 0.05)}
OFF_CENTRE_SIRENS = {"siren-1.png", "siren-2.png", "siren-7.png"}  # plate at 0.4 of the width


def _relative(x: float, y: float, size: tuple[int, int]) -> dict:
    return {"position": [x / size[0], y / size[1]], "positionType": "relative"}


def _sprite(frame: str, tag: int, **props) -> dict:
    return {"class": "Sprite", "frame": frame, "name": frame, "tag": tag, **props}


def accessory(frame: str, layer: int, at: tuple[float, float]) -> dict:
    """An accessory on body layer `layer` (1-3), its mount at `at` on the canvas."""
    if frame not in ACCESSORY_TAGS:
        raise ValueError(f"'{frame}' is not in accessories.json")
    kind = frame.split("-")[0]
    anchor = (0.4, 0.05) if frame in OFF_CENTRE_SIRENS else MOUNTS[kind]
    return {"frame": frame, "layer": layer, "at": at, "anchor": anchor}


def car_tree(bodies=(1, 1, 1), colors=None, wheels=(1, 1), motor=1, accessories=()) -> dict:
    if colors is None:
        colors = [BODY_COLORS[b] for b in bodies]
    layers = {}
    for layer, (body, color) in enumerate(zip(bodies, colors), start=1):
        shade = _sprite(f"car-{body:02d}-{layer:02d}-s.png", 2, z=2, anchor=[0.5, 0.5],
                        position=[0.5, 0.5], positionType="relative")
        layers[layer] = _sprite(f"car-{body:02d}-{layer:02d}-m.png", layer, anchor=[0, 0],
                                position=[0, 0], color=list(color), children=[shade])

    containers = {}
    for tag, (frame, bottom, height) in BANDS.items():
        items = []
        for a in accessories:
            if a["layer"] != tag - 30:
                continue
            x, y = a["at"]
            items.append(_sprite(a["frame"], ACCESSORY_TAGS[a["frame"]], anchor=list(a["anchor"]),
                                 **_relative(x, y - bottom, (ROOT_SIZE[0], height))))
        containers[tag] = {"class": "Sprite", "frame": frame, "tag": tag, "anchor": [0, 0],
                           "opacity": 0, **_relative(0, bottom, ROOT_SIZE), "children": items}

    hero = {"class": "Sprite", "frame": SEAT_FRAME, "tag": 10, "anchor": [0.5, 0], "opacity": 0,
            **_relative(*SEAT_SPOT, ROOT_SIZE)}
    motor_frame = f"motor-{motor}.png"
    motor_holder = _sprite(motor_frame, 6, anchor=[0.5, 0], **_relative(*MOTOR_SPOT, ROOT_SIZE))
    wheel_nodes = [_sprite(f"wheel-{n}.png", tag, anchor=[0.5, 0.5], **_relative(*spot, ROOT_SIZE))
                   for tag, n, spot in ((4, wheels[0], REAR_WHEEL), (5, wheels[1], FRONT_WHEEL))]
    caps = [_sprite("garage-bolt.png", tag, anchor=[0.5, 0.5], **_relative(*spot, ROOT_SIZE))
            for tag, spot in ((14, REAR_WHEEL), (15, FRONT_WHEEL))]

    # Drawing order (the README's): layer 2, its accessories, layer 3, its
    # accessories, the hero, layer 1 (over the hero's legs), its accessories,
    # motor, wheels, caps. All at z 0: siblings draw in the order added.
    order = [layers[2], containers[32], layers[3], containers[33], hero, layers[1], containers[31],
             motor_holder, *wheel_nodes, *caps]
    # The root keeps a sprite's anchor (0.5, 0.5): the game places cars by their middle.
    return {"class": "Sprite", "frame": ROOT_FRAME, "opacity": 0, "children": order}


def document(tree: dict) -> dict:
    return {"sheets": list(SHEETS), "root": tree}
