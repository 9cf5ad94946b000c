/*
 * Makes menu items and passes the file names given for their three pictures to the matching
 * setters, leaving other properties to NodeLoader.
 */
#include "engine/layout/MenuItemImageLoader.h"

#include "engine/layout/LayoutReader.h"
#include "engine/ui/MenuItemImage.h"

namespace eng {

Node* MenuItemImageLoader::createNode() {
    return MenuItemImage::create("", "");
}

void MenuItemImageLoader::onHandleProperty(Node* node, const std::string& name, const Value& value,
                                           LayoutReader& reader) {
    auto* item = dynamic_cast<MenuItemImage*>(node);
    // A node that is no MenuItemImage goes to the base too, where these three names are logged as
    // unknown.
    if (!item || (name != "normal" && name != "selected" && name != "disabled")) {
        NodeLoader::onHandleProperty(node, name, value, reader);
        return;
    }
    std::string file;
    if (!readString(reader, name, value, file)) return;
    if (name == "normal")
        item->setNormalImageFile(file);
    else if (name == "selected")
        item->setSelectedImageFile(file);
    else
        item->setDisabledImageFile(file);
}

}  // namespace eng
