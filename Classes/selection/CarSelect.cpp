// The selection scene: building it, paging, choosing a hero, the coin
// counter, the reset dialog and the badge. The cars' saved looks are in
// CarSelectCars.cpp.
#include "selection/CarSelect.h"

#include <algorithm>
#include <cstdio>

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
#include "engine/event/KeyCode.h"
#include "engine/event/Touch.h"
#include "engine/layout/LayoutReader.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "garage/CarParts.h"
#include "garage/GarageScene.h"
#include "garage/ItemPopup.h"
#include "garage/NoCoinsPopup.h"
#include "promo/BannerManager.h"

using namespace eng;

// Static, so the names outlive the scene. Each build overwrites the entries of its heroes and
// removes none.
std::map<std::string, std::string> CarSelect::carsMap;

namespace {
constexpr const char* kTag = "selection";
constexpr const char* kFont = "HelveticaNeue-Bold";
// Half of the drive time below: the next page turn is accepted while the cars are still rolling
// from the last one.
constexpr float kTurnLockSeconds = 0.7f;
constexpr float kDriveSeconds = 1.4f;
constexpr float kEaseRate = 3.0f;
// A share of the visible width: on a view 1000 wide, a drag of more than 50 turns the page.
constexpr float kSwipeFraction = 0.05f;
constexpr float kCarScale = 0.8f;
constexpr float kPageSpacing = 0.55f;

// Page turns and choices wait while this is set; shared by every instance.
bool s_busy = false;

// The pattern must hold exactly one int conversion. snprintf cuts a result longer than 63
// characters instead of overrunning the buffer.
std::string format(const char* pattern, int value) {
    char buf[64];
    snprintf(buf, sizeof buf, pattern, value);
    return buf;
}

// Returns a reference, so an entry that is not a dictionary needs the static empty map to refer
// to. Otherwise the result is valid only as long as the entry itself.
const ValueMap& entryMap(const Value& entry) {
    static const ValueMap kEmpty;
    return entry.getType() == Value::Type::MAP ? entry.asValueMap() : kEmpty;
}

// A hero is locked only if the catalogue says so and its id has not been bought; a purchase
// outweighs the flag, which itself never changes.
bool isLocked(const ValueMap& entry) {
    return valueForKey(entry, "isLock").asBool() &&
           !Coins::isItemPurchased(valueForKey(entry, "id").asString());
}

// A bought hero's default body and wheel are stored just after the hero
// itself; a game ended between those writes left the hero without them. The
// showroom gives what is missing, so nothing the child paid for stays locked.
void giveHeroParts(const ValueMap& entry) {
    const std::string id = valueForKey(entry, "id").asString();
    if (id.empty() || !Coins::isItemPurchased(id)) return;
    for (const char* key : {"car_id", "wheel_id"}) {
        const std::string part = valueForKey(entry, key).asString();
        // A part the catalogue does not name, or one already owned, is passed over, so later
        // visits to the showroom purchase nothing again.
        if (part.empty() || Coins::isItemPurchased(part)) continue;
        ENG_LOGI(kTag, "%s was bought without its %s %s (the game ended in between): given now", id.c_str(),
                 key, part.c_str());
        Coins::purchaseItem(part);
    }
}

// Finds the skeleton that setupCar hung into the car's hero holder. Null for a null car, a missing
// holder or a child of another type, so callers test the result before they animate.
SkeletonAnimation* heroSkeleton(Node* car) {
    Node* holder = car ? car->getChildByTag(car::kHeroHolderTag) : nullptr;
    return holder ? dynamic_cast<SkeletonAnimation*>(holder->getChildByTag(car::kHeroSkeletonTagInSelection))
                  : nullptr;
}

// The action runs on ENDED alone; the other touch phases are ignored. The listener owns its copy
// of the action, and the buttons whose actions capture the scene are added below that same scene.
Button* makeButton(const std::string& normal, const std::string& pressed, std::function<void()> action) {
    Button* button = Button::create(normal, pressed);
    button->addTouchEventListener([action = std::move(action)](Ref*, Button::TouchEventType type) {
        if (type == Button::TouchEventType::ENDED) action();
    });
    return button;
}

void playClick() {
    AudioEngine::play2d("click.mp3", false, 1.0f);
}
}  // namespace

Scene* CarSelect::createScene() {
    Scene* scene = Scene::create();
    // If the layer cannot be made, the caller still gets a scene, only an empty one.
    if (CarSelect* layer = createAutoreleased<CarSelect>()) scene->addChild(layer);
    return scene;
}

CarSelect::~CarSelect() {
    // A badge saved after this layer is gone must reach nobody.
    BannerManager::getInstance()->addEventListener(BannerManager::BadgeListener());
    Coins* wallet = Coins::getInstance();
    // The delegate is cleared only while it is still this layer. Another screen may have taken it
    // over since, and that one must keep receiving the wallet's calls.
    if (wallet->delegate == this) wallet->delegate = nullptr;
}

bool CarSelect::isBusy() {
    return s_busy;
}

std::string CarSelect::heroLabel(int persNum) {
    // Names of our own heroes where the usage label would otherwise name a product.
    static const char* const kLabels[10] = {"1 - Cake",   "2 - Ruby",  "3 - Rapper",    "4 - Doll",
                                            "5 - Racoon", "6 - Alien", "7 - Super Leo", "8 - Viking",
                                            "9 - Santa",  "10 - Ninja"};
    // Hero numbers count from 1, the array from 0: hero 3 reads index 2. Numbers outside 1 to 10
    // get the first label rather than reading past the array.
    if (persNum < 1 || persNum > 10) return kLabels[0];
    return kLabels[persNum - 1];
}

// Index and page are compared on the same 0-based scale. With a layer 1000 wide and page 2
// centred, index 1 stands at 500, index 2 at 1050 and index 0 at -50. A page turn moves the cars
// by the same spacing, so they end where this formula would place them for the new page.
float CarSelect::carX(int index, int page) const {
    return carsLayer->getContentSize().width * (0.5f + kPageSpacing * static_cast<float>(index - (page - 1)));
}

bool CarSelect::init() {
    if (!Layer::init()) return false;
    visibleSize = Director::getInstance()->getVisibleSize();
    const float W = visibleSize.width, H = visibleSize.height;

    Sprite* background = Sprite::create("select-bg.png");
    background->setPosition(W / 2, H / 2);
    addChild(background, 0);

    Button* back = makeButton("button-back.png", "button-back-on.png", [] {
        playClick();
        Director::getInstance()->popScene();
    });
    back->setPosition(Vec2(0.048f * W, 0.93f * H));
    addChild(back, kPopupZ);
    backButton = back;

    // The fan is placed in fractions of the background and the blades in fractions of the fan, so
    // each keeps its spot on its parent's picture whatever the picture's size.
    const Size bg = background->getContentSize();
    Sprite* fan = Sprite::create("carSelect-vent-1.png");
    fan->setPosition(0.812f * bg.width, 0.625f * bg.height);
    background->addChild(fan, 0);
    for (float x : {0.11f, 0.382f}) {
        Sprite* blades = Sprite::create("carSelect-vent-2.png");
        blades->setPosition(x * fan->getContentSize().width, 0.722f * fan->getContentSize().height);
        fan->addChild(blades, 0);
        blades->runAction(RepeatForever::create(RotateBy::create(1.0f, 185.0f)));
    }

    Button* reset = makeButton("button-return.png", "", [this] {
        playClick();
        showResetDialog(true);
    });
    reset->setZoomScale(-0.05f);
    reset->setPosition(Vec2(0.952f * W, 0.93f * H));
    addChild(reset, 9);

    resetDialog = Node::create();
    resetDialog->setVisible(false);
    // Above the reset button (9) and the arrows (0), but below the back button and the badge at
    // kPopupZ; those two are shaded separately by showResetDialog.
    addChild(resetDialog, 99999);
    resetDialog->addChild(LayerColor::create(Color4B(0, 0, 0, 178), W, H), 0);
    Sprite* panel = Sprite::create("return-bg.png");
    panel->setPosition(0.5f * W, 0.6f * H);
    panel->setScale(0.75f);
    resetDialog->addChild(panel, 0);
    const Size ps = panel->getContentSize();
    Button* no = makeButton("return-button-no.png", "", [this] {
        playClick();
        showResetDialog(false);
    });
    no->setZoomScale(-0.05f);
    no->setPosition(Vec2(0.35f * ps.width, 0.05f * ps.height));
    panel->addChild(no, 9);
    // No click or hiding here, unlike the no button: onResetYes does both itself.
    Button* yes = makeButton("return-button-yes.png", "", [this] { onResetYes(); });
    yes->setZoomScale(-0.05f);
    yes->setPosition(Vec2(0.65f * ps.width, 0.05f * ps.height));
    panel->addChild(yes, 9);

    Layer* cars = Layer::create();
    cars->setContentSize(bg);
    // The layer has the background's size, not the screen's. Its anchor has to count in the
    // position so that its middle lies on the middle of the screen, over the background.
    cars->setIgnoreAnchorPointForPosition(false);
    cars->setAnchorPoint(Vec2(0.5f, 0.5f));
    cars->setPosition(W / 2, H / 2);
    addChild(cars, 0);
    carsLayer = cars;
    // Needs carsLayer set and sized, because carX reads its width. Must also come before the
    // arrows, which are shown or hidden by the number of cars and the page chosen in here.
    buildCars();

    coinsPanel = Sprite::create("inapp/coins-icon-bg.png");
    coinsPanel->setPosition(0.65f * W, 0.93f * H);
    addChild(coinsPanel, 9999910);
    const Size cs = coinsPanel->getContentSize();
    coinsLabel = CoinCounter::createLabel(cs, kFont, format("%i", Coins::getInstance()->getCurrentCoins()));
    coinsPanel->addChild(coinsLabel, 999999);

    leftArrow = makeButton("select-page-l.png", "", [this] { onPersLeft(); });
    leftArrow->setPosition(Vec2(0.25f * W, 0.104f * H));
    addChild(leftArrow, 0);
    rightArrow = makeButton("select-page-r.png", "", [this] { onPersRight(); });
    rightArrow->setPosition(Vec2(0.75f * W, 0.104f * H));
    addChild(rightArrow, 0);
    const int pages = static_cast<int>(carsLayer->getChildrenCount());
    // With no cars the page is 1 and the count 0, so both arrows stay hidden.
    leftArrow->setVisible(currentPage != 1);
    rightArrow->setVisible(currentPage < pages);

    listenForTouches(this);
    dragging = false;
    touchStart = Vec2();

    scheduleUpdate();
    setKeyboardEnabled(true);
    // The listener holds a plain pointer to this layer and does not keep it alive, which is why
    // the destructor hands over an empty listener.
    BannerManager::getInstance()->addEventListener([this](Ref* sender, const std::string& path, bool failed) {
        badgeCompleteCallback(sender, path, failed);
    });
    return true;
}

// Adds one car for each catalogue entry, in order, even for a damaged entry. So child index i,
// heroes[i] and page i + 1 mean the same hero; taps, choices and purchases rely on this, and
// nothing else may be added to carsLayer.
void CarSelect::buildCars() {
    heroes = FileUtils::getInstance().getValueVectorFromFile(
        FileUtils::getInstance().fullPathForFilename("heroes.plist"));
    if (heroes.empty()) ENG_LOGW(kTag, "heroes.plist holds no heroes; the showroom stays empty");
    const int count = static_cast<int>(heroes.size());
    currentPage = UserDefault::getInstance().getIntegerForKey(kCurrentPersKey, 1);
    // A page beyond the catalogue (one that has shrunk since) shows its nearest end.
    currentPage = std::clamp(currentPage, 1, std::max(count, 1));

    for (int i = 0; i < count; ++i) {
        const ValueMap& entry = entryMap(heroes[i]);
        const int persNum = valueForKey(entry, "heroNum").asInt();
        carsMap[format("hero_%i", persNum)] = valueForKey(entry, "name").asString();
        giveHeroParts(entry);

        LayoutReader reader;
        auto* car = dynamic_cast<Sprite*>(reader.readNodeGraphFromFile("DefaultCar.ccbi"));
        if (!car) {
            // Keeps child index i on page i + 1 even without the layout.
            ENG_LOGW(kTag, "DefaultCar.ccbi gave no car for hero %d", persNum);
            car = Sprite::create();
        }
        // The tag is the hero number from the catalogue, not the index. It must be set before
        // setupCar, which picks the skeleton and default car by it; the saved files and the sounds
        // are named by it too.
        car->setTag(persNum);
        carsLayer->addChild(car, 0);
        car->setScale(kCarScale);
        car->setPosition(carX(i, currentPage), 0.316f * carsLayer->getContentSize().height);
        setupCar(car);
        // The tag's size is worked out from the car's scale, so this stays after setScale.
        if (isLocked(entry)) buildPriceTag(car, valueForKey(entry, "price").asInt());
    }
}

void CarSelect::buildPriceTag(Sprite* car, int price) {
    Sprite* tag = Sprite::create("garage/garage-price-bg.png");
    tag->setName(kPriceTagName);
    tag->setAnchorPoint(Vec2(0.5f, 1.0f));
    tag->setPosition(0.48f * car->getContentSize().width, 0.8f * car->getContentSize().height);
    // Cancels the car's own scale: in a car at 0.8 the tag takes 1.25, and 0.8 * 1.25 = 1 shows it
    // at its natural size.
    tag->setScale(1.0f / car->getScale());
    car->addChild(tag, kPopupZ);
    const Size ts = tag->getContentSize();
    Label* text = Label::createWithSystemFont(format("%i", price), kFont, 0.57f * ts.height);
    text->setHorizontalAlignment(TextHAlignment::Left);
    text->setTextColor(Color4B(255, 252, 87, 255));
    text->enableShadow(Color4B::BLACK, Size(2, -2));
    text->setAnchorPoint(Vec2(0, 0.5f));
    text->setPosition(0.32f * ts.width, 0.58f * ts.height);
    tag->addChild(text, 0);
}

// Does the work that has to be repeated whenever the scene is entered: takes over the wallet's
// calls, shows the current coins, and puts the saved cars on the row. It also frees s_busy, which
// a successful choice leaves set on its way to the garage.
void CarSelect::onEnter() {
    Layer::onEnter();
    Coins::getInstance()->delegate = this;
    onCoinsChange(false, 0);
    s_busy = false;
    // Has to run before the loop, so that each updateCar finds its images already decoded instead
    // of reading them one by one.
    decodeSavedCanvases();
    for (Node* car : carsLayer->getChildren()) updateCar(car->getTag());
    // Frees the images that no car took, such as one for a layer the car does not have.
    decodedCanvases.clear();
}

// Watches the drag frame by frame and turns the page as soon as the finger has gone far enough,
// without waiting for it to lift. With a view 1000 wide, a start at 600 and the finger at 540, d
// is 60, above 50, so the next page comes. Clearing dragging first limits a gesture to one page
// and keeps onTouchEnded from taking it for a tap as well.
void CarSelect::update(float) {
    if (!dragging) return;
    const float d = touchStart.x - touchCurrent.x;
    if (d > kSwipeFraction * visibleSize.width) {
        dragging = false;
        onPersRight();  // the finger moved left: the next page
    } else if (d < -kSwipeFraction * visibleSize.width) {
        dragging = false;
        onPersLeft();
    }
}

bool CarSelect::onTouchBegan(Touch* touch, Event*) {
    // A refused touch never sets dragging, so neither a swipe nor a tap reaches the cars behind
    // the open dialog.
    if (resetDialog->isVisible()) return false;
    touchStart = touchCurrent = touch->getLocation();
    dragging = true;
    return true;
}

void CarSelect::onTouchMoved(Touch* touch, Event*) {
    touchCurrent = touch->getLocation();
}

// Reached with dragging still set only if update has not used the gesture as a swipe, so what is
// left is a tap. The first car with a body layer under the finger decides; a tap beside all cars
// does nothing.
void CarSelect::onTouchEnded(Touch* touch, Event*) {
    if (!dragging) return;
    dragging = false;
    const Vec2 location = touch->getLocation();
    const std::vector<Node*>& cars = carsLayer->getChildren();
    for (int i = 0; i < static_cast<int>(cars.size()); ++i) {
        // The layers' bounding boxes are in the car's own coordinates, so the point is brought
        // there first; this also accounts for the car's position and scale.
        const Vec2 inCar = cars[i]->convertToNodeSpace(location);
        for (int layer : car::kBodyLayerTags) {
            Node* body = cars[i]->getChildByTag(layer);
            // A hidden layer still counts: the car is still there.
            if (!body || !body->getBoundingBox().containsPoint(inCar)) continue;
            // Child index i is page i + 1. A car off the centre turns the row by one page towards
            // it, however far away it stands.
            if (i == currentPage - 1)
                onPersSelect(nullptr);
            else if (i < currentPage - 1)
                onPersLeft();
            else
                onPersRight();
            return;
        }
    }
}

void CarSelect::onTouchCancelled(Touch* touch, Event* event) {
    // Handled like a lifted finger, so that dragging is cleared and update stops comparing
    // positions.
    onTouchEnded(touch, event);
}

void CarSelect::onKeyReleased(KeyCode key, Event*) {
    if (key != KeyCode::Escape && key != KeyCode::BackTab) return;
    playClick();
    Director::getInstance()->popScene();
}

void CarSelect::onPersLeft() {
    if (currentPage <= 1 || s_busy) return;
    AudioEngine::play2d("carselect-swipe.mp3", false, 1.0f);
    s_busy = true;
    // The lock is released by an action of this layer. If the layer's actions end before the delay
    // is over, the flag stays set until the next onEnter clears it.
    runAction(
        Sequence::create(DelayTime::create(kTurnLockSeconds), CallFunc::create([] { s_busy = false; })));
    // Changed before the loop below, which tells the leaving car from the arriving one by the new
    // page.
    currentPage -= 1;
    rightArrow->setVisible(true);
    leftArrow->setVisible(currentPage != 1);
    const float dx = kPageSpacing * carsLayer->getContentSize().width;
    const std::vector<Node*>& cars = carsLayer->getChildren();
    for (int i = 0; i < static_cast<int>(cars.size()); ++i) {
        const int p = i + 1;
        // The car being left is the one that starts its motor. All cars move right; that car and
        // those beyond it go at once, the others 0.3 seconds later, so the way is cleared first.
        // From page 3 to 2, cars 3 and up lead, and 1 and 2 follow.
        if (p == currentPage + 1) AudioEngine::play2d(format("Start-%i.mp3", cars[i]->getTag()), false, 1.0f);
        driveCar(cars[i], dx, p > currentPage ? 0.0f : 0.3f);
    }
}

void CarSelect::onPersRight() {
    const int pages = static_cast<int>(carsLayer->getChildrenCount());
    if (currentPage >= pages || s_busy) return;
    AudioEngine::play2d("carselect-swipe.mp3", false, 1.0f);
    s_busy = true;
    runAction(
        Sequence::create(DelayTime::create(kTurnLockSeconds), CallFunc::create([] { s_busy = false; })));
    currentPage += 1;
    leftArrow->setVisible(true);
    rightArrow->setVisible(currentPage < pages);
    const float dx = kPageSpacing * carsLayer->getContentSize().width;
    const std::vector<Node*>& cars = carsLayer->getChildren();
    for (int i = 0; i < static_cast<int>(cars.size()); ++i) {
        const int p = i + 1;
        // The mirror of onPersLeft: all cars move left and the ones on the left lead. From page 2
        // to 3, car 2 sounds its motor, cars 1 and 2 go at once, and 3 and up follow after 0.3
        // seconds.
        if (p == currentPage - 1) AudioEngine::play2d(format("Start-%i.mp3", cars[i]->getTag()), false, 1.0f);
        driveCar(cars[i], -dx, p < currentPage ? 0.0f : 0.3f);
    }
}

// Waits for the delay, then starts everything at once on the car and its parts: the move, the
// wheels' spin and hops, the tilt of the body and the hero's animation. A part the car lacks is
// skipped, so a bare car without a layout still moves.
void CarSelect::driveCar(Node* car, float dx, float delay) {
    const bool right = dx > 0;
    auto drive = [car, dx, right] {
        car->runAction(EaseInOut::create(MoveBy::create(kDriveSeconds, Vec2(dx, 0)), kEaseRate));
        // By, not to: a wheel already turned to 1080 degrees must still spin on the next drive.
        for (int tag : {car::kRearWheelTag, car::kFrontWheelTag})
            if (Node* wheel = car->getChildByTag(tag))
                wheel->runAction(EaseInOut::create(
                    RotateBy::create(kDriveSeconds, right ? 1080.0f : -1080.0f), kEaseRate));
        // Pairs each part with the wheel that sets its hop. A cap takes the height from its wheel,
        // not from its own picture, so the two rise together.
        const std::pair<int, int> bouncers[] = {{car::kFrontWheelTag, car::kFrontWheelTag},
                                                {car::kRearWheelTag, car::kRearWheelTag},
                                                {car::kFrontCapTag, car::kFrontWheelTag},
                                                {car::kRearCapTag, car::kRearWheelTag}};
        for (auto [tag, wheelTag] : bouncers) {
            Node* node = car->getChildByTag(tag);
            Node* wheel = car->getChildByTag(wheelTag);
            if (!node || !wheel) continue;
            const float height = 0.025f * wheel->getContentSize().height;
            // Jumping to its own position brings the part back where it began, after five small
            // hops. A wheel 200 high gives hops of 5.
            node->runAction(
                EaseInOut::create(JumpTo::create(kDriveSeconds, node->getPosition(), height, 5), kEaseRate));
        }
        // A tilt of half a degree, one way at the start and the other way near the end. The steps
        // add up to 1.3 seconds, so the car is level again just before the 1.4-second drive is
        // over.
        const float first = right ? -0.5f : 0.5f;
        car->runAction(Sequence::create(RotateTo::create(0.1f, first), DelayTime::create(0.2f),
                                        RotateTo::create(0.2f, 0), DelayTime::create(0.6f),
                                        RotateTo::create(0.1f, -first), RotateTo::create(0.1f, 0)));
        if (SkeletonAnimation* hero = heroSkeleton(car)) {
            const std::string start = right ? "Start" : "Start-back";
            const std::string end = right ? "End" : "End-back";
            // The blend times are set before the animations, because the skeleton looks them up as
            // each animation is started or queued.
            hero->setMix("Stop", start, 0.1f);
            hero->setMix(start, end, 0.1f);
            hero->setMix(end, "Stop", 0.1f);
            hero->setAnimation(0, start, false);
            // The ending begins 0.8 seconds into the start animation; after it the hero returns to
            // the looping rest pose.
            hero->addAnimation(0, end, false, 0.8f);
            hero->addAnimation(0, "Stop", true);
        }
    };
    car->runAction(Sequence::create(DelayTime::create(delay), CallFunc::create(drive)));
}

// One random number picks both movement and voice, so they match: 3 on hero 2 plays "Random-3"
// with "Random-3-2.mp3". A car without a hero skeleton still gets the sound.
void CarSelect::playReaction(Node* car) {
    SkeletonAnimation* hero = heroSkeleton(car);
    const std::string reaction = format("Random-%i", Random::randomInt(1, 5));
    if (hero) {
        hero->setMix("Stop", reaction, 0.2f);
        hero->setMix(reaction, "Stop", 0.2f);
        hero->setAnimation(0, reaction, false);
    }
    AudioEngine::play2d(reaction + format("-%i.mp3", car->getTag()), false, 1.0f);
    if (hero) hero->addAnimation(0, "Stop", true);
}

void CarSelect::onPersSelect(Ref*) {
    if (s_busy) return;
    const int index = currentPage - 1;
    // The index is used in both the cars and the catalogue, so it has to fit both; an empty
    // showroom ends here.
    if (index < 0 || index >= static_cast<int>(carsLayer->getChildrenCount()) ||
        index >= static_cast<int>(heroes.size()))
        return;
    s_busy = true;
    Node* car = carsLayer->getChildren()[index];
    const ValueMap& entry = entryMap(heroes[index]);
    const int persNum = car->getTag();

    if (isLocked(entry)) {
        // The popup opens on top of this scene, so no onEnter would follow to clear the flag, and
        // the pages would stay locked.
        s_busy = false;
        if (ItemPopup* popup = ItemPopup::createPopup(entry, ItemPopup::Hero)) addChild(popup, kPopupZ);
        return;
    }
    playClick();
    // Saves the page, counted from 1, not the hero number; buildCars opens on it next time.
    UserDefault::getInstance().setIntegerForKey(kCurrentPersKey, currentPage);
    UserDefault::getInstance().flush();
    playReaction(car);
    BannerManager::getInstance()->sendEventLevel(heroLabel(persNum));
    // The pause leaves a second for the reaction before the fade. s_busy stays set meanwhile, so a
    // second tap cannot push another garage.
    runAction(Sequence::create(DelayTime::create(1.0f), CallFunc::create([persNum] {
                                   AudioEngine::play2d("carselect-start.mp3", false, 1.0f);
                                   Director::getInstance()->pushScene(
                                       TransitionFade::create(1.0f, GarageScene::createScene(persNum)));
                               })));
}

void CarSelect::onCoinsChange(bool, float) {
    coinsLabel->setString(format("%i", Coins::getInstance()->getCurrentCoins()));
    coinsLabel->setScale(Coins::labelScale());
}

// Finds the hero by its catalogue id; an id that belongs to no hero changes nothing here. Without
// a price tag on the car there is nothing to unlock, and no effect plays.
void CarSelect::onItemPurchased(std::string id) {
    for (size_t i = 0; i < heroes.size() && i < carsLayer->getChildrenCount(); ++i) {
        if (valueForKey(entryMap(heroes[i]), "id").asString() != id) continue;
        Node* car = carsLayer->getChildren()[i];
        Node* tag = car->getChildByName(kPriceTagName);
        if (!tag) return;
        ParticleSystem* burst = ParticleSystem::create("priceTag.plist");
        burst->setAutoRemoveOnFinish(true);
        burst->setPosition(tag->getPosition());
        burst->setScale(1.0f / car->getScale());
        // Added to the car and not to the tag, which is about to shrink to nothing and would take
        // the burst with it.
        car->addChild(burst, kPopupZ);
        AudioEngine::play2d("garage-itemPurchase.mp3", false, 0.8f);
        // The tag is removed only once it has shrunk, half a second from now (0.1 + 0.4).
        tag->runAction(Sequence::create(DelayTime::create(0.1f), EaseBackIn::create(ScaleTo::create(0.4f, 0)),
                                        CallFunc::create([car] { car->removeChildByName(kPriceTagName); })));
        playReaction(car);
        return;
    }
}

void CarSelect::onNotEnoughCoins() {
    AudioEngine::play2d("inapp-wrong.mp3", false, 0.8f);
    // The pulse ends at labelScale and not at 1, the same scale onCoinsChange gives the label.
    coinsLabel->runAction(
        Sequence::create(ScaleTo::create(0.3f, 1.3f), ScaleTo::create(0.4f, Coins::labelScale())));
    if (NoCoinsPopup* popup = NoCoinsPopup::create()) {
        popup->setName(NoCoinsPopup::kNodeName);
        addChild(popup, kPopupZ);
    }
}

void CarSelect::badgeCompleteCallback(Ref*, std::string, bool) {
    Button* badge = BannerManager::getInstance()->createBadgeButton();
    // None of the arguments is looked at: whether there is a badge to show is decided by the
    // manager returning a button or null.
    if (!badge) return;
    badge->setScale(0.9f);
    addChild(badge, kPopupZ);
    badgeButton = badge;
    // The badge can arrive while the dialog is open. It stands above the dimmer, so it has to be
    // shaded here; showResetDialog ran before it existed.
    if (resetDialog && resetDialog->isVisible()) dimUnderDialog(badge, true);
}

void CarSelect::dimUnderDialog(Button* button, bool dimmed) {
    // The dialog's dimmer is black at 178 of 255; buttons drawn above it (by
    // their z-order) take the same shade, so nothing behind the dialog looks
    // live. They keep working, as the arrows under the dimmer do.
    static const Color3B kDimmed(77, 77, 77);
    // The shade is what the dimmer leaves of white: 255 - 178 = 77. Cascading passes it on to the
    // button's child nodes.
    button->setCascadeColorEnabled(true);
    button->setColor(dimmed ? kDimmed : Color3B::WHITE);
}

void CarSelect::showResetDialog(bool shown) {
    if (!resetDialog) return;
    resetDialog->setVisible(shown);
    // The badge pointer is null until the feed has delivered, hence the test.
    for (Button* button : {backButton, badgeButton})
        if (button) dimUnderDialog(button, shown);
}
