#pragma once
// The hero and car selection scene (first form: an empty stage that the back
// key leaves; the hero pages come with the selection work).
#include <map>
#include <string>

#include "engine/scene/Layer.h"

namespace eng {
class Scene;
}

class CarSelect : public eng::Layer {
public:
    static eng::Scene* createScene();
    bool init() override;
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

    /// "hero_%i" -> the hero's name key, filled by this scene, read by the race.
    static std::map<std::string, std::string> carsMap;
};
