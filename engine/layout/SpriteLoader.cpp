/*
 * Creates Sprite nodes and gives them a picture from "frame" or "file", leaving other properties
 * to NodeLoader.
 */
#include "engine/layout/SpriteLoader.h"

#include "engine/layout/LayoutReader.h"
#include "engine/scene/Sprite.h"

namespace eng {

Node* SpriteLoader::createNode() {
    return Sprite::create();
}

void SpriteLoader::onHandleProperty(Node* node, const std::string& name, const Value& value,
                                    LayoutReader& reader) {
    auto* sprite = dynamic_cast<Sprite*>(node);
    if (!sprite || (name != "frame" && name != "file")) {
        NodeLoader::onHandleProperty(node, name, value, reader);
        return;
    }
    std::string picture;
    if (!readString(reader, name, value, picture)) return;
    if (name == "frame") {
        // Looks in the whole description because "file" arrives before "frame" in name order, when
        // the sprite cannot yet tell that a frame will follow.
        sprite->setSpriteFrame(picture);
    } else if (reader.getNodeDescription().count("frame")) {
        reader.logProblem("both \"frame\" and \"file\" given; using the frame");
    } else {
        sprite->setTexture(picture);
    }
}

}  // namespace eng
