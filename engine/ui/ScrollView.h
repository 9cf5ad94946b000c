#pragma once
// ScrollView: a clipped window onto a larger inner container that the user drags.
//
// Geometry. The scroll view's content size is the view area; only what lies
// inside it is drawn. The inner container is a node of its own size, never
// smaller than the view, placed by its bottom-left corner in the view's space:
// x runs from (view width - inner width) (right end shown) to 0 (left end
// shown), y from (view height - inner height) (top shown) to 0 (bottom
// shown). addChild() and the removeChild family act on the inner container;
// read the items back through getInnerContainer().
//
// Scrolling. A touch that begins inside the view is claimed (and swallowed
// unless setSwallowTouches(false)). The view starts to scroll once the touch
// has moved more than DRAG_THRESHOLD points along a scroll direction; from then
// on the container follows the finger along those directions. Past an end it
// follows at half speed when bounce is on and springs back on release; with
// bounce off it stops at the ends. A release while moving keeps the container
// gliding (inertia) until friction stops it. A new touch stops any movement.
//
// Events, in the order they happen:
//   SCROLLING_BEGAN   a drag passed the threshold (once per drag)
//   CONTAINER_MOVED   the container's position changed, for any reason
//                     (drag, glide, spring, jump, set position or size)
//   SCROLLING         the container moved as part of a drag, its glide or spring
//   BOUNCE_*          a spring back from that end begins
//   SCROLLING_ENDED   the movement the drag started has come to rest, or a new
//                     touch stopped it
//
// Sharing touches with the content. The view's listener sits below its
// children in priority, so children hear their touches first:
// - A child that claims and swallows a touch (a Button) passes the touch's
//   phases to interceptTouch(), so a drag that starts on it still scrolls the
//   view; the child lets go when the view takes over.
// - A listener below the view (the screen's own) hears the touch too when the
//   view does not swallow. It can take the touch away mid-drag, for example to
//   lift an item out of the container: setTouchEnabled(false) ends the view's
//   part in the touch at once (it springs back if it is past an end, without
//   gliding), and setTouchEnabled(true) afterwards makes it listen again for
//   the next touch.
//
// There is no scroll bar and no background.
#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/event/EventTouch.h"
#include "engine/scene/ClippingNode.h"

namespace eng {

class EventListenerTouchOneByOne;
class LayerColor;
class Touch;

class ScrollView : public ClippingNode {
  public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    enum class EventType {
        SCROLLING_BEGAN,
        SCROLLING,
        SCROLLING_ENDED,
        CONTAINER_MOVED,
        BOUNCE_TOP,
        BOUNCE_BOTTOM,
        BOUNCE_LEFT,
        BOUNCE_RIGHT,
    };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    /// Points a touch must travel along a scroll direction before the view scrolls.
    static constexpr float DRAG_THRESHOLD = 10.0f;

    /// A vertical view of zero size; set its size with setContentSize().
    static ScrollView* create();
    bool init() override;
    ~ScrollView() override;

    /// The view area; the inner container grows to at least this size.
    void setContentSize(const Size& size) override;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }

    // --- the inner container -----------------------------------------------------
    Node* getInnerContainer() const { return container_; }
    /// At least the view's size. The top-left corner of the content stays where
    /// it was on screen, then the position is brought within the ends.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    /// Places the container exactly (not limited to the ends); stops any glide.
    void setInnerContainerPosition(const Vec2& position);
    const Vec2& getInnerContainerPosition() const;
    /// Shows the left end (x = 0) / the top (y = view height - inner height);
    /// stops any glide.
    void jumpToLeft();
    void jumpToTop();

    // --- touches -----------------------------------------------------------------------
    /// Off: the view ignores touches, and lets go of the one it is following.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    /// On by default.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;
    /// For children that claim touches themselves: pass each phase of a touch
    /// you claimed. Returns true from the move on which the view starts
    /// scrolling, and for the rest of the touch: stop treating it as yours
    /// then, but keep passing its phases on.
    bool interceptTouch(TouchPhase phase, Touch* touch);
    /// True while the container is dragged past the threshold, glides or springs back.
    bool isScrolling() const { return session_ || moving_; }

    /// Replaces the listener; an empty function removes it.
    void addEventListener(EventCallback callback) { callback_ = std::move(callback); }

    /// False when `worldPoint` lies outside the view area of any ScrollView
    /// that `node` is inside, so that clipped-away content is not touched.
    static bool isPointInsideEnclosingViews(const Node* node, const Vec2& worldPoint);
    /// The nearest ScrollView among `node`'s ancestors, or nullptr.
    static ScrollView* findEnclosing(const Node* node);

    // Children go into the inner container.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void reorderChild(Node* child, int localZOrder) override;

    void update(float dt) override;
    /// Leaving the scene mid-drag lets go of the touch (its end would never arrive).
    void onExit() override;

  protected:
    ScrollView() = default;
    template <class T, class... A>
    friend T* createAutoreleased(A&&...);

  private:
    bool scrollsX() const { return direction_ == Direction::HORIZONTAL || direction_ == Direction::BOTH; }
    bool scrollsY() const { return direction_ == Direction::VERTICAL || direction_ == Direction::BOTH; }
    /// Lowest and highest container position (min <= max on both axes).
    Vec2 minPosition() const;
    Vec2 maxPosition() const;
    Vec2 clampToEnds(Vec2 p) const;
    /// Beyond an end along a scroll direction.
    bool isPastEnd(Vec2 p) const;
    /// Sizes the container from the wanted size and the view, keeping the
    /// content's top edge where it was relative to the view's top.
    void applyInnerSize(float oldViewHeight);

    bool beginTouch(Touch* touch, bool fromChild);
    /// Returns true while the view has taken the touch.
    bool moveTouch(Touch* touch);
    void endTouch(Touch* touch);
    /// Stops following the touch; glides when `glide`, springs back if past an end.
    void letGo(bool glide);
    /// Moves the container by a drag's delta, with resistance or stops at the ends.
    void dragBy(Vec2 delta);
    void moveContainerTo(Vec2 position);
    void stopMoving();
    /// Ends the scroll session if nothing moves any more.
    void finishIfAtRest();
    void emit(EventType type);

    Node* container_ = nullptr;
    LayerColor* stencilArea_ = nullptr;
    Size requestedInner_;
    Direction direction_ = Direction::VERTICAL;
    bool bounce_ = false;
    bool touchEnabled_ = true;
    EventCallback callback_;
    RefPtr<EventListenerTouchOneByOne> listener_;

    // The followed touch.
    RefPtr<Touch> touch_;
    bool touchFromChild_ = false;  // passed on by a child, not heard by our listener
    bool dragging_ = false;        // past the threshold
    Vec2 pendingMove_;             // moved since the last frame, for the velocity
    float lastDt_ = 1.0f / 60.0f;

    // Movement after release.
    bool session_ = false;  // between SCROLLING_BEGAN and SCROLLING_ENDED
    bool moving_ = false;   // gliding or springing
    Vec2 velocity_;         // points per second
    bool springingX_ = false, springingY_ = false;
};

}  // namespace eng
