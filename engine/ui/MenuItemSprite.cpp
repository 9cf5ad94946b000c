/*
 * Shows one of up to three nodes according to the enabled and selected flags. Each picture is both
 * a child of the item and held in a slot; replaceImage() keeps the two in step, and
 * updateImagesVisibility() runs after each change of slot or flag.
 */
#include "engine/ui/MenuItemSprite.h"

namespace eng {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback callback) {
    return createAutoreleased<MenuItemSprite>(normal, selected, disabled, std::move(callback));
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

bool MenuItemSprite::init() {
    return init(nullptr, nullptr, nullptr, Callback{});
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, Callback callback) {
    if (!MenuItem::init(std::move(callback))) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(RefPtr<Node>& slot, Node* image) {
    if (slot.get() == image) return;
    // The parent check spares a picture that has since been moved to another node.
    if (slot && slot->getParent() == this) removeChild(slot.get(), true);
    // The slot takes its reference before the image leaves its old parent, which may have held the
    // last one.
    slot = image;
    if (image) {
        // A node that already hangs elsewhere moves here.
        if (image->getParent()) image->removeFromParentAndCleanup(false);
        // Lines the picture up with the touch area, which starts at (0, 0).
        image->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        image->setPosition(Vec2::ZERO);
        addChild(image);
    }
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    // Without a normal picture the size is zero, leaving almost nothing to touch.
    setContentSize(normal_ ? normal_->getContentSize() : Size::ZERO);
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selectedImage_, image);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabled_, image);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

// Disabled outranks selected: an item that is both, with no disabled picture, shows the normal
// one.
void MenuItemSprite::updateImagesVisibility() {
    Node* shown = normal_.get();
    if (!enabled_ && disabled_)
        shown = disabled_.get();
    else if (enabled_ && selected_ && selectedImage_)
        shown = selectedImage_.get();
    for (Node* n : {normal_.get(), selectedImage_.get(), disabled_.get()})
        if (n) n->setVisible(n == shown);
}

}  // namespace eng
