#pragma once
// Actions that take time: the base with its clock, and the actions that
// change one property of a node (position, jump, scale, rotation, opacity,
// colour) or simply wait.
//
// Clock: step(dt) adds dt to the elapsed time and calls update(t) with
// t = elapsed / duration, clamped to [0, 1]; an action is done once elapsed
// reaches its duration (within kActionTimeEpsilon), and then its last update
// is exactly update(1). A zero-duration interval finishes on its first step.
//
// "To" actions take their start value from the node when they start and end
// exactly on the target value. "By" actions are relative to the value at
// start. Moves and jumps by an offset also add up: two of them running on one
// node at once (or one beside a change made by other code) each add their
// own offset to whatever the node's position has become.
#include <cstdint>

#include "engine/action/Action.h"
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace eng {

class ActionInterval : public FiniteTimeAction {
public:
    /// Seconds stepped since the start.
    double getElapsed() const { return elapsed_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override;

protected:
    /// A negative duration is logged and taken as 0.
    bool initWithDuration(float duration);
    double elapsed_ = 0;
};

/// Waits; does nothing to the node. Used between the steps of a sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    DelayTime* clone() const override;
    DelayTime* reverse() const override;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    DelayTime() = default;
    bool init(float duration) { return initWithDuration(duration); }
};

/// Moves the node by an offset; adds up with other moves (see above).
class MoveBy : public ActionInterval {
public:
    static MoveBy* create(float duration, const Vec2& delta);
    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    MoveBy() = default;
    bool init(float duration, const Vec2& delta);

    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;
};

/// Moves the node in a straight line to a position in its parent's space.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, const Vec2& position);
    MoveTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    MoveTo() = default;
    bool init(float duration, const Vec2& position);

    Vec2 end_;
    Vec2 start_;
};

/// Moves the node by an offset while it hops `jumps` times. Each hop is a
/// parabola `height` above (or, negative, below) the straight line; with an
/// offset of zero the node jumps in place. Adds up with other moves.
class JumpBy : public ActionInterval {
public:
    static JumpBy* create(float duration, const Vec2& delta, float height, int jumps);
    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    JumpBy() = default;
    bool init(float duration, const Vec2& delta, float height, int jumps);

    Vec2 delta_;
    float height_ = 0;
    int jumps_ = 1;
    Vec2 start_;
    Vec2 previous_;
};

/// Hops `jumps` times to a position; lands exactly on it.
class JumpTo : public ActionInterval {
public:
    static JumpTo* create(float duration, const Vec2& position, float height, int jumps);
    JumpTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    JumpTo() = default;
    bool init(float duration, const Vec2& position, float height, int jumps);

    Vec2 end_;
    float height_ = 0;
    int jumps_ = 1;
    Vec2 start_;
};

/// Scales the node to a uniform or an x/y scale.
class ScaleTo : public ActionInterval {
public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    ScaleTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    ScaleTo() = default;
    bool init(float duration, float scaleX, float scaleY);

    float endX_ = 1, endY_ = 1;
    float startX_ = 1, startY_ = 1;
};

/// Multiplies the node's scale at start by a uniform or an x/y factor.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(float duration, float factor);
    static ScaleBy* create(float duration, float factorX, float factorY);
    ScaleBy* clone() const override;
    /// Divides by the factors; nullptr when a factor is 0.
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    ScaleBy() = default;
    bool init(float duration, float factorX, float factorY);

    float factorX_ = 1, factorY_ = 1;
};

/// Rotates the node to an angle in degrees (clockwise positive).
///
/// The node's angle at start is first reduced to under one turn, keeping its
/// sign (370 becomes 10, -370 becomes -10); then the turn from there to the
/// target is brought into [-180, 180] by adding or removing at most one whole
/// turn. So a target within a turn is reached the shorter way round (350 to
/// 10 turns +20; 10 to 350 turns -20), while a target several turns away still
/// spins (0 to 1080 turns +720, ending on an angle that looks the same). The
/// node ends on the reduced start angle plus that turn.
class RotateTo : public ActionInterval {
public:
    static RotateTo* create(float duration, float degrees);
    RotateTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

    /// The rule above: writes the reduced start and the turn to make.
    static void computeTurn(float startDegrees, float targetDegrees, float& reducedStart, float& turn);

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    RotateTo() = default;
    bool init(float duration, float degrees);

    float angle_ = 0;
    float start_ = 0;
    float turn_ = 0;
};

/// Rotates the node by an angle in degrees, relative to its angle at start.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    RotateBy() = default;
    bool init(float duration, float degrees);

    float angle_ = 0;
    float start_ = 0;
};

/// Changes the node's own opacity (0 to 255) from its value at start to a
/// target, rounding each frame's value to the nearest step.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    FadeTo() = default;
    bool init(float duration, uint8_t opacity);

    uint8_t end_ = 255;
    uint8_t start_ = 255;
};

/// Fades to opacity 255 from whatever the opacity is at start.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);
    FadeIn* clone() const override;
    /// A fade out of the same duration.
    FadeTo* reverse() const override;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    FadeIn() = default;
    bool init(float duration) { return FadeTo::init(duration, 255); }
};

/// Fades to opacity 0 from whatever the opacity is at start.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);
    FadeOut* clone() const override;
    /// A fade in of the same duration.
    FadeTo* reverse() const override;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    FadeOut() = default;
    bool init(float duration) { return FadeTo::init(duration, 0); }
};

/// Changes the node's own colour to a target colour, channel by channel.
class TintTo : public ActionInterval {
public:
    static TintTo* create(float duration, const Color3B& color);
    static TintTo* create(float duration, uint8_t red, uint8_t green, uint8_t blue);
    TintTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    TintTo() = default;
    bool init(float duration, const Color3B& color);

    Color3B end_;
    Color3B start_;
};

/// Adds signed amounts to the channels of the node's colour at start; each
/// channel stops at 0 and 255.
class TintBy : public ActionInterval {
public:
    static TintBy* create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);
    TintBy* clone() const override;
    TintBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    TintBy() = default;
    bool init(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue);

    int16_t dr_ = 0, dg_ = 0, db_ = 0;
    Color3B start_;
};

}  // namespace eng
