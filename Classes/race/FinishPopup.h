#pragma once
// The finish popup, read from "FinishPopup.ccbi" over the race when the
// player crosses the line: the leaderboard of the four racers in finishing
// order, each row with its face, name and a coin reward for its place, and a
// collect button that flies the player's reward into the wallet coin by coin
// before the board shrinks away and the race leaves for the track map.
// Parts still in flight when the popup goes (the race's back key pops it at
// any time) are credited at once, so the child keeps every coin shown.
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Value.h"
#include "engine/layout/MemberVariableAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"

namespace eng {
class Sprite;
class Touch;
class Event;
}  // namespace eng

class FinishPopup : public eng::Layer,
                    public eng::SelectorResolver,
                    public eng::NodeLoadedListener,
                    public eng::MemberVariableAssigner {
  public:
    /// A new popup showing `rows` (race result records in finishing order),
    /// autoreleased; the reward's coins fly to `target` (race layer points).
    /// Null when the layout cannot be read.
    static FinishPopup* createPopup(std::vector<eng::Value> rows, eng::Vec2 target);
    bool init() override;
    void onExit() override;
    const char* getClassName() const override { return "FinishPopup"; }

    eng::MenuItem::Callback onResolveCCBCCMenuItemSelector(eng::Ref* target,
                                                           const std::string& name) override;
    ControlHandler onResolveCCBCCControlSelector(eng::Ref* target, const std::string& name) override;
    bool onAssignCCBMemberVariable(eng::Ref* target, const std::string& name, eng::Node* node) override;
    bool onAssignCCBCustomProperty(eng::Ref* target, const std::string& name,
                                   const eng::Value& value) override;
    void onNodeLoaded(eng::Node* node, eng::NodeLoader* loader) override;

    bool onTouchBegan(eng::Touch* touch, eng::Event* event);
    void onTouchMoved(eng::Touch* touch, eng::Event* event);
    void onTouchEnded(eng::Touch* touch, eng::Event* event);
    void onTouchCancelled(eng::Touch* touch, eng::Event* event);

    /// The collect button: works once.
    void buttonClick(eng::Ref* sender);

    /// A reward drawn for a place (1 to 4) from the shared random engine; 0 for any other place.
    static int rewardForPlace(int place);
    /// How a reward flies: up to ten parts of reward / 10 rounded up, the last one the rest.
    static std::vector<int> rewardParts(int reward);

    const std::vector<eng::Value>& getRows() const { return rows_; }
    /// Coins still in the air (flying, not yet credited).
    int coinsInFlight() const;

    eng::Vec2 coinOrigin;
    eng::Vec2 coinTarget;
    int reward = 0;
    bool collected = false;
    eng::Node* table = nullptr;

  private:
    void land(size_t part, eng::Sprite* coin);
    std::vector<eng::Value> rows_;
    std::vector<int> inFlight_;  // amount of each flying part; 0 once credited
};
