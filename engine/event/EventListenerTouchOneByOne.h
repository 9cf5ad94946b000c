#pragma once
// EventListenerTouchOneByOne: hears touches one at a time.
//
// onTouchBegan decides whether the listener claims the touch: only a claimed
// touch's moves, end and cancellation reach the listener. With swallowing on,
// a touch this listener claims reaches no listener below it.
#include <functional>
#include <vector>

#include "engine/event/EventListener.h"

namespace eng {

class Event;
class Touch;

class EventListenerTouchOneByOne : public EventListener {
  public:
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }
    /// Touches this listener has claimed and that have not ended yet.
    const std::vector<Touch*>& getClaimedTouches() const { return claimed_; }

    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

  private:
    friend class EventDispatcher;
    bool swallow_ = false;
    std::vector<Touch*> claimed_;
};

/// The usual set-up of a layer or popup that takes its touches itself: a
/// swallowing listener handing each phase to the owner's onTouchBegan,
/// onTouchMoved, onTouchEnded and onTouchCancelled, registered with the
/// owner's scene-graph priority (so it goes when the owner goes).
template <class Owner>
EventListenerTouchOneByOne* listenForTouches(Owner* owner) {
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [owner](Touch* t, Event* e) { return owner->onTouchBegan(t, e); };
    listener->onTouchMoved = [owner](Touch* t, Event* e) { owner->onTouchMoved(t, e); };
    listener->onTouchEnded = [owner](Touch* t, Event* e) { owner->onTouchEnded(t, e); };
    listener->onTouchCancelled = [owner](Touch* t, Event* e) { owner->onTouchCancelled(t, e); };
    owner->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, owner);
    return listener;
}

}  // namespace eng
