#pragma once
// The title: background, logo and jingle, the menu music, the sound switch,
// the pulsing play button that leads to the hero selection, the rating prompt
// when it is due, and the back key that ends the game.
#include "engine/scene/Layer.h"

namespace eng {
class Scene;
class Touch;
class Event;
class Ref;
class Button;
}  // namespace eng

class EnterScene : public eng::Layer {
public:
    static eng::Scene* createScene();
    bool init() override;
    void onEnter() override;
    const char* getClassName() const override { return "EnterScene"; }

    void playClick(eng::Ref* sender);
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;
    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    void onTouchCancelled(eng::Touch* touch, eng::Event* event);

    eng::Button* playButton = nullptr;
    eng::Button* soundButton = nullptr;
    /// The play button has acted since the title was last entered.
    bool playClicked = false;

    static constexpr int kButtonZ = 999999;
    static constexpr int kRatePromptZ = 9999910;

private:
    void switchSound();
};
