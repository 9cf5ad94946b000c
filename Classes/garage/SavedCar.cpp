// The saved car file "level-1.0-<hero>.plist" and its three canvas images
// "<hero>-canvas<layer>-<rand>.png" in the writable directory.
//
// Saving keeps the player's car whatever moment the process dies at: the new
// images are written first (each through a temporary name and a rename), then
// the property list that names them replaces the old one atomically, and only
// then are the previous images removed. A failed image write leaves the
// previous file and its images as they were. A game ended in the middle of a
// save leaves images no file names, or half-written temporaries; the next
// load of the hero's car removes them.
#include <cstdio>
#include <filesystem>

#include "core/CarObject.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "garage/CarParts.h"
#include "garage/GarageScene.h"

namespace {
constexpr const char* kTag = "savedcar";

std::string carFileName(int hero) {
    // Room for the longest int: 10 characters before it, up to 11 for the number, 6 after it and
    // the terminator make 28.
    char name[48];
    std::snprintf(name, sizeof name, "level-1.0-%i.plist", hero);
    return name;
}

// removeLeftovers takes these names apart again with its own pattern, so a change to the format
// here must be made there too.
std::string canvasImageName(int hero, int layer, int rand) {
    char name[64];
    std::snprintf(name, sizeof name, "%i-canvas%i-%i.png", hero, layer, rand);
    return name;
}

/// Removes the files an interrupted save of `hero` left in `dir`: canvas
/// images other than those of `keptRand` (the car file's), and temporaries.
void removeLeftovers(const std::string& dir, int hero, int keptRand) {
    // The hero's number is closed off by ".plist", so the prefix for hero 3 does not match a file
    // of hero 30.
    const std::string carTemporary = carFileName(hero) + ".tmp-";
    std::error_code error;
    int removed = 0;
    // With the error code given, a directory that cannot be opened yields no entries instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
        const std::string name = entry.path().filename().string();
        bool leftover = name.rfind(carTemporary, 0) == 0;
        int owner = 0, layer = 0, rand = 0;
        char rest[16] = {0};
        // For hero 3, "3-canvas2-777.png" reads as owner 3, layer 2, rand 777 and rest ".png". All
        // four fields must be found, so other files in the directory are passed over, and images
        // of other heroes are left alone. The limit of 15 leaves room for the terminator in
        // `rest`.
        if (!leftover && std::sscanf(name.c_str(), "%d-canvas%d-%d%15s", &owner, &layer, &rand, rest) == 4 &&
            owner == hero) {
            const std::string tail = rest;
            // Two cases: a name that goes on after ".png" is removed only if it is a temporary,
            // whatever its number; a finished image is removed when its number is not the kept
            // one. With `keptRand` 777, "3-canvas2-555.png" goes and "3-canvas2-777.png" stays.
            // The cut at 15 characters does no harm, as ".png.tmp-" has nine.
            leftover = tail != ".png" ? tail.rfind(".png.tmp-", 0) == 0 : rand != keptRand;
        }
        if (leftover && eng::FileUtils::getInstance().removeFile(dir + name)) ++removed;
    }
    if (removed > 0)
        ENG_LOGI(kTag, "removed %i files an interrupted save of hero %i left behind", removed, hero);
}

// Indexed by layer number less one; the accessory keys run in step with
// car::kAccessoryContainerTags. Saving and loading share both lists.
const char* const kBodyKeys[3] = {"body1", "body2", "body3"};
const char* const kAccessoryKeys[3] = {"navarot1", "navarot2", "navarot3"};

/// An integer key of the file; false when it is missing or not a number.
bool readInt(const eng::ValueMap& dict, const char* key, int& out) {
    auto it = dict.find(key);
    if (it == dict.end()) return false;
    const eng::Value::Type type = it->second.getType();
    if (type != eng::Value::Type::INTEGER && type != eng::Value::Type::FLOAT &&
        type != eng::Value::Type::DOUBLE)
        return false;
    // `out` is written only here, so after a false return the caller still has its own default.
    out = it->second.asInt();
    return true;
}
}  // namespace

// Writes the current car in three steps whose order must not change. savedRand is updated only at
// the very end, so after a failure it still names the images that belong to the file on disk.
void GarageScene::saveCar() {
    if (!car) return;
    eng::FileUtils& files = eng::FileUtils::getInstance();
    const std::string dir = files.getWritablePath();
    const int hero = garage::persNum;
    // A new number for each save gives the new images names of their own, so the previous ones are
    // not overwritten while the old file still names them. It starts at 1, which leaves -1 free to
    // mean that no images are known.
    int r = eng::Random::randomInt(1, 99999999);

    // 1. The new images, each complete on disk before anything names it.
    std::string written[3];
    for (int k = 1; k <= 3; ++k) {
        // Each canvas keeps its drawing surface as the child with tag 1; a missing canvas or
        // surface counts as a failed read below.
        auto* texture = paintCanvases[k - 1]
                            ? dynamic_cast<eng::RenderTexture*>(paintCanvases[k - 1]->getChildByTag(1))
                            : nullptr;
        eng::Image image;
        const std::string path = dir + canvasImageName(hero, k, r);
        bool read = texture && texture->readPixels(image);
        if (texture && !read && !eng::Renderer::getInstance().isActive()) {
            // Without a GL context a canvas can hold no paint: its image is clear.
            const std::vector<uint8_t> clear(
                static_cast<size_t>(texture->getPixelsWide()) * texture->getPixelsHigh() * 4, 0);
            // Four zero bytes a pixel: a canvas of 256 x 128 needs 131072. The cast to size_t
            // comes first so that the product is not computed as int.
            read = image.initWithRGBA(texture->getPixelsWide(), texture->getPixelsHigh(), clear.data());
        }
        if (!read || !image.saveToFile(path)) {
            ENG_LOGW(kTag, "canvas %i of hero %i could not be written; the saved car stays as it was", k,
                     hero);
            // If the third image fails, the first two are deleted again; entries not reached yet
            // are empty and skipped.
            for (const std::string& done : written)
                if (!done.empty()) files.removeFile(done);
            return;
        }
        written[k - 1] = path;
    }

    // 2. The file naming them.
    eng::ValueMap dict;
    // A hidden or absent layer is stored as 0, and loadSavedCar turns 0 back into a hidden layer.
    for (int k = 1; k <= 3; ++k) {
        eng::Node* layer = car->getChildByTag(k);
        dict[kBodyKeys[k - 1]] =
            eng::Value(layer && layer->isVisible() ? car::bodyNumberFromName(layer->getName()) : 0);
    }
    // A part that is not on the car is stored as 0; on loading, that leaves the part the car
    // already has.
    auto partNumber = [this](int tag) {
        eng::Node* part = car->getChildByTag(tag);
        return part ? car::partNumberFromName(part->getName()) : 0;
    };
    dict["wheel_left"] = eng::Value(partNumber(car::kRearWheelTag));
    dict["wheel_right"] = eng::Value(partNumber(car::kFrontWheelTag));
    dict["engine"] = eng::Value(partNumber(car::kMotorHolderTag));
    for (int k = 0; k < 3; ++k) {
        eng::ValueVector list;
        if (eng::Node* container = car->getChildByTag(car::kAccessoryContainerTags[k])) {
            // The items are stored in child order and added again in that order. The node's name
            // is also its sprite frame name, which is all the loader needs to make the picture
            // again.
            for (eng::Node* item : container->getChildren()) {
                eng::ValueMap entry;
                entry["itemName"] = eng::Value(item->getName());
                entry["itemTag"] = eng::Value(item->getTag());
                entry["posX"] = eng::Value(static_cast<double>(item->getPositionX()));
                entry["posY"] = eng::Value(static_cast<double>(item->getPositionY()));
                entry["ancX"] = eng::Value(static_cast<double>(item->getAnchorPoint().x));
                entry["ancY"] = eng::Value(static_cast<double>(item->getAnchorPoint().y));
                list.emplace_back(std::move(entry));
            }
        }
        dict[kAccessoryKeys[k]] = eng::Value(std::move(list));
    }
    dict["rand"] = eng::Value(r);
    if (!files.writeToFile(dict, dir + carFileName(hero))) {
        // The old file still stands and names the old images, so the new ones are the ones to
        // delete.
        for (const std::string& done : written) files.removeFile(done);
        return;
    }

    // 3. Only now the previous images go.
    if (savedRand > 0 && savedRand != r)
        for (int k = 1; k <= 3; ++k) files.removeFile(dir + canvasImageName(hero, k, savedRand));
    // The next save will treat these images as the previous ones.
    savedRand = r;
}

// Lays the saved car over the one already built, so `car` must exist by the time a file is found.
// Each entry is checked on its own: a bad one costs its own layer, part or accessory and the rest
// still load. The canvas images are not read here; only their number is remembered.
void GarageScene::loadSavedCar() {
    // Until a number is read there are no previous images, and a save made now deletes none.
    savedRand = -1;
    eng::FileUtils& files = eng::FileUtils::getInstance();
    const std::string path = files.getWritablePath() + carFileName(garage::persNum);
    if (!files.isFileExist(path)) {
        // No file names any image, so each finished image of this hero is a leftover; saves number
        // from 1 up, and -1 matches none of them.
        removeLeftovers(files.getWritablePath(), garage::persNum, -1);
        return;
    }
    const eng::ValueMap dict = files.getValueMapFromFile(path);
    // An unreadable file also ends here. The hero's images are left on disk, because nothing tells
    // which of them belong to it.
    if (dict.empty()) {
        ENG_LOGW(kTag, "%s holds no car; the hero's default car stays", path.c_str());
        return;
    }
    std::string missing;
    // Gathers the missing keys, for example "rand, body2", so that one warning at the end covers
    // them all.
    auto note = [&missing](const char* key) { missing += missing.empty() ? key : std::string(", ") + key; };

    int rand = -1;
    // The clean-up needs the number to know which images to keep, so without it nothing is
    // deleted.
    if (readInt(dict, "rand", rand)) {
        savedRand = rand;
        removeLeftovers(files.getWritablePath(), garage::persNum, rand);
    } else {
        note("rand");
    }

    for (int k = 1; k <= 3; ++k) {
        eng::Node* layer = car->getChildByTag(k);
        int body = 0;
        if (!readInt(dict, kBodyKeys[k - 1], body)) note(kBodyKeys[k - 1]);
        if (!layer) continue;
        // A missing key leaves `body` at 0 and so hides the layer, just as a stored 0 does.
        if (body < 1) {
            layer->setVisible(false);
        } else if (!eng::SpriteFrameCache::getInstance().getSpriteFrameByName(car::bodyFrameName(body, k))) {
            ENG_LOGW(kTag, "%s names body %i, which has no pictures; layer %i keeps its body", path.c_str(),
                     body, k);
        } else {
            car::setBodyLayer(layer, k, body);
            layer->setVisible(true);
        }
    }
    // Sets one wheel or the motor. The picture is looked up before the part is touched, so a
    // number without one leaves the present part in place.
    auto loadPart = [&](const char* key, int tag, bool motor) {
        int number = 0;
        if (!readInt(dict, key, number) || number < 1) {
            note(key);
            return;
        }
        const std::string frame = motor ? car::motorFrameName(number) : car::wheelFrameName(number);
        if (!eng::SpriteFrameCache::getInstance().getSpriteFrameByName(frame)) {
            ENG_LOGW(kTag, "%s names %s, which has no picture; the part stays", path.c_str(), frame.c_str());
            return;
        }
        eng::Node* part = car->getChildByTag(tag);
        if (!part) return;
        if (motor) {
            car::setMotor(part, number);
            // CarObject holds the motor's number too and has to agree with the part on the car.
            CarObject::getInstance()->motorNum = number;
        } else {
            car::setWheel(part, number);
        }
    };
    loadPart("wheel_left", car::kRearWheelTag, false);
    loadPart("wheel_right", car::kFrontWheelTag, false);
    loadPart("engine", car::kMotorHolderTag, true);

    for (int k = 0; k < 3; ++k) {
        eng::Node* container = car->getChildByTag(car::kAccessoryContainerTags[k]);
        if (!container) continue;
        // The default accessories go even when the file has no list for this container, which then
        // stays empty.
        container->removeAllChildren();
        auto it = dict.find(kAccessoryKeys[k]);
        if (it == dict.end() || it->second.getType() != eng::Value::Type::VECTOR) continue;
        for (const eng::Value& value : it->second.asValueVector()) {
            if (value.getType() != eng::Value::Type::MAP) continue;
            const eng::ValueMap& entry = value.asValueMap();
            const std::string name = car::entryString(entry, "itemName");
            // Checked before the sprite is made: a name without a picture drops that accessory
            // alone.
            if (!eng::SpriteFrameCache::getInstance().getSpriteFrameByName(name)) {
                ENG_LOGW(kTag, "%s names accessory '%s', which has no picture; left off", path.c_str(),
                         name.c_str());
                continue;
            }
            // A coordinate the entry lacks is taken as 0.
            auto real = [&entry](const char* key) {
                auto at = entry.find(key);
                return at == entry.end() ? 0.0f : at->second.asFloat();
            };
            eng::Sprite* accessory = eng::Sprite::createWithSpriteFrameName(name);
            accessory->setAnchorPoint(eng::Vec2(real("ancX"), real("ancY")));
            accessory->setName(name);
            accessory->setTag(car::entryInt(entry, "itemTag"));
            accessory->setPosition(real("posX"), real("posY"));
            container->addChild(accessory);
            car::hangAccessory(accessory);
        }
    }
    if (!missing.empty()) ENG_LOGW(kTag, "%s lacks %s; read as 0", path.c_str(), missing.c_str());
}
