/*
 * Turns the picture properties of a layout into textures on a Button and passes the rest to
 * NodeLoader. Each picture looks up "pictureType" in the description of the node being read, so
 * the order in which the properties arrive does not matter.
 */
#include "engine/layout/ButtonLoader.h"

#include "engine/layout/LayoutReader.h"
#include "engine/ui/Button.h"

namespace eng {

Node* ButtonLoader::createNode() {
    return Button::create();
}

void ButtonLoader::onHandleProperty(Node* node, const std::string& name, const Value& value,
                                    LayoutReader& reader) {
    auto* button = dynamic_cast<Button*>(node);
    const bool picture = name == "normal" || name == "pressed" || name == "disabled";
    // A node that is not a Button, or a name outside the four handled here, goes to the base
    // loader.
    if (!button || (!picture && name != "pictureType")) {
        NodeLoader::onHandleProperty(node, name, value, reader);
        return;
    }
    std::string text;
    if (!readString(reader, name, value, text)) return;
    if (!picture) {
        // Read with each picture; only checked here.
        if (text != "file" && text != "frame")
            reader.logProblem("\"pictureType\" is \"%s\", not \"file\" or \"frame\"; using files",
                              text.c_str());
        return;
    }
    const Value& type = valueForKey(reader.getNodeDescription(), "pictureType");
    // A missing, non-string or misspelt type ends up as LOCAL_FILE, in line with the "using files"
    // message above.
    const Button::TextureType textureType =
        type.getType() == Value::Type::STRING && type.asString() == "frame"
            ? Button::TextureType::SPRITE_FRAME
            : Button::TextureType::LOCAL_FILE;
    if (name == "normal")
        button->loadTextureNormal(text, textureType);
    else if (name == "pressed")
        button->loadTexturePressed(text, textureType);
    else
        button->loadTextureDisabled(text, textureType);
}

}  // namespace eng
