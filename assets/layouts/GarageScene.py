"""GarageScene.ccbi: the workshop. The backdrop ("background") and the strip
of station panels ("lentabg") are one station wide, the width of the empty
frame garage-box-station.png, with the five stations side by side to the
right; the garage slides them by that width. The car stands at (0.5 W,
0.409 H). Everything inside the station boxes is placed at fractions of the
box, so the file is right at every resolution (see _car.py for why).

The paint panel (panel 3): the brush menu (tag 987, in a node tagged 987;
items 1-4 call "selectBrush"), the eraser menu (tag 988; its first item calls
"selectErase") and the swatch holder (tag 1) that the garage fills.
Each panel carries its station's sign, a menu item calling "menuClick"
tagged with the station."""
import _car

STATION = "garage-box-station.png"
NAMES = ["body", "wheel", "motor", "paint", "navarot"]


def _rel(x, y):
    return {"position": [x, y], "positionType": "relative"}


def _box(children, **props):
    return {"class": "Sprite", "frame": STATION, "anchor": [0.5, 0.5], "children": children, **props}


def _backdrop():
    pictures = [{"class": "Sprite", "file": f"garage/garage-bg-{i + 1}.png", "anchor": [0.5, 0.5], **_rel(0.5 + i, 0.5)}
                for i in range(5)]
    # low and inward enough that the Back button clears it on a 4:3 screen
    vent = {"class": "Sprite", "file": "garage/garage-vent.png", "scale": 0.8, **_rel(0.25, 0.725),
            "memberVariable": {"name": "garageVent"},
            "children": [{"class": "Sprite", "file": "garage/garage-fan.png", "tag": t, **_rel(x, 0.5)}
                         for t, x in ((1, 0.27), (2, 0.73))]}
    return _box(pictures + [vent], **_rel(0.5, 0.5), memberVariable={"name": "background"})


def _menu(tag, items, **props):
    return {"class": "Menu", "tag": tag, "contentSize": [1, 1], "sizeType": "relative", "ignoreAnchor": True,
            "position": [0, 0], "children": items, **props}


def _tool(normal, selected, tag, selector, x, y):
    return {"class": "MenuItemImage", "normal": normal, "selected": selected, "tag": tag, "scale": 0.85,
            "selector": {"name": selector}, **_rel(x, y)}


def _paint_tools():
    brushes = [_tool(f"garage/paint-brush-{k}.png", f"garage/paint-brush-{k}-on.png", k, "selectBrush", x, y)
               for k, (x, y) in zip(range(1, 5), ((0.25, 0.75), (0.75, 0.75), (0.25, 0.25), (0.75, 0.25)))]
    brush_node = {"class": "Sprite", "frame": "garage-box-tools.png", "tag": 987, **_rel(0.175, 0.4),
                  "children": [_menu(987, brushes)]}
    eraser = _menu(988, [_tool("garage/paint-eraser.png", "garage/paint-eraser-on.png", 1, "selectErase",
                               0.83, 0.4)])
    table = {"class": "Sprite", "file": "garage/paint-table.png", **_rel(0.5, 0.205)}
    swatches = {"class": "Sprite", "frame": "garage-box-swatches.png", "tag": 1, "anchor": [0.5, 0], **_rel(0.5, 0.165)}
    return [table, brush_node, eraser, swatches]


def _panels():
    panels = []
    for i in range(5):
        sign = {"class": "MenuItemImage", "normal": f"garage/sign-{i + 1}.png", "tag": i,
                "selector": {"name": "menuClick"}, **_rel(0.5, 0.82)}
        children = [_menu(0, [sign])]
        if i == 3:
            children += _paint_tools()
        panels.append(_box(children, **_rel(0.5 + i, 0.5)))
    return _box(panels, z=2, **_rel(0.5, 0.5), memberVariable={"name": "lentabg"})


def layouts():
    car = _car.car_tree()
    car.update({"z": 1, **_rel(0.5, 0.409), "memberVariable": {"name": "car"}})
    # The car's floor plate, in a car-sized box at the car's place (phones move the box with the car).
    floor = {"class": "Sprite", "frame": _car.ROOT_FRAME, "tag": 3322, "opacity": 0, **_rel(0.5, 0.409),
             "children": [{"class": "Sprite", "file": "garage/garage-floor.png", **_rel(0.5, 0.04)}]}
    root = {"class": "GarageScene", "children": [_backdrop(), floor, _panels(), car]}
    sheets = _car.SHEETS + ["garageSheet.plist"]
    return {"GarageScene.ccbi": {"sheets": sheets, "root": root}}
