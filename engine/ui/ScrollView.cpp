/*
 * Turns touches and frame ticks into positions of one inner container, clipped by a stencil of the
 * view's size. A single touch is followed at a time, heard either by the view's own listener or
 * through a child, and touchFromChild_ lets only the route that began it carry it on. While the
 * finger is down, update() only measures its speed; after the release it moves the container
 * itself, first gliding, then springing back, until the session ends. Position changes pass
 * through moveContainerTo(), which reports them. Callbacks may alter or remove the view, so state
 * is read again after an event.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/scene/LayerColor.h"

namespace eng {

namespace {

constexpr const char* kTag = "ScrollView";

// Glide: v(t) = v0 * exp(-kFriction * t), so a fling of v0 glides v0 / kFriction points.
constexpr float kFriction = 4.0f;
// Past an end the glide dies within a few frames.
constexpr float kOutsideFriction = 25.0f;
// Spring back: the gap shrinks by exp(-kSpring * dt) per frame, about a third of a second home.
constexpr float kSpring = 12.0f;
// Glides slower than this (points per second) stop.
constexpr float kMinSpeed = 10.0f;
// A spring this close (points) snaps home.
constexpr float kRestDistance = 0.5f;
// How far past an end the container may go, as a fraction of the view along that axis.
constexpr float kMaxOvershoot = 0.25f;
// While dragging past an end the container follows at this fraction of the finger.
constexpr float kResistance = 0.5f;

// Climbs to the root, because a hidden ancestor hides the view while the view's own flag still
// says visible.
bool isVisibleChain(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

}  // namespace

ScrollView* ScrollView::create() {
    return createAutoreleased<ScrollView>();
}

ScrollView::~ScrollView() = default;

bool ScrollView::init() {
    if (!ClippingNode::init()) return false;
    container_ = Node::create();
    stencilArea_ = LayerColor::create(Color4B::WHITE, 0, 0);
    if (!container_ || !stencilArea_) return false;
    setStencil(stencilArea_);
    // The three-argument form is the one that does not dispatch back to our overrides.
    ClippingNode::addChild(container_, 0, Node::INVALID_TAG);

    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event*) { return beginTouch(t, false); };
    listener_->onTouchMoved = [this](Touch* t, Event*) {
        // A touch begun through interceptTouch() is moved there; handling it here as well would
        // count its delta twice.
        if (!touchFromChild_) moveTouch(t);
    };
    listener_->onTouchEnded = [this](Touch* t, Event*) {
        // The view may have let go of this touch earlier and be following another by now, so only
        // the end of the touch in touch_ counts.
        if (!touchFromChild_ && t == touch_.get()) letGo(true);
    };
    listener_->onTouchCancelled = [this](Touch* t, Event*) {
        // A cancelled touch is not a fling, so the container does not glide; it still springs back
        // if it is past an end.
        if (!touchFromChild_ && t == touch_.get()) letGo(false);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_, this);
    scheduleUpdate();
    setContentSize(Size::ZERO);
    return true;
}

// --- geometry -------------------------------------------------------------------

void ScrollView::setContentSize(const Size& size) {
    // Read before the base class takes the new size, since applyInnerSize() needs the old height
    // to work out the gap at the top.
    const float oldViewHeight = contentSize_.height;
    ClippingNode::setContentSize(size);
    if (!container_) return;
    stencilArea_->setContentSize(size);
    applyInnerSize(oldViewHeight);
}

void ScrollView::setInnerContainerSize(const Size& size) {
    // A NaN would pass through std::max below and spread into the container's position, so such
    // sizes are dropped and the last good one stays.
    if (!std::isfinite(size.width) || !std::isfinite(size.height) || size.width < 0 || size.height < 0) {
        ENG_LOGW(kTag, "ignoring inner container size %g x %g", size.width, size.height);
        return;
    }
    // Kept apart from the container's real size, so a view that grows beyond it and shrinks again
    // returns to the size asked for.
    requestedInner_ = size;
    applyInnerSize(contentSize_.height);
}

void ScrollView::applyInnerSize(float oldViewHeight) {
    const Size& view = contentSize_;
    const Size inner(std::max(requestedInner_.width, view.width),
                     std::max(requestedInner_.height, view.height));
    Vec2 p = container_->getPosition();
    // Keep the content's top edge where it was relative to the view's top.
    const float topGap = oldViewHeight - (p.y + container_->getContentSize().height);
    // Must come before clampToEnds(), which reads the ends from the container's current size.
    container_->setContentSize(inner);
    // With a view 100 high and a 300 high container at y = -200 the gap is 0; growing the
    // container to 500 gives 100 - 0 - 500 = -400, so the top is still shown.
    p.y = view.height - topGap - inner.height;
    moveContainerTo(clampToEnds(p));
}

const Size& ScrollView::getInnerContainerSize() const {
    return container_->getContentSize();
}

const Vec2& ScrollView::getInnerContainerPosition() const {
    return container_->getPosition();
}

// A view 100 wide over a 300 wide container gives -200. The min with 0 keeps the low end at or
// below the high one, as std::clamp requires, even if the container was resized directly.
Vec2 ScrollView::minPosition() const {
    const Size& inner = container_->getContentSize();
    return Vec2(std::min(0.0f, contentSize_.width - inner.width),
                std::min(0.0f, contentSize_.height - inner.height));
}

Vec2 ScrollView::maxPosition() const {
    return Vec2::ZERO;
}

Vec2 ScrollView::clampToEnds(Vec2 p) const {
    const Vec2 lo = minPosition(), hi = maxPosition();
    return Vec2(std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y));
}

// Axes that do not scroll are left out: update() never springs them back, so counting them would
// keep moving_ true for good.
bool ScrollView::isPastEnd(Vec2 p) const {
    const Vec2 lo = minPosition(), hi = maxPosition();
    return (scrollsX() && (p.x < lo.x || p.x > hi.x)) || (scrollsY() && (p.y < lo.y || p.y > hi.y));
}

void ScrollView::setInnerContainerPosition(const Vec2& position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
        ENG_LOGW(kTag, "ignoring inner container position (%g, %g)", position.x, position.y);
        return;
    }
    stopMoving();
    // A position past an end is kept, because nothing here sets moving_; the spring only starts
    // once a later touch is let go.
    moveContainerTo(position);
}

void ScrollView::jumpToLeft() {
    stopMoving();
    moveContainerTo(Vec2(maxPosition().x, container_->getPositionY()));
}

void ScrollView::jumpToTop() {
    stopMoving();
    moveContainerTo(Vec2(container_->getPositionX(), minPosition().y));
}

void ScrollView::moveContainerTo(Vec2 position) {
    // An unchanged position reports nothing, so dragging against an end with bounce off stays
    // silent.
    if (position == container_->getPosition()) return;
    RefPtr<ScrollView> keep(this);  // a listener may remove the view
    container_->setPosition(position);
    emit(EventType::CONTAINER_MOVED);
    // Tested after the first event, whose listener may already have ended the session.
    if (session_) emit(EventType::SCROLLING);
}

void ScrollView::emit(EventType type) {
    if (!callback_) return;
    EventCallback callback = callback_;  // the callback may replace itself
    callback(this, type);
}

// --- children go into the container ---------------------------------------------

void ScrollView::addChild(Node* child) {
    container_->addChild(child);
}
void ScrollView::addChild(Node* child, int localZOrder) {
    container_->addChild(child, localZOrder);
}
void ScrollView::addChild(Node* child, int localZOrder, int tag) {
    container_->addChild(child, localZOrder, tag);
}
void ScrollView::addChild(Node* child, int localZOrder, const std::string& name) {
    container_->addChild(child, localZOrder, name);
}

// Children attached to the view itself go to the base class. A request to remove the container
// does nothing, because other methods use container_ without a check.
void ScrollView::removeChild(Node* child, bool cleanup) {
    if (child && child->getParent() == container_)
        container_->removeChild(child, cleanup);
    else if (child != container_)
        ClippingNode::removeChild(child, cleanup);
}

void ScrollView::removeAllChildren() {
    container_->removeAllChildren();
}
void ScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    container_->removeAllChildrenWithCleanup(cleanup);
}

void ScrollView::reorderChild(Node* child, int localZOrder) {
    if (child && child->getParent() == container_)
        container_->reorderChild(child, localZOrder);
    else
        ClippingNode::reorderChild(child, localZOrder);
}

// --- touches ------------------------------------------------------------------------

ScrollView* ScrollView::findEnclosing(const Node* node) {
    // Starts at the parent, so passing a view finds the next one outwards; the loop in
    // isPointInsideEnclosingViews() relies on this to make progress.
    for (Node* n = node ? node->getParent() : nullptr; n; n = n->getParent())
        if (auto* view = dynamic_cast<ScrollView*>(n)) return view;
    return nullptr;
}

bool ScrollView::isPointInsideEnclosingViews(const Node* node, const Vec2& worldPoint) {
    for (const ScrollView* view = findEnclosing(node); view; view = findEnclosing(view)) {
        // The point is converted for each view separately, as nested views have their own origins
        // and scales. A node inside no view passes without any test.
        const Vec2 local = view->convertToNodeSpace(worldPoint);
        if (!Rect(Vec2::ZERO, view->getContentSize()).containsPoint(local)) return false;
    }
    return true;
}

void ScrollView::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    listener_->setEnabled(enabled);
    // The followed touch may have come from a child, which the listener's setting does not reach,
    // so it is dropped here too.
    if (!enabled && touch_) letGo(false);
}

void ScrollView::setSwallowTouches(bool swallow) {
    listener_->setSwallowTouches(swallow);
}

bool ScrollView::isSwallowTouches() const {
    return listener_->isSwallowTouches();
}

bool ScrollView::interceptTouch(TouchPhase phase, Touch* touch) {
    if (!touch) return false;
    switch (phase) {
        case TouchPhase::Began:
            // The result is ignored because the touch still belongs to the child; the view only
            // starts watching it for a drag.
            beginTouch(touch, true);
            return false;
        case TouchPhase::Moved:
            return touchFromChild_ && moveTouch(touch);
        case TouchPhase::Ended:
        case TouchPhase::Cancelled: {
            if (!touchFromChild_ || touch != touch_.get()) return false;
            // Read before letGo() clears it, so the child learns whether the view had taken the
            // touch.
            const bool taken = dragging_;
            letGo(phase == TouchPhase::Ended);
            return taken;
        }
    }
    return false;
}

bool ScrollView::beginTouch(Touch* touch, bool fromChild) {
    // A second finger is refused while one is followed, so the deltas of two touches cannot mix.
    if (!touchEnabled_ || touch_ || !running_ || !isVisibleChain(this)) return false;
    const Vec2 world = touch->getLocation();
    if (!Rect(Vec2::ZERO, contentSize_).containsPoint(convertToNodeSpace(world)) ||
        !isPointInsideEnclosingViews(this, world)) {
        return false;
    }
    RefPtr<ScrollView> keep(this);
    // The finger catches a gliding or springing container where it is.
    stopMoving();
    touch_ = touch;
    touchFromChild_ = fromChild;
    dragging_ = false;
    pendingMove_ = Vec2::ZERO;
    velocity_ = Vec2::ZERO;
    return true;
}

bool ScrollView::moveTouch(Touch* touch) {
    if (touch != touch_.get()) return false;
    RefPtr<ScrollView> keep(this);
    if (!dragging_) {
        // Measured from where the touch started rather than summed, so a finger trembling in place
        // does not creep over the threshold.
        const Vec2 travel = touch->getLocation() - touch->getStartLocation();
        float along = 0.0f;
        if (scrollsX() && scrollsY())
            along = std::hypot(travel.x, travel.y);
        else if (scrollsX())
            along = std::fabs(travel.x);
        else if (scrollsY())
            along = std::fabs(travel.y);
        // A travel of (6, 9) is about 10.8 long and starts a view that scrolls both ways, while a
        // vertical view counts only the 9 and waits. With direction NONE the value stays 0 and no
        // drag begins.
        if (along <= DRAG_THRESHOLD) return false;
        dragging_ = true;
        session_ = true;
        emit(EventType::SCROLLING_BEGAN);
        if (touch != touch_.get()) return true;  // the listener took the touch away
    }
    // Only the latest delta is applied; the travel spent reaching the threshold is not made up,
    // which avoids a jump at the start.
    Vec2 delta = touch->getDelta();
    if (!scrollsX()) delta.x = 0;
    if (!scrollsY()) delta.y = 0;
    // Records the finger's movement before resistance or limits, so the measured speed is the
    // finger's. It comes before dragBy(), whose listener may let go and clear it.
    pendingMove_ = pendingMove_ + delta;
    dragBy(delta);
    return true;
}

void ScrollView::dragBy(Vec2 delta) {
    const Vec2 lo = minPosition(), hi = maxPosition();
    Vec2 p = container_->getPosition();
    auto axis = [&](float pos, float d, float low, float high, float viewLength) {
        float next = pos + d;
        if (!bounce_) return std::clamp(next, low, high);
        // The whole step is halved as soon as it touches the outside: with low = -200, a delta of
        // -10 from -195 would reach -205, so it lands on -200 instead. Dragging back from outside
        // is halved as well.
        if (pos < low || pos > high || next < low || next > high) next = pos + d * kResistance;
        const float over = viewLength * kMaxOvershoot;
        // A view 200 long lets the container go at most 50 past either end, however far the finger
        // travels.
        return std::clamp(next, low - over, high + over);
    };
    if (scrollsX()) p.x = axis(p.x, delta.x, lo.x, hi.x, contentSize_.width);
    if (scrollsY()) p.y = axis(p.y, delta.y, lo.y, hi.y, contentSize_.height);
    moveContainerTo(p);
}

void ScrollView::letGo(bool glide) {
    RefPtr<ScrollView> keep(this);
    const bool wasDragging = dragging_;
    // Cleared before finishIfAtRest(), which does not end a session while a touch is followed.
    touch_.reset();
    touchFromChild_ = false;
    dragging_ = false;
    if (glide && wasDragging) {
        // Moves since the last frame count as one more frame's sample.
        if (pendingMove_ != Vec2::ZERO) velocity_ = velocity_ * 0.5f + pendingMove_ * (0.5f / lastDt_);
    } else {
        velocity_ = Vec2::ZERO;
    }
    pendingMove_ = Vec2::ZERO;
    if (!scrollsX() || std::fabs(velocity_.x) < kMinSpeed) velocity_.x = 0;
    if (!scrollsY() || std::fabs(velocity_.y) < kMinSpeed) velocity_.y = 0;
    // Past an end the view counts as moving even at zero speed, so that update() runs the spring.
    moving_ = velocity_ != Vec2::ZERO || isPastEnd(container_->getPosition());
    finishIfAtRest();
}

void ScrollView::stopMoving() {
    moving_ = false;
    velocity_ = Vec2::ZERO;
    springingX_ = springingY_ = false;
    // A jump in the middle of a drag keeps the session open, as the finger still holds the
    // container; letting go leads to its end.
    if (session_ && !dragging_) {
        // Cleared before the event, so a listener that calls back into the view does not cause a
        // second SCROLLING_ENDED.
        session_ = false;
        emit(EventType::SCROLLING_ENDED);
    }
}

void ScrollView::finishIfAtRest() {
    if (touch_ || moving_ || !session_) return;
    session_ = false;
    emit(EventType::SCROLLING_ENDED);
}

void ScrollView::onExit() {
    ClippingNode::onExit();
    if (touch_) letGo(false);
}

void ScrollView::update(float dt) {
    // Kept for letGo(), which has no frame time of its own and divides by this, so zero must not
    // get in.
    if (dt > 0) lastDt_ = dt;
    if (touch_) {
        // Velocity of the finger, smoothed over the last few frames.
        if (dragging_ && dt > 0) {
            // From rest, 8 points in 0.02 s give 200 points per second; a frame without movement
            // halves that to 100, so holding still before the release lets the fling die away.
            velocity_ = velocity_ * 0.5f + pendingMove_ * (0.5f / dt);
            pendingMove_ = Vec2::ZERO;
        }
        return;
    }
    if (!moving_ || dt <= 0) return;
    RefPtr<ScrollView> keep(this);

    const Vec2 lo = minPosition(), hi = maxPosition();
    Vec2 p = container_->getPosition();
    // Events wait until both axes are worked out, because a listener running inside step could
    // change the velocity it holds by reference.
    std::vector<EventType> bounces;
    // One axis: glide with friction; past an end brake hard (or stop there
    // without bounce); once still past an end, spring back.
    auto step = [&](float& pos, float& v, float low, float high, float viewLength, bool& springing,
                    EventType lowEdge, EventType highEdge) {
        if (v != 0) {
            pos += v * dt;
            const float over = pos < low ? pos - low : pos > high ? pos - high : 0.0f;
            if (over == 0) {
                v *= std::exp(-kFriction * dt);
            } else if (!bounce_) {
                pos = std::clamp(pos, low, high);
                v = 0;
            } else {
                v *= std::exp(-kOutsideFriction * dt);
                // Beyond the limit the speed is cut, not the position, so the container returns by
                // the spring instead of jumping.
                if (std::fabs(over) > viewLength * kMaxOvershoot) v = 0;
            }
            if (std::fabs(v) < kMinSpeed) v = 0;
            // The spring waits for a later frame, so glide and spring do not act on an axis in the
            // same step.
            return;
        }
        if (pos >= low && pos <= high) {
            springing = false;
            return;
        }
        // The flag marks a return already announced, so each spring reports its BOUNCE event once.
        if (!springing) {
            springing = true;
            bounces.push_back(pos < low ? lowEdge : highEdge);
        }
        const float target = pos < low ? low : high;
        // At 1/60 s this closes about 18 percent of the gap, so 100 points become about 82. The
        // exponential makes two short frames cover as much as one long one.
        pos += (target - pos) * (1.0f - std::exp(-kSpring * dt));
        // The gap only shrinks by a fraction each frame, so without this snap the container would
        // linger past the end and hold the session open.
        if (std::fabs(target - pos) < kRestDistance) {
            pos = target;
            springing = false;
        }
    };
    // Past the low x end the content's right end shows too far in; past the
    // low y end its top has come down into the view.
    if (scrollsX())
        step(p.x, velocity_.x, lo.x, hi.x, contentSize_.width, springingX_, EventType::BOUNCE_RIGHT,
             EventType::BOUNCE_LEFT);
    if (scrollsY())
        step(p.y, velocity_.y, lo.y, hi.y, contentSize_.height, springingY_, EventType::BOUNCE_TOP,
             EventType::BOUNCE_BOTTOM);
    // A listener that jumps elsewhere clears moving_ through stopMoving(), so the position
    // computed above does not overwrite its jump.
    for (EventType e : bounces) emit(e);
    if (!moving_) return;  // a bounce listener stopped the movement
    moveContainerTo(p);
    // Uses the container's actual position rather than p, since a listener may have moved it
    // during the call above.
    moving_ = velocity_ != Vec2::ZERO || isPastEnd(container_->getPosition());
    finishIfAtRest();
}

}  // namespace eng
