/*
 * Turns elapsed time into property changes on a node. startWithTarget must come first: it resets
 * the clock and, in the actions that change a property, records the value to start from; step then
 * advances the clock and passes a fraction to update. Updates compute the new value from the
 * recorded start instead of adding small increments, so the result does not depend on the number
 * of frames. clone and reverse build new actions from the configured settings and carry over no
 * progress.
 */
#include "engine/action/ActionInterval.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {

namespace {
constexpr const char* kTag = "action";

// Height above the straight line of a node `jumps` hops into a jump, at
// fraction t: each hop is the parabola 4 h u (1 - u) over its own fraction u.
float hopHeight(float t, int jumps, float height) {
    if (jumps <= 0) return 0;
    float along = t * float(jumps);
    // floor keeps u in [0, 1) even for a negative t from an ease that dips below 0. With 2 jumps
    // and height 50, t = 0.25 gives along = 0.5, u = 0.5 and the peak of 50; t = 0.5 and t = 1
    // give u = 0, so the node is back on the line between hops and at the end.
    float u = along - std::floor(along);
    return height * 4.0f * u * (1.0f - u);
}

// The clamp has to precede the conversion, since an overshooting ease can push a channel out of
// range: a fade from 0 to 255 at t = 1.1 yields 280.5, which becomes 255 instead of wrapping.
// Halves round up, so 127.5 becomes 128.
uint8_t toChannel(float value) { return uint8_t(std::lround(std::clamp(value, 0.0f, 255.0f))); }

int checkedJumps(int jumps) {
    if (jumps < 0) {
        ENG_LOGE(kTag, "jump with %d jumps; taking 0", jumps);
        return 0;
    }
    return jumps;
}
}  // namespace

// --- ActionInterval --------------------------------------------------------

bool ActionInterval::initWithDuration(float duration) {
    // Written as a negated comparison so that NaN, which fails every comparison, is caught along
    // with negative values. The action stays usable and init still succeeds.
    if (!(duration >= 0)) {
        ENG_LOGE(kTag, "interval action with duration %g; taking 0", double(duration));
        duration = 0;
    }
    duration_ = duration;
    return true;
}

// Overrides call this before reading their start values. Resetting the clock is what lets a
// finished action run again.
void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

void ActionInterval::step(float dt) {
    if (dt > 0) elapsed_ += dt;  // also drops NaN
    // Asking isDone first also avoids dividing by zero: with duration 0 it is already true, so the
    // first step goes straight to update(1).
    update(isDone() ? 1.0f : float(elapsed_ / duration_));
}

// The tolerance absorbs rounding in the summed frame times, which could otherwise leave the total
// a hair short and cost an extra frame.
bool ActionInterval::isDone() const { return elapsed_ + kActionTimeEpsilon >= duration_; }

// Reached by the actions that do not override it, such as MoveTo, whose start is unknown until it
// runs. Callers must be ready for nullptr.
ActionInterval* ActionInterval::reverse() const {
    ENG_LOGW(kTag, "this action has no reverse");
    return nullptr;
}

// --- DelayTime ---------------------------------------------------------------

DelayTime* DelayTime::create(float duration) { return createAutoreleased<DelayTime>(duration); }
DelayTime* DelayTime::clone() const { return create(duration_); }
DelayTime* DelayTime::reverse() const { return create(duration_); }

// --- MoveBy / MoveTo -----------------------------------------------------------

MoveBy* MoveBy::create(float duration, const Vec2& delta) { return createAutoreleased<MoveBy>(duration, delta); }

bool MoveBy::init(float duration, const Vec2& delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

MoveBy* MoveBy::clone() const { return create(duration_, delta_); }
MoveBy* MoveBy::reverse() const { return create(duration_, -delta_); }

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Equal values make the first update see no outside movement.
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (!target_) return;
    // Whatever moved the node since our last write (another move) shifts our
    // path by as much, so concurrent relative moves add up.
    start_ += target_->getPosition() - previous_;
    // Example for x with a delta of 100 from 0: t = 0.5 writes 50, other code then moves the node
    // to 60, and the next update raises start_ to 10, so t = 0.6 writes 70. previous_ must hold
    // exactly what is written here, or the difference would be taken for outside movement.
    previous_ = start_ + delta_ * t;
    target_->setPosition(previous_);
}

MoveTo* MoveTo::create(float duration, const Vec2& position) {
    return createAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, const Vec2& position) {
    end_ = position;
    return initWithDuration(duration);
}

MoveTo* MoveTo::clone() const { return create(duration_, end_); }

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    if (!target_) return;
    // At the end the target itself is written, as start + (end - start) can miss it by a rounding
    // error. The test is == and not >= because an ease may pass fractions above 1 midway, and
    // those must overshoot.
    target_->setPosition(t == 1.0f ? end_ : start_ + (end_ - start_) * t);
}

// --- JumpBy / JumpTo -----------------------------------------------------------

JumpBy* JumpBy::create(float duration, const Vec2& delta, float height, int jumps) {
    return createAutoreleased<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, const Vec2& delta, float height, int jumps) {
    delta_ = delta;
    height_ = height;
    jumps_ = checkedJumps(jumps);
    return initWithDuration(duration);
}

JumpBy* JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }
// Only the offset changes sign. A hop is symmetric in time, so keeping the height retraces the
// same arc backwards.
JumpBy* JumpBy::reverse() const { return create(duration_, -delta_, height_, jumps_); }

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void JumpBy::update(float t) {
    if (!target_) return;
    // Same correction as in MoveBy::update; previous_ includes the hop height, so the hop itself
    // is not mistaken for outside movement.
    start_ += target_->getPosition() - previous_;
    previous_ = start_ + Vec2(delta_.x * t, delta_.y * t + hopHeight(t, jumps_, height_));
    target_->setPosition(previous_);
}

JumpTo* JumpTo::create(float duration, const Vec2& position, float height, int jumps) {
    return createAutoreleased<JumpTo>(duration, position, height, jumps);
}

bool JumpTo::init(float duration, const Vec2& position, float height, int jumps) {
    end_ = position;
    height_ = height;
    jumps_ = checkedJumps(jumps);
    return initWithDuration(duration);
}

JumpTo* JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }

void JumpTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void JumpTo::update(float t) {
    if (!target_) return;
    if (t == 1.0f) {
        target_->setPosition(end_);
        return;
    }
    Vec2 delta = end_ - start_;
    target_->setPosition(start_ + Vec2(delta.x * t, delta.y * t + hopHeight(t, jumps_, height_)));
}

// --- ScaleTo / ScaleBy -----------------------------------------------------------

ScaleTo* ScaleTo::create(float duration, float scale) { return createAutoreleased<ScaleTo>(duration, scale, scale); }

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return createAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

ScaleTo* ScaleTo::clone() const { return create(duration_, endX_, endY_); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (!target_) return;
    if (t == 1.0f)
        target_->setScale(endX_, endY_);
    else
        target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

ScaleBy* ScaleBy::create(float duration, float factor) { return createAutoreleased<ScaleBy>(duration, factor, factor); }

ScaleBy* ScaleBy::create(float duration, float factorX, float factorY) {
    return createAutoreleased<ScaleBy>(duration, factorX, factorY);
}

bool ScaleBy::init(float duration, float factorX, float factorY) {
    factorX_ = factorX;
    factorY_ = factorY;
    // The factors stand in as end values only until startWithTarget replaces them with absolute
    // scales.
    return ScaleTo::init(duration, factorX, factorY);
}

ScaleBy* ScaleBy::clone() const { return create(duration_, factorX_, factorY_); }

// Works from the stored factors, which a run leaves alone, unlike endX_ and endY_. A factor of 2
// gives 0.5; a factor of 0 loses the original scale and cannot be undone.
ScaleBy* ScaleBy::reverse() const {
    if (factorX_ == 0 || factorY_ == 0) {
        ENG_LOGW(kTag, "a scale by 0 has no reverse");
        return nullptr;
    }
    return create(duration_, 1.0f / factorX_, 1.0f / factorY_);
}

// The base call must come first, as it reads the node's scale that the ends are derived from.
// Starting at 2 with factor 1.5 the end is 3, and the inherited update interpolates between them.
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

// --- RotateTo / RotateBy ---------------------------------------------------------

RotateTo* RotateTo::create(float duration, float degrees) { return createAutoreleased<RotateTo>(duration, degrees); }

bool RotateTo::init(float duration, float degrees) {
    angle_ = degrees;
    return initWithDuration(duration);
}

RotateTo* RotateTo::clone() const { return create(duration_, angle_); }

void RotateTo::computeTurn(float startDegrees, float targetDegrees, float& reducedStart, float& turn) {
    // fmod keeps the sign of the start: 370 -> 10, -370 -> -10.
    reducedStart = std::fmod(startDegrees, 360.0f);
    turn = targetDegrees - reducedStart;
    // A turn of exactly 180 either way is left as it is. From 0 to 190 the raw turn of 190 becomes
    // -170.
    if (turn > 180.0f)
        turn -= 360.0f;
    else if (turn < -180.0f)
        turn += 360.0f;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    computeTurn(target->getRotation(), angle_, start_, turn_);
}

void RotateTo::update(float t) {
    // The final angle can differ from angle_ by a whole turn: from 350 to 10 the node ends on 370,
    // which looks the same.
    if (target_) target_->setRotation(start_ + turn_ * t);
}

RotateBy* RotateBy::create(float duration, float degrees) { return createAutoreleased<RotateBy>(duration, degrees); }

bool RotateBy::init(float duration, float degrees) {
    angle_ = degrees;
    return initWithDuration(duration);
}

RotateBy* RotateBy::clone() const { return create(duration_, angle_); }
RotateBy* RotateBy::reverse() const { return create(duration_, -angle_); }

// The start angle is read once and not corrected later, so unlike MoveBy this overwrites rotation
// changes made by others while it runs.
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + angle_ * t);
}

// --- FadeTo / FadeIn / FadeOut ---------------------------------------------------

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return createAutoreleased<FadeTo>(duration, opacity); }

bool FadeTo::init(float duration, uint8_t opacity) {
    end_ = opacity;
    return initWithDuration(duration);
}

FadeTo* FadeTo::clone() const { return create(duration_, end_); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    if (!target_) return;
    target_->setOpacity(t == 1.0f ? end_ : toChannel(float(start_) + (float(end_) - float(start_)) * t));
}

FadeIn* FadeIn::create(float duration) { return createAutoreleased<FadeIn>(duration); }
FadeIn* FadeIn::clone() const { return create(duration_); }
// The result fades to 0, not back to the opacity the node had before the fade in.
FadeTo* FadeIn::reverse() const { return FadeOut::create(duration_); }

FadeOut* FadeOut::create(float duration) { return createAutoreleased<FadeOut>(duration); }
FadeOut* FadeOut::clone() const { return create(duration_); }
FadeTo* FadeOut::reverse() const { return FadeIn::create(duration_); }

// --- TintTo / TintBy -------------------------------------------------------------

TintTo* TintTo::create(float duration, const Color3B& color) { return createAutoreleased<TintTo>(duration, color); }

TintTo* TintTo::create(float duration, uint8_t red, uint8_t green, uint8_t blue) {
    return create(duration, Color3B(red, green, blue));
}

bool TintTo::init(float duration, const Color3B& color) {
    end_ = color;
    return initWithDuration(duration);
}

TintTo* TintTo::clone() const { return create(duration_, end_); }

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t) {
    if (!target_) return;
    if (t == 1.0f) {
        target_->setColor(end_);
        return;
    }
    // Each channel is mixed in float and rounded once at the end: 200 to 100 at t = 0.25 gives
    // 175.
    auto mix = [t](uint8_t a, uint8_t b) { return toChannel(float(a) + (float(b) - float(a)) * t); };
    target_->setColor(Color3B(mix(start_.r, end_.r), mix(start_.g, end_.g), mix(start_.b, end_.b)));
}

TintBy* TintBy::create(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    return createAutoreleased<TintBy>(duration, deltaRed, deltaGreen, deltaBlue);
}

bool TintBy::init(float duration, int16_t deltaRed, int16_t deltaGreen, int16_t deltaBlue) {
    dr_ = deltaRed;
    dg_ = deltaGreen;
    db_ = deltaBlue;
    return initWithDuration(duration);
}

TintBy* TintBy::clone() const { return create(duration_, dr_, dg_, db_); }

// Negating an int16_t yields an int, hence the casts back. The reverse does not restore a channel
// that hit a limit: 250 plus 20 stops at 255, and taking 20 off again gives 235.
TintBy* TintBy::reverse() const { return create(duration_, int16_t(-dr_), int16_t(-dg_), int16_t(-db_)); }

void TintBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintBy::update(float t) {
    if (!target_) return;
    // Adding to the start colour, not the current one, keeps clamping and rounding in one frame
    // from affecting the next.
    auto add = [t](uint8_t a, int16_t d) { return toChannel(float(a) + float(d) * t); };
    target_->setColor(Color3B(add(start_.r, dr_), add(start_.g, dg_), add(start_.b, db_)));
}

}  // namespace eng
