#pragma once
// The gallery scene: every kind of node of the engine in one 480 x 320 scene,
// one cell each, with a caption under it.
//
//   row 0:  Sprite        | Sheet frames | Tint + rotation | LayerColor   | RenderTexture
//   row 1:  Clip 0        | Clip 0.8     | Label           | Button       | Button held
//   row 2:  Menu          | ScrollView   | Particles       | Skeleton     | MoveTo
//
// What moves is timed from the first frame, so frame N shows the scene N/60 s
// in on the virtual clock: particles from a seeded emitter, the skeleton's
// "wave" animation, and a car driven by MoveTo over one second from the left
// tick to the right one (at frame 30 it stands on the middle tick).
#include <string>

#include "engine/base/Geometry.h"

namespace eng {
class Scene;
}

namespace tq::gallery {

inline constexpr float kDesignWidth = 480, kDesignHeight = 320;
inline constexpr int kColumns = 5, kRows = 3;
// Whole points, so that pictures at whole-point offsets in a cell land on pixels
// (the top row is one point short).
inline constexpr float kCellWidth = 96, kCellHeight = 107;

/// Bottom-left corner of cell (column, row), row 0 at the top, design points.
inline eng::Vec2 cellOrigin(int column, int row) {
    return eng::Vec2(column * kCellWidth, (kRows - 1 - row) * kCellHeight);
}
/// Where a cell's subject is centred (above its caption).
inline eng::Vec2 cellCentre(int column, int row) { return cellOrigin(column, row) + eng::Vec2(kCellWidth / 2, 62); }

// The MoveTo cell: the car drives from centre - kDrive to centre + kDrive in
// kDriveSeconds, then back, for ever.
inline constexpr int kDriveColumn = 4, kDriveRow = 2;
inline constexpr float kDrive = 30, kDriveSeconds = 1;
// The held button: a touch that begins on it after the first frame and never ends.
inline constexpr int kHeldColumn = 4, kHeldRow = 1;
inline constexpr int kHeldTouchId = 77;

struct Gallery {
    eng::Scene* scene = nullptr;  ///< autoreleased; run it with the Director
    eng::Vec2 heldPoint;          ///< where to hold the touch down, in world points
};

/// Builds the scene. `dataDir` holds the text fixtures (tests/data/gallery);
/// pictures are found by name through FileUtils (see writeGalleryPictures).
/// The canvas of the RenderTexture cell is painted now, so a GL context must
/// be current. A fixture that is missing shows as an empty cell, with a log line.
Gallery buildGallery(const std::string& dataDir);

}  // namespace tq::gallery
