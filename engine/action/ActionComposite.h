#pragma once
// Actions made of actions: one after another, all at once, n times, forever.
//
// Time is exact across frame boundaries: when a child ends part-way through a
// frame, the rest of that frame's time goes to the children that follow, in
// the same frame. A child starts (takes its start values from the node) only
// when its turn comes, and every child, instant ones included, gets its final
// update(1) exactly once per run. Sequence(DelayTime 0.5, CallFunc) stepped
// in 1/60 s frames calls in the 30th frame; a MoveTo after the call starts in
// that frame too and is already moving by the frame's leftover time.
//
// A sequence or repeat only moves forward: eased by an ease that overshoots
// (back out), children that were reached are not revisited.
#include <initializer_list>
#include <vector>

#include "engine/action/ActionInterval.h"

namespace eng {

/// Runs its actions one after another; lasts the sum of their durations.
class Sequence : public ActionInterval {
public:
    /// Null entries are logged and left out.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Actions>
    static Sequence* create(Actions*... actions) {
        return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
    }
    ~Sequence() override;

    Sequence* clone() const override;
    /// The reversed actions in reverse order; nullptr when one cannot reverse.
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;
    size_t getActionCount() const { return actions_.size(); }

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    Sequence() = default;
    bool init(const std::vector<FiniteTimeAction*>& actions);
    /// Brings the sequence to `time` seconds from its start.
    void advanceTo(double time);

    std::vector<FiniteTimeAction*> actions_;  // retained
    std::vector<double> ends_;                // end of each action, from the start
    size_t current_ = 0;                      // first action not yet finished
    bool currentStarted_ = false;
};

/// Runs its actions together, all starting at once; lasts as long as the
/// longest. Each finishes (update(1), stop) when its own duration is reached.
class Spawn : public ActionInterval {
public:
    /// Null entries are logged and left out.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Actions>
    static Spawn* create(Actions*... actions) {
        return create(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
    }
    ~Spawn() override;

    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    Spawn() = default;
    bool init(const std::vector<FiniteTimeAction*>& actions);
    void advanceTo(double time);

    std::vector<FiniteTimeAction*> actions_;  // retained
    std::vector<char> finished_;
};

/// Runs an action `times` times in a row, restarting it each time, so a
/// relative action (RotateBy) repeats from where the last run ended.
class Repeat : public ActionInterval {
public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    Repeat* clone() const override;
    Repeat* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    void update(float t) override;
    FiniteTimeAction* getInnerAction() const { return inner_; }

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    Repeat() = default;
    bool init(FiniteTimeAction* action, unsigned times);
    void advanceTo(double time);

    FiniteTimeAction* inner_ = nullptr;  // retained
    unsigned times_ = 0;
    unsigned completed_ = 0;
    bool innerStarted_ = false;
};

/// Runs an action again and again and is never done. When the action ends
/// part-way through a frame, the next run starts at once with the rest of
/// that frame's time, so the cycle does not drift. An action of zero duration
/// runs once per frame.
class RepeatForever : public Action {
public:
    static RepeatForever* create(ActionInterval* action);
    ~RepeatForever() override;

    RepeatForever* clone() const override;
    RepeatForever* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    ActionInterval* getInnerAction() const { return inner_; }

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    RepeatForever() = default;
    bool init(ActionInterval* action);

    ActionInterval* inner_ = nullptr;  // retained
};

}  // namespace eng
