#pragma once
// EventDispatcher: delivers touches, keys and custom events to listeners.
//
// Order of listeners for every event: fixed priorities below 0 (lowest
// first), then scene-graph listeners in reverse drawing order of the running
// scene (the node drawn on top first), then fixed priorities of 0 and above
// (lowest first). Scene-graph listeners whose node is not running, or not in
// the running scene, are skipped. Adding or removing listeners from inside a
// callback is safe: a listener added during a dispatch hears the next event.
//
// Touches: the host feeds raw points with dispatchTouches(); a one-by-one
// listener that claims a touch in onTouchBegan gets that touch's moves and
// end; one that swallows keeps it from every listener after it.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/event/EventTouch.h"
#include "engine/event/KeyCode.h"

namespace eng {

class Event;
class EventCustom;
class EventListener;
class EventListenerCustom;
class Node;
class Touch;

class EventDispatcher {
  public:
    /// One raw touch point from the host: id, and location in design points (origin bottom-left).
    struct TouchPoint {
        int id = 0;
        float x = 0, y = 0;
    };

    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    /// Registers a listener whose priority follows `node`'s place in the drawing order.
    /// A listener can be registered once; a second registration is refused with a log line.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    /// Registers a listener with a fixed priority: below 0 hears before every
    /// scene-graph listener, 0 and above after them.
    void addEventListenerWithFixedPriority(EventListener* listener, int priority);
    /// Registers a custom listener with fixed priority 1 and returns it.
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);
    void removeEventListener(EventListener* listener);
    /// Removes the scene-graph listeners of `node` (and of its descendants when recursive).
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();
    void pauseEventListenersForTarget(Node* node, bool recursive = false);
    void resumeEventListenersForTarget(Node* node, bool recursive = false);
    size_t getListenerCount() const { return listeners_.size(); }

    /// Delivers an event built by the caller.
    void dispatchEvent(Event* event);
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

    // --- entry points for the host --------------------------------------------
    /// Feeds one phase of raw touches. Moves and ends of ids that never began
    /// (or were cancelled) are ignored; a second begin of a live id cancels the old touch first.
    void dispatchTouches(TouchPhase phase, const std::vector<TouchPoint>& points);
    void dispatchKey(KeyCode key, bool pressed);

    /// While suspended (a scene transition) touches are ignored; suspending
    /// cancels every live touch, so claimers see the touch end.
    void setTouchesSuspended(bool suspended);
    bool areTouchesSuspended() const { return touchesSuspended_; }
    /// Cancels every live touch (their claimers get onTouchCancelled).
    void cancelAllTouches();

  private:
    void addListener(EventListener* listener);
    void unregister(EventListener* listener);
    /// Registered, available listeners of the type, in dispatch order (retained).
    std::vector<RefPtr<EventListener>> orderedListeners(int typeMask) const;
    bool isAvailable(const EventListener* listener) const;
    void dispatchTouchEvent(EventTouch* event);

    std::vector<RefPtr<EventListener>> listeners_;
    std::map<int, RefPtr<Touch>> touches_;
    bool touchesSuspended_ = false;
};

}  // namespace eng
