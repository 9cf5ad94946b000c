"""RoadPopup.ccbi: the out-of-fuel popup over the race. A dimmed screen, the
turning light (member "light") behind the panel, the out-of-fuel panel
(tag 2) with the three round buttons in its menu (member "playMenu": play on
"playClick", try again "loseRe", map "loseBack") along its lower edge, and
an empty second panel (tag 1) the popup hides. Everything sits at fractions
of its parent, so the file is right at every content scale."""


def _rel(x, y):
    return {"position": [x, y], "positionType": "relative"}


def _button(picture, selector, x, y):
    return {"class": "MenuItemImage", "normal": f"{picture}.png", "selected": f"{picture}-on.png",
            "selector": {"name": selector}, **_rel(x, y)}


def layouts():
    dim = {"class": "LayerColor", "color": [0, 0, 0], "opacity": 150}
    light = {"class": "Sprite", "file": "popup-light.png", **_rel(0.5, 0.56), "memberVariable": {"name": "light"}}
    menu = {"class": "Menu", "contentSize": [1, 1], "sizeType": "relative", "ignoreAnchor": True,
            "anchor": [0.5, 0.5], "position": [0, 0], "memberVariable": {"name": "playMenu"},
            "children": [_button("popup-btn-retry", "loseRe", 0.2, 0.02),
                         _button("popup-btn-play", "playClick", 0.5, 0.0),
                         _button("popup-btn-map", "loseBack", 0.8, 0.02)]}
    panel = {"class": "Sprite", "file": "popup-fuel-panel.png", "tag": 2, **_rel(0.5, 0.56), "children": [menu]}
    other = {"class": "Node", "tag": 1, "visible": False}
    root = {"class": "RoadPopup", "children": [dim, light, panel, other]}
    return {"RoadPopup.ccbi": {"sheets": [], "root": root}}
