/*
 * Makes a plain Layer for the reader to fill in.
 */
#include "engine/layout/LayerLoader.h"

#include "engine/scene/Layer.h"

namespace eng {

Node* LayerLoader::createNode() {
    return Layer::create();
}

}  // namespace eng
