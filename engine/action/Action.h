#pragma once
// Action: something a node does over time (move, fade, wait, call...).
//
// An action is run on a node through Node::runAction; the ActionManager then
// retains it, calls startWithTarget once, step(dt) once per frame and stop()
// when it is done or removed. Composite actions (sequences, repeats, eases)
// drive their children through startWithTarget / update / stop directly.
//
// Time: update(t) takes the fraction of the action's duration that has passed,
// 0 at the start and 1 at the end. Eases may hand an inner action fractions
// slightly outside [0, 1] (a back ease overshoots); actions extrapolate then.
//
// An action object runs on one node at a time. To run the same action on
// several nodes, run a clone() on each.
#include <cstdint>

#include "engine/base/Ref.h"

namespace eng {

class Node;

class Action : public Ref {
public:
    static constexpr int INVALID_TAG = -1;

    /// A fresh copy of the action with the same settings, not running, untagged.
    virtual Action* clone() const = 0;
    /// The action that undoes this one played forward, or nullptr (with a log
    /// line) where that has no meaning, as for the absolute "To" actions.
    virtual Action* reverse() const;

    /// Binds the action to its node and takes the start values from it.
    /// Restarting an action begins it afresh.
    virtual void startWithTarget(Node* target);
    /// Unbinds the action; it no longer touches its node. Safe to call twice.
    virtual void stop();
    /// Advances the action by dt seconds (negative dt counts as 0).
    virtual void step(float dt) = 0;
    /// Applies the state at fraction t of the duration.
    virtual void update(float t);
    /// True once the action has nothing left to do.
    virtual bool isDone() const = 0;

    /// The node the action runs on; nullptr when it is not running.
    Node* getTarget() const { return target_; }
    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;
    bool init() { return true; }
    /// A composite steps its children and may be stopped by one of them (a
    /// call that removes the node, say). It takes runToken() before handing
    /// control to a child and goes on only while isRunning(token) holds.
    uint32_t runToken() const { return starts_; }
    bool isRunning(uint32_t token) const { return target_ != nullptr && starts_ == token; }

    Node* target_ = nullptr;
    int tag_ = INVALID_TAG;

private:
    uint32_t starts_ = 0;
};

/// An action with a known duration in seconds (0 for instant actions); only
/// these can be put in sequences, spawns and repeats.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override;

protected:
    float duration_ = 0;
};

/// Elapsed times within this of the end count as the end, so that durations
/// and frame times given as floats (0.1 s is not exact) finish in the frame
/// their decimal values say.
inline constexpr double kActionTimeEpsilon = 1e-5;

}  // namespace eng
