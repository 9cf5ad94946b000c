"""The nine motors as skeletons "spine/motor-N/{0.5,1}/motor-N", cut from the
motor pictures of assets/art/car/_parts.py. Each stands on its bottom middle
(where the game hangs it into the motor holder) and loops "animation": the
base plate stays on the hood, the block shakes, stacks and pistons pump, fans
and snails spin, the rocket nozzle throbs, the blower's rotor turns."""
from __future__ import annotations

import math
import os
import re
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "car"))
import _parts  # noqa: E402
from _spinecut import Cut  # noqa: E402

# Loop length of each motor, seconds: small motors buzz, big ones rumble.
PERIOD = {1: 0.5, 2: 0.4, 3: 0.5, 4: 0.6, 5: 0.5, 6: 0.6, 7: 0.4, 8: 0.5, 9: 0.6}
PI = math.pi


def _body(c: Cut, w: float, shake: float = 0.8, rock: float = 0.8) -> str:
    """The base plate on the root; the block (and all on it) on "body", shaking."""
    c.take("base", "root", 1)
    c.bone("body", "root", (w / 2, 16))
    c.bob("body", shake, cycles=2)
    c.rock("body", rock, cycles=1)
    return "body"


def _stacks(c: Cut, xs, bottom: float, amp: float, phases, cycles: int = 2, each: int = 3) -> None:
    for i, (x, ph) in enumerate(zip(xs, phases)):
        b = c.bone(f"stack-{i + 1}", "body", (x, bottom))
        c.take(f"stack-{i + 1}", b, each)
        c.bob(b, amp, cycles=cycles, phase=ph)


def motor(n: int):
    w, _ = _parts.MOTOR_SIZES[n]
    c = Cut(f"motor-{n}", _parts.motor(n), w / 2, PERIOD[n])
    if n == 1:  # tin motor: the air filter hops, the pull cord jiggles
        _body(c, w, 0.7, 1.2)
        c.take("block", "body", 6)
        c.take("filter", c.bone("filter", "body", (48, 52)), 3)
        c.bob("filter", 1.2, cycles=2, phase=PI)
        c.take("cord", c.bone("cord", "body", (76, 36)), 2)
        c.rock("cord", 9, cycles=2)
    elif n == 2:  # buzzy: two stacks pump, the fan spins
        _body(c, w)
        c.take("block", "body", 6)
        _stacks(c, (32, 58), 52, 2, (0, PI))
        c.take("fan", c.bone("fan", "body", (86, 36)), 4)
        c.spin("fan", -240)  # three blades: a third of a turn looks the same
    elif n == 3:  # happy: the two cylinder heads pump, the filter rides on them
        _body(c, w)
        c.take("block", "body", 6)
        _stacks(c, (37, 75), 58, 1.6, (0, PI), each=1)
        c.take("filter", c.bone("filter", "body", (56, 84)), 3)
        c.bob("filter", 1.2, cycles=2, phase=PI)
    elif n == 4:  # turbo: three stacks in turn, the snail's swirl spins
        _body(c, w)
        c.take("block", "body", 7)
        _stacks(c, (29, 51, 73), 64, 2, (0, PI, 0))
        c.bone("snail", "body", (98, 52))
        c.take("snail", "snail", 2)
        c.take("swirl", c.bone("swirl", "snail", (98, 52)), 1)
        c.take("snail-shine", "snail", 1)
        c.spin("swirl", -360)
        c.pulse("snail", 0.03, cycles=2)
    elif n == 5:  # super: four stacks in firing order under the manifold
        _body(c, w, 1.0)
        c.take("block", "body", 7)
        _stacks(c, (33, 55, 77, 99), 68, 2.5, (0, PI, 0, PI))
        c.take("manifold", "body", 1)
    elif n == 6:  # mega: the scoop bobs, the side exhaust rattles
        _body(c, w, 1.0)
        c.take("block", "body", 7)
        c.take("scoop", c.bone("scoop", "body", (70, 84)), 3)
        c.bob("scoop", 1.6, cycles=2, phase=PI)
        c.take("exhaust", c.bone("exhaust", "body", (124, 34)), 3)
        c.rock("exhaust", 4, cycles=3)
    elif n == 7:  # rocket: the nozzle throbs, three stacks pump, the star twinkles
        _body(c, w)
        c.take("block", "body", 7)
        c.take("nozzle", c.bone("nozzle", "body", (110, 46)), 1)
        c.pulse("nozzle", 0.07, cycles=4, ax=1.0, ay=0.6)
        c.take("manifold", "body", 1)
        _stacks(c, (36, 62, 88), 84, 2.2, (0, PI, 0))
        c.take("star", c.bone("star", "body", (64, 44)), 1)
        c.rock("star", 14, cycles=1)
        c.pulse("star", 0.1, cycles=2)
    elif n == 8:  # thunder: eight stacks, odd and even in turn; the bolt throbs
        _body(c, w, 1.0, 0.6)
        c.take("block", "body", 7)
        c.take("heads", "body", 1)
        _stacks(c, [23.5 + 16 * i for i in range(8)], 82, 2.4, [0 if i % 2 else PI for i in range(8)])
        c.take("bolt", c.bone("bolt", "body", (80, 44)), 1)
        c.pulse("bolt", 0.1, cycles=2)
    elif n == 9:  # dragon: the blower rumbles, its rotor turns, the scoop bobs
        _body(c, w, 1.0, 0.6)
        c.take("block", "body", 8)
        c.bone("blower", "body", (85, 80))
        c.take("blower", "blower", 1)
        ribs = c.take("rotor", "blower", 7)
        c.take("scoop", c.bone("scoop", "blower", (85, 112)), 2)
        c.take("pulleys", "body", 4)
        c.take("scoop-shine", "scoop", 1)
        c.take("blower-shine", "blower", 1)
        c.bob("blower", 1.0, cycles=2, phase=PI)
        c.bob("scoop", 1.4, cycles=4)
        _rotor(c, ribs)
    return c.recipe(f"motor-{n}")


def _rotor(c: Cut, slot: str) -> None:
    """The blower's lobes (vertical lines 12 points apart) move on by 4 points
    a step, three steps a lobe, so the rotor seems to turn."""
    first = next(i for i, e in enumerate(c.els) if re.search(r'd="M 48 86 L 48 108"', e))
    rib = c.element(first)
    names = [slot]
    for step in (1, 2):
        xs = [x for x in range(42, 129) if (x - 48) % 12 == 4 * step]
        body = "".join(re.sub(r'd="M 48 86 L 48 108"', f'd="M {x} 86 L {x} 108"', rib) for x in xs)
        names.append(c.frame(slot, f"{slot}-{step + 1}", body))
    steps = 6
    c.anim.attachment(slot, [(round(c.period * i / steps, 4), names[i % 3]) for i in range(steps)])


def skeletons():
    return [motor(n) for n in range(1, 10)]
