"""The player's engine driving: a busy, higher hum with a quick putter, looped
while the go button is held."""
import _engine

FORMATS = ("mp3", "ogg")
LOOP = True
LEVEL_DB = -6.0


def render():
    return _engine.engine_loop(0.8, 145.0, 24, seed=202, rough=0.2)
