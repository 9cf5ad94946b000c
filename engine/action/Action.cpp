/*
 * Gives actions their default behaviour: starting binds the node and counts the run, so a
 * composite can notice that a child's call stopped or restarted it.
 */
#include "engine/action/Action.h"

#include "engine/base/Log.h"

namespace eng {

namespace {
constexpr const char* kTag = "action";
}

Action* Action::reverse() const {
    ENG_LOGW(kTag, "this action has no reverse");
    return nullptr;
}

void Action::startWithTarget(Node* target) {
    target_ = target;
    ++starts_;
}

void Action::stop() { target_ = nullptr; }

void Action::update(float) {}

FiniteTimeAction* FiniteTimeAction::reverse() const {
    ENG_LOGW(kTag, "this action has no reverse");
    return nullptr;
}

}  // namespace eng
