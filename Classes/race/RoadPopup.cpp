/*
 * Shows a popup over the race with a turning light and a pulsing menu, and leaves the race from
 * any of its buttons. createPopup sets winMode and then reads the layout; during that read the
 * members "playMenu" and "light" are assigned, and onNodeLoaded picks the panel and starts the
 * animations. All three button handlers end in leave, which pops the scene.
 */
#include "race/RoadPopup.h"

#include <memory>

#include "core/AppManager.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Menu.h"
#include "race/RoadPopupLoader.h"

using namespace eng;

// Static because onNodeLoaded needs it while the popup is still being read, before createPopup has
// a pointer to it. Set it before each read.
bool RoadPopup::winMode = false;

namespace {
constexpr const char* kTag = "race";
}

RoadPopup* RoadPopup::createPopup(bool win) {
    winMode = win;
    NodeLoaderLibrary library;
    library.registerNodeLoader("RoadPopup", std::make_unique<RoadPopupLoader>());
    LayoutReader reader(std::move(library));
    // A root of another class also gives null here, so callers must test the result before adding
    // it.
    auto* popup = dynamic_cast<RoadPopup*>(reader.readNodeGraphFromFile("RoadPopup.ccbi"));
    if (!popup) ENG_LOGE(kTag, "RoadPopup.ccbi gave no out-of-fuel popup");
    return popup;
}

// The raw pointers are used for detaching first, and the counted references that keep their nodes
// alive are dropped after that.
RoadPopup::~RoadPopup() {
    if (playMenu) {
        playMenu->removeAllChildren();
        playMenu->removeFromParent();
    }
    if (light) light->removeFromParent();
    playMenuRef_.reset();
    lightRef_.reset();
}

bool RoadPopup::init() {
    return Layer::init();
}

MenuItem::Callback RoadPopup::onResolveCCBCCMenuItemSelector(Ref* target, const std::string& name) {
    if (target != this) return {};
    if (name == "playClick") return [this](Ref* sender) { playClick(sender); };
    if (name == "loseRe") return [this](Ref* sender) { loseRe(sender); };
    if (name == "loseBack") return [this](Ref* sender) { loseBack(sender); };
    return {};
}

SelectorResolver::ControlHandler RoadPopup::onResolveCCBCCControlSelector(Ref*, const std::string&) {
    return {};
}

// Each node is kept twice: a counted reference holds it, and the raw pointer is for everyday use.
// A node of the wrong type is refused and leaves the member unset, which onNodeLoaded then logs.
bool RoadPopup::onAssignCCBMemberVariable(Ref* target, const std::string& name, Node* node) {
    if (target != this) return false;
    if (name == "playMenu") {
        auto* menu = dynamic_cast<Menu*>(node);
        if (!menu) return false;
        playMenuRef_ = menu;
        playMenu = menu;
        return true;
    }
    if (name == "light") {
        auto* sprite = dynamic_cast<Sprite*>(node);
        if (!sprite) return false;
        lightRef_ = sprite;
        light = sprite;
        return true;
    }
    return false;
}

bool RoadPopup::onAssignCCBCustomProperty(Ref*, const std::string&, const Value&) {
    return false;
}

void RoadPopup::onNodeLoaded(Node* node, NodeLoader*) {
    if (node != this) return;
    Node* lost = getChildByTag(2);
    Node* other = getChildByTag(1);
    if (other) other->setVisible(winMode);
    if (lost) lost->setVisible(!winMode);
    AudioEngine::play2d("road-lose.mp3", false, 1.0f);

    if (light) {
        light->setVisible(false);
        Sprite* turning = light;
        // The endless turn is started from a callback because an action that never ends cannot be
        // a step in a sequence. At 110 degrees in 2 seconds, a full turn takes about 6.5 seconds.
        light->runAction(
            Sequence::create(DelayTime::create(2.5f), Show::create(), CallFunc::create([turning] {
                                 turning->runAction(RepeatForever::create(RotateBy::create(2.0f, 110.0f)));
                             })));
    } else {
        ENG_LOGW(kTag, "RoadPopup.ccbi has no \"light\"");
    }
    if (playMenu) {
        playMenu->setScale(0.0f);
        playMenu->setVisible(true);
        Menu* menu = playMenu;
        // The menu pops in after 1.8 seconds, overshoots to 1.2 and settles at 1.0 by 2.4, just
        // before the light appears at 2.5. From then on it swells to 1.15 and back every 2
        // seconds.
        playMenu->runAction(Sequence::create(DelayTime::create(1.8f), ScaleTo::create(0.4f, 1.2f),
                                             ScaleTo::create(0.2f, 1.0f), CallFunc::create([menu] {
                                                 menu->runAction(RepeatForever::create(Sequence::create(
                                                     EaseSineIn::create(ScaleTo::create(1.0f, 1.15f)),
                                                     EaseSineOut::create(ScaleTo::create(1.0f, 1.0f)))));
                                             })));
    } else {
        ENG_LOGW(kTag, "RoadPopup.ccbi has no \"playMenu\"");
    }

    listenForTouches(this);
}

bool RoadPopup::onTouchBegan(Touch*, Event*) {
    return true;
}

void RoadPopup::onTouchMoved(Touch*, Event*) {}

void RoadPopup::onTouchEnded(Touch*, Event*) {}

void RoadPopup::onTouchCancelled(Touch* touch, Event* event) {
    onTouchEnded(touch, event);
}

void RoadPopup::playClick(Ref*) {
    leave();
}

void RoadPopup::loseRe(Ref*) {
    leave();
}

void RoadPopup::loseBack(Ref*) {
    leave();
}

// The shared way out: the garage music replaces the race's before the scene is popped.
void RoadPopup::leave() {
    AudioEngine::play2d("click.mp3", false, 1.0f);
    AppManager::playBackgroundMusic("bg-garage.mp3");
    Director::getInstance()->popScene();
}
