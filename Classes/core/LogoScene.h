#pragma once
// The studio splash: a full-screen picture and a short sound, followed by the title.
#include "engine/scene/Layer.h"

namespace eng {
class Scene;
}

class LogoScene : public eng::Layer {
public:
    static eng::Scene* createScene();
    bool init() override;
    const char* getClassName() const override { return "LogoScene"; }

    /// How long the splash shows before the title fades in, and that fade.
    static constexpr float kShowSeconds = 1.4f;
    static constexpr float kFadeSeconds = 1.0f;
};
