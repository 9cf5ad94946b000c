#pragma once
// The track gallery: a race on a track and level with the player's car put
// down at a chosen distance, so any stretch of any track can be looked at
// with its tiles, coins, fuel cans, parallax and props; optionally with the
// physical ground drawn as a red line over the tiles, to see that the drawn
// ground and the ground the cars drive on agree.
//
// Needs the game's device set-up in force (search paths, AppManager).

namespace eng {
class Scene;
}

namespace tq::trackgallery {

struct View {
    int track = 1, level = 1;
    float at = 0;        // track units along the track where the car is put down (0: the start)
    bool lines = false;  // draw the ground list over the tiles
};

/// The race scene of the view, with the default car of hero 1 handed over as
/// the garage hands it over. The car is moved to `at` on the first frame.
eng::Scene* buildScene(const View& view);

}  // namespace tq::trackgallery
