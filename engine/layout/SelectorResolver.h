#pragma once
// SelectorResolver: what a layout file's target implements to give its menu
// items and buttons their actions.
//
// A menu item of a layout names a selector and a target (the document's root
// node or the reader's owner). While the file is read, the reader asks that
// target, when it implements this interface, for the callback of the name and
// installs it on the item. An empty result leaves the item without action and
// the reader logs one line naming the selector. Buttons are resolved the same
// way through onResolveCCBCCControlSelector.
#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/MenuItem.h"

namespace eng {

class SelectorResolver {
  public:
    /// Called with the button as sender for each touch event the layout lists.
    using ControlHandler = std::function<void(Ref* sender, Button::TouchEventType event)>;

    virtual ~SelectorResolver() = default;

    /// The action of a menu item whose selector is `selectorName` and whose
    /// target is `target` (this object); empty when the name means nothing here.
    virtual MenuItem::Callback onResolveCCBCCMenuItemSelector(Ref* target,
                                                              const std::string& selectorName) = 0;

    /// The handler of a button's control selector; empty (the default) when
    /// the name means nothing here.
    virtual ControlHandler onResolveCCBCCControlSelector(Ref* /*target*/,
                                                         const std::string& /*selectorName*/) {
        return {};
    }
};

}  // namespace eng
