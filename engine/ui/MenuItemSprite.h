#pragma once
// MenuItemSprite: a menu item shown by one of three nodes (usually sprites).
//
// Normal is shown by default, selected while the item is selected, disabled
// while it is disabled; a missing selected or disabled node shows the normal
// one instead. The nodes become the item's children at its origin (anchor
// bottom left), and the item takes the normal node's content size.
#include "engine/base/Ref.h"
#include "engine/ui/MenuItem.h"

namespace eng {

class MenuItemSprite : public MenuItem {
  public:
    /// Any node may be null.
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  Callback callback = {});
    static MenuItemSprite* create(Node* normal, Node* selected, Callback callback);
    bool init() override;
    bool init(Node* normal, Node* selected, Node* disabled, Callback callback);

    /// Replace a node (null removes it); the old one leaves the item.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selectedImage_.get(); }
    Node* getDisabledImage() const { return disabled_.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  protected:
    MenuItemSprite() = default;
    template <class T, class... A>
    friend T* createAutoreleased(A&&...);

    void replaceImage(RefPtr<Node>& slot, Node* image);
    /// Shows the one node that fits the state.
    void updateImagesVisibility();

    RefPtr<Node> normal_, selectedImage_, disabled_;
};

}  // namespace eng
