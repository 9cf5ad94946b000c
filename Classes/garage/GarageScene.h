#pragma once
// The garage, where one hero's car is built and painted.
//
// A layer read from "GarageScene.ccbi" (its loader is GarageSceneLoader). The
// hero sits in the car in the middle; a backdrop of five stations (bodies,
// wheels, motors, paint, accessories) slides under it as the car "drives"
// between them; a conveyor belt along the bottom carries the station's parts,
// which are dragged up onto the car; on the paint station the finger paints.
// The duties are split by file:
//   GarageScene.cpp  set-up, entering (also the car's return from a race), Back, Go, the wallet
//   GarageDrive.cpp  the drive between stations
//   GarageBelt.cpp   the parts belt
//   GarageDrag.cpp   the touch handlers: lifting, dragging and dropping parts
//   GaragePaint.cpp  swatches, brushes, paint canvases and strokes
//   SavedCar.cpp     the saved car file and its canvas images
#include <string>
#include <vector>

#include "core/CoinsDelegate.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/base/Value.h"
#include "engine/layout/MemberVariableAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"
#include "engine/ui/ScrollView.h"

namespace eng {
class Button;
class ClippingNode;
class Event;
class Image;
class Label;
class Scene;
class ScrollView;
class SkeletonAnimation;
class Sprite;
class Touch;
}  // namespace eng

/// The garage's values that live for the whole process, shared by its files.
namespace garage {
/// Hero number of the garage; written only by GarageScene::createScene.
inline int persNum = 1;
/// The car's resting place on screen (the drop code jumps the car back to it).
inline eng::Vec2 carHomePosition;
/// Go acts once per entry into the garage.
inline bool goStarted = false;
/// One touch at a time: set while a touch is handled.
inline bool touchActive = false;
/// Tag of the belt item under a touch that began on the belt; -1 when none.
inline int touchedTag = -1;
/// The touch began on the belt and may still become a drag or a tap.
inline bool pickPending = false;
inline eng::Vec2 touchStart;
/// The belt's inner container position when the user began to scroll.
inline eng::Vec2 scrollStart;
/// Audio id of the stroke's looping sound; -1 when none.
inline int paintLoopId = -1;
/// The hero has just commented on a stroke (cleared 3 s later).
inline bool paintReactionLock = false;
}  // namespace garage

class GarageScene : public eng::Layer,
                    public eng::SelectorResolver,
                    public eng::MemberVariableAssigner,
                    public eng::NodeLoadedListener,
                    public CoinsDelegate {
  public:
    /// A new scene holding the garage of hero `heroNumber` (1 to 10), read from its layout.
    static eng::Scene* createScene(int heroNumber);
    /// The default tint of a body number; black for a number outside the table.
    static eng::Color3B getCarColor(int body);

    ~GarageScene() override;
    void onEnter() override;
    bool init() override;
    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    void onTouchCancelled(eng::Touch* touch, eng::Event* event);
    void onKeyReleased(eng::KeyCode key, eng::Event* event) override;

    // Layout call-ins.
    eng::MenuItem::Callback onResolveCCBCCMenuItemSelector(eng::Ref* target,
                                                           const std::string& selectorName) override;
    bool onAssignCCBMemberVariable(eng::Ref* target, const std::string& memberVariableName,
                                   eng::Node* node) override;
    /// The set-up, once the layout has been read.
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* nodeLoader) override;

    // The wallet's answers.
    void onCoinsChange(bool animated, float delay) override;
    void onItemPurchased(std::string id) override;
    void onNotEnoughCoins() override;

    /// Saves the car and leaves for the selection after 0.1 s.
    void onBack(eng::Ref* sender);
    /// Saves the car, hands it over and opens the track map after 0.8 s; once per entry.
    void onGo(eng::Ref* sender);

    // Driving between stations.
    /// The arrows' drive: also swaps the arrows' pictures and refills the belt.
    void menuClickArrow(int station);
    /// The layout's drive: the station is the sender's tag; belt and arrows stay as they are.
    void menuClick(eng::Ref* sender);
    /// Drive time for a station distance d: d steps of 1.4, 1.0, 0.8 or 0.6 s (1.0 s beyond 4).
    static float driveTime(int distance);

    /// Refills the belt with the current station's parts.
    void addItemsToScroll();

    // Painting.
    void createItems();
    void setCurrentColor(int swatch);
    void selectBrush(eng::Ref* sender);
    void selectErase(eng::Ref* sender);
    /// Builds the three paint canvases and draws the saved paint back into them.
    void masked();
    /// Gives a body layer's canvas the shape of the layer's current picture.
    void updateMask(int layer);
    /// The point at distance t from a toward b (a when they coincide).
    static eng::Vec2 pointOnLine(eng::Vec2 a, eng::Vec2 b, float t);
    /// The dabs of a movement from a to b: at t = 0, spacing, 2 spacing ... while t <= |b - a|.
    static void strokePoints(eng::Vec2 a, eng::Vec2 b, float spacing, std::vector<eng::Vec2>& out);
    /// A dab's offset from the stroke: brushes 2 to 4 scatter within 60 x assetScale on each axis.
    static eng::Vec2 dabJitter(int brushType, float assetScale);

    /// Writes the car to the hero's saved car file and canvas images.
    void saveCar();

    /// Accessory drops: whether p (in a body layer's space, points) falls on
    /// an opaque pixel of the layer's hit image (RGBA). Wraps around the edges.
    static bool tapsOnNonTransparent(const eng::Vec2& p, eng::Image* image);
    static bool isZeroPixel(const unsigned char* pixel);

    /// The hero's reaction: `name` mixed in from "Stop" and back, with its voice.
    void heroReaction(const std::string& name);

    // --- state, public for the tests that drive the scene -------------------------
    eng::Node* car = nullptr;
    eng::Node* background = nullptr;
    eng::Node* lentabg = nullptr;
    eng::Node* garageVent = nullptr;
    eng::SkeletonAnimation* heroSkeleton = nullptr;
    int currentTab = 0;
    eng::Size visibleSize;
    eng::Sprite* coinsPanel = nullptr;
    eng::Label* coinsLabel = nullptr;
    eng::Button* nextArrow = nullptr;
    eng::Button* prevArrow = nullptr;
    eng::Button* backButton = nullptr;
    eng::Button* goButton = nullptr;
    eng::ValueVector bodies, wheels, motors, accessories;
    int savedRand = -1;

    // The belt.
    eng::Sprite* beltNode = nullptr;
    eng::ScrollView* beltScroll = nullptr;
    eng::Size beltSize;

    // Dragging.
    eng::Node* draggedItem = nullptr;
    eng::ValueMap pickedItem;

    // Painting.
    std::vector<eng::Color3B> palette;
    eng::Color3B paintColor;
    int brushType = 1;
    eng::ClippingNode* paintCanvases[3] = {nullptr, nullptr, nullptr};
    eng::Sprite* sponge = nullptr;

  private:
    void buildBelt();
    void onBeltScrolled(eng::ScrollView::EventType type);
    void updateArrows();
    void drive(int station, bool withArrowsAndBelt);
    void bringCarBack();
    const eng::ValueVector* catalogueOf(int station) const;
    void loadSavedCar();
    // The paint station's panel and its tools (null when the layout lacks them).
    eng::Node* paintPanel() const;
    eng::Node* swatchHolder() const;
    eng::Node* brushMenu() const;
    eng::MenuItem* eraserItem() const;
    void restSwatch(int swatch);
    bool paintTouchBegan(eng::Touch* touch);
    void paintTouchMoved(eng::Touch* touch);
    void paintTouchEnded();
    // Dragging parts.
    bool liftBodyLayer(eng::Vec2 p);
    /// Whether screen point p lies on the body of layer `layer` (its hit picture; its box without one).
    bool onBodyLayer(eng::Sprite* layer, eng::Vec2 p) const;
    bool onBodyPiece(eng::Node* item, eng::Vec2 p) const;
    bool liftAccessory(eng::Vec2 p);
    /// The belt item under p (screen), or null; its child index in `index`.
    eng::Node* beltItemAt(eng::Vec2 p, size_t& index) const;
    void openItemPopup();
    void startDrag();
    void dropAccessory(eng::Vec2 p);
    void dropPart();
    void missDrop(eng::Node* copy);
    void landPart(eng::Node* copy, eng::Node* slot);
    void landAccessory(eng::Sprite* accessory);
    void dipCar();
    /// Draws one dab of the current tool at each screen point into each canvas.
    void drawDabs(const std::vector<eng::Vec2>& points);

    // The four layout members, each held by a counted reference.
    eng::RefPtr<eng::Node> carRef_, backgroundRef_, lentabgRef_, garageVentRef_;
    bool leaving_ = false;
};
