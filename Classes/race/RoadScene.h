#pragma once
// The road race: one layer in its own scene. Its duties are split by concern:
// RoadScene.cpp sets the race up (sky, parallax, HUD, start lights, controls,
// music, leaving); RoadLoop.cpp is the frame step; RoadPhysics.cpp builds the
// Box2D world and the track's ground; RoadTrack.cpp streams the track tiles
// and places the coins, fuel cans and scenery props. Vehicles are Car.
#include <array>
#include <memory>
#include <vector>

#include <box2d/box2d.h>

#include "core/CoinsDelegate.h"
#include "engine/base/Geometry.h"
#include "engine/base/Value.h"
#include "engine/event/KeyCode.h"
#include "engine/scene/Layer.h"
#include "race/Car.h"

namespace eng {
class Event;
class Label;
class Ref;
class Scene;
class Sprite;
class Touch;
}  // namespace eng

class RoadScene : public eng::Layer, public CoinsDelegate {
  public:
    /// Sets trackNum and levelNum and returns a new scene holding the race
    /// (an empty scene when the race fails to build).
    static eng::Scene* createScene(int track, int level);

    RoadScene() = default;
    ~RoadScene() override;
    const char* getClassName() const override { return "RoadScene"; }

    void onEnter() override;
    void update(float dt) override;
    bool init() override;
    void onTouchesBegan(const std::vector<eng::Touch*>& touches, eng::Event* event);
    void onTouchesMoved(const std::vector<eng::Touch*>& touches, eng::Event* event);
    void onTouchesEnded(const std::vector<eng::Touch*>& touches, eng::Event* event);
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;
    /// Shows the wallet's balance on the coin counter.
    virtual void onCoinsChange(bool animated, float delay) override;
    void updateCoinsLabel(bool animated, float delay) { onCoinsChange(animated, delay); }

    /// Leaves the race for the track map (back button and back key).
    void onBack(eng::Ref* sender);
    /// Starts the race music of the track and level.
    void playBackgroundSound();

    /// Creates `world` with the gravity of the scale, track and level, and lays
    /// the track's ground list into it as two-sided static edges.
    void initPhysics();
    /// Builds track tile tileNum with its overlay and fuel can, then raises
    /// tileNum; nothing once tileNum is above 81.
    void addSpriteTrack();
    /// Places every coin of the track's coin list in coinsNode.
    void addCoins();
    /// Hangs the themed props on a parallax sprite of the nearest depth layer
    /// (tag 41); `index` is its running index within that layer.
    void addAnimationItems(eng::Sprite* sprite, int index);

    int introMusicId = -1;
    eng::Label* coinsLabel = nullptr;
    std::unique_ptr<Car> playerCar;
    std::array<std::unique_ptr<Car>, 3> compCars;
    std::unique_ptr<b2World> world;
    eng::Layer* worldLayer = nullptr;
    eng::Layer* bgLayer = nullptr;
    eng::Layer* hudLayer = nullptr;
    float bgScale = 1.0f;
    eng::Node* coinsNode = nullptr;
    eng::Node* fuelsNode = nullptr;
    std::vector<int> bgCounts;
    std::vector<float> bgNextX;
    bool goPressed = false;
    bool rightPressed = false;
    bool leftPressed = false;
    bool beepPressed = false;
    bool jumpLock = false;
    bool raceStarted = false;
    int coinsCollected = 0;
    std::vector<eng::Value> results;

    /// The control buttons' tags on hudLayer.
    enum ButtonTag { GoButton = 1, BeepButton = 2, RightButton = 3, LeftButton = 4, JumpButton = 5 };
    /// Tag of the progress bar on the race layer, and of the popups over the race.
    static constexpr int kProgressBarTag = 945;
    static constexpr int kPopupTag = 8888;
    static constexpr int kPopupZ = 999999;
    /// The fuel gauge on hudLayer, and its filling inside it.
    static constexpr int kFuelGaugeTag = 99;

    /// The start light on hudLayer (made by onEnter).
    eng::Sprite* startLight = nullptr;

  private:
    /// Appends one parallax sprite to depth layer k, as init and the frame step do.
    void appendParallaxSprite(int k);
    /// The intro (false) or race (true) music of the track and level.
    static const char* musicFile(bool race);
    /// A picture of the named file in place of the sprite's, same rectangle.
    static void showPicture(eng::Node* button, const char* file);
    void pressButton(int tag);
    void releaseButton(int tag);
    bool popupShown() const { return getChildByTag(kPopupTag) != nullptr; }
    /// Stops a looping sound id that is above 0 and forgets it.
    static void stopSound(int& id);
    eng::Node* buttonHitBy(int tag, eng::Vec2 location) const;
    /// The green light: race music, opponents started, go really drives.
    void startRace();
    /// Frame step, by concern (RoadLoop.cpp).
    void followBodies();
    void moveCamera(float e);
    void pickUpFuel();
    void pickUpCoin();
    void classify(float e);
    void recycleTile();
    void scrollParallax(float e, float playerY);
    void applyControls();
    eng::Value resultOf(const Car& car) const;

    eng::Sprite* progressBar_ = nullptr;
    eng::Sprite* fuelGauge_ = nullptr;
    eng::Sprite* coinIcon_ = nullptr;
    bool leaving_ = false;
};

// The race's file-level values, shared by its set-up, loop, physics and track.
extern int trackNum;          // 1 to 5, set by createScene
extern int levelNum;          // 1 to 6, set by createScene
extern int gasSoundId;        // looping engine sound, -1 when none
extern int beepSoundId;       // looping horn, -1 when none
extern float trackLength;     // 160000 x assetScale pixels
extern eng::Vec2 finishPos;   // "finish-front.png" on worldLayer
extern eng::Vec2 maxReached;  // furthest centre of the player's chassis, metres
extern int tileNum;           // next track tile to build
