#pragma once
// The track map, where a level is chosen. (First form: a plain stage that the
// back key leaves; the map comes with its own work.)
#include "engine/scene/Layer.h"

namespace eng {
class Scene;
}

class RoadSelect : public eng::Layer {
  public:
    static eng::Scene* createScene();
    bool init() override;
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;
};
