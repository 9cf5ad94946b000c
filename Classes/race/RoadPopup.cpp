#include "race/RoadPopup.h"

#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/LayerColor.h"

using namespace eng;

bool RoadPopup::winMode = false;

RoadPopup* RoadPopup::createPopup(bool win) {
    winMode = win;
    return createAutoreleased<RoadPopup>();
}

bool RoadPopup::init() {
    if (!Layer::init()) return false;
    addChild(LayerColor::create(Color4B(0, 0, 0, 120)));
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}
