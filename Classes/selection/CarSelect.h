#pragma once
// The hero and car selection scene: the heroes of "heroes.plist" as a row of
// cars, one page per hero, each car showing the hero's saved car with its
// paint. Pages turn by swipe, by a tap on a car beside the centre or by the
// arrows; a tap on the centred car chooses that hero (or offers a locked hero
// for coins) and opens the garage. It also holds the coin counter, the back
// button, the reset dialog that deletes the centred hero's saved car, and the
// badge button of the banner feed.
//
// Saved car display (CarSelectCars.cpp): setupCar seats the hero and gives the
// default car, updateCar applies a hero's saved car file and canvas images,
// the reset deletes them.
#include <map>
#include <string>

#include "core/CoinsDelegate.h"
#include "engine/base/Geometry.h"
#include "engine/base/Value.h"
#include "engine/render/Image.h"
#include "engine/scene/Layer.h"

namespace eng {
class Button;
class Event;
class Label;
class Node;
class Ref;
class Scene;
class Sprite;
class Touch;
}  // namespace eng

class CarSelect : public eng::Layer, public CoinsDelegate {
  public:
    static eng::Scene* createScene();
    ~CarSelect() override;
    void onEnter() override;
    void update(float dt) override;
    bool init() override;
    const char* getClassName() const override { return "CarSelect"; }
    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    void onTouchCancelled(eng::Touch* touch, eng::Event* event);
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

    void onCoinsChange(bool animated, float delay) override;
    void onItemPurchased(std::string id) override;
    void onNotEnoughCoins() override;

    /// Turn one page; ignored at the ends and while busy.
    void onPersLeft();
    void onPersRight();
    /// Chooses the centred hero (the argument is ignored).
    void onPersSelect(eng::Ref* sender);
    /// The banner feed's badge is ready: adds the badge button.
    void badgeCompleteCallback(eng::Ref* sender, std::string path, bool failed);
    /// The reset dialog's yes: deletes the centred hero's saved car.
    void onResetYes();

    /// Seats the hero of the car's tag in the car and gives it the default car.
    static void setupCar(eng::Sprite* car);
    /// Gives the car the default car of the hero number in its tag (a canvas
    /// already on a layer stays).
    static void refreshCar(eng::Sprite* car);
    /// Applies hero `persNum`'s saved car file and canvas images to its car;
    /// nothing when there is no file.
    void updateCar(int persNum);

    /// The usage-event label of a hero number ("1 - Cake" for an unknown one).
    static std::string heroLabel(int persNum);
    /// Whether page turns and choices are ignored right now (shared by every instance).
    static bool isBusy();

    /// "hero_%i" -> the hero's name key, filled by this scene, read by the race.
    static std::map<std::string, std::string> carsMap;

    eng::Size visibleSize;
    eng::Button* leftArrow = nullptr;
    eng::Button* rightArrow = nullptr;
    eng::Node* carsLayer = nullptr;
    int currentPage = 1;
    eng::ValueVector heroes;
    eng::Node* resetDialog = nullptr;
    eng::Button* backButton = nullptr;
    /// The banner feed's badge once it has been added.
    eng::Button* badgeButton = nullptr;
    eng::Label* coinsLabel = nullptr;
    eng::Sprite* coinsPanel = nullptr;
    bool dragging = false;
    eng::Vec2 touchStart;
    eng::Vec2 touchCurrent;

    static constexpr int kPopupZ = 999999;
    static constexpr const char* kPriceTagName = "priceTag";
    static constexpr const char* kCurrentPersKey = "currentPers";

  private:
    /// Shows or hides the reset dialog, dimming the buttons that stand above
    /// its dimmer while it asks.
    void showResetDialog(bool shown);
    static void dimUnderDialog(eng::Button* button, bool dimmed);
    void buildCars();
    void buildPriceTag(eng::Sprite* car, int price);
    /// The car leaving or entering the centre drives by dx (negative: to the left).
    void driveCar(eng::Node* car, float dx, float delay);
    /// A random "Random-N" reaction with its voice.
    void playReaction(eng::Node* car);
    /// x of the car at 0-based index i while page `page` is centred.
    float carX(int index, int page) const;
    /// Rebuilds the paint canvases of a car's three layers from the images of
    /// `rand`, taking those already in `decoded` (by full path) from there.
    static void rebuildCanvases(eng::Sprite* car, int persNum, int rand,
                                std::map<std::string, eng::Image>* decoded = nullptr);
    /// Decodes every saved car's canvas images at once, into decodedCanvases.
    void decodeSavedCanvases();
    /// Canvas images decoded ahead while the scene enters, by full path.
    std::map<std::string, eng::Image> decodedCanvases;
    static void removeCanvas(eng::Node* layer);
};
