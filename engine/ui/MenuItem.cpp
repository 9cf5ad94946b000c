/*
 * Keeps the enabled and selected flags and the callback of one menu entry; subclasses override the
 * state methods to change the look as well.
 */
#include "engine/ui/MenuItem.h"

namespace eng {

MenuItem* MenuItem::create(Callback callback) {
    return createAutoreleased<MenuItem>(std::move(callback));
}

bool MenuItem::init() {
    return init(Callback{});
}

bool MenuItem::init(Callback callback) {
    if (!Node::init()) return false;
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    callback_ = std::move(callback);
    return true;
}

void MenuItem::activate() {
    // Checked here too, so a direct call from code obeys the enabled flag just as a touch does.
    if (!enabled_ || !callback_) return;
    RefPtr<MenuItem> keep(this);    // the callback may remove the item
    Callback callback = callback_;  // ... or replace its own callback
    callback(this);
}

void MenuItem::selected() {
    selected_ = true;
}

void MenuItem::unselected() {
    selected_ = false;
}

void MenuItem::setEnabled(bool enabled) {
    // selected_ is left as it is, so both flags can be set together.
    enabled_ = enabled;
}

}  // namespace eng
