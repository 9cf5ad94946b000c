"""Empty frames whose only job is their size: the car layouts give the car's
root, the hero holder and the accessory containers these frames, so those
nodes measure the same share of the car at every resolution and content
scale (a layout's own "contentSize" is in fixed points). The frames are
fully transparent, so the packer keeps one pixel of each."""

# name -> (width, height) in points at 1x, on the 640 x 400 body canvas of
# assets/art/car/README.md.
BOXES = {
    "car-box-root.png": (640, 172),    # the car node: wheel centres at y 65, race anchor above them
    "car-box-seat.png": (180, 180),    # hero holder: the hero's seat at the middle of its bottom edge
    "car-box-band-1.png": (640, 170),  # accessory container 31, body layer 1: y 0-170
    "car-box-band-2.png": (640, 114),  # accessory container 32, body layer 2: y 170-284
    "car-box-band-3.png": (640, 116),  # accessory container 33, body layer 3: y 284-400
}


def pictures():
    return {name: f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}"/>'
            for name, (w, h) in BOXES.items()}
