/*
 * Turns one-shot effects into actions that finish in a single step. startWithTarget clears done_,
 * so the same object can be run again; step then lets one update through and ignores later calls
 * until the next start. The updates disregard their fraction and do nothing without a target. Show
 * and Hide build each other as reverses, while a class with no override gets a warning and
 * nullptr.
 */
#include "engine/action/ActionInstant.h"

#include "engine/base/Log.h"
#include "engine/scene/Node.h"

namespace eng {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    if (done_) return;
    // Set before update, because a called function may step or release this action; nothing here
    // touches the object afterwards.
    done_ = true;
    update(1.0f);
}

ActionInstant* ActionInstant::reverse() const {
    ENG_LOGW("action", "this action has no reverse");
    return nullptr;
}

Show* Show::create() { return createAutoreleased<Show>(); }
Show* Show::clone() const { return create(); }
ActionInstant* Show::reverse() const { return Hide::create(); }

void Show::update(float) {
    if (target_) target_->setVisible(true);
}

Hide* Hide::create() { return createAutoreleased<Hide>(); }
Hide* Hide::clone() const { return create(); }
ActionInstant* Hide::reverse() const { return Show::create(); }

void Hide::update(float) {
    if (target_) target_->setVisible(false);
}

RemoveSelf* RemoveSelf::create(bool cleanup) { return createAutoreleased<RemoveSelf>(cleanup); }
RemoveSelf* RemoveSelf::clone() const { return create(cleanup_); }

void RemoveSelf::update(float) {
    if (target_ && target_->getParent()) target_->removeFromParentAndCleanup(cleanup_);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    return createAutoreleased<CallFunc>(std::move(function));
}

CallFunc* CallFunc::clone() const { return create(function_); }
CallFunc* CallFunc::reverse() const { return create(function_); }

void CallFunc::update(float) {
    // Invoking an empty std::function would throw, so an empty one is skipped.
    if (!target_ || !function_) return;
    // The call may drop the last other reference to this action.
    RefPtr<CallFunc> keep(this);
    function_();
}

}  // namespace eng
