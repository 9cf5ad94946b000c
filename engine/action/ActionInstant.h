#pragma once
// Actions that happen at once: show, hide, remove the node, call a function.
// Run on their own they act on their first step and are done; inside a
// sequence they act when the sequence reaches them, once per run.
#include <functional>

#include "engine/action/Action.h"

namespace eng {

class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    /// Acts (update(1)) and is done.
    void step(float dt) override;
    bool isDone() const override { return done_; }
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override;

protected:
    bool done_ = false;
};

/// Makes the node visible.
class Show : public ActionInstant {
public:
    static Show* create();
    Show* clone() const override;
    /// Hide.
    ActionInstant* reverse() const override;
    void update(float t) override;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    Show() = default;
};

/// Makes the node invisible.
class Hide : public ActionInstant {
public:
    static Hide* create();
    Hide* clone() const override;
    /// Show.
    ActionInstant* reverse() const override;
    void update(float t) override;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    Hide() = default;
};

/// Removes the node from its parent; with cleanup (the default) its actions,
/// this one included, and its schedules stop, so nothing after this in a
/// sequence runs. Without a parent it does nothing.
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    RemoveSelf* clone() const override;
    void update(float t) override;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    RemoveSelf() = default;
    bool init(bool cleanup) {
        cleanup_ = cleanup;
        return true;
    }

    bool cleanup_ = true;
};

/// Calls a function. The function may do anything to the scene, including
/// stopping this action or removing its node.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    CallFunc* clone() const override;
    /// The same call: calling is its own reverse.
    CallFunc* reverse() const override;
    void update(float t) override;

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&... args);
    CallFunc() = default;
    bool init(std::function<void()> function) {
        function_ = std::move(function);
        return true;
    }

    std::function<void()> function_;
};

}  // namespace eng
