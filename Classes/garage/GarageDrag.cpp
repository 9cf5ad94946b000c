// Building the car with one finger: parts dragged up off the belt snap onto
// their slots; accessories stick where they land on the body; body layers and
// accessories on the car can be lifted off again; anything that does not fit
// falls off the screen. On the paint station the same touches paint.
#include <cmath>
#include <cstdio>

#include "core/CarObject.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/event/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "garage/CarParts.h"
#include "garage/GarageScene.h"
#include "garage/ItemPopup.h"

namespace {
// One above the belt, which is added at depth 8, so a dragged part passes in front of it.
constexpr int kDragZ = 9;
constexpr int kPopupZ = 999999;
// Station numbers are compared with currentTab, which also indexes the sound and popup tables
// below.
constexpr int kPaintStation = 3;
constexpr int kAccessoryStation = 4;

// Indexed by currentTab. The paint station has a slot only to keep the later index right;
// startDrag does not play it.
const char* const kTakeSounds[5] = {"garage-body-take.mp3", "garage-wheel-take.mp3", "garage-engine-take.mp3",
                                    "", "garage-access-take.mp3"};
// Covers stations 0 to 2; dropAccessory plays its own sound.
const char* const kPlaceSounds[3] = {"garage-body-place.mp3", "garage-wheel-place.mp3",
                                     "garage-engine-place.mp3"};

// Where each pipe blows its smoke from, as fractions of its size.
struct Puff {
    float x, y;
};
// Row 0 belongs to pipe 1. A negative x lies left of the picture: -0.027 on a width of 100 is
// -2.7.
constexpr Puff kPipePuffs[7] = {{0.204f, 0.787f}, {0.457f, 0.805f},  {0.69f, 0.856f}, {-0.027f, 0.805f},
                                {0.69f, 0.897f},  {-0.027f, 0.897f}, {0.305f, 0.736f}};

std::string randomReaction() {
    char name[16];
    std::snprintf(name, sizeof name, "Random-%i", eng::Random::randomInt(1, 5));
    return name;
}

eng::Vec2 centre(const eng::Rect& r) {
    return {r.origin.x + 0.5f * r.size.width, r.origin.y + 0.5f * r.size.height};
}

/// A sprite with another sprite's frame, name, tag and colour.
eng::Sprite* copyOf(const eng::Sprite* source) {
    // Children are not copied, so shadow, price and skeleton stay behind; addShade adds the one
    // child a body copy needs.
    eng::Sprite* copy = eng::Sprite::createWithSpriteFrameName(source->getFrameName());
    copy->setName(source->getName());
    copy->setTag(source->getTag());
    copy->setColor(source->getColor());
    return copy;
}

/// The shade of a body copy: a sprite of `shade`'s frame at the copy's centre, tag 2.
void addShade(eng::Sprite* copy, const eng::Sprite* shade) {
    if (!shade) return;
    eng::Sprite* s = eng::Sprite::createWithSpriteFrameName(shade->getFrameName());
    s->setName(shade->getName());
    s->setTag(car::kShadeTag);
    s->setPosition(0.5f * copy->getContentSize().width, 0.5f * copy->getContentSize().height);
    copy->addChild(s);
}
}  // namespace

bool GarageScene::onTouchBegan(eng::Touch* touch, eng::Event*) {
    // One finger at a time: a second touch is refused until onTouchEnded clears the flag. Parts on
    // the car are tried before the belt, so where both lie under the finger the car's part wins.
    if (garage::touchActive) return false;
    garage::touchActive = true;
    garage::touchStart = touch->getLocation();
    if (currentTab == kPaintStation) return paintTouchBegan(touch);
    const eng::Vec2 p = touch->getLocation();
    if (currentTab == 0 && liftBodyLayer(p)) return true;
    if (currentTab == kAccessoryStation && liftAccessory(p)) return true;

    // On the belt: a pick that may become a drag or a tap.
    const eng::Rect view = beltScroll->getBoundingBox();
    if (view.containsPoint(beltNode->convertToNodeSpace(p))) {
        // Set even when no item is under the finger; touchedTag then stays -1, and onTouchMoved
        // checks for that before it starts a drag.
        garage::pickPending = true;
        size_t index = 0;
        if (eng::Node* item = beltItemAt(p, index)) {
            const eng::ValueVector* catalogue = catalogueOf(currentTab);
            // Each body adds three children to the belt, so child 7 belongs to entry 7 / 3 = 2.
            const size_t entry = currentTab == 0 ? index / 3 : index;
            pickedItem = catalogue ? car::entryAt(*catalogue, entry) : eng::ValueMap();
            garage::touchedTag = item->getTag();
        }
    }
    return true;
}

bool GarageScene::liftBodyLayer(eng::Vec2 p) {
    const eng::Vec2 inCar = car->convertToNodeSpace(p);
    for (int layer : car::kBodyLayerTags) {
        auto* body = dynamic_cast<eng::Sprite*>(car->getChildByTag(layer));
        // The bounding box is tested first, so the hit picture is loaded from file only for a
        // layer whose box holds the finger.
        if (!body || !body->isVisible() || !body->getBoundingBox().containsPoint(inCar) ||
            !onBodyLayer(body, p))
            continue;
        eng::Sprite* copy = copyOf(body);
        addShade(copy, dynamic_cast<eng::Sprite*>(body->getChildByTag(car::kShadeTag)));
        copy->setAnchorPoint(eng::Vec2(0.5f, 0.3f));
        addChild(copy, kDragZ);
        copy->setPosition(p);
        draggedItem = copy;
        // The layer is hidden, not removed, because dropPart still needs it as a slot and landPart
        // shows it again. After a miss it stays hidden until a body piece lands there.
        body->setVisible(false);
        // The accessories of a body layer go with it: layer 2 clears container 32.
        if (eng::Node* container = car->getChildByTag(30 + layer)) container->removeAllChildren();
        eng::AudioEngine::play2d(kTakeSounds[0], false, 1.0f);
        return true;
    }
    return false;
}

bool GarageScene::onBodyLayer(eng::Sprite* layer, eng::Vec2 p) const {
    // Every layer's picture spans the whole body canvas, so the box alone would
    // always lift layer 1; the hit picture tells which layer is under the finger.
    const std::string file = "a-" + layer->getFrameName();
    eng::Image hit;
    // Without a readable hit picture the layer counts as hit, and the bounding box alone decides.
    // dropAccessory takes the opposite view and rejects the drop.
    if (!eng::FileUtils::getInstance().isFileExist(file) || !hit.initWithFile(file)) return true;
    return tapsOnNonTransparent(layer->convertToNodeSpace(p), &hit);
}

bool GarageScene::onBodyPiece(eng::Node* item, eng::Vec2 p) const {
    // Body pieces on the belt overlap (each picture is the whole body canvas): the
    // piece under the finger is the one whose hit picture is opaque there.
    auto* sprite = dynamic_cast<eng::Sprite*>(item);
    // A belt child that is not a sprite has no frame to test, so it counts as hit.
    return !sprite || onBodyLayer(sprite, p);
}

bool GarageScene::liftAccessory(eng::Vec2 p) {
    for (int tag : car::kAccessoryContainerTags) {
        eng::Node* container = car->getChildByTag(tag);
        if (!container) continue;
        const eng::Vec2 local = container->convertToNodeSpace(p);
        const auto& items = container->getChildren();
        // Runs from the last child to the first, so the accessory added last, which lies on top,
        // is lifted first. The decrement in the condition visits size - 1 down to 0 and handles an
        // empty container without the unsigned index wrapping into the loop.
        for (size_t i = items.size(); i-- > 0;) {
            auto* accessory = dynamic_cast<eng::Sprite*>(items[i]);
            if (!accessory || !accessory->getBoundingBox().containsPoint(local)) continue;
            eng::AudioEngine::play2d(kTakeSounds[kAccessoryStation], false, 1.0f);
            eng::Sprite* copy = copyOf(accessory);
            copy->setOpacity(255);
            copy->setAnchorPoint(accessory->getAnchorPoint());
            copy->runAction(eng::ScaleTo::create(0.1f, 1.0f));
            addChild(copy, kDragZ);
            copy->setPosition(p);
            draggedItem = copy;
            // Removal may destroy the accessory and changes the list being walked, so the copy is
            // finished before it and the function returns right after.
            accessory->removeFromParent();
            return true;
        }
    }
    return false;
}

eng::Node* GarageScene::beltItemAt(eng::Vec2 p, size_t& index) const {
    eng::Node* inner = beltScroll->getInnerContainer();
    const eng::Vec2 inView = beltScroll->convertToNodeSpace(p);
    // Adds the scroll offset back: a touch at x = 100 in the view with the container at -250 is at
    // 350 inside it. Only x needs this, as the belt scrolls sideways.
    const eng::Vec2 inInner(inView.x - inner->getPositionX(), inView.y);
    const auto& items = inner->getChildren();
    for (size_t i = 0; i < items.size(); ++i) {
        eng::Node* item = items[i];
        // Gaps for absent frames cannot be picked, but they still count in the index.
        if (!item->isVisible()) continue;
        eng::Node* tag = item->getChildByName("priceTag");
        // The price plate hangs from the item's lower edge, outside its box, so it is tested
        // separately and in the item's own space. On the body station the box is not enough,
        // because the pieces overlap.
        if ((tag && tag->getBoundingBox().containsPoint(item->convertToNodeSpace(p))) ||
            (item->getBoundingBox().containsPoint(inInner) && (currentTab != 0 || onBodyPiece(item, p)))) {
            index = i;
            return item;
        }
    }
    return nullptr;
}

void GarageScene::openItemPopup() {
    static const ItemPopup::ItemType kTypes[5] = {ItemPopup::Body, ItemPopup::Wheel, ItemPopup::Motor,
                                                  ItemPopup::NoPreview, ItemPopup::Accessory};
    // Stations outside the table and the paint station open nothing.
    if (currentTab < 0 || currentTab > 4 || currentTab == kPaintStation) return;
    if (ItemPopup* popup = ItemPopup::createPopup(pickedItem, kTypes[currentTab])) addChild(popup, kPopupZ);
}

void GarageScene::onTouchMoved(eng::Touch* touch, eng::Event*) {
    if (currentTab == kPaintStation) {
        paintTouchMoved(touch);
        return;
    }
    const eng::Vec2 p = touch->getLocation();
    // The pick becomes a drag once the finger has risen more than 1.5 percent of the visible
    // width, 15 points on a width of 1000. Sideways movement is left to the belt's scrolling.
    if (garage::pickPending && garage::touchedTag >= 0 &&
        p.y - garage::touchStart.y > 0.015f * visibleSize.width) {
        // Cleared before the popup can open, so onTouchEnded does not open it a second time for
        // the same touch.
        garage::pickPending = false;
        // Keeps the belt still during the drag; onTouchEnded turns scrolling on again.
        beltScroll->setTouchEnabled(false);
        if (car::isLocked(pickedItem)) {
            openItemPopup();
            return;
        }
        startDrag();
        // startDrag does not place the copy, so it gets the finger's position here, before the
        // next move event.
        if (draggedItem) draggedItem->setPosition(p);
        return;
    }
    if (draggedItem) draggedItem->setPosition(p);
}

void GarageScene::startDrag() {
    eng::Node* inner = beltScroll->getInnerContainer();
    auto* item = dynamic_cast<eng::Sprite*>(inner->getChildByTag(garage::touchedTag));
    // The tag is used up at once, so a later move of the same touch cannot start a second drag.
    garage::touchedTag = -1;
    if (!item) return;
    eng::Sprite* copy = copyOf(item);
    copy->setOpacity(255);
    if (currentTab == 0) {
        eng::Node* picture = item->getChildByTag(2);
        addShade(copy,
                 picture ? dynamic_cast<eng::Sprite*>(picture->getChildByTag(car::kShadeTag)) : nullptr);
        // Keeps only the slot: belt tag 72 becomes 2, body layer 2. Wheels below work alike, 125
        // becoming 5, while motors keep their full tag, from 61 on.
        copy->setTag(item->getTag() % 10);
    } else if (currentTab == 1) {
        copy->setTag(item->getTag() % 10);
    }
    if (currentTab >= 0 && currentTab <= 4 && currentTab != kPaintStation)
        eng::AudioEngine::play2d(kTakeSounds[currentTab], false, 1.0f);
    // An accessory keeps its belt anchor because dropAccessory fixes it to the car by that point.
    // Other parts hang from a point near their lower edge, which dropPart relies on when it
    // computes the landing point.
    copy->setAnchorPoint(currentTab == kAccessoryStation ? item->getAnchorPoint() : eng::Vec2(0.5f, 0.1f));
    copy->setScale(0);
    addChild(copy, kDragZ);
    copy->runAction(eng::ScaleTo::create(0.1f, 1.0f));
    draggedItem = copy;
}

void GarageScene::onTouchCancelled(eng::Touch* touch, eng::Event* event) {
    // An interrupted touch ends like a lifted finger. Otherwise touchActive would stay set and
    // block later touches, and the dragged copy would hang in the air.
    onTouchEnded(touch, event);
}

void GarageScene::onTouchEnded(eng::Touch* touch, eng::Event*) {
    garage::touchActive = false;
    if (sponge) sponge->setVisible(false);
    beltScroll->setTouchEnabled(true);
    beltScroll->setSwallowTouches(false);
    // A tap on a locked item shows what it is and what it costs.
    if (garage::pickPending && currentTab != kPaintStation) {
        size_t index = 0;
        eng::Node* item = beltItemAt(touch->getLocation(), index);
        // The finger must still be on the item it first touched; sliding to a neighbour opens
        // nothing. This has to run before touchedTag and pickPending are reset below.
        if (item && item->getTag() == garage::touchedTag && car::isLocked(pickedItem)) openItemPopup();
    }
    garage::pickPending = false;
    garage::touchedTag = -1;
    if (garage::paintLoopId >= 0) {
        eng::AudioEngine::stop(garage::paintLoopId);
        garage::paintLoopId = -1;
    }
    if (currentTab == kPaintStation) {
        paintTouchEnded();
    } else if (draggedItem) {
        if (currentTab == kAccessoryStation)
            dropAccessory(touch->getLocation());
        else
            dropPart();
    }
    // Only the pointer is dropped. The sprite stays in the scene until its landing or falling
    // animation removes it, or it has already moved into an accessory container.
    draggedItem = nullptr;
}

void GarageScene::dropAccessory(eng::Vec2 p) {
    auto* copy = dynamic_cast<eng::Sprite*>(draggedItem);
    if (!copy) return;
    const eng::Vec2 inCar = car->convertToNodeSpace(p);
    for (int tag : car::kAccessoryContainerTags) {
        eng::Node* container = car->getChildByTag(tag);
        // Container tags are the layer tags plus 30, so container 32 belongs to body layer 2. A
        // hidden layer takes no accessories.
        auto* layer = dynamic_cast<eng::Sprite*>(car->getChildByTag(tag - 30));
        if (!container || !layer || !layer->isVisible() || !container->getBoundingBox().containsPoint(inCar))
            continue;
        // The first container over the finger decides: its body's hit image, opaque or not.
        eng::Image hit;
        const std::string hitFile = "a-" + layer->getFrameName();
        const bool opaque = eng::FileUtils::getInstance().isFileExist(hitFile) && hit.initWithFile(hitFile) &&
                            tapsOnNonTransparent(layer->convertToNodeSpace(p), &hit);
        if (!opaque) break;
        // Carries the copy's anchor point through world space into the container, so the accessory
        // stays where it is on screen when its parent changes.
        const eng::Vec2 at = container->convertToNodeSpace(
            copy->convertToWorldSpace(eng::Vec2(copy->getAnchorPoint().x * copy->getContentSize().width,
                                                copy->getAnchorPoint().y * copy->getContentSize().height)));
        // Removing the copy from the scene gives up the scene's hold on it; this reference keeps
        // it alive until the container has taken it.
        eng::RefPtr<eng::Sprite> keep(copy);
        // Passing false leaves its actions in place, such as a growing animation that has not
        // finished.
        copy->removeFromParentAndCleanup(false);
        copy->setPosition(at);
        container->addChild(copy, 999);
        eng::AudioEngine::play2d("garage-access-place.mp3", false, 1.0f);
        copy->runAction(eng::Sequence::create(
            eng::JumpBy::create(0.2f, eng::Vec2::ZERO, 0.2f * copy->getContentSize().height, 1),
            eng::CallFunc::create([this, copy] { landAccessory(copy); })));
        heroReaction(randomReaction());
        return;
    }
    missDrop(copy);
}

void GarageScene::landAccessory(eng::Sprite* accessory) {
    // This comes before the smoke: it removes the accessory's children when it hangs a skeleton,
    // and would take a puff added earlier with it.
    car::hangAccessory(accessory);
    const std::string base = car::accessoryBaseName(accessory->getName());
    int pipe = 0;
    // Only names like "pipe-3" go on, and the range check keeps pipe - 1 inside the seven rows of
    // kPipePuffs.
    if (std::sscanf(base.c_str(), "pipe-%d", &pipe) != 1 || pipe < 1 || pipe > 7) return;
    // An accessory without a skeleton keeps its children, so an earlier puff may still be there.
    accessory->removeChildByTag(car::kSmokeTag);
    char file[32];
    std::snprintf(file, sizeof file, "sm-pipe-%i.plist", pipe);
    eng::ParticleSystem* puff = eng::ParticleSystem::create(file);
    if (!puff) return;
    puff->setPositionType(eng::PositionType::Free);
    puff->setDuration(1.0f);
    puff->setAutoRemoveOnFinish(true);
    const eng::Size size = accessory->getContentSize();
    // Pipe 1 on a picture of 200 by 100 blows from (40.8, 78.7).
    puff->setPosition(size.width * kPipePuffs[pipe - 1].x, size.height * kPipePuffs[pipe - 1].y);
    puff->setTag(car::kSmokeTag);
    accessory->addChild(puff);
}

void GarageScene::dropPart() {
    auto* copy = dynamic_cast<eng::Sprite*>(draggedItem);
    if (!copy) return;
    const int tag = copy->getTag();
    std::vector<int> slots;
    // The tag selects the slots. Tag 5 is a wheel and may go on either axle, rear tried first;
    // above 60 is a motor; anything else is a body layer whose tag is the slot's own.
    if (tag == 5)
        slots = {car::kRearWheelTag, car::kFrontWheelTag};
    else if (tag > 60)
        slots = {car::kMotorHolderTag};
    else
        slots = {tag};
    // The copy's centre is in the scene layer's coordinates and the slot's centre in world
    // coordinates. Comparing them relies on the layer lying at the world's origin.
    const eng::Vec2 copyCentre = centre(copy->getBoundingBox());
    for (int slotTag : slots) {
        auto* slot = dynamic_cast<eng::Sprite*>(car->getChildByTag(slotTag));
        if (!slot) continue;
        const eng::Vec2 slotCentre = car->convertToWorldSpace(centre(slot->getBoundingBox()));
        // Near means within 13 percent of the visible width, 130 points on a width of 1000.
        const bool near = copyCentre.distance(slotCentre) < 0.13f * visibleSize.width;
        // A motor is accepted anywhere in the car's box, not just near its holder.
        const bool onCarBox = tag > 60 && car->getBoundingBox().containsPoint(copy->getPosition());
        if (!near && !onCarBox) continue;

        // The snap.
        if (currentTab >= 0 && currentTab <= 2)
            eng::AudioEngine::play2d(kPlaceSounds[currentTab], false, 1.0f);
        // While a motor goes in, body layer 1 fades to 89 of 255, about 35 percent, waits half a
        // second and fades back. Its paint canvas is hidden for that time, since it would
        // otherwise still cover the faded body.
        if (tag > 60) {
            eng::Node* body = car->getChildByTag(1);
            if (paintCanvases[0]) paintCanvases[0]->setVisible(false);
            heroReaction(eng::Random::randomInt(0, 10) > 5 ? "Motor2" : "Motor");
            if (body)
                body->runAction(eng::Sequence::create(eng::FadeTo::create(0.2f, 89),
                                                      eng::DelayTime::create(0.5f),
                                                      eng::CallFunc::create([this] {
                                                          if (paintCanvases[0])
                                                              paintCanvases[0]->setVisible(true);
                                                      }),
                                                      eng::FadeTo::create(0.2f, 255)));
        } else {
            heroReaction(randomReaction());
        }
        if (tag == 5) {
            // Cap tags are wheel tags plus 10: 4 gives 14 and 5 gives 15. The cap vanishes,
            // reappears at double size after half a second, and turns once while shrinking to
            // normal.
            if (eng::Node* cap = car->getChildByTag(slotTag + 10)) {
                cap->setScale(0);
                cap->runAction(
                    eng::Sequence::create(eng::DelayTime::create(0.5f), eng::CallFunc::create([cap] {
                                              eng::AudioEngine::play2d("garage-wheel-bolt.mp3", false, 1.0f);
                                              cap->setScale(2.0f);
                                          }),
                                          eng::Spawn::create(eng::RotateBy::create(0.5f, 360.0f),
                                                             eng::ScaleTo::create(0.5f, 1.0f))));
            }
            // An earlier jump may be cut off in mid-air, so the new one ends at the fixed home
            // position rather than wherever the car is now.
            car->stopAllActions();
            car->runAction(eng::Sequence::create(
                eng::DelayTime::create(0.1f),
                eng::JumpTo::create(0.3f, garage::carHomePosition, 0.1f * car->getContentSize().height, 1)));
        }
        // Lets the slot's children, such as the shade or the motor skeleton, fade out with it.
        // landPart turns this off again for motors.
        slot->setCascadeOpacityEnabled(true);
        // The 0.2 seconds must stay shorter than the copy's 0.3 second jump below; otherwise the
        // fade would still run after landPart has restored the opacity.
        slot->runAction(eng::FadeOut::create(0.2f));
        // A new body piece starts without the old one's paint and accessories: the canvas texture
        // is cleared and container 30 + tag is emptied.
        if (tag >= 1 && tag <= 3) {
            if (eng::ClippingNode* canvas = paintCanvases[tag - 1]) {
                canvas->setVisible(false);
                if (auto* texture = dynamic_cast<eng::RenderTexture*>(canvas->getChildByTag(1)))
                {
                    texture->clear(eng::Color4F(0, 0, 0, 0));
                    texture->setVisible(false);
                }
            }
            if (eng::Node* container = car->getChildByTag(30 + tag)) container->removeAllChildren();
        }
        // A copy dragged off the belt is anchored at 0.1 of its height, so its centre lies 0.4 of
        // the height above its position. With height 200 and a slot centre at y = 500, the target
        // is 420 and the copy's centre ends at 500.
        const eng::Vec2 target(slotCentre.x, slotCentre.y - 0.4f * copy->getContentSize().height);
        copy->runAction(
            eng::Sequence::create(eng::JumpTo::create(0.3f, target, 0.1f * visibleSize.height, 1),
                                  eng::CallFunc::create([this, copy, slot] { landPart(copy, slot); })));
        return;
    }
    missDrop(copy);
}

void GarageScene::missDrop(eng::Node* copy) {
    eng::AudioEngine::play2d("garage-body-delete.mp3", false, 1.0f);
    // The copy falls to half a screen height below the bottom edge and then removes itself, so
    // callers do nothing more with it.
    copy->runAction(eng::Sequence::create(
        eng::JumpTo::create(0.7f, eng::Vec2(copy->getPositionX(), -0.5f * visibleSize.height),
                            0.9f * copy->getContentSize().height, 1),
        eng::RemoveSelf::create()));
}

void GarageScene::landPart(eng::Node* copyNode, eng::Node* slotNode) {
    auto* copy = dynamic_cast<eng::Sprite*>(copyNode);
    auto* slot = dynamic_cast<eng::Sprite*>(slotNode);
    if (!copy || !slot) return;
    const int tag = copy->getTag();
    // The slot stays in the tree and takes over the copy's look. Its name changes too, because the
    // part number is read back from it.
    slot->setSpriteFrame(copy->getFrameName());
    slot->setOpacity(255);
    slot->setName(copy->getName());
    if (tag > 60) {
        const int motor = tag - 60;
        // hangMotor leaves the holder at opacity 0. With cascading still on from dropPart, the new
        // skeleton would turn invisible along with it.
        slot->setCascadeOpacityEnabled(false);
        car::hangMotor(slot, motor);  // removes the holder's children and leaves it at opacity 0
        CarObject::getInstance()->motorNum = motor;
        dipCar();
    } else if (tag >= 1 && tag <= 3) {
        // Undoes the hiding that dropPart did before the jump.
        for (eng::ClippingNode* canvas : paintCanvases)
            if (canvas) canvas->setVisible(true);
        updateMask(tag);
        slot->setColor(copy->getColor());
        auto* shade = dynamic_cast<eng::Sprite*>(slot->getChildByTag(car::kShadeTag));
        auto* copyShade = dynamic_cast<eng::Sprite*>(copy->getChildByTag(car::kShadeTag));
        if (shade && copyShade) {
            shade->setSpriteFrame(copyShade->getFrameName());
            shade->setName(copyShade->getName());
        }
        // The slot may have been hidden by liftBodyLayer when the old piece was taken off.
        slot->setVisible(true);
        dipCar();
    } else if (tag == car::kRearWheelTag || tag == car::kFrontWheelTag || tag == 5) {
        // The wheel squashes and stretches: first narrow and tall, then wide and low, and finally
        // back to scale 1.
        slot->runAction(eng::Sequence::create(
            eng::ScaleTo::create(0.05f, 0.95f, 1.05f), eng::ScaleTo::create(0.1f, 1.0f),
            eng::ScaleTo::create(0.1f, 1.05f, 0.95f), eng::ScaleTo::create(0.05f, 1.0f)));
    }
    // Comes last because the tag, frame, colour and shade are read from the copy up to here.
    copy->removeFromParent();
}

void GarageScene::dipCar() {
    const float h = 0.07f * car->getContentSize().height;
    // A negative jump height makes the car dip and return. Its wheels and caps are children of the
    // car and jump up by the same h over the same 0.3 seconds, which cancels the dip and keeps
    // them on the ground. A car 300 high gives h = 21.
    car->runAction(eng::JumpTo::create(0.3f, car->getPosition(), -h, 1));
    for (int tag : {car::kRearWheelTag, car::kFrontWheelTag, car::kRearCapTag, car::kFrontCapTag})
        if (eng::Node* part = car->getChildByTag(tag))
            part->runAction(eng::JumpTo::create(0.3f, part->getPosition(), h, 1));
}

bool GarageScene::isZeroPixel(const unsigned char* pixel) {
    // All four bytes must be 0, so a pixel with zero alpha but some colour left still counts as
    // part of the picture.
    return pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0 && pixel[3] == 0;
}

bool GarageScene::tapsOnNonTransparent(const eng::Vec2& p, eng::Image* image) {
    if (!image || !image->isValid()) return false;
    const float c = eng::Director::getInstance()->getContentScaleFactor();
    const int width = image->getWidth(), height = image->getHeight();
    // Points become pixels by the scale factor, and y is turned over because image rows run from
    // the top: with height 200, factor 2 and p.y = 30, fy is 200 - 60 = 140.
    const float fx = p.x * c, fy = static_cast<float>(height) - p.y * c;
    // Negative values become 0 and the remainder wraps values past the edge, so the pixel read
    // below stays within the image data even for a point outside the picture.
    const int column = (fx > 0 ? static_cast<int>(fx) : 0) % width;
    const int row = (fy > 0 ? static_cast<int>(fy) : 0) % height;
    // Four bytes per pixel: row 3, column 10 at width 100 starts at byte (300 + 10) x 4 = 1240.
    return !isZeroPixel(image->getData() + (static_cast<size_t>(row) * width + column) * 4);
}
