"""The player's engine idling at the start or while the go button is up: a
calm toy-engine putter, looped."""
import _engine

FORMATS = ("mp3",)
LOOP = True
LEVEL_DB = -7.0


def render():
    return _engine.engine_loop(0.8, 72.0, 10, seed=201, rough=0.12)
