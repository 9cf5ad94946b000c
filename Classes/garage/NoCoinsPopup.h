#pragma once
// The not-enough-coins popup: tells the player, in words and a picture, that
// the coins do not suffice yet. It plays no sound of its own; the scene that
// opens it plays the wrong sound and pulses its counter first, names the node
// kNodeName and adds it at ItemPopup::kPopupZ.
#include "engine/scene/Layer.h"

namespace eng {
class Touch;
class Event;
}  // namespace eng

class NoCoinsPopup : public eng::Layer {
  public:
    /// A popup ready to add; null when it cannot be made.
    static NoCoinsPopup* create();
    bool init() override;
    const char* getClassName() const override { return "NoCoinsPopup"; }

    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    void onTouchCancelled(eng::Touch* touch, eng::Event* event);

    static constexpr const char* kNodeName = "NoCoinsPopup";
};
