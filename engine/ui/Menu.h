#pragma once
// Menu: a layer that hands touches to its MenuItem children.
//
// The menu claims a touch that begins on one of its items (enabled, visible,
// the topmost one where items overlap) while the menu is enabled and it and
// its ancestors are visible, and swallows it. That item is shown selected
// while the touch is held on it; sliding onto another item selects that one
// instead, sliding off every item selects none. When the touch ends the
// selected item is shown unselected and then activated, so a callback may
// show its sender selected again (a chosen brush). A cancelled touch
// activates nothing.
//
// Like every layer the menu is placed by its bottom-left corner: an item at
// (0, 0) sits on the menu's position.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/Layer.h"

namespace eng {

class EventListenerTouchOneByOne;
class MenuItem;
class Touch;

class Menu : public Layer {
  public:
    static Menu* create();
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    bool init() override;
    bool init(const std::vector<MenuItem*>& items);
    ~Menu() override;

    /// A disabled menu claims no touch and activates nothing.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// The item selected by the touch being held, or nullptr.
    MenuItem* getSelectedItem() const { return selectedItem_.get(); }

    /// Leaving the scene mid-touch unselects the item and forgets the touch.
    void onExit() override;

  protected:
    Menu() = default;
    template <class T, class... A>
    friend T* createAutoreleased(A&&...);

  private:
    MenuItem* itemAt(const Vec2& worldPoint) const;
    bool isVisibleInTree() const;
    void select(MenuItem* item);

    bool enabled_ = true;
    RefPtr<EventListenerTouchOneByOne> listener_;
    RefPtr<Touch> touch_;
    RefPtr<MenuItem> selectedItem_;
};

}  // namespace eng
