#pragma once
// A race played headless on the virtual clock: the device set-up of a real
// device class, a track map scene below the race (so leaving pops to it), the
// hero's default car handed over as the garage does, the audio call log
// recorded, and helpers to touch the HUD's buttons, move the vehicles and
// run frames.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <box2d/box2d.h>

#include "RaceFixture.h"
#include "core/AppManager.h"
#include "engine/base/Geometry.h"
#include "engine/event/EventTouch.h"
#include "race/RoadScene.h"

namespace eng {
class Node;
class Scene;
}  // namespace eng

namespace race_play {

using race_test::Device;
using race_test::kAndroid;
using race_test::kIPad;

class RacePlay : public ::testing::Test {
  protected:
    void TearDown() override;

    /// Sets the device up and pushes the map and then the race of `track`
    /// and `level`; the race is entered by the first frame.
    void startRace(int track, int level, const Device& device = kAndroid);
    void frames(int n);
    /// Frames until the green light (fails after 6 s).
    int runToGreenLight();

    /// Touch phases at the centre of a HUD button, or at a point.
    eng::Vec2 centreOf(int buttonTag) const;
    void touch(eng::TouchPhase phase, int id, eng::Vec2 at);
    void tap(int id, int buttonTag);

    /// Moves a vehicle's three bodies so its chassis centre is at x metres
    /// (keeping its height), at rest.
    void placeCar(Car& car, float xMetres);

    /// Audio call-log lines since the last clear that play `file`.
    int plays(const std::string& file) const;
    bool stopped(int id) const;
    void clearAudio() { audio.clear(); }

    RoadScene* race = nullptr;
    eng::Scene* map = nullptr;
    std::vector<std::string> audio;
    float s = 0;  // assetScale
    float z = 0;  // raceZoom
};

}  // namespace race_play
