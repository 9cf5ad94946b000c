/*
 * Makes menu items without pictures, then turns each frame name the layout gives into a Sprite for
 * the matching state, leaving other properties to NodeLoader.
 */
#include "engine/layout/MenuItemSpriteLoader.h"

#include "engine/layout/LayoutReader.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/MenuItemSprite.h"

namespace eng {

Node* MenuItemSpriteLoader::createNode() {
    return MenuItemSprite::create(nullptr, nullptr);
}

void MenuItemSpriteLoader::onHandleProperty(Node* node, const std::string& name, const Value& value,
                                            LayoutReader& reader) {
    auto* item = dynamic_cast<MenuItemSprite*>(node);
    if (!item || (name != "normal" && name != "selected" && name != "disabled")) {
        NodeLoader::onHandleProperty(node, name, value, reader);
        return;
    }
    std::string frame;
    // A value that is no string ends here, before any setter runs, so the item keeps the picture
    // it had.
    if (!readString(reader, name, value, frame)) return;
    Sprite* picture = Sprite::createWithSpriteFrameName(frame);  // logs a missing frame
    if (name == "normal")
        item->setNormalImage(picture);
    else if (name == "selected")
        item->setSelectedImage(picture);
    else
        item->setDisabledImage(picture);
}

}  // namespace eng
