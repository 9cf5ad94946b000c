"""DefaultCar.ccbi: the car of the selection scene and of the item popup's hero
preview. It shows body 1 and wheel 1; the game gives each hero its own
default car, seats the hero and tints the body by code."""
import _car


def layouts():
    return {"DefaultCar.ccbi": _car.document(_car.car_tree())}
