/*
 * Turns file names into sprites and hands them to the picture slots of MenuItemSprite, which does
 * the showing and sizing.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/scene/Sprite.h"

namespace eng {

namespace {
// Null tells the image setters to clear the slot, so that state falls back to the normal picture.
// A sprite made from a name fills the slot even if its file is missing, so no fallback happens
// then.
Node* pictureOrNull(const std::string& file) {
    return file.empty() ? nullptr : Sprite::create(file);
}
}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, Callback callback) {
    return createAutoreleased<MenuItemImage>(normalFile, selectedFile, disabledFile, std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     Callback callback) {
    return create(normalFile, selectedFile, "", std::move(callback));
}

bool MenuItemImage::init() {
    return init("", "", "", Callback{});
}

bool MenuItemImage::init(const std::string& normalFile, const std::string& selectedFile,
                         const std::string& disabledFile, Callback callback) {
    // The base is set up with empty slots first, because the setters below add children to this
    // node.
    if (!MenuItemSprite::init(nullptr, nullptr, nullptr, std::move(callback))) return false;
    setNormalImageFile(normalFile);
    setSelectedImageFile(selectedFile);
    setDisabledImageFile(disabledFile);
    return true;
}

// The item's content size, and so its touch area, follows this picture; the other two setters do
// not change it.
void MenuItemImage::setNormalImageFile(const std::string& file) {
    setNormalImage(pictureOrNull(file));
}
void MenuItemImage::setSelectedImageFile(const std::string& file) {
    setSelectedImage(pictureOrNull(file));
}
void MenuItemImage::setDisabledImageFile(const std::string& file) {
    setDisabledImage(pictureOrNull(file));
}

}  // namespace eng
