/*
 * Builds a car-editing scene from a layout, then hands the car to the next scene and takes it back
 * afterwards. createScene stores the hero number before the layout is read, because onNodeLoaded
 * uses it while filling the scene with hero, buttons, belt and coin panel. onEnter runs at each
 * showing: it claims the coin delegate, clears the flags that block a second exit, and fetches a
 * used car through bringCarBack. CarObject is the hand-over point, with onGo storing a retained
 * car node there. Both exits save the car before their delayed scene change.
 */
#include "garage/GarageScene.h"

#include <cstdio>
#include <memory>

#include "core/AppManager.h"
#include "core/CarObject.h"
#include "core/CoinCounter.h"
#include "core/Coins.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/NodeLoaderLibrary.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TransitionFade.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "garage/CarParts.h"
#include "garage/GarageSceneLoader.h"
#include "garage/NoCoinsPopup.h"
#include "race/RoadSelect.h"

namespace {
constexpr const char* kTag = "garage";
constexpr int kTopZ = 999999;
// Higher than kTopZ, so the coin panel is drawn over the buttons and over the no-coins popup.
constexpr int kCounterZ = 9999910;
constexpr const char* kFont = "HelveticaNeue-Bold";
const char* const kCarSheets[] = {"carAccess.plist", "carEngine.plist", "carMask.plist", "carShadow.plist",
                                  "carWheel.plist"};

// The pattern must consume exactly one int. Results longer than 63 characters are cut by snprintf,
// not overrun.
std::string formatInt(const char* pattern, int value) {
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, value);
    return buf;
}

// A missing file gives an empty vector, so callers can loop over the result without a separate
// check.
eng::ValueVector readCatalogue(const char* name) {
    eng::FileUtils& files = eng::FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(name);
    if (path.empty()) {
        ENG_LOGW(kTag, "catalogue %s is missing; its station stays empty", name);
        return {};
    }
    return files.getValueVectorFromFile(path);
}
}  // namespace

eng::Color3B GarageScene::getCarColor(int body) {
    return car::bodyColor(body);
}

eng::Scene* GarageScene::createScene(int heroNumber) {
    // Must precede the reading below: onNodeLoaded runs during it and picks the hero and the
    // default car from this value.
    garage::persNum = heroNumber;
    eng::NodeLoaderLibrary library;
    library.registerNodeLoader("GarageScene", std::make_unique<GarageSceneLoader>());
    eng::Scene* scene = eng::Scene::create();
    {
        eng::LayoutReader reader(std::move(library));
        // If the layout cannot be read the caller still gets a scene, only without a garage layer
        // in it.
        if (eng::Node* layer = reader.readNodeGraphFromFile("GarageScene.ccbi")) scene->addChild(layer);
    }
    return scene;
}

bool GarageScene::init() {
    const bool ok = eng::Layer::init();
    // Warm the stroke loops up so the first stroke sounds at once.
    const bool ios = AppManager::getInstance()->isIOS;
    for (const char* file : {ios ? "garage-erase-move.mp3" : "garage-erase-move.ogg",
                             ios ? "garage-paint-move.mp3" : "garage-paint-move.ogg"}) {
        eng::AudioEngine::preload(file);
        eng::AudioEngine::play2d(file, false, 0.0f);
    }
    return ok;
}

// The raw pointers are still good here because the counted references are dropped only after both
// nodes have been emptied and detached. The car is left alone: CarObject may hold its own
// reference to it.
GarageScene::~GarageScene() {
    if (garageVent) {
        garageVent->removeAllChildren();
        garageVent->removeFromParent();
    }
    if (background) {
        background->removeAllChildren();
        background->removeFromParent();
    }
    garageVentRef_.reset();
    backgroundRef_.reset();
    // Cleared only while it still points here, since another garage may have made itself the
    // delegate in its own onEnter.
    if (Coins::getInstance()->delegate == this) Coins::getInstance()->delegate = nullptr;
}

eng::MenuItem::Callback GarageScene::onResolveCCBCCMenuItemSelector(eng::Ref*, const std::string& name) {
    if (name == "onBack") return [this](eng::Ref* sender) { onBack(sender); };
    if (name == "onGo") return [this](eng::Ref* sender) { onGo(sender); };
    // A callback that does nothing, as opposed to the empty one returned for an unknown name.
    if (name == "lentaClick") return [](eng::Ref*) {};
    if (name == "menuClick") return [this](eng::Ref* sender) { menuClick(sender); };
    if (name == "selectBrush") return [this](eng::Ref* sender) { selectBrush(sender); };
    if (name == "selectErase") return [this](eng::Ref* sender) { selectErase(sender); };
    return {};
}

// Each member is stored twice: the counted reference keeps the node alive and the raw pointer is
// what the code uses. Change both together, as bringCarBack does for the car. False tells the
// caller that the name is not one of ours.
bool GarageScene::onAssignCCBMemberVariable(eng::Ref*, const std::string& name, eng::Node* node) {
    if (name == "car") {
        carRef_ = node;
        car = node;
    } else if (name == "background") {
        backgroundRef_ = node;
        background = node;
    } else if (name == "lentabg") {
        lentabgRef_ = node;
        lentabg = node;
    } else if (name == "garageVent") {
        garageVentRef_ = node;
        garageVent = node;
    } else {
        return false;
    }
    return true;
}

void GarageScene::onNodeLoaded(eng::Node* node, eng::NodeLoader*) {
    // Nodes other than this layer are ignored, so the set-up runs for the layer itself and not for
    // its parts.
    if (node != this) return;
    if (!car || !background || !lentabg || !garageVent) {
        ENG_LOGE(
            kTag,
            "GarageScene.ccbi lacks one of car, background, lentabg, garageVent; the garage stays empty");
        return;
    }
    // 1. Sizes and the car's place.
    visibleSize = eng::Director::getInstance()->getVisibleSize();
    const float W = visibleSize.width, H = visibleSize.height;
    // Forgets any car handed back to an earlier garage, so the first onEnter keeps the layout's
    // car instead of calling bringCarBack.
    CarObject::getInstance()->isUsed = false;
    garage::carHomePosition = car->getPosition();

    // 2. Music.
    AppManager::playBackgroundMusic("bg-garage.mp3");

    // 3. Paint and drag state.
    brushType = 1;
    savedRand = -1;
    // These values outlive the scene, so a new garage has to reset what an interrupted touch or
    // stroke may have left behind.
    garage::touchActive = false;
    garage::touchedTag = -1;
    garage::pickPending = false;
    garage::paintLoopId = -1;
    palette = {{255, 3, 3},   {255, 114, 0}, {255, 196, 3}, {12, 190, 14},  {3, 216, 255},
               {3, 116, 255}, {230, 6, 215}, {80, 80, 80},  {249, 249, 249}};

    // 4. Back.
    backButton = eng::Button::create("button-back.png", "button-back-on.png");
    backButton->setPosition(0.048f * W, 0.93f * H);
    backButton->addClickEventListener([this](eng::Ref*) { onBack(nullptr); });
    addChild(backButton, kTopZ);

    // 5. Go, pulsing.
    goButton = eng::Button::create("button-go.png", "button-go-on.png", "button-go.png",
                                   eng::Button::TextureType::SPRITE_FRAME);
    goButton->setPosition(0.948f * W, 0.925f * H);
    goButton->addClickEventListener([this](eng::Ref*) { onGo(nullptr); });
    addChild(goButton, kTopZ);
    // One beat lasts 2 s. The first grows from 1.0 to 1.2; later ones swing between 1.05 and 1.2.
    goButton->runAction(eng::RepeatForever::create(
        eng::Sequence::create(eng::EaseSineIn::create(eng::ScaleTo::create(1.0f, 1.2f)),
                              eng::EaseSineOut::create(eng::ScaleTo::create(1.0f, 1.05f)))));

    // 6. Hero.
    heroSkeleton =
        car::hangHero(car->getChildByTag(car::kHeroHolderTag), garage::persNum, car::kHeroSkeletonTag);

    // 7. Motor 1.
    if (eng::Node* holder = car->getChildByTag(car::kMotorHolderTag)) {
        holder->setName(car::motorFrameName(1));
        car::hangMotor(holder, 1);
    }
    CarObject::getInstance()->motorNum = 1;

    // 8. Fans.
    if (eng::Node* fan = garageVent->getChildByTag(1)) {
        auto* spin = eng::RepeatForever::create(eng::RotateBy::create(1.0f, -190.0f));
        fan->runAction(spin);
        // An action drives one node at a time, so the second fan needs its own clone. It is
        // started only when the first fan exists.
        if (eng::Node* other = garageVent->getChildByTag(2)) other->runAction(spin->clone());
    }

    // 9. The hero's default car; 10. the saved car over it.
    const car::DefaultCar defaults = car::defaultCarForHero(garage::persNum);
    // The defaults go on first. They are set unconditionally, so running them after loadSavedCar
    // would overwrite the saved body and wheels.
    for (int layer : car::kBodyLayerTags) car::setBodyLayer(car->getChildByTag(layer), layer, defaults.body);
    car::setWheel(car->getChildByTag(car::kRearWheelTag), defaults.wheel);
    car::setWheel(car->getChildByTag(car::kFrontWheelTag), defaults.wheel);
    loadSavedCar();

    // 11. Bodies first; 12. the swatches.
    currentTab = 0;
    createItems();
    setCurrentColor(8);

    // 13. Touches and the back key.
    eng::listenForTouches(this);
    setKeyboardEnabled(true);

    // 14. Paint canvases with the saved paint, the sponge and the brushes' sparkles.
    masked();

    // 15. Coin counter.
    // Just right of the station sign in the top middle, whatever the screen's
    // width (a fixed fraction of it ran into the sign at 4:3). The sign is
    // 0.625 of the pill's width wide, both pictures at the same art scale.
    coinsPanel = eng::Sprite::create("inapp/coins-icon-bg.png");
    // The factor adds half the sign (0.3125), a gap (0.03) and half the pill (0.5). For a pill 200
    // wide on a screen 1000 wide the centre is at 668.5: the sign ends at 562.5 and the pill
    // starts at 568.5, leaving 6.
    coinsPanel->setPosition(0.5f * W + (0.3125f + 0.03f + 0.5f) * coinsPanel->getContentSize().width,
                            0.93f * H);
    addChild(coinsPanel, kCounterZ);
    const eng::Size panel = coinsPanel->getContentSize();
    // The "0" is a placeholder until onEnter calls onCoinsChange.
    coinsLabel = CoinCounter::createLabel(panel, kFont, "0");
    coinsPanel->addChild(coinsLabel, kTopZ);

    // 16. Arrows.
    nextArrow = eng::Button::create("garage/button-wheel.png");
    prevArrow = eng::Button::create("garage/button-wheel.png");
    const float arrowWidth = nextArrow->getContentSize().width;
    for (eng::Button* arrow : {nextArrow, prevArrow}) {
        arrow->setScale(1.3f);
        addChild(arrow, kTopZ);
    }
    // arrowWidth is the unscaled width, while the arrow is drawn at 1.3 times that. For a width of
    // 100 it is drawn 130 wide with its centre 73 from the edge, which leaves a margin of 8.
    nextArrow->setPosition(W - 0.73f * arrowWidth, 0.72f * H);
    prevArrow->setPosition(0.73f * arrowWidth, 0.72f * H);
    // Station 0 is the first, so there is nothing to go back to yet.
    prevArrow->setVisible(false);
    nextArrow->addClickEventListener([this](eng::Ref*) {
        eng::AudioEngine::play2d("click.mp3");
        menuClickArrow(currentTab + 1);
    });
    prevArrow->addClickEventListener([this](eng::Ref*) {
        eng::AudioEngine::play2d("click.mp3");
        menuClickArrow(currentTab - 1);
    });

    // 17. The belt; 18. the catalogues; 19. the bodies on it.
    buildBelt();
    wheels = readCatalogue("wheels.plist");
    bodies = readCatalogue("bodys.plist");
    motors = readCatalogue("engines.plist");
    accessories = readCatalogue("accessories.plist");
    // Comes last because it needs both the belt and the catalogues read above.
    addItemsToScroll();
}

// Runs at the first showing and again when the scene pushed by onGo is popped. The coin label is
// refreshed each time because the balance may have changed meanwhile, and clearing goStarted and
// leaving_ makes the exits work again.
void GarageScene::onEnter() {
    eng::Layer::onEnter();
    Coins::getInstance()->delegate = this;
    onCoinsChange(false, 0);
    garage::paintReactionLock = false;
    garage::goStarted = false;
    leaving_ = false;
    if (!car) return;

    // onGo leaves isUsed false, so true here means the handed-over car has been taken up since
    // then.
    if (CarObject::getInstance()->isUsed) bringCarBack();

    // Has to follow bringCarBack, which puts the car at 0.409 of the height; on phones this moves
    // it to 0.46. carHomePosition is updated as well, so that dropped parts send the car back to
    // the new place.
    if (AppManager::getInstance()->isPhoneScreen) {
        car->setPosition(0.5f * visibleSize.width, 0.46f * visibleSize.height);
        background->setPositionY(0.565f * visibleSize.height);
        if (eng::Node* plate = getChildByTag(3322)) plate->setPositionY(car->getPositionY());
        garage::carHomePosition = car->getPosition();
    }
    for (const char* sheet : kCarSheets) eng::SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet);
}

// Adopts the recorded node as this scene's car and undoes what a race may have changed: smoke,
// hidden wheels, scale, rotation, parent. Pointers into the car, such as the canvases and the
// hero, are looked up or rebuilt because they must belong to this node. Without a recorded car
// nothing changes.
void GarageScene::bringCarBack() {
    eng::Node* raced = CarObject::getInstance()->carNode;
    if (!raced) return;
    car = raced;
    carRef_ = raced;
    car->removeChildByTag(car::kSmokeTag);
    for (int tag : car::kAccessoryContainerTags) {
        eng::Node* container = car->getChildByTag(tag);
        if (!container) continue;
        const auto& items = container->getChildren();
        // Walks from the last child down, so a change to the list at the current place does not
        // shift those still to visit. With three children i is 2, 1, 0; with none the body never
        // runs.
        for (size_t i = items.size(); i-- > 0;) {
            auto* accessory = dynamic_cast<eng::Sprite*>(items[i]);
            if (!accessory) continue;
            const std::string base = car::accessoryBaseName(accessory->getName());
            // rfind from position 0 is a prefix test. Smoke left on a pipe is removed before the
            // accessory is hung again.
            if (base.rfind("pipe-", 0) == 0) accessory->removeChildByTag(car::kSmokeTag);
            car::hangAccessory(accessory);
        }
    }
    for (int tag : {car::kFrontWheelTag, car::kRearWheelTag, car::kFrontCapTag, car::kRearCapTag})
        if (eng::Node* part = car->getChildByTag(tag)) part->setVisible(true);
    car->setScale(1.0f);
    if (car->getParent() != this) {
        // A node must leave its old parent before it can be added to another. This reference holds
        // the car while it has no parent, and passing false leaves its running actions in place.
        eng::RefPtr<eng::Node> keep(car);
        car->removeFromParentAndCleanup(false);
        addChild(car, 1);
    }
    car->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    car->setRotation(0);
    car->setPosition(0.5f * visibleSize.width, 0.409f * visibleSize.height);
    // One above the car, which is added at 1, so this node covers it where they overlap.
    lentabg->setLocalZOrder(2);
    for (int i = 0; i < 3; ++i) {
        eng::Node* layer = car->getChildByTag(car::kBodyLayerTags[i]);
        paintCanvases[i] =
            layer ? dynamic_cast<eng::ClippingNode*>(layer->getChildByTag(car::kCanvasTag)) : nullptr;
    }
    if (eng::Node* holder = car->getChildByTag(car::kHeroHolderTag)) {
        // The old skeleton goes first; otherwise two heroes would sit under the same tag.
        holder->removeChildByTag(car::kHeroSkeletonTag);
        heroSkeleton = car::hangHero(holder, garage::persNum, car::kHeroSkeletonTag);
    }
    if (eng::Node* holder = car->getChildByTag(car::kMotorHolderTag)) {
        // The holder's first child carries the motor number as its tag: a child tagged 4 gives
        // hangMotor(holder, 4). An empty holder falls back to the number in the record.
        const int motor = holder->getChildren().empty() ? CarObject::getInstance()->motorNum
                                                        : holder->getChildren().front()->getTag();
        car::hangMotor(holder, motor);
    }
}

void GarageScene::onBack(eng::Ref*) {
    // Back acts once: a second press before the scene has gone would pop the selection too.
    if (leaving_) return;
    // Also blocks onGo for the rest of this visit; onEnter clears it.
    leaving_ = true;
    eng::AudioEngine::play2d("click.mp3");
    saveCar();
    runAction(eng::Sequence::create(eng::DelayTime::create(0.1f), eng::CallFunc::create([] {
                                        AppManager::playBackgroundMusic("bg-menu.mp3");
                                        eng::Director::getInstance()->popScene();
                                    })));
}

void GarageScene::onGo(eng::Ref*) {
    if (garage::goStarted || leaving_) return;
    garage::goStarted = true;
    eng::AudioEngine::play2d("click.mp3");
    saveCar();
    heroReaction(formatInt("Random-%i", eng::Random::randomInt(1, 5)));

    CarObject* record = CarObject::getInstance();
    // Retained before the old reference is released. On a second Go both are the same node, and
    // its count then goes up one and down one instead of dipping. The extra reference lets the car
    // outlive this scene.
    car->retain();
    if (record->carNode) record->carNode->release();  // the record holds one reference, to the latest car
    record->carNode = car;
    record->isUsed = false;
    record->persNum = garage::persNum;

    // The delay gives the hero's reaction time to show. The garage stays on the stack under the
    // pushed scene, which is why a later pop brings it back through onEnter.
    runAction(eng::Sequence::create(eng::DelayTime::create(0.8f), eng::CallFunc::create([] {
                                        eng::AudioEngine::play2d("carselect-start.mp3");
                                        eng::Director::getInstance()->pushScene(
                                            eng::TransitionFade::create(0.8f, RoadSelect::createScene()));
                                    })));
}

void GarageScene::onKeyReleased(eng::KeyCode key, eng::Event*) {
    // Goes through onBack, so a repeated key release meets the same leaving_ check as the button.
    if (key == eng::KeyCode::Escape || key == eng::KeyCode::BackTab) onBack(nullptr);
}

// The skeleton needs animations called `name` and "Stop". Both mixes are set before playing, so
// the 0.2 s blends apply on the way in and out, and "Stop" is queued to loop once the reaction
// ends. The voice file joins name and hero: "Random-3" for hero 2 plays "Random-3-2.mp3".
void GarageScene::heroReaction(const std::string& name) {
    if (!heroSkeleton) return;
    heroSkeleton->setMix("Stop", name, 0.2f);
    heroSkeleton->setMix(name, "Stop", 0.2f);
    heroSkeleton->setAnimation(0, name, false);
    eng::AudioEngine::play2d(name + formatInt("-%i.mp3", garage::persNum), false, 1.0f);
    heroSkeleton->addAnimation(0, "Stop", true);
}

// Both arguments are ignored: the label jumps straight to the current balance. It does nothing
// when the set-up was cut short and there is no label.
void GarageScene::onCoinsChange(bool, float) {
    if (!coinsLabel) return;
    coinsLabel->setString(formatInt("%i", Coins::getInstance()->getCurrentCoins()));
    coinsLabel->setScale(Coins::labelScale());
}

void GarageScene::onNotEnoughCoins() {
    eng::AudioEngine::play2d("inapp-wrong.mp3", false, 0.8f);
    if (coinsLabel)
        coinsLabel->runAction(eng::Sequence::create(eng::ScaleTo::create(0.3f, 1.3f),
                                                    eng::ScaleTo::create(0.4f, Coins::labelScale())));
    if (NoCoinsPopup* popup = NoCoinsPopup::create()) {
        popup->setName(NoCoinsPopup::kNodeName);
        // Same z as the buttons but added later, so it is drawn over them.
        addChild(popup, 999999);
    }
}

const eng::ValueVector* GarageScene::catalogueOf(int station) const {
    switch (station) {
        case 0:
            return &bodies;
        case 1:
            return &wheels;
        case 2:
            return &motors;
        case 4:
            return &accessories;
        // Station 3, painting, has no parts and therefore no catalogue; callers must check for
        // null.
        default:
            return nullptr;
    }
}

// Finds the bought entry in the current station's catalogue, turns its place into a belt child and
// removes that child's price tag. An id from another station, or an item without a tag, ends the
// call with no effect.
void GarageScene::onItemPurchased(std::string id) {
    const eng::ValueVector* catalogue = catalogueOf(currentTab);
    if (!catalogue || !beltScroll) return;
    size_t k = 0;
    for (; k < catalogue->size(); ++k) {
        const eng::Value& entry = (*catalogue)[k];
        // Skipped entries still count in k, because k must stay the position in the catalogue.
        if (entry.getType() != eng::Value::Type::MAP) continue;
        auto it = entry.asValueMap().find("id");
        if (it != entry.asValueMap().end() && it->second.asString() == id) break;
    }
    if (k == catalogue->size()) return;
    // Relies on the belt's children following catalogue order. A body takes three children and its
    // tag is on the middle one, so entry 2 is child 7 at station 0 and child 2 elsewhere.
    const size_t index = currentTab == 0 ? 3 * k + 1 : k;
    const auto& items = beltScroll->getInnerContainer()->getChildren();
    if (index >= items.size()) return;
    eng::Node* item = items[index];
    eng::Node* tag = item->getChildByName("priceTag");
    if (!tag) return;

    auto* burst = eng::ParticleSystem::create("priceTag.plist");
    if (burst) {
        burst->setAutoRemoveOnFinish(true);
        burst->setPosition(tag->getPosition());
        // Cancels the item's own scale: an item at 0.5 gets a burst at 2.0, so the burst shows at
        // its natural size. The check avoids dividing by zero.
        if (item->getScaleX() != 0) burst->setScale(1.0f / item->getScaleX());
        item->addChild(burst, 5);
    }
    eng::AudioEngine::play2d("garage-itemPurchase.mp3", false, 0.8f);
    // The tag waits 0.1 s, shrinks for 0.4 s and removes itself. The burst hangs on the item, not
    // on the tag, so it is not cut off when the tag goes.
    tag->runAction(eng::Sequence::create(eng::DelayTime::create(0.1f),
                                         eng::EaseBackIn::create(eng::ScaleTo::create(0.4f, 0.0f)),
                                         eng::RemoveSelf::create()));
    heroReaction(formatInt("Random-%i", eng::Random::randomInt(1, 5)));
}
