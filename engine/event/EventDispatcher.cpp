/*
 * Keeps a flat list of registered listeners and delivers touch, keyboard and custom events to them
 * in priority order. Each dispatch works on a sorted snapshot from orderedListeners() and asks
 * isAvailable() again before a call, so callbacks may add, remove or pause listeners on the way.
 * dispatchTouches() maps point ids to Touch objects in touches_; dispatchTouchEvent() then serves
 * one-by-one listeners first and gives the touches left over to the all-at-once ones. A one-by-one
 * listener gets the later phases of a touch only if it claimed it at the start, and claims are
 * plain pointers that must be dropped when the touch ends.
 */
#include "engine/event/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/event/EventCustom.h"
#include "engine/event/EventKeyboard.h"
#include "engine/event/EventListenerCustom.h"
#include "engine/event/EventListenerKeyboard.h"
#include "engine/event/EventListenerTouchAllAtOnce.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {

constexpr const char* kTag = "events";

// One bit per listener type, so a mask can select several types at once.
int maskOf(EventListener::Type type) {
    return 1 << static_cast<int>(type);
}

// Numbers the nodes of `wanted` in drawing order: children below z 0, the
// node itself, then the other children. Only running nodes are numbered.
void numberInDrawingOrder(const Node* node, const std::unordered_set<const Node*>& wanted,
                          std::unordered_map<const Node*, int>& order, int& counter) {
    // Stops the walk for the whole branch: descendants get no number either, and
    // orderedListeners() then drops their listeners.
    if (!node->isRunning()) return;
    const auto& children = node->getChildren();
    size_t i = 0;
    // Relies on the children being sorted by ascending local z. The loop stops at the first child
    // at 0 or above, and i carries on from there after the node itself.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
        numberInDrawingOrder(children[i], wanted, order, counter);
    if (wanted.count(node)) order[node] = counter;
    // Advances for nodes outside `wanted` too, as only the relative order matters. A leaf child at
    // z -1 gets 0, its parent 1 and a leaf child at z 0 gets 2.
    ++counter;
    for (; i < children.size(); ++i) numberInDrawingOrder(children[i], wanted, order, counter);
}

// A node counts as its own descendant.
bool isDescendantOf(const Node* node, const Node* ancestor) {
    for (const Node* n = node; n; n = n->getParent())
        if (n == ancestor) return true;
    return false;
}

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    // Listeners retained elsewhere can outlive the dispatcher; with the flag cleared they can be
    // registered again.
    for (auto& l : listeners_) l->registered_ = false;
}

void EventDispatcher::addListener(EventListener* listener) {
    listener->registered_ = true;
    // unregister() leaves the paused flag alone, so it is reset here for a listener that was
    // paused in an earlier registration.
    listener->paused_ = false;
    listeners_.emplace_back(listener);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    if (!listener || !node) {
        ENG_LOGE(kTag, "scene-graph listener needs a listener and a node");
        return;
    }
    // A second registration would overwrite node_ and the priority of the first and put the
    // listener in the list twice, while removeEventListener() takes out one entry.
    if (listener->registered_) {
        ENG_LOGE(kTag, "listener is already registered; register a new one instead");
        return;
    }
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    addListener(listener);
}

void EventDispatcher::addEventListenerWithFixedPriority(EventListener* listener, int priority) {
    if (!listener) {
        ENG_LOGE(kTag, "fixed-priority listener is null");
        return;
    }
    if (listener->registered_) {
        ENG_LOGE(kTag, "listener is already registered; register a new one instead");
        return;
    }
    // The null node is what marks a listener as fixed-priority for isAvailable() and for the
    // sorting.
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    addListener(listener);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    // Priority 1 places it behind the scene-graph listeners and behind fixed priority 0.
    addEventListenerWithFixedPriority(listener, 1);
    return listener;
}

// The caller must hold a reference, as the list has already dropped its own. A dispatch in
// progress may still have the listener in its snapshot; the cleared registered_ flag makes
// isAvailable() reject it there.
void EventDispatcher::unregister(EventListener* listener) {
    listener->registered_ = false;
    listener->node_ = nullptr;
    if (listener->type_ == EventListener::Type::TouchOneByOne)
        static_cast<EventListenerTouchOneByOne*>(listener)->claimed_.clear();
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    auto it = std::find_if(listeners_.begin(), listeners_.end(),
                           [&](const RefPtr<EventListener>& l) { return l.get() == listener; });
    if (it == listeners_.end()) return;
    // The list may own the last reference, so this one keeps the listener alive until unregister()
    // is done.
    RefPtr<EventListener> keep = *it;
    listeners_.erase(it);
    unregister(listener);
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) return;
    // Matches are collected and erased before any is unregistered, because unregister() clears
    // node_, which the predicate tests. The references held here keep the listeners alive in
    // between.
    std::vector<RefPtr<EventListener>> removed;
    auto matches = [&](const RefPtr<EventListener>& l) {
        Node* n = l->node_;
        return n && (n == node || (recursive && isDescendantOf(n, node)));
    };
    for (auto& l : listeners_)
        if (matches(l)) removed.push_back(l);
    std::erase_if(listeners_, matches);
    for (auto& l : removed) unregister(l.get());
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    std::vector<RefPtr<EventListener>> removed;
    auto matches = [&](const RefPtr<EventListener>& l) {
        return l->type_ == EventListener::Type::Custom &&
               static_cast<EventListenerCustom*>(l.get())->getEventName() == eventName;
    };
    for (auto& l : listeners_)
        if (matches(l)) removed.push_back(l);
    std::erase_if(listeners_, matches);
    for (auto& l : removed) unregister(l.get());
}

void EventDispatcher::removeAllEventListeners() {
    std::vector<RefPtr<EventListener>> removed;
    // Swapping empties the list before any listener is released, so code run by a release finds no
    // half-removed entries.
    removed.swap(listeners_);
    for (auto& l : removed) unregister(l.get());
}

// Reaches the listeners registered at this moment; one added to the node later starts unpaused.
// Fixed-priority listeners have no node and are not affected.
void EventDispatcher::pauseEventListenersForTarget(Node* node, bool recursive) {
    for (auto& l : listeners_)
        if (l->node_ && (l->node_ == node || (recursive && isDescendantOf(l->node_, node))))
            l->paused_ = true;
}

// Pauses are a flag and not a count, so one resume undoes any number of them.
void EventDispatcher::resumeEventListenersForTarget(Node* node, bool recursive) {
    for (auto& l : listeners_)
        if (l->node_ && (l->node_ == node || (recursive && isDescendantOf(l->node_, node))))
            l->paused_ = false;
}

bool EventDispatcher::isAvailable(const EventListener* listener) const {
    if (!listener->registered_ || !listener->enabled_ || listener->paused_) return false;
    return !listener->node_ || listener->node_->isRunning();
}

// Returns retained copies, so a callback that changes listeners_ neither invalidates the caller's
// loop nor frees a listener still to be visited.
std::vector<RefPtr<EventListener>> EventDispatcher::orderedListeners(int typeMask) const {
    std::vector<RefPtr<EventListener>> out;
    std::unordered_set<const Node*> wanted;
    for (const auto& l : listeners_) {
        if (!(maskOf(l->type_) & typeMask) || !isAvailable(l.get())) continue;
        out.push_back(l);
        if (l->node_) wanted.insert(l->node_);
    }
    std::unordered_map<const Node*, int> order;
    // The scene is walked only when a scene-graph listener was selected. Without a running scene
    // `order` stays empty, and just the fixed-priority listeners remain.
    if (!wanted.empty()) {
        Director* director = Director::peekInstance();
        Scene* scene = director ? director->getRunningScene() : nullptr;
        int counter = 0;
        if (scene) numberInDrawingOrder(scene, wanted, order, counter);
        // Nodes outside the running scene (a covered scene, a detached node) hear nothing.
        std::erase_if(out,
                      [&](const RefPtr<EventListener>& l) { return l->node_ && !order.count(l->node_); });
    }
    // Band 0: fixed < 0; band 1: scene graph, top-most first; band 2: fixed >= 0.
    auto key = [&](const RefPtr<EventListener>& l) -> std::pair<int, int> {
        // Negated so that the node drawn last sorts first: numbers 2 and 5 give {1, -2} and {1,
        // -5}, and the second is served earlier.
        if (l->node_) return {1, -order[l->node_]};
        return {l->fixedPriority_ < 0 ? 0 : 2, l->fixedPriority_};
    };
    // A stable sort keeps registration order among listeners with equal keys, such as several on
    // one node.
    std::stable_sort(
        out.begin(), out.end(),
        [&](const RefPtr<EventListener>& a, const RefPtr<EventListener>& b) { return key(a) < key(b); });
    return out;
}

void EventDispatcher::dispatchEvent(Event* event) {
    if (!event) return;
    // The type tag alone decides the casts below, so an event must carry the tag that fits its
    // class.
    switch (event->getType()) {
        case Event::Type::Touch:
            dispatchTouchEvent(static_cast<EventTouch*>(event));
            return;
        case Event::Type::Keyboard: {
            auto* key = static_cast<EventKeyboard*>(event);
            for (auto& l : orderedListeners(maskOf(EventListener::Type::Keyboard))) {
                // Checked again because a callback earlier in this loop may have removed, paused
                // or disabled the listener.
                if (!isAvailable(l.get())) continue;
                auto* kl = static_cast<EventListenerKeyboard*>(l.get());
                event->setCurrentTarget(kl->getSceneGraphNode());
                auto& callback = key->isPressed() ? kl->onKeyPressed : kl->onKeyReleased;
                if (callback) callback(key->getKeyCode(), event);
                if (event->isStopped()) break;
            }
            event->setCurrentTarget(nullptr);
            return;
        }
        case Event::Type::Custom: {
            auto* custom = static_cast<EventCustom*>(event);
            for (auto& l : orderedListeners(maskOf(EventListener::Type::Custom))) {
                auto* cl = static_cast<EventListenerCustom*>(l.get());
                if (!isAvailable(cl) || cl->getEventName() != custom->getEventName()) continue;
                event->setCurrentTarget(cl->getSceneGraphNode());
                if (cl->getCallback()) cl->getCallback()(custom);
                if (event->isStopped()) break;
            }
            event->setCurrentTarget(nullptr);
            return;
        }
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    // The event lives on the stack for this one dispatch, so a listener must not keep a pointer to
    // it.
    EventCustom event(eventName, userData);
    dispatchEvent(&event);
}

void EventDispatcher::dispatchTouchEvent(EventTouch* event) {
    const TouchPhase phase = event->getPhase();
    // A working copy that shrinks as touches are swallowed; the event itself still lists them all.
    std::vector<Touch*> remaining = event->getTouches();

    auto oneByOne = orderedListeners(maskOf(EventListener::Type::TouchOneByOne));
    if (!oneByOne.empty()) {
        for (auto touchIt = remaining.begin(); touchIt != remaining.end();) {
            Touch* touch = *touchIt;
            bool swallowed = false;
            for (auto& l : oneByOne) {
                auto* listener = static_cast<EventListenerTouchOneByOne*>(l.get());
                if (!isAvailable(listener)) continue;
                event->setCurrentTarget(listener->getSceneGraphNode());
                if (phase == TouchPhase::Began) {
                    bool claimed = listener->onTouchBegan ? listener->onTouchBegan(touch, event) : false;
                    // The callback may have removed its own listener, and unregister() has then
                    // already cleared the claims; adding one now would leave a stale pointer.
                    if (claimed && listener->registered_) listener->claimed_.push_back(touch);
                    swallowed = claimed && listener->swallow_;
                } else {
                    auto& claimed = listener->claimed_;
                    auto found = std::find(claimed.begin(), claimed.end(), touch);
                    // Listeners that did not claim this touch at its start are passed over and
                    // cannot swallow it.
                    if (found == claimed.end()) continue;
                    // Erased before the callback runs, because the callback may change claimed_
                    // and make the iterator invalid.
                    if (phase != TouchPhase::Moved) claimed.erase(found);
                    auto& callback = phase == TouchPhase::Moved   ? listener->onTouchMoved
                                     : phase == TouchPhase::Ended ? listener->onTouchEnded
                                                                  : listener->onTouchCancelled;
                    if (callback) callback(touch, event);
                    swallowed = listener->swallow_;
                }
                if (swallowed || event->isStopped()) break;
            }
            // With touches A and B, where A is swallowed, the all-at-once listeners below receive
            // just B.
            touchIt = swallowed ? remaining.erase(touchIt) : touchIt + 1;
            // stopPropagation() ends the event for the touches still to come as well, and for the
            // all-at-once listeners.
            if (event->isStopped()) break;
        }
    }
    event->setCurrentTarget(nullptr);
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        // A claimer that was skipped (its node left the scene) must not keep
        // the pointer: a later touch may be allocated at the same address.
        for (auto& l : listeners_) {
            if (l->type_ != EventListener::Type::TouchOneByOne) continue;
            auto& claimed = static_cast<EventListenerTouchOneByOne*>(l.get())->claimed_;
            for (Touch* t : event->getTouches()) std::erase(claimed, t);
        }
    }
    if (remaining.empty() || event->isStopped()) return;

    auto allAtOnce = orderedListeners(maskOf(EventListener::Type::TouchAllAtOnce));
    for (auto& l : allAtOnce) {
        auto* listener = static_cast<EventListenerTouchAllAtOnce*>(l.get());
        if (!isAvailable(listener)) continue;
        event->setCurrentTarget(listener->getSceneGraphNode());
        auto& callback = phase == TouchPhase::Began   ? listener->onTouchesBegan
                         : phase == TouchPhase::Moved ? listener->onTouchesMoved
                         : phase == TouchPhase::Ended ? listener->onTouchesEnded
                                                      : listener->onTouchesCancelled;
        // Passes the unswallowed touches; event->getTouches() would include the swallowed ones.
        if (callback) callback(remaining, event);
        if (event->isStopped()) break;
    }
    event->setCurrentTarget(nullptr);
}

void EventDispatcher::dispatchTouches(TouchPhase phase, const std::vector<TouchPoint>& points) {
    std::vector<RefPtr<Touch>> touches;  // keeps ended touches alive through the dispatch
    if (phase == TouchPhase::Began) {
        // Touches that begin while suspended are not recorded, so their later moves and ends find
        // no id and are ignored.
        if (touchesSuspended_) return;
        for (const auto& p : points) {
            if (touches_.count(p.id)) {
                ENG_LOGW(kTag, "touch %d began twice; cancelling the first", p.id);
                // Holds the old touch after its map entry is gone, so listeners that claimed it
                // can still be told of the cancellation before the id is used anew.
                RefPtr<Touch> old = touches_[p.id];
                touches_.erase(p.id);
                EventTouch cancel(TouchPhase::Cancelled, {old.get()});
                dispatchTouchEvent(&cancel);
            }
            RefPtr<Touch> touch(createAutoreleased<Touch>());
            touch->begin(p.id, Vec2(p.x, p.y));
            touches_[p.id] = touch;
            touches.push_back(touch);
        }
    } else {
        for (const auto& p : points) {
            auto it = touches_.find(p.id);
            if (it == touches_.end()) continue;  // never began, or cancelled by a transition
            it->second->moveTo(Vec2(p.x, p.y));
            touches.push_back(it->second);
            // The id is freed before the listeners run, so a callback that cancels all touches
            // does not reach this one a second time.
            if (phase != TouchPhase::Moved) touches_.erase(it);
        }
    }
    if (touches.empty()) return;
    std::vector<Touch*> raw;
    for (auto& t : touches) raw.push_back(t.get());
    EventTouch event(phase, std::move(raw));
    dispatchTouchEvent(&event);
}

void EventDispatcher::cancelAllTouches() {
    if (touches_.empty()) return;
    std::vector<RefPtr<Touch>> live;
    for (auto& [id, touch] : touches_) live.push_back(touch);
    // Emptied before the dispatch, so a callback that calls this method again returns at once
    // instead of cancelling the same touches twice.
    touches_.clear();
    std::vector<Touch*> raw;
    for (auto& t : live) raw.push_back(t.get());
    EventTouch event(TouchPhase::Cancelled, std::move(raw));
    dispatchTouchEvent(&event);
}

void EventDispatcher::setTouchesSuspended(bool suspended) {
    // Live touches are cancelled on the switch to suspended and not on repeated calls. A finger
    // held down through the suspension stays unheard after it, until it begins a new touch.
    if (suspended && !touchesSuspended_) cancelAllTouches();
    touchesSuspended_ = suspended;
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    EventKeyboard event(key, pressed);
    dispatchEvent(&event);
}

}  // namespace eng
