/*
 * Makes a root node sized from the Director's window size.
 */
#include "engine/scene/Scene.h"

#include "engine/scene/Director.h"

namespace eng {

Scene* Scene::create() {
    return createAutoreleased<Scene>();
}

bool Scene::init() {
    if (!Node::init()) return false;
    setIgnoreAnchorPointForPosition(true);
    // Position ignores this anchor, but scaling and rotation still pivot about it.
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace eng
