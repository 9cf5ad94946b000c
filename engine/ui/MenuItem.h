#pragma once
// MenuItem: one choice of a Menu, with a callback.
//
// The Menu shows an item selected while a touch is held on it and activates
// it when the touch ends there; activate() calls the callback with the item
// as sender, unless the item is disabled. Subclasses show the selected and
// disabled states (MenuItemSprite swaps pictures). The anchor is the middle;
// the touch area is the content rectangle.
#include <functional>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace eng {

class MenuItem : public Node {
  public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(Callback callback = {});
    bool init() override;
    bool init(Callback callback);

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    /// Calls the callback when the item is enabled.
    virtual void activate();
    /// Shows the item as chosen (also used by games for a chosen brush or tab).
    virtual void selected();
    virtual void unselected();
    bool isSelected() const { return selected_; }
    /// A disabled item is never selected by a touch and does not activate.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    /// The touch area: the content rectangle, in the item's own space.
    Rect getTouchRect() const { return Rect(Vec2::ZERO, contentSize_); }

  protected:
    MenuItem() = default;
    template <class T, class... A>
    friend T* createAutoreleased(A&&...);

    bool selected_ = false;
    bool enabled_ = true;

  private:
    Callback callback_;
};

}  // namespace eng
