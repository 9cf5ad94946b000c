/*
 * Makes an empty Menu and inherits all property handling from NodeLoader.
 */
#include "engine/layout/MenuLoader.h"

#include "engine/ui/Menu.h"

namespace eng {

Node* MenuLoader::createNode() {
    return Menu::create();
}

}  // namespace eng
