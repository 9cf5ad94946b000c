/*
 * Puts a device class in force and builds a bare race whose world the tests fill with their own
 * cars. useDevice has to run before anything that loads a file, since it sets the resource root
 * and empties the caches. makeRace also writes the global track, level and tile numbers, so a
 * later race replaces those of an earlier one.
 */
#include "RaceFixture.h"

#include <algorithm>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SpriteFrameCache.h"

namespace race_test {

void useDevice(const Device& device) {
    const DeviceSetup setup = DeviceSetup::choose(device.platform, device.width, device.height);
    // The caches find pictures by name, so entries left from another device would be handed out
    // for this one.
    eng::SpriteFrameCache::getInstance().removeSpriteFrames();
    eng::TextureCache::getInstance().removeAllTextures();
    eng::FileUtils::getInstance().setResourceRootPath(std::string(TQ_RESOURCES_DIR) + "/");
    setup.apply();
    eng::FileUtils::getInstance().purgeCachedEntries();
}

namespace {
// A race layer without the race's own set-up, for building the world by hand.
class BareRace : public RoadScene {
  public:
    bool init() override { return eng::Layer::init(); }
};
}  // namespace

eng::RefPtr<RoadScene> makeRace(int track, int level, bool physics) {
    trackNum = track;
    levelNum = level;
    tileNum = 1;
    eng::RefPtr<RoadScene> race(eng::createAutoreleased<BareRace>());
    race->worldLayer = eng::Layer::create();
    race->addChild(race->worldLayer);
    if (physics) race->initPhysics();
    race->fuelsNode = eng::Node::create();
    race->worldLayer->addChild(race->fuelsNode);
    race->coinsNode = eng::Node::create();
    race->worldLayer->addChild(race->coinsNode, 25);
    return race;
}

void loadTrackSheets(int track) {
    // Track 5 thus loads lineTex-5-1 to 4 and lineTex-3-m-1 to 9.
    const std::string t = std::to_string(track), m = std::to_string(track == 5 ? 3 : track);
    std::vector<std::string> sheets;
    for (int k = 1; k <= 4; ++k) sheets.push_back("lineTex-" + t + "-" + std::to_string(k) + ".plist");
    for (int k = 1; k <= 9; ++k) sheets.push_back("lineTex-" + m + "-m-" + std::to_string(k) + ".plist");
    eng::SpriteFrameCache::getInstance().addSpriteFramesWithFiles(sheets);
}

std::vector<b2Body*> bodiesInOrder(b2World& world) {
    std::vector<b2Body*> bodies;
    for (b2Body* b = world.GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
    std::reverse(bodies.begin(), bodies.end());
    return bodies;
}

}  // namespace race_test
