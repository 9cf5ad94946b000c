#pragma once
// Eases: wrap an interval action and reshape its time, so the same move can
// start slowly, end slowly, or overshoot. An ease lasts as long as its inner
// action and hands it update(f(t)); every curve has f(0) = 0 and f(1) = 1.
//
//   EaseIn(rate)       f = t^rate
//   EaseOut(rate)      f = t^(1/rate)
//   EaseInOut(rate)    f = (2t)^rate / 2 for t < 1/2, else 1 - (2 - 2t)^rate / 2
//   EaseSineIn         f = 1 - cos(t pi/2)
//   EaseSineOut        f = sin(t pi/2)
//   EaseSineInOut      f = (1 - cos(t pi)) / 2
//   EaseBackIn         f = t^2 ((s + 1) t - s), s = 1.70158: dips about 10 % below 0 first
//   EaseBackOut        f = u^2 ((s + 1) u + s) + 1, u = t - 1: overshoots about 10 % past 1
//   EaseQuarticActionOut  f = 1 - (t - 1)^4
#include "engine/action/ActionInterval.h"

namespace eng {

class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    ActionInterval* getInnerAction() const { return inner_; }
    /// The curve: eased fraction for fraction t.
    virtual float ease(float t) const = 0;

protected:
    ActionEase() = default;
    /// Fails (logged) on a null action.
    bool initWithAction(ActionInterval* action);

    ActionInterval* inner_ = nullptr;  // retained
};

/// Base of the eases with a rate (the exponent).
class EaseRateAction : public ActionEase {
public:
    float getRate() const { return rate_; }

protected:
    bool init(ActionInterval* action, float rate) {
        rate_ = rate;
        return initWithAction(action);
    }
    float rate_ = 1;
};

class EaseIn : public EaseRateAction {
public:
    static EaseIn* create(ActionInterval* action, float rate);
    EaseIn* clone() const override;
    float ease(float t) const override;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    EaseIn() = default;
};

class EaseOut : public EaseRateAction {
public:
    static EaseOut* create(ActionInterval* action, float rate);
    EaseOut* clone() const override;
    float ease(float t) const override;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    EaseOut() = default;
};

class EaseInOut : public EaseRateAction {
public:
    static EaseInOut* create(ActionInterval* action, float rate);
    EaseInOut* clone() const override;
    /// The curve is symmetric, so the reverse eases the reversed action alike.
    EaseInOut* reverse() const override;
    float ease(float t) const override;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    EaseInOut() = default;
};

class EaseSineIn : public ActionEase {
public:
    static EaseSineIn* create(ActionInterval* action);
    EaseSineIn* clone() const override;
    /// Sine out of the reversed action (the same path backwards).
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    EaseSineIn() = default;
    bool init(ActionInterval* action) { return initWithAction(action); }
};

class EaseSineOut : public ActionEase {
public:
    static EaseSineOut* create(ActionInterval* action);
    EaseSineOut* clone() const override;
    /// Sine in of the reversed action.
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    EaseSineOut() = default;
    bool init(ActionInterval* action) { return initWithAction(action); }
};

class EaseSineInOut : public ActionEase {
public:
    static EaseSineInOut* create(ActionInterval* action);
    EaseSineInOut* clone() const override;
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    EaseSineInOut() = default;
    bool init(ActionInterval* action) { return initWithAction(action); }
};

class EaseBackIn : public ActionEase {
public:
    static EaseBackIn* create(ActionInterval* action);
    EaseBackIn* clone() const override;
    /// Back out of the reversed action.
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    EaseBackIn() = default;
    bool init(ActionInterval* action) { return initWithAction(action); }
};

class EaseBackOut : public ActionEase {
public:
    static EaseBackOut* create(ActionInterval* action);
    EaseBackOut* clone() const override;
    /// Back in of the reversed action.
    ActionEase* reverse() const override;
    float ease(float t) const override;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    EaseBackOut() = default;
    bool init(ActionInterval* action) { return initWithAction(action); }
};

class EaseQuarticActionOut : public ActionEase {
public:
    static EaseQuarticActionOut* create(ActionInterval* action);
    EaseQuarticActionOut* clone() const override;
    float ease(float t) const override;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    EaseQuarticActionOut() = default;
    bool init(ActionInterval* action) { return initWithAction(action); }
};

}  // namespace eng
