// Stand-in for the track's tiles, coins and props until RoadTrack.cpp builds
// them: every tile is an empty node named "road" at its place, so the race
// streams and recycles tiles as it will; there are no coins and no props.
// Delete this file when RoadTrack.cpp lands.
#include "core/AppManager.h"
#include "race/RoadScene.h"

void RoadScene::addSpriteTrack() {
    if (tileNum > 81) return;
    const float s = AppManager::getInstance()->assetScale;
    eng::Node* tile = eng::Node::create();
    tile->setName("road");
    tile->setPosition(2.0f * (tileNum - 1) * 1000.0f * s, -800.0f * s);
    worldLayer->addChild(tile, 8);
    ++tileNum;
}

void RoadScene::addCoins() {}

void RoadScene::addAnimationItems(eng::Sprite*, int) {}
