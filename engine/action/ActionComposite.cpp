/*
 * Runs groups of child actions by bringing each group to an absolute time. In sequences, spawns
 * and repeats, step adds frame time and update scales a fraction by the total, and both end in
 * advanceTo, which finishes the children whose end has been reached and hands those in progress
 * their own fraction. RepeatForever has no total, so it steps its child and carries the surplus
 * into the next run. Groups retain their children from init to destruction. Since a child's update
 * or step may stop the group, the loops go on only while the run token taken at entry still holds.
 */
#include "engine/action/ActionComposite.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace eng {

namespace {
constexpr const char* kTag = "action";

// Retains the non-null entries; logs the null ones.
std::vector<FiniteTimeAction*> retainActions(const std::vector<FiniteTimeAction*>& actions, const char* what) {
    std::vector<FiniteTimeAction*> kept;
    kept.reserve(actions.size());
    for (FiniteTimeAction* action : actions) {
        if (!action) {
            ENG_LOGE(kTag, "%s with a null action; leaving it out", what);
            continue;
        }
        action->retain();
        kept.push_back(action);
    }
    return kept;
}

void releaseActions(std::vector<FiniteTimeAction*>& actions) {
    for (FiniteTimeAction* action : actions) action->release();
    actions.clear();
}

// The copies are not retained here; the group created from them takes its own references.
std::vector<FiniteTimeAction*> cloneActions(const std::vector<FiniteTimeAction*>& actions) {
    std::vector<FiniteTimeAction*> copies;
    copies.reserve(actions.size());
    for (const FiniteTimeAction* action : actions) copies.push_back(action->clone());
    return copies;
}

// Reversed copies, or an empty result (logged) when one cannot reverse.
bool reverseActions(const std::vector<FiniteTimeAction*>& actions, std::vector<FiniteTimeAction*>& out) {
    out.clear();
    for (const FiniteTimeAction* action : actions) {
        FiniteTimeAction* reversed = action->reverse();
        // The return value, not the content of out, tells success: on false, out may still hold
        // the copies made so far.
        if (!reversed) return false;
        out.push_back(reversed);
    }
    return true;
}
}  // namespace

// --- Sequence --------------------------------------------------------------

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return createAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    actions_ = retainActions(actions, "sequence");
    ends_.reserve(actions_.size());
    // Ends are running sums kept in double: durations 0.5, 0 and 1 give 0.5, 0.5 and 1.5, so an
    // instant action shares the end of the one before it and finishes in the same pass.
    double end = 0;
    for (const FiniteTimeAction* action : actions_) {
        end += action->getDuration();
        ends_.push_back(end);
    }
    return initWithDuration(float(end));
}

Sequence::~Sequence() { releaseActions(actions_); }

Sequence* Sequence::clone() const { return create(cloneActions(actions_)); }

Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    if (!reverseActions(actions_, reversed)) {
        ENG_LOGW(kTag, "sequence not reversible: one of its actions has no reverse");
        return nullptr;
    }
    // Undoing A then B means undoing B first, so the reversed copies swap places as well.
    std::reverse(reversed.begin(), reversed.end());
    return create(reversed);
}

// Starts no child, not even the first; advanceTo does that when the child's turn comes.
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
}

void Sequence::stop() {
    // Only the current child can be running: earlier ones were stopped as they finished, and later
    // ones have not started. After a full run current_ equals the count and nothing is left to
    // stop.
    if (target_ && currentStarted_ && current_ < actions_.size()) actions_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

void Sequence::step(float dt) {
    if (dt > 0) elapsed_ += dt;
    double total = ends_.empty() ? 0.0 : ends_.back();
    // The base duration was rounded to float, while the ends are doubles. Once the sequence counts
    // as done, time is raised to at least the exact total, so rounding cannot leave the last child
    // unfinished.
    advanceTo(isDone() ? std::max(elapsed_, total) : elapsed_);
}

void Sequence::update(float t) { advanceTo(double(t) * (ends_.empty() ? 0.0 : ends_.back())); }

// With ends 0.5, 0.5 and 1.5, a call with time 0.6 finishes the first two children in order, then
// starts the third and gives it (0.6 - 0.5) / 1.0 = 0.1.
void Sequence::advanceTo(double time) {
    if (!target_) return;
    const uint32_t run = runToken();
    // Finish every action whose end has been reached, each exactly once; the
    // time past its end flows on to the next.
    while (current_ < actions_.size() && time + kActionTimeEpsilon >= ends_[current_]) {
        FiniteTimeAction* action = actions_[current_];
        if (!currentStarted_) {
            // Set before the call, so that if starting the child stops the sequence, stop() knows
            // to stop the child too.
            currentStarted_ = true;
            action->startWithTarget(target_);
        }
        action->update(1.0f);
        if (!isRunning(run)) return;  // the action stopped us (removed the node, say)
        // Reached only while this run still holds; otherwise the sequence's own stop() has already
        // dealt with the child.
        action->stop();
        currentStarted_ = false;
        ++current_;
    }
    if (current_ == actions_.size()) return;
    FiniteTimeAction* action = actions_[current_];
    if (!currentStarted_) {
        currentStarted_ = true;
        action->startWithTarget(target_);
    }
    double begin = current_ == 0 ? 0.0 : ends_[current_ - 1];
    double length = ends_[current_] - begin;
    // A first child of zero length is still pending if an ease hands in negative time, and must
    // not be divided by. Time that falls back before begin gives a negative fraction and does not
    // reopen the previous child.
    if (length > 0) action->update(float((time - begin) / length));
}

// --- Spawn -------------------------------------------------------------------

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) { return createAutoreleased<Spawn>(actions); }

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    actions_ = retainActions(actions, "spawn");
    // Everything counts as finished until startWithTarget clears the marks, so a spawn that is not
    // running has no child to stop.
    finished_.assign(actions_.size(), 1);
    float longest = 0;
    for (const FiniteTimeAction* action : actions_) longest = std::max(longest, action->getDuration());
    return initWithDuration(longest);
}

Spawn::~Spawn() { releaseActions(actions_); }

Spawn* Spawn::clone() const { return create(cloneActions(actions_)); }

Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    if (!reverseActions(actions_, reversed)) {
        ENG_LOGW(kTag, "spawn not reversible: one of its actions has no reverse");
        return nullptr;
    }
    return create(reversed);
}

// Unlike a sequence, all children start here, so they take their start values from the node before
// any of them has been updated by this run.
void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(finished_.begin(), finished_.end(), 0);
    for (FiniteTimeAction* action : actions_) action->startWithTarget(target);
}

void Spawn::stop() {
    if (target_)
        for (size_t i = 0; i < actions_.size(); ++i)
            if (!finished_[i]) actions_[i]->stop();
    std::fill(finished_.begin(), finished_.end(), 1);
    ActionInterval::stop();
}

void Spawn::step(float dt) {
    if (dt > 0) elapsed_ += dt;
    // As in Sequence::step, a finished spawn is brought to at least its full duration, so that its
    // longest child gets its final update.
    advanceTo(isDone() ? std::max(elapsed_, double(duration_)) : elapsed_);
}

void Spawn::update(float t) { advanceTo(double(t) * duration_); }

// With children of 1 s and 2 s, time 1 finishes the first with update(1) and gives the second 0.5.
// Finished children are skipped on later calls.
void Spawn::advanceTo(double time) {
    if (!target_) return;
    const uint32_t run = runToken();
    for (size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction* action = actions_[i];
        double length = action->getDuration();
        if (time + kActionTimeEpsilon >= length) {
            finished_[i] = 1;
            action->update(1.0f);
            if (!isRunning(run)) return;
            action->stop();
        } else if (length > 0) {
            action->update(float(time / length));
            if (!isRunning(run)) return;
        }
    }
}

// --- Repeat ------------------------------------------------------------------

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        ENG_LOGE(kTag, "repeat of a null action");
        return false;
    }
    inner_ = action;
    inner_->retain();
    times_ = times;
    return initWithDuration(float(double(action->getDuration()) * times));
}

Repeat::~Repeat() {
    // inner_ is still null when init refused a null action.
    if (inner_) inner_->release();
}

Repeat* Repeat::clone() const { return create(inner_->clone(), times_); }

// The times need no reordering, since each run is of the same child.
Repeat* Repeat::reverse() const {
    FiniteTimeAction* reversed = inner_->reverse();
    return reversed ? create(reversed, times_) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    innerStarted_ = false;
}

void Repeat::stop() {
    if (target_ && innerStarted_) inner_->stop();
    innerStarted_ = false;
    ActionInterval::stop();
}

void Repeat::step(float dt) {
    if (dt > 0) elapsed_ += dt;
    // Worked out in double and not taken from duration_, which init rounded to float, so that it
    // matches the last boundary advanceTo tests.
    double total = double(inner_->getDuration()) * times_;
    advanceTo(isDone() ? std::max(elapsed_, total) : elapsed_);
}

void Repeat::update(float t) { advanceTo(double(t) * double(inner_->getDuration()) * times_); }

// Run n ends at n times the child's length. With a 2 s child run 3 times, time 5 completes the
// runs ending at 2 and 4 and gives the third (5 - 4) / 2 = 0.5.
void Repeat::advanceTo(double time) {
    if (!target_) return;
    const uint32_t run = runToken();
    const double length = inner_->getDuration();
    while (completed_ < times_ && time + kActionTimeEpsilon >= length * (completed_ + 1)) {
        if (!innerStarted_) {
            innerStarted_ = true;
            inner_->startWithTarget(target_);
        }
        inner_->update(1.0f);
        if (!isRunning(run)) return;
        inner_->stop();
        innerStarted_ = false;
        // The child was stopped and marked as not started, so the next run starts it afresh from
        // the node's present state.
        ++completed_;
    }
    // For a child of zero length every boundary is 0, so the loop above does all its runs in one
    // call; the length test also guards the division below.
    if (completed_ == times_ || length <= 0) return;
    if (!innerStarted_) {
        innerStarted_ = true;
        inner_->startWithTarget(target_);
    }
    inner_->update(float((time - length * completed_) / length));
}

// --- RepeatForever -------------------------------------------------------------

RepeatForever* RepeatForever::create(ActionInterval* action) { return createAutoreleased<RepeatForever>(action); }

bool RepeatForever::init(ActionInterval* action) {
    if (!action) {
        ENG_LOGE(kTag, "repeat-forever of a null action");
        return false;
    }
    inner_ = action;
    inner_->retain();
    return true;
}

RepeatForever::~RepeatForever() {
    if (inner_) inner_->release();
}

RepeatForever* RepeatForever::clone() const { return create(inner_->clone()); }

RepeatForever* RepeatForever::reverse() const {
    ActionInterval* reversed = inner_->reverse();
    return reversed ? create(reversed) : nullptr;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // The child starts at once and keeps its own elapsed time, because step drives it through its
    // step and not through fractions.
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    if (target_) inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!target_) return;
    const uint32_t run = runToken();
    inner_->step(dt);
    if (!isRunning(run)) return;
    while (inner_->isDone()) {
        // Read before the restart, which begins the child's time afresh. A 0.5 s child at 0.52 s
        // is restarted and stepped by the remaining 0.02 s. The tolerance can end a child slightly
        // early, hence the floor of 0.
        double overflow = std::max(0.0, inner_->getElapsed() - double(inner_->getDuration()));
        inner_->stop();
        inner_->startWithTarget(target_);
        // An action with no length would wrap for ever within one frame.
        if (inner_->getDuration() <= kActionTimeEpsilon) break;
        inner_->step(float(overflow));
        if (!isRunning(run)) return;
    }
}

}  // namespace eng
