/*
 * Sizes a node to the visible area and owns one keyboard listener, whose presence is the enabled
 * flag and whose callbacks forward to the virtual handlers.
 */
#include "engine/scene/Layer.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/scene/Director.h"

namespace eng {

Layer* Layer::create() {
    return createAutoreleased<Layer>();
}

Layer::~Layer() = default;

bool Layer::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getVisibleSize());
    return true;
}

void Layer::setKeyboardEnabled(bool enabled) {
    // A repeated call with the same state stops here, so a second true can't register another
    // listener.
    if (enabled == isKeyboardEnabled()) return;
    EventDispatcher* dispatcher = getEventDispatcher();
    if (!enabled) {
        // Unregister first: the dispatcher is handed the pointer that reset() then clears, which
        // also turns isKeyboardEnabled() false.
        dispatcher->removeEventListener(keyboardListener_);
        keyboardListener_.reset();
        return;
    }
    keyboardListener_ = EventListenerKeyboard::create();
    keyboardListener_->onKeyPressed = [this](KeyCode key, Event* event) { onKeyPressed(key, event); };
    keyboardListener_->onKeyReleased = [this](KeyCode key, Event* event) { onKeyReleased(key, event); };
    dispatcher->addEventListenerWithSceneGraphPriority(keyboardListener_, this);
}

void Layer::onKeyPressed(KeyCode, Event*) {}
void Layer::onKeyReleased(KeyCode, Event*) {}

}  // namespace eng
