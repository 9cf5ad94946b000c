"""The paint dabs: white pictures that the garage tints with the paint colour
(round, star, heart, donut) and the eraser's round sponge print."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "garage"))
import _workshop as w  # noqa: E402
from svgkit import svg  # noqa: E402


def _soft_round(size: int) -> str:
    c = size / 2
    return svg(size, size, f'<defs><radialGradient id="g"><stop offset="0.6" stop-color="#FFFFFF"/>'
                           f'<stop offset="1" stop-color="#FFFFFF" stop-opacity="0"/></radialGradient></defs>'
                           f'<circle cx="{c}" cy="{c}" r="{c}" fill="url(#g)"/>')


def pictures():
    return {
        "brush-1.png": _soft_round(44),
        "brush-2.png": svg(44, 44, f'<polygon points="{w.star_pts(22, 23, 21, 0.5)}" fill="#FFFFFF"/>'),
        "brush-3.png": svg(44, 44, f'<path d="{w.heart_path(22, 24, 16)}" fill="#FFFFFF"/>'),
        "brush-4.png": svg(44, 44, '<circle cx="22" cy="22" r="19" fill="none" stroke="#FFFFFF" stroke-width="13"/>'),
        "brush-666.png": _soft_round(72),
    }
