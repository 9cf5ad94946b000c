#pragma once
// Shared set-up of the race suites: a device class in force over the
// generated Resources, and a race layer with the containers its world needs
// but none of the race's own screen.
#include <vector>

#include "core/AppManager.h"
#include "engine/base/Ref.h"
#include "race/RoadScene.h"

namespace race_test {

struct Device {
    const char* name;
    DevicePlatform platform;
    int width, height;
};
inline constexpr Device kAndroid{"android_1280x720", DevicePlatform::Android, 1280, 720};
inline constexpr Device kIPad{"ipad_2048x1536", DevicePlatform::IPad, 2048, 1536};

/// Puts the device's set-up in force with the generated Resources as root,
/// emptying the texture and frame caches.
void useDevice(const Device& device);

/// A race layer on `track` and `level` with worldLayer, fuelsNode and
/// coinsNode (z 25) as the race's set-up makes them, the tile sheets in the
/// frame cache and the world built when `physics` is set.
eng::RefPtr<RoadScene> makeRace(int track, int level, bool physics = true);

/// Adds the track's thirteen tile sheets to the frame cache (track 5 with track 3's masks).
void loadTrackSheets(int track);

/// The world's bodies in creation order (Box2D lists the newest first).
std::vector<b2Body*> bodiesInOrder(b2World& world);

}  // namespace race_test
