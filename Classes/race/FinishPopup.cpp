#include "race/FinishPopup.h"

#include <utility>

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/LayerColor.h"

using namespace eng;

FinishPopup* FinishPopup::createPopup(std::vector<Value> rows, Vec2 target) {
    FinishPopup* popup = createAutoreleased<FinishPopup>();
    if (!popup) return nullptr;
    popup->rows_ = std::move(rows);
    popup->coinTarget = target;
    return popup;
}

bool FinishPopup::init() {
    if (!Layer::init()) return false;
    addChild(LayerColor::create(Color4B(0, 0, 0, 120)));
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}
