"""FinishPopup.ccbi: the leaderboard over the race. A dimmed screen and two
panels, the winner's (tag 1) and the other (tag 2), each a screen-sized node
holding its board (tag 1) with the ribbon above it, the table (board child
tag 1) of four rows (tags 1-4 from the top; each row's face tag 1, name
label tag 2 and reward label tag 3, the reward left of the row's coin) and
the collect button under the board calling "buttonClick". The game fills in
the texts and sizes them by the row's height; every place is a fraction of
its parent, so the file is right at every content scale."""

ROW_Y = [0.869, 0.631, 0.394, 0.156]  # centres of 68-point rows, 8 apart, in a 320-point table
INK = [74, 48, 30]


def _rel(x, y):
    return {"position": [x, y], "positionType": "relative"}


def _label(tag, anchor, x, alignment):
    return {"class": "Label", "tag": tag, "text": "", "font": "HelveticaNeue-Bold", "fontSize": 30,
            "alignment": alignment, "color": INK, "anchor": anchor, **_rel(x, 0.5)}


def _row(place):
    return {"class": "Sprite", "file": "popup-finish-row.png", "tag": place, **_rel(0.5, ROW_Y[place - 1]),
            "children": [{"class": "Sprite", "file": "lboard-player-1.png", "tag": 1, **_rel(0.075, 0.5)},
                         _label(2, [0, 0.5], 0.15, "left"),
                         _label(3, [1, 0.5], 0.86, "right")]}


def _panel(tag, ribbon):
    # the table stands low enough, and the ribbon high enough, that the first
    # row's top edge shows whole below the ribbon
    table = {"class": "Sprite", "file": "popup-finish-table.png", "tag": 1, **_rel(0.5, 0.515),
             "children": [_row(p) for p in range(1, 5)]}
    collect = {"class": "Menu", "contentSize": [1, 1], "sizeType": "relative", "ignoreAnchor": True,
               "position": [0, 0],
               "children": [{"class": "MenuItemImage", "normal": "popup-finish-collect.png",
                             "selected": "popup-finish-collect-on.png", "selector": {"name": "buttonClick"},
                             **_rel(0.5, 0.0)}]}
    top = {"class": "Sprite", "file": ribbon, "z": 2, **_rel(0.5, 1.09)}
    board = {"class": "Sprite", "file": "popup-finish-board.png", "tag": 1, "scale": 0.92, **_rel(0.5, 0.43),
             "children": [table, top, collect]}
    return {"class": "Node", "tag": tag, "contentSize": [1, 1], "sizeType": "relative", "position": [0, 0],
            "children": [board]}


def layouts():
    dim = {"class": "LayerColor", "color": [0, 0, 0], "opacity": 150}
    root = {"class": "FinishPopup",
            "children": [dim, _panel(1, "popup-finish-panel-win.png"), _panel(2, "popup-finish-panel-lose.png")]}
    return {"FinishPopup.ccbi": {"sheets": [], "root": root}}
