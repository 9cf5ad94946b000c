#pragma once
// The car as a node tree: the tags of its parts, the frame names the parts
// carry (and the numbers read back from them), the default car of each hero,
// and how skeletons are hung into the car.
//
//   tag 1..3    body layers ("car-BB-LL-m.png"), each with its shade (tag 2,
//               "car-BB-LL-s.png") and, at run time, a paint canvas (tag 1)
//   tag 4, 5    rear and front wheel ("wheel-N.png"); 14, 15 their caps
//   tag 6       motor holder ("motor-N.png"), its skeleton tagged N
//   tag 10      hero holder, the hero skeleton inside
//   tag 31..33  accessories of body layers 1..3
//   tag 999     exhaust smoke (race only)
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Value.h"

namespace eng {
class Node;
class Sprite;
class SkeletonAnimation;
}  // namespace eng

namespace car {

constexpr int kBodyLayerTags[3] = {1, 2, 3};
constexpr int kShadeTag = 2;
constexpr int kCanvasTag = 1;
constexpr int kRearWheelTag = 4;
constexpr int kFrontWheelTag = 5;
constexpr int kRearCapTag = 14;
constexpr int kFrontCapTag = 15;
constexpr int kMotorHolderTag = 6;
constexpr int kHeroHolderTag = 10;
constexpr int kAccessoryContainerTags[3] = {31, 32, 33};
constexpr int kSmokeTag = 999;
/// The skeleton inside an accessory sprite.
constexpr int kAccessorySkeletonTag = 1;
/// The hero skeleton's tag in the garage and the race, and in the selection scene and the item popup.
constexpr int kHeroSkeletonTag = 10;
constexpr int kHeroSkeletonTagInSelection = 1;

/// The pieces of `text` between `delimiter`s, as a line reader with that
/// delimiter reads them: "a--b" gives "a", "", "b"; "a-" gives only "a"; "" gives nothing.
template <class OutputIt>
void split(const std::string& text, char delimiter, OutputIt out) {
    std::istringstream in(text);
    std::string piece;
    while (std::getline(in, piece, delimiter)) *out++ = piece;
}
std::vector<std::string> split(const std::string& text, char delimiter);

/// The body number of a body layer's name: "car-07-02-m.png" gives 7.
/// A name without a second piece, or not a number there, gives 0 (no body).
int bodyNumberFromName(const std::string& name);
/// The number of a wheel's or the motor holder's name: "wheel-12.png" gives 12,
/// "motor-3.png" gives 3; 0 when the name has no number.
int partNumberFromName(const std::string& name);

std::string bodyFrameName(int body, int layer);   // "car-%02i-%02i-m.png"
std::string shadeFrameName(int body, int layer);  // "car-%02i-%02i-s.png"
std::string wheelFrameName(int wheel);            // "wheel-%i.png"
std::string motorFrameName(int motor);            // "motor-%i.png"

/// The default tint of a body number; black for a number outside the table.
eng::Color3B bodyColor(int body);

struct DefaultCar {
    int body = 1;
    int wheel = 1;
};
/// The car a hero has before anything is saved (motor 1, no accessories, no paint).
DefaultCar defaultCarForHero(int persNum);

/// An accessory's base name: its node name with every ".png" removed.
std::string accessoryBaseName(const std::string& nodeName);

/// Gives body layer `layer` (1..3) body number `body`: frames, names and tint.
void setBodyLayer(eng::Node* layerNode, int layer, int body);
void setWheel(eng::Node* wheel, int number);
/// Gives the motor holder the frame and name of motor `motor` and hangs that
/// motor's skeleton as its only child.
void setMotor(eng::Node* holder, int motor);

/// Hangs the hero skeleton into the hero holder (looping "Stop"), tagged `tag`.
eng::SkeletonAnimation* hangHero(eng::Node* holder, int persNum, int tag = kHeroSkeletonTag);
/// Hangs motor `motor`'s skeleton into the holder (its children are removed first).
eng::SkeletonAnimation* hangMotor(eng::Node* holder, int motor);
/// Hangs an accessory's skeleton into its sprite when one exists for its base
/// name; the sprite's children are removed first. Returns null when there is none.
eng::SkeletonAnimation* hangAccessory(eng::Sprite* accessory);

// Catalogue entries ("bodys.plist", "wheels.plist", "engines.plist",
// "accessories.plist"): a missing or non-dictionary entry, or a missing key,
// reads as empty, false or 0.
const eng::ValueMap& entryAt(const eng::ValueVector& catalogue, size_t index);
int entryInt(const eng::ValueMap& entry, const char* key);
bool entryBool(const eng::ValueMap& entry, const char* key);
std::string entryString(const eng::ValueMap& entry, const char* key);
/// The entry must still be bought: "isLock" and its purchase flag not set.
bool isLocked(const eng::ValueMap& entry);

}  // namespace car
