/*
 * Turns part numbers into frame names and skeleton paths, dresses the car's nodes with them and
 * reads catalogue entries with defaults for absent data. Node names double as state: the setters
 * store the frame name as the node's name, and the two FromName functions read the number back
 * from such a name. Skeletons for heroes, motors and accessories are all built by makeSkeleton,
 * which takes the folder and scale from AppManager at each call.
 */
#include "garage/CarParts.h"

#include <charconv>
#include <cstdio>

#include "core/AppManager.h"
#include "core/Coins.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "garage/GarageScene.h"

namespace car {

namespace {
constexpr const char* kTag = "car";

// Parsing stops at the first character that is not a digit, so "07" gives 7 and "12abc" gives 12.
// Empty text, or a number too large for an int, gives 0.
int readDecimal(const std::string& text) {
    int v = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    return res.ec == std::errc() ? v : 0;
}

// A pattern with one number simply leaves b unused. Results are cut at 63 characters.
std::string format(const char* pattern, int a, int b = 0) {
    char buf[64];
    snprintf(buf, sizeof buf, pattern, a, b);
    return buf;
}

// The base name appears twice: base "motor-3" with folder "F" and extension ".json" gives
// "spine/motor-3/F/motor-3.json".
std::string spinePath(const std::string& base, const char* extension) {
    const std::string& folder = AppManager::getInstance()->spineFolder;
    return "spine/" + base + "/" + folder + "/" + base + extension;
}

eng::SkeletonAnimation* makeSkeleton(const std::string& base, const char* animation) {
    auto* skeleton = eng::SkeletonAnimation::createWithJsonFile(
        spinePath(base, ".json"), spinePath(base, ".atlas"), AppManager::getInstance()->assetScale);
    if (skeleton) skeleton->setAnimation(0, animation, true);
    return skeleton;
}
}  // namespace

std::vector<std::string> split(const std::string& text, char delimiter) {
    std::vector<std::string> pieces;
    split(text, delimiter, std::back_inserter(pieces));
    return pieces;
}

int bodyNumberFromName(const std::string& name) {
    std::vector<std::string> pieces = split(name, '-');
    if (pieces.size() < 2) {
        ENG_LOGW(kTag, "body name '%s' has no number; reading it as no body", name.c_str());
        return 0;
    }
    // The body number is closed by a dash, so no further split is needed: "car-07-02-m.png" splits
    // into "car", "07", "02" and "m.png".
    return readDecimal(pieces[1]);
}

int partNumberFromName(const std::string& name) {
    std::vector<std::string> pieces = split(name, '-');
    if (pieces.size() < 2) {
        ENG_LOGW(kTag, "part name '%s' has no number; reading it as 0", name.c_str());
        return 0;
    }
    // Here the number runs up to the extension: "wheel-12.png" leaves "12.png", and the second
    // split leaves "12". An empty piece, as in "wheel--x", splits into nothing, hence the check
    // before reading number[0].
    std::vector<std::string> number = split(pieces[1], '.');
    return number.empty() ? 0 : readDecimal(number[0]);
}

std::string bodyFrameName(int body, int layer) {
    return format("car-%02i-%02i-m.png", body, layer);
}
std::string shadeFrameName(int body, int layer) {
    return format("car-%02i-%02i-s.png", body, layer);
}
std::string wheelFrameName(int wheel) {
    return format("wheel-%i.png", wheel);
}
std::string motorFrameName(int motor) {
    return format("motor-%i.png", motor);
}

eng::Color3B bodyColor(int body) {
    static const eng::Color3B kColors[] = {
        {32, 91, 125},  {211, 15, 0},    {255, 221, 0}, {0, 159, 223}, {58, 54, 58},  {35, 97, 195},
        {232, 52, 148}, {222, 222, 222}, {61, 61, 61},  {155, 78, 25}, {38, 93, 184}, {233, 35, 44},
        {72, 86, 88},   {161, 38, 144},  {0, 0, 0},     {211, 15, 0},  {255, 196, 3},
    };
    // Bodies count from 1 and rows from 0, so body 3 reads row 2, {255, 221, 0}. The limit 17 is
    // the table's length and must change with it.
    if (body < 1 || body > 17) return {0, 0, 0};
    return kColors[body - 1];
}

DefaultCar defaultCarForHero(int persNum) {
    static const DefaultCar kCars[] = {{2, 1}, {3, 3}, {5, 12}, {7, 11},  {10, 9},
                                       {6, 7}, {9, 8}, {13, 9}, {16, 16}, {17, 5}};
    // The limit 10 must match the rows of the table. Hero 3 reads row 2: body 5 with wheel 12.
    if (persNum < 1 || persNum > 10) return {1, 1};
    return kCars[persNum - 1];
}

std::string accessoryBaseName(const std::string& nodeName) {
    std::string base = nodeName;
    // The search starts again from the front after each removal, so a ".png" formed by joining the
    // two sides goes as well: "a.p.pngng" becomes "a.png" and then "a".
    for (size_t at = base.find(".png"); at != std::string::npos; at = base.find(".png")) base.erase(at, 4);
    return base;
}

void setBodyLayer(eng::Node* layerNode, int layer, int body) {
    auto* sprite = dynamic_cast<eng::Sprite*>(layerNode);
    if (!sprite) return;
    const std::string name = bodyFrameName(body, layer);
    sprite->setSpriteFrame(name);
    // The name must change together with the frame, since bodyNumberFromName reads the body from
    // it.
    sprite->setName(name);
    sprite->setColor(GarageScene::getCarColor(body));
    // The shade is looked up among the layer's own children, so its tag 2 does not clash with body
    // layer 2, which is a child of the car.
    if (auto* shade = dynamic_cast<eng::Sprite*>(sprite->getChildByTag(kShadeTag))) {
        const std::string shadeName = shadeFrameName(body, layer);
        shade->setSpriteFrame(shadeName);
        shade->setName(shadeName);
    }
}

void setWheel(eng::Node* wheel, int number) {
    auto* sprite = dynamic_cast<eng::Sprite*>(wheel);
    if (!sprite) return;
    const std::string name = wheelFrameName(number);
    sprite->setSpriteFrame(name);
    sprite->setName(name);
}

void setMotor(eng::Node* holder, int motor) {
    auto* sprite = dynamic_cast<eng::Sprite*>(holder);
    if (!sprite) return;
    const std::string name = motorFrameName(motor);
    sprite->setSpriteFrame(name);
    sprite->setName(name);
    // This comes last because it turns the holder transparent. If the skeleton cannot be made, the
    // holder's opacity is left alone and the frame set above remains its picture.
    hangMotor(holder, motor);
}

// Unlike hangMotor, this does not clear the holder first, so a second call adds a second hero
// unless the caller has removed the old one.
eng::SkeletonAnimation* hangHero(eng::Node* holder, int persNum, int tag) {
    if (!holder) return nullptr;
    const std::string base = format("pers-%i", persNum);
    eng::SkeletonAnimation* hero = makeSkeleton(base, "Stop");
    if (!hero) return nullptr;
    hero->setPosition(holder->getContentSize().width * 0.5f, 0);
    hero->setTag(tag);
    holder->addChild(hero);
    holder->setOpacity(0);
    return hero;
}

eng::SkeletonAnimation* hangMotor(eng::Node* holder, int motor) {
    if (!holder) return nullptr;
    // The old skeleton goes before the new one is loaded, so a failed load leaves the holder
    // without children.
    holder->removeAllChildren();
    eng::SkeletonAnimation* skeleton = makeSkeleton(format("motor-%i", motor), "animation");
    if (!skeleton) return nullptr;
    skeleton->setPosition(holder->getContentSize().width * 0.5f, 0);
    skeleton->setTag(motor);
    holder->addChild(skeleton);
    holder->setOpacity(0);
    return skeleton;
}

eng::SkeletonAnimation* hangAccessory(eng::Sprite* accessory) {
    if (!accessory) return nullptr;
    const std::string base = accessoryBaseName(accessory->getName());
    // This test comes before the children are removed, so an accessory without a skeleton keeps
    // its children and its own visible picture.
    if (!eng::FileUtils::getInstance().isFileExist(spinePath(base, ".atlas"))) return nullptr;
    accessory->removeAllChildren();
    eng::SkeletonAnimation* skeleton = makeSkeleton(base, "animation");
    if (!skeleton) return nullptr;
    // These three sirens hang left of the middle: at a width of 100 the skeleton stands at x = 40
    // instead of 50.
    const bool siren = base == "siren-1" || base == "siren-2" || base == "siren-7";
    skeleton->setPosition(accessory->getContentSize().width * (siren ? 0.4f : 0.5f), 0);
    skeleton->setTag(kAccessorySkeletonTag);
    accessory->addChild(skeleton);
    accessory->setOpacity(0);
    return skeleton;
}

const eng::ValueMap& entryAt(const eng::ValueVector& catalogue, size_t index) {
    // Static, so the returned reference stays valid after the call. A reference to a found entry
    // lasts only as long as the catalogue itself.
    static const eng::ValueMap kEmpty;
    if (index >= catalogue.size() || catalogue[index].getType() != eng::Value::Type::MAP) return kEmpty;
    return catalogue[index].asValueMap();
}

int entryInt(const eng::ValueMap& entry, const char* key) {
    auto it = entry.find(key);
    return it == entry.end() ? 0 : it->second.asInt();
}

bool entryBool(const eng::ValueMap& entry, const char* key) {
    auto it = entry.find(key);
    return it != entry.end() && it->second.asBool();
}

std::string entryString(const eng::ValueMap& entry, const char* key) {
    auto it = entry.find(key);
    return it == entry.end() ? std::string() : it->second.asString();
}

bool isLocked(const eng::ValueMap& entry) {
    // The purchase is looked up only for entries marked "isLock"; an entry without that key counts
    // as unlocked whatever its id.
    return entryBool(entry, "isLock") && !Coins::isItemPurchased(entryString(entry, "id"));
}

}  // namespace car
