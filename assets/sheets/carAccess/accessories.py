"""Every accessory of the catalogue. Drawn in assets/art/car/ (see its README)."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "art", "car"))
import _parts  # noqa: E402


def pictures():
    return _parts.accessory_frames()
