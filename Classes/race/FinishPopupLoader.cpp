/*
 * Gives the layout reader an autoreleased FinishPopup to fill in.
 */
#include "race/FinishPopupLoader.h"

#include "race/FinishPopup.h"

eng::Node* FinishPopupLoader::createNode() {
    return eng::createAutoreleased<FinishPopup>();
}
