/*
 * Builds the garage layer for the layout reader as an autoreleased node.
 */
#include "garage/GarageSceneLoader.h"

#include "garage/GarageScene.h"

eng::Node* GarageSceneLoader::createNode() {
    return eng::createAutoreleased<GarageScene>();
}
