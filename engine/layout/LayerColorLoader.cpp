/*
 * Makes a LayerColor that is white until properties are applied.
 */
#include "engine/layout/LayerColorLoader.h"

#include "engine/scene/LayerColor.h"

namespace eng {

Node* LayerColorLoader::createNode() {
    return LayerColor::create(Color4B::WHITE);
}

}  // namespace eng
