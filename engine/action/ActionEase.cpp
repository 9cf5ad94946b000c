/*
 * Bends the time of a wrapped action: update passes the fraction through the subclass's curve and
 * hands the result to the child's update, so the child's own step is not used here. The ease
 * copies its duration from the child, forwards start and stop to it, and holds a reference until
 * destroyed. Clones wrap a clone of the child; the reverses defined here wrap its reverse and give
 * null if it has none, with in and out curves trading places.
 */
#include "engine/action/ActionEase.h"

#include <cmath>
#include <numbers>

#include "engine/base/Log.h"

namespace eng {

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;  // about a 10 % overshoot

// Every curve passes exactly through (0, 0) and (1, 1), so an eased "To"
// action still lands exactly on its target value.
bool isEndpoint(float t) { return t == 0.0f || t == 1.0f; }
}  // namespace

// --- ActionEase ----------------------------------------------------------------

bool ActionEase::initWithAction(ActionInterval* action) {
    if (!action) {
        ENG_LOGE("action", "ease of a null action");
        return false;
    }
    inner_ = action;
    inner_->retain();
    return initWithDuration(action->getDuration());
}

ActionEase::~ActionEase() {
    if (inner_) inner_->release();
}

void ActionEase::startWithTarget(Node* target) {
    // Binds the ease before the child; update forwards nothing unless the ease has a target.
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    // The target is cleared by the base call below, so the child has to be stopped first, and a
    // second stop does not reach it.
    if (target_) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // The ends bypass the curve because float arithmetic may miss them: cos(kPi / 2), for one,
    // comes out near -4e-8 and not 0.
    if (target_) inner_->update(isEndpoint(t) ? t : ease(t));
}

// --- rate eases ------------------------------------------------------------------

EaseIn* EaseIn::create(ActionInterval* action, float rate) { return createAutoreleased<EaseIn>(action, rate); }
EaseIn* EaseIn::clone() const { return create(inner_->clone(), rate_); }
// A rate above 1 starts slowly: rate 2 turns 0.5 into 0.25. A negative t gives a number only if
// the rate is whole.
float EaseIn::ease(float t) const { return std::pow(t, rate_); }

EaseOut* EaseOut::create(ActionInterval* action, float rate) { return createAutoreleased<EaseOut>(action, rate); }
EaseOut* EaseOut::clone() const { return create(inner_->clone(), rate_); }
// The inverse of EaseIn's curve: rate 2 turns 0.25 into 0.5. The rate must not be 0.
float EaseOut::ease(float t) const { return std::pow(t, 1.0f / rate_); }

EaseInOut* EaseInOut::create(ActionInterval* action, float rate) {
    return createAutoreleased<EaseInOut>(action, rate);
}

EaseInOut* EaseInOut::clone() const { return create(inner_->clone(), rate_); }

// The curve is its own mirror image, ease(1 - t) = 1 - ease(t), so the reverse keeps both the type
// and the rate.
EaseInOut* EaseInOut::reverse() const {
    ActionInterval* reversed = inner_->reverse();
    return reversed ? create(reversed, rate_) : nullptr;
}

float EaseInOut::ease(float t) const {
    float u = 2.0f * t;
    if (u < 1.0f) return 0.5f * std::pow(u, rate_);
    return 1.0f - 0.5f * std::pow(2.0f - u, rate_);
}

// --- sine ------------------------------------------------------------------------

EaseSineIn* EaseSineIn::create(ActionInterval* action) { return createAutoreleased<EaseSineIn>(action); }
EaseSineIn* EaseSineIn::clone() const { return create(inner_->clone()); }

// Played backwards, a slow start becomes a slow end: 1 - ease(1 - t) is exactly EaseSineOut's
// curve, so the reversed child is wrapped in that.
ActionEase* EaseSineIn::reverse() const {
    ActionInterval* reversed = inner_->reverse();
    return reversed ? static_cast<ActionEase*>(EaseSineOut::create(reversed)) : nullptr;
}

// At t = 0.5 this gives 1 - cos(45 degrees), about 0.29; EaseSineOut gives about 0.71 there.
float EaseSineIn::ease(float t) const { return 1.0f - std::cos(t * kPi / 2.0f); }

EaseSineOut* EaseSineOut::create(ActionInterval* action) { return createAutoreleased<EaseSineOut>(action); }
EaseSineOut* EaseSineOut::clone() const { return create(inner_->clone()); }

ActionEase* EaseSineOut::reverse() const {
    ActionInterval* reversed = inner_->reverse();
    return reversed ? static_cast<ActionEase*>(EaseSineIn::create(reversed)) : nullptr;
}

float EaseSineOut::ease(float t) const { return std::sin(t * kPi / 2.0f); }

EaseSineInOut* EaseSineInOut::create(ActionInterval* action) { return createAutoreleased<EaseSineInOut>(action); }
EaseSineInOut* EaseSineInOut::clone() const { return create(inner_->clone()); }

// Symmetric about the middle, so the reverse uses the same curve.
ActionEase* EaseSineInOut::reverse() const {
    ActionInterval* reversed = inner_->reverse();
    return reversed ? static_cast<ActionEase*>(EaseSineInOut::create(reversed)) : nullptr;
}

float EaseSineInOut::ease(float t) const { return 0.5f * (1.0f - std::cos(t * kPi)); }

// --- back ------------------------------------------------------------------------

EaseBackIn* EaseBackIn::create(ActionInterval* action) { return createAutoreleased<EaseBackIn>(action); }
EaseBackIn* EaseBackIn::clone() const { return create(inner_->clone()); }

ActionEase* EaseBackIn::reverse() const {
    ActionInterval* reversed = inner_->reverse();
    return reversed ? static_cast<ActionEase*>(EaseBackOut::create(reversed)) : nullptr;
}

// Dips below 0 before rising: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088, so the child
// must cope with negative fractions.
float EaseBackIn::ease(float t) const {
    const float s = kBackOvershoot;
    return t * t * ((s + 1.0f) * t - s);
}

EaseBackOut* EaseBackOut::create(ActionInterval* action) { return createAutoreleased<EaseBackOut>(action); }
EaseBackOut* EaseBackOut::clone() const { return create(inner_->clone()); }

ActionEase* EaseBackOut::reverse() const {
    ActionInterval* reversed = inner_->reverse();
    return reversed ? static_cast<ActionEase*>(EaseBackIn::create(reversed)) : nullptr;
}

// EaseBackIn's curve turned about its centre, with u running from -1 to 0. It passes 1 before
// settling: t = 0.5 gives about 1.088.
float EaseBackOut::ease(float t) const {
    const float s = kBackOvershoot;
    float u = t - 1.0f;
    return u * u * ((s + 1.0f) * u + s) + 1.0f;
}

// --- quartic -----------------------------------------------------------------------

EaseQuarticActionOut* EaseQuarticActionOut::create(ActionInterval* action) {
    return createAutoreleased<EaseQuarticActionOut>(action);
}

EaseQuarticActionOut* EaseQuarticActionOut::clone() const { return create(inner_->clone()); }

// Fast at first and flat at the end: t = 0.5 already gives 1 - 0.0625 = 0.9375.
float EaseQuarticActionOut::ease(float t) const {
    float u = t - 1.0f;
    return 1.0f - u * u * u * u;
}

}  // namespace eng
