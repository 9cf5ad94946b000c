#pragma once
// The garage, where one hero's car is built and painted. (First form: the
// hero seated in the default car on a plain stage that the back key leaves;
// the workshop comes next.)
#include "engine/base/Color.h"
#include "engine/scene/Layer.h"

namespace eng {
class Scene;
}

class GarageScene : public eng::Layer {
  public:
    /// A new scene holding the garage of hero `heroNumber` (1 to 10).
    static eng::Scene* createScene(int heroNumber);
    /// The default tint of a body number; black for a number outside the table.
    static eng::Color3B getCarColor(int body);

    bool init() override;
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;
};
