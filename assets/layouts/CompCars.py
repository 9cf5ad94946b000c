"""CompCars/CompCar-1.ccbi .. CompCar-10.ccbi: the three computer opponents of a
race are drawn from these ten. The race seats a hero, swaps the motor for a
skeleton of its own choice and gives the pipes their smoke, but it does not
tint: each car's colours are its own here, so that ten cars in a race never
look alike. Accessory mounts are canvas points (assets/art/car/README.md)."""
import _car

A = _car.accessory

# number -> body per layer, tint per layer, (rear, front) wheel, motor picture, accessories
CARS = {
    1: dict(bodies=(11, 11, 11), colors=[(38, 93, 184)] * 3, wheels=(4, 4), motor=3,
            accessories=[A("siren-1.png", 3, (310, 302))]),
    2: dict(bodies=(12, 12, 12), colors=[(233, 35, 44)] * 3, wheels=(6, 6), motor=5,
            accessories=[A("siren-3.png", 3, (322, 300)), A("lamp-1.png", 2, (90, 290))]),
    3: dict(bodies=(1, 1, 1), colors=[(46, 186, 120), (46, 186, 120), (255, 255, 255)], wheels=(2, 2),
            motor=2, accessories=[A("flag-1.png", 1, (40, 168))]),
    4: dict(bodies=(8, 8, 8), colors=[(255, 150, 196), (255, 150, 196), (255, 236, 150)], wheels=(13, 13),
            motor=1, accessories=[A("air-2.png", 2, (120, 292))]),
    5: dict(bodies=(15, 15, 15), colors=[(90, 30, 140)] * 3, wheels=(8, 8), motor=8,
            accessories=[A("spoiler-1.png", 1, (80, 150))]),
    6: dict(bodies=(14, 14, 14), colors=[(161, 38, 144), (161, 38, 144), (255, 200, 40)], wheels=(11, 11),
            motor=4, accessories=[A("siren-6.png", 3, (250, 304))]),
    7: dict(bodies=(4, 4, 4), colors=[(255, 140, 20)] * 3, wheels=(10, 10), motor=7,
            accessories=[A("pipe-1.png", 1, (40, 165))]),
    8: dict(bodies=(10, 10, 10), colors=[(96, 160, 60), (96, 160, 60), (236, 214, 150)], wheels=(6, 6),
            motor=6, accessories=[A("lamp-2.png", 3, (300, 300)), A("flag-2.png", 1, (40, 168))]),
    9: dict(bodies=(3, 3, 3), colors=[(0, 190, 200), (0, 190, 200), (255, 120, 60)], wheels=(14, 14),
            motor=9, accessories=[A("pipe-5.png", 1, (40, 160)), A("lamp-1.png", 3, (440, 318))]),
    10: dict(bodies=(13, 13, 13), colors=[(40, 150, 80), (40, 150, 80), (250, 200, 40)], wheels=(9, 9),
             motor=2, accessories=[A("flag-3.png", 1, (60, 220))]),
}


def layouts():
    return {f"CompCars/CompCar-{n}.ccbi": _car.document(_car.car_tree(**spec)) for n, spec in CARS.items()}
