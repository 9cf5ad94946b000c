#pragma once
// The track map between the garage and the race: the levels of "levels.plist"
// in a row, the centred one enlarged, paged by drag or tap; locked levels are
// sold for coins and the centred level starts its race behind a loading
// overlay. The same map is entered again when the race above it is popped, so
// every entry refreshes the counter and gives back what the race loaded.
#include <string>

#include "core/CoinsDelegate.h"
#include "engine/base/Geometry.h"
#include "engine/base/Value.h"
#include "engine/scene/Layer.h"

namespace eng {
class Scene;
class Sprite;
class Label;
class LayerColor;
class Ref;
class Touch;
class Event;
}  // namespace eng

/// Scale of the centred level picture.
extern float scaleLevel;
/// Distance between neighbouring pictures, in picture widths.
extern float levelDeltax;

class RoadSelect : public eng::Layer, public CoinsDelegate {
  public:
    static eng::Scene* createScene();
    ~RoadSelect() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    const char* getClassName() const override { return "RoadSelect"; }

    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    void onTouchCancelled(eng::Touch* touch, eng::Event* event);
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

    void onCoinsChange(bool animated, float delay) override;
    void onItemPurchased(std::string id) override;
    void onNotEnoughCoins() override;

    void onBack(eng::Ref* sender);
    void moveToLeft();
    void moveToRight();
    /// Starts the race of the level picture `sender`, or refuses a locked one.
    void selectRoad(eng::Node* sender);

    /// Level number of a theme name (1 "Safari" ... 6 "Halloween"); 0 for any other.
    static int levelNumberOf(const std::string& theme);
    /// Track a level races on: its own number, except Halloween's track 2.
    static int trackNumberOf(int level);
    /// Whether a race start is under way (further selections are ignored).
    static bool isSelecting();

    /// Catalogue index of the centred level.
    static int currentLevel;

    eng::Size visibleSize;
    eng::LayerColor* loadingLayer = nullptr;
    bool dragging = false;
    eng::Vec2 touchStart;
    eng::Vec2 touchCurrent;
    eng::Node* levelsNode = nullptr;
    eng::ValueVector levels;
    eng::Label* coinsLabel = nullptr;
    eng::Sprite* coinsPanel = nullptr;

  private:
    void addLevel(const eng::ValueMap& entry, int index);
    void turnPage(int step);
};
