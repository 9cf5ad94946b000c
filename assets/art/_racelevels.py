"""The six race levels' looks, shared by the parallax pictures and the props
that the race hangs on the nearest parallax layer.

The nearest layer "r-bg-L-4.png" is NEAR_W x NEAR_H at 1x. The race places
each prop at a fraction of that picture; its ground line (the crest) is
chosen per level so that every prop, at its place, stands on it. A prop
picture is centred on its place (anchor 0.5, 0.5), so it reaches as far
below its place as above: `prop_box` gives the picture's height and where
its ground lies in it.
"""
from __future__ import annotations

from _roadkit import periodic

NEAR_W, NEAR_H = 1024, 400
SINK = 26  # how far a prop's heap of ground reaches below the crest

# Crest of the nearest layer: (x fraction, height above the bottom in pixels).
CREST = {
    1: [(0.0, 200), (0.15, 212), (0.24, 207), (0.38, 220), (0.5, 182), (0.62, 165), (0.79, 176), (0.9, 190)],
    2: [(0.0, 185), (0.13, 180), (0.3, 196), (0.45, 180), (0.6, 175), (0.8, 190)],
    3: [(0.0, 215), (0.122, 232), (0.273, 244), (0.4, 232), (0.492, 224), (0.642, 204), (0.887, 204)],
    4: [(0.0, 205), (0.15, 212), (0.265, 222), (0.3, 225), (0.36, 228), (0.5, 235), (0.62, 205), (0.766, 190),
        (0.932, 215)],
    6: [(0.0, 234), (0.14, 238), (0.273, 266), (0.45, 240), (0.642, 229), (0.84, 230)],
}
CREST[5] = CREST[3]  # the village track dresses its layer like the Christmas one

# name: top / bottom of the sky; far, mid and near ground with their shades
LOOK = {
    1: dict(sky=("#4FBEF2", "#FFF0C2"), far="#F4DC94", mid="#C8DA6C", mid_dark="#A9C455",
            near="#F5C66E", near_dark="#E3A64E", mid_base=250, far_base=300),
    2: dict(sky=("#160F3D", "#4A2D8F"), far="#6848B4", mid="#8B78C8", mid_dark="#7563B5",
            near="#C9C4E4", near_dark="#A9A2D2", mid_base=245, far_base=300),
    3: dict(sky=("#3C70D6", "#CFE8FF"), far="#E8F3FF", mid="#F2F8FF", mid_dark="#CFE2F7",
            near="#FBFDFF", near_dark="#D7E8F8", mid_base=300, far_base=350),
    4: dict(sky=("#52C2F2", "#E6F8FF"), far="#DDF3FF", mid="#CBEBFA", mid_dark="#A6D8F2",
            near="#F7FCFF", near_dark="#CFE7F6", mid_base=290, far_base=340),
    5: dict(sky=("#48B8F0", "#BCEBFF"), far="#B4E876", mid="#95DC5E", mid_dark="#7ACB4A",
            near="#7ED957", near_dark="#5EC447", mid_base=300, far_base=350),
    6: dict(sky=("#2A1A52", "#F2894A"), far="#5A3A8E", mid="#3E6A56", mid_dark="#2F5645",
            near="#6E9A48", near_dark="#587E39", mid_base=300, far_base=330),
}


def crest(level: int):
    """Height above the bottom (pixels) of the nearest layer's ground at x fraction."""
    return periodic(CREST[level])


def crest_y(level: int):
    """The same as a y (down) in the picture."""
    c = crest(level)
    return lambda t: NEAR_H - c(t)


def prop_box(level: int, x: float, y: float, sink: float = SINK) -> tuple[float, float]:
    """(picture height, ground y in it) of a centred prop placed at (x, y)
    fractions of the nearest layer, so its ground meets the crest there."""
    centre = y * NEAR_H
    base = crest(level)(x) - sink
    height = 2 * (centre - base)
    return height, height - sink
