// libFuzzer target for the catalogues as the game's scenes read them. The
// first byte picks a file, the rest replaces it (through a folder searched
// before the Resources):
//   0-3  "bodys.plist", "wheels.plist", "engines.plist", "accessories.plist":
//        the garage opens and fills its belt from each station's catalogue,
//        and the first item of the open station is bought
//   4    "heroes.plist": the selection builds its cars and turns a page
//   5    "levels.plist": the track map lays out its levels and scrolls
//   6    "tracks/track-N.json" (N from the first byte): the race's ground and coin lists
// Needs the generated Resources (see FuzzGame.h).
//
// A track read from any bytes holds only finite points.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "FuzzGame.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "garage/CarParts.h"
#include "garage/GarageScene.h"
#include "race/RoadSelect.h"
#include "race/TrackData.h"
#include "selection/CarSelect.h"

namespace {

const char* const kFiles[] = {"bodys.plist",  "wheels.plist", "engines.plist",       "accessories.plist",
                              "heroes.plist", "levels.plist", "tracks/track-%d.json"};
constexpr int kKinds = 7;
const int kStations[] = {0, 1, 2, 4};

/// Shows the scene and gives its first child of type T.
template <typename T>
T* open(eng::Scene* scene) {
    tq::fuzz::director()->pushScene(scene);
    tq::fuzz::frames(2);
    for (eng::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<T*>(child)) return layer;
    return nullptr;
}

void close() {
    tq::fuzz::director()->popScene();
    tq::fuzz::frames(1);
}

void openGarage(int station) {
    auto* scene = open<GarageScene>(GarageScene::createScene(3));
    if (!scene) tq::fuzz::fail("no garage");
    for (int tab : kStations) {
        scene->currentTab = tab;
        scene->addItemsToScroll();
    }
    scene->currentTab = station;
    scene->addItemsToScroll();
    const eng::ValueVector* catalogues[] = {&scene->bodies, &scene->wheels, &scene->motors,
                                            &scene->accessories};
    const eng::ValueVector& catalogue = *catalogues[station == 4 ? 3 : station];
    if (!catalogue.empty()) scene->onItemPurchased(car::entryString(car::entryAt(catalogue, 0), "id"));
    tq::fuzz::frames(2);
    close();
}

void track(int list) {
    const TrackData data = TrackData::load(list);
    for (const auto* points : {&data.ground, &data.coins})
        for (const eng::Vec2& p : *points)
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) tq::fuzz::fail("a track point is not finite");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool started = [] {
        tq::fuzz::startGame("catalogue");
        eng::FileUtils::getInstance().createDirectory(tq::fuzz::overrideFolder() + "tracks");
        return true;
    }();
    (void)started;
    if (size == 0) return 0;
    const int kind = data[0] % kKinds;
    const int list = 1 + data[0] / kKinds % 4;
    char name[64];
    std::snprintf(name, sizeof name, kFiles[kind], list);
    const std::string path = tq::fuzz::overrideFolder() + name;
    eng::FileUtils& files = eng::FileUtils::getInstance();
    if (!files.writeDataToFile(std::vector<uint8_t>(data + 1, data + size), path))
        tq::fuzz::fail("cannot write");
    files.purgeCachedEntries();

    if (kind < 4) {
        openGarage(kStations[kind]);
    } else if (kind == 4) {
        auto* select = open<CarSelect>(CarSelect::createScene());
        if (!select) tq::fuzz::fail("no selection");
        select->onPersRight();
        tq::fuzz::frames(40);
        close();
    } else if (kind == 5) {
        auto* map = open<RoadSelect>(RoadSelect::createScene());
        if (!map) tq::fuzz::fail("no map");
        map->moveToRight();
        tq::fuzz::frames(30);
        close();
    } else {
        track(list);
    }
    files.removeFile(path);
    files.purgeCachedEntries();
    return 0;
}
