"""The hit pictures "a-car-NN-LL-m.png" of the body layers: opaque exactly
where the layer's body is. The garage reads them as plain picture files (not
sheet frames) to test where an accessory may stick. Drawn in car/_bodies.py."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "car"))
import _bodies  # noqa: E402


def pictures():
    return _bodies.hit_pictures()
