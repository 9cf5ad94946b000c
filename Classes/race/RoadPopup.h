#pragma once
// The out-of-fuel popup, read from "RoadPopup.ccbi" over the race when the
// player's tank runs dry. A turning light and a pulsing menu come in late so
// the losing tune is heard first; every button leaves the race for the track
// map with the garage music, and every other touch is swallowed so the race's
// controls go quiet beneath it.
#include <string>

#include "engine/base/Ref.h"
#include "engine/layout/MemberVariableAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/scene/Layer.h"

namespace eng {
class Menu;
class Sprite;
class Touch;
class Event;
}  // namespace eng

class RoadPopup : public eng::Layer,
                  public eng::SelectorResolver,
                  public eng::NodeLoadedListener,
                  public eng::MemberVariableAssigner {
  public:
    /// A new popup read from its layout, autoreleased; null when the layout
    /// cannot be read. The race passes false and adds it with tag 8888.
    static RoadPopup* createPopup(bool win);
    ~RoadPopup() override;
    bool init() override;
    const char* getClassName() const override { return "RoadPopup"; }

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

    void playClick(eng::Ref* sender);
    void loseRe(eng::Ref* sender);
    void loseBack(eng::Ref* sender);

    /// The argument of the last createPopup.
    static bool winMode;

    eng::Menu* playMenu = nullptr;
    eng::Sprite* light = nullptr;

  private:
    /// Every button: the click, the garage music, and back to the map.
    void leave();
    eng::RefPtr<eng::Node> playMenuRef_, lightRef_;
};
