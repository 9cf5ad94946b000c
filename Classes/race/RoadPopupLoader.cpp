/*
 * Creates an autoreleased RoadPopup when the layout reader needs that node.
 */
#include "race/RoadPopupLoader.h"

#include "race/RoadPopup.h"

eng::Node* RoadPopupLoader::createNode() {
    return eng::createAutoreleased<RoadPopup>();
}
