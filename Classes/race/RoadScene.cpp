/*
 * Builds the race layer and runs what surrounds its frame step: scenery, HUD, vehicles, start
 * light, touch controls, music and the way out. createScene stores track and level in file-level
 * variables, which init and its helpers then read to choose pictures, sheets and music. init lays
 * everything out in an order where later steps use earlier ones; onEnter then runs the start
 * light, whose action sequence calls startRace. The touch handlers turn fingers into pressButton
 * and releaseButton calls, which keep the flags, sounds and pictures in step. A sound id of -1
 * means that nothing is playing under it.
 */
#include "race/RoadScene.h"

#include <cstdio>

#include "core/AppManager.h"
#include "core/CarObject.h"
#include "core/CoinCounter.h"
#include "core/Coins.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchAllAtOnce.h"
#include "engine/event/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"

using namespace eng;

// Starting values only: createScene overwrites both numbers before it builds the layer.
int trackNum = 1;
int levelNum = 1;
int gasSoundId = -1;
int beepSoundId = -1;
float trackLength = 0.0f;
// In the coordinates of worldLayer, while maxReached is in the units of the physics world, so the
// two need converting before they can be compared.
Vec2 finishPos;
Vec2 maxReached;
int tileNum = 1;

namespace {

// Tiles whose fuel can has an icon on the progress bar (every track).
constexpr int kFuelIconTiles[] = {4, 10, 20, 30, 48, 66};

// Intro (until the green light) and race music, by track and level; the
// first matching row holds.
struct MusicRow {
    int track;  // 0: any
    int level;  // 0: any
    const char* intro;
    const char* race;
};
// The row of zeros has to stay last, since it matches everything and would hide any row below it.
// Track 2 with level 6 takes the second row; track 1 fits none of the numbered rows and ends on
// the last one.
constexpr MusicRow kMusic[] = {
    {2, 2, "bg-road-space-1.mp3", "bg-road-space.mp3"},
    {2, 6, "bg-road-halloween-1.mp3", "bg-road-halloween.mp3"},
    {3, 0, "bg-road-christmas-1.mp3", "bg-road-christmas.mp3"},
    {4, 0, "bg-road-winter-1.mp3", "bg-road-winter.mp3"},
    {5, 0, "bg-road-vilage-1.mp3", "bg-road-vilage.mp3"},
    {0, 0, "bg-road-safari-1.mp3", "bg-road-safari.mp3"},
};

// The start light: a sprite that waits, shows red twice and then green.
constexpr float kFirstRedDelay = 2.5f;
constexpr float kRedTime = 0.3f;
constexpr float kOffTime = 0.8f;
constexpr float kGreenTime = 0.5f;
constexpr float kLightFade = 1.0f;

// How long a jump locks the jump button.
constexpr float kJumpLock = 1.5f;

// The order in which a touch that begins is tested against the buttons.
constexpr int kPressOrder[] = {RoadScene::BeepButton, RoadScene::GoButton, RoadScene::RightButton,
                               RoadScene::LeftButton, RoadScene::JumpButton};

// Picks between two encodings at run time and returns one of the pointers it was given, so a
// caller that passes literals may keep the result.
const char* platformSound(const char* iosFile, const char* otherFile) {
    return AppManager::getInstance()->isIOS ? iosFile : otherFile;
}

}  // namespace

Scene* RoadScene::createScene(int track, int level) {
    // Both numbers must be set before the layer is created, because its init already reads them
    // for the sky, the tile sheets and the vehicles' surroundings.
    trackNum = track;
    levelNum = level;
    Scene* scene = Scene::create();
    if (RoadScene* layer = createAutoreleased<RoadScene>()) scene->addChild(layer);
    return scene;
}

RoadScene::~RoadScene() {
    // The three pointers are still null when init stopped early, hence the test.
    for (Layer* layer : {worldLayer, hudLayer, bgLayer}) {
        if (!layer) continue;
        layer->removeAllChildren();
        layer->removeFromParent();
    }
    unscheduleUpdate();
    // The vehicles go before the world that holds their bodies.
    playerCar.reset();
    for (auto& car : compCars) car.reset();
    world.reset();
    results.clear();
    bgNextX.clear();
    bgCounts.clear();
    // Another screen may have registered itself in the meantime, as the map does in its onEnter;
    // clearing the delegate without this test would cut that screen off from coin changes.
    if (Coins::getInstance()->delegate == this) Coins::getInstance()->delegate = nullptr;
}

const char* RoadScene::musicFile(bool race) {
    // For track 2 and level 6 the first row fails on its level and the second one matches, so the
    // search ends there.
    for (const MusicRow& row : kMusic) {
        if ((row.track == 0 || row.track == trackNum) && (row.level == 0 || row.level == levelNum))
            return race ? row.race : row.intro;
    }
    return nullptr;  // not reached: the last row matches everything
}

// Takes the variable by reference so that the caller's id is reset along with the sound. A second
// call then finds -1 and stops nothing.
void RoadScene::stopSound(int& id) {
    if (id > 0) AudioEngine::stop(id);
    id = -1;
}

// The cast gives null for a null node as well as for a node that is no sprite, so callers can pass
// the result of getChildByTag without checking it.
void RoadScene::showPicture(Node* button, const char* file) {
    if (auto* sprite = dynamic_cast<Sprite*>(button)) sprite->setSpriteFrameFromFile(file);
}

bool RoadScene::init() {
    if (!Layer::init()) return false;
    AppManager* app = AppManager::getInstance();
    const Size visible = Director::getInstance()->getVisibleSize();
    const float W = visible.width, H = visible.height;
    // Distances written as plain pixel numbers are multiplied by s; those given as shares of W, H
    // or a picture's size already fit the screen or the picture.
    const float s = app->assetScale;

    // 1. Counters.
    coinsCollected = 0;
    // File-level values outlive a race, so the count left by the previous one has to go back to 1
    // before step 14 builds the first tiles.
    tileNum = 1;
    gasSoundId = beepSoundId = -1;

    // 2. Sounds: the pickup sounds are played once silently so the first real
    // one starts without a decoding pause.
    const char* driveLoop = platformSound("snd-road-go-5.mp3", "snd-road-go-5.ogg");
    const char* coinSound = platformSound("road-coin3.mp3", "road-coin3.ogg");
    const char* fuelSound = platformSound("road-oil.mp3", "road-oil.ogg");
    for (const char* file : {driveLoop, coinSound, fuelSound}) AudioEngine::preload(file);
    AudioEngine::play2d(coinSound, false, 0.0f);
    AudioEngine::play2d(fuelSound, false, 0.0f);
    // The engine's idle loop. Pressing Go swaps it for the driving loop under the same id, and
    // releasing Go swaps it back.
    gasSoundId = AudioEngine::play2d("snd-road-stay.mp3", true, 1.0f);

    // Reused for the file names below, so each name has to be consumed, or copied as the sheets
    // list does, before the next is written.
    char name[64];

    // 3. Sky, wide enough to reach one picture width beyond the right edge.
    std::snprintf(name, sizeof name, "r-bg-%i-0.png", levelNum);
    Sprite* sky = Sprite::create(name);
    sky->setAnchorPoint(Vec2::ZERO);
    sky->setPosition(0, 0);
    // Adding 1 to the factor adds one picture width: with W = 1000 and a picture 500 wide the
    // factor is 3, which gives 1500. The test keeps an empty picture from causing a division by
    // zero.
    if (sky->getContentSize().width > 0) sky->setScaleX(W / sky->getContentSize().width + 1.0f);
    addChild(sky);

    // 4. Sun.
    Sprite* sun = levelNum == 6 ? Sprite::create("r-bg-6-sun.png") : Sprite::create("desert-sun.png");
    if (levelNum == 6) sun->setScale(0.7f);
    sun->setPosition(0.9f * W, 0.9f * H);
    addChild(sun);

    // 5. Parallax layers.
    bgLayer = Layer::create();
    addChild(bgLayer);
    // The scale has to be settled before step 6, because appendParallaxSprite uses it both to size
    // a sprite and to find where the next one begins.
    if (trackNum == 3 || trackNum == 5)
        bgScale = app->isIPad ? 1.5f : 1.4f;
    else if (trackNum == 1 || trackNum == 2 || trackNum == 4)
        bgScale = 1.3f;
    else
        bgScale = 1.2f;

    // 6. Four depth layers of three sprites each.
    for (int k = 0; k < 4; ++k) {
        // appendParallaxSprite(k) indexes both vectors and fetches the depth layer by tag k, so
        // the two entries and the layer must exist before its first call.
        bgNextX.push_back(0.0f);
        bgCounts.push_back(0);
        Layer* depth = Layer::create();
        bgLayer->addChild(depth, 0, k);
        for (int i = 0; i < 3; ++i) appendParallaxSprite(k);
    }

    // 7. Progress bar with the player's marker.
    progressBar_ = Sprite::create("progress_bar-off.png");
    progressBar_->setPosition(0.5f * W, 0.895f * H);
    addChild(progressBar_, 0, kProgressBarTag);
    const Size bar = progressBar_->getContentSize();
    Sprite* barOn = Sprite::create("progress_bar-on.png");
    // Anchored at the left edge, so raising the x scale from 0 fills the bar from left to right.
    barOn->setAnchorPoint(Vec2::ZERO);
    barOn->setPosition(0, 0);
    barOn->setScaleX(0.0f);
    progressBar_->addChild(barOn, 0, 2);
    Sprite* barBg = Sprite::create("progress_bar-bg.png");
    barBg->setAnchorPoint(Vec2::ZERO);
    barBg->setPosition(0, 0);
    progressBar_->addChild(barBg);
    Sprite* barFinish = Sprite::create("progress_bar-finish.png");
    barFinish->setAnchorPoint(Vec2(0.5f, 0.0f));
    barFinish->setPosition(0.98f * bar.width, 0.42f * bar.height);
    progressBar_->addChild(barFinish);
    std::snprintf(name, sizeof name, "progress_bar-point-%i.png", CarObject::getInstance()->persNum);
    Sprite* marker = Sprite::create(name);
    marker->setAnchorPoint(Vec2(0.5f, 0.0f));
    marker->setPosition(0, 0.4f * bar.height);
    // Drawn at 4, above the fuel icons at 2 and the opponents' points at 3, so none of them covers
    // the player's marker.
    progressBar_->addChild(marker, 4, 1);

    // 8. The scrolling world, zoomed about its bottom-left corner.
    worldLayer = Layer::create();
    worldLayer->setAnchorPoint(Vec2::ZERO);
    worldLayer->setPosition(0, 0);
    worldLayer->setScale(0.8f);
    addChild(worldLayer);

    // 9. Physics and ground.
    initPhysics();

    // 10. Containers of the pickups.
    fuelsNode = Node::create();
    // Both containers have to exist before step 14 places the first tiles and the coins.
    worldLayer->addChild(fuelsNode);
    coinsNode = Node::create();
    // At 25 the coins are drawn over the back of the finish, which is at 7, and under its front at
    // 26.
    worldLayer->addChild(coinsNode, 25);

    // 11. Tile sheets: the track's own surfaces, the mask set's masks.
    const int maskSet = trackNum == 5 ? 3 : trackNum;
    // All thirteen are decoded at once on worker threads.
    std::vector<std::string> sheets;
    for (int i = 1; i <= 4; ++i) {
        std::snprintf(name, sizeof name, "lineTex-%i-%i.plist", trackNum, i);
        sheets.emplace_back(name);
    }
    // On track 5 the mask set is 3, so this loop asks for "lineTex-3-m-1.plist" to
    // "lineTex-3-m-9.plist" while the loop above asks for the surfaces of track 5 itself.
    for (int i = 1; i <= 9; ++i) {
        std::snprintf(name, sizeof name, "lineTex-%i-m-%i.plist", maskSet, i);
        sheets.emplace_back(name);
    }
    SpriteFrameCache& frames = SpriteFrameCache::getInstance();
    frames.addSpriteFramesWithFiles(sheets);

    // 12. Track length and tile width.
    trackLength = 160000.0f * s;
    std::snprintf(name, sizeof name, "line-%i-m-%i.png", maskSet, 1);
    // The frame can be found only after the sheets above are loaded. Its original size gives the
    // tile width; without the frame, 1000 scaled pixels are used instead.
    SpriteFrame* firstMask = frames.getSpriteFrameByName(name);
    const float tileWidth = firstMask ? firstMask->getOriginalSize().width : 1000.0f * s;

    // 13. Fuel icons on the bar, tagged like the cans of their tiles.
    for (int tile : kFuelIconTiles) {
        Sprite* icon = Sprite::create("progress_bar-fuel-icon.png");
        icon->setAnchorPoint(Vec2(0.5f, -0.45f));
        // Neighbouring tile numbers lie two tile widths apart. With tiles 1000 wide and a track of
        // 160000, tile 10 gives 9 * 2000 / 160000 = 0.1125, so its icon stands at about 11% of the
        // bar.
        icon->setPosition((tile - 1) * 2.0f * tileWidth / trackLength * bar.width, 0);
        // Adding 500 keeps these tags clear of 1, 2 and 11 to 13, which other children of the bar
        // use: tile 10 gets 510.
        progressBar_->addChild(icon, 2, tile + 500);
    }

    // 14. The first tiles and every coin.
    for (int i = 0; i < 4; ++i) addSpriteTrack();
    addCoins();

    // 15. Start gate.
    const std::string& folder = app->spineFolder;
    // A skeleton that comes back null only leaves the gate out; the race is set up all the same.
    // The ball at the finish is treated likewise.
    if (SkeletonAnimation* gate = SkeletonAnimation::createWithJsonFile(
            "road/start/" + folder + "/start.json", "road/start/" + folder + "/start.atlas", s)) {
        const bool low = trackNum == 1 || trackNum == 4;
        gate->setPosition(400.0f * s, (low ? 330.0f : 344.0f) * s);
        worldLayer->addChild(gate, 8);
        gate->setAnimation(0, "animation", false);
    }

    // 16. Finish with its ball.
    Sprite* finishBack = Sprite::create("finish-back.png");
    finishBack->setPosition(trackLength - 2000.0f * s, 630.0f * s);
    worldLayer->addChild(finishBack, 7);
    Sprite* finishFront = Sprite::create("finish-front.png");
    finishFront->setPosition(trackLength - 2000.0f * s + 242.0f * s, 630.0f * s);
    worldLayer->addChild(finishFront, 26);
    // The front is 242 scaled pixels to the right of the back. With s = 1 it stands at 160000 -
    // 2000 + 242 = 158242, and that is the x kept here.
    finishPos = finishFront->getPosition();
    if (SkeletonAnimation* ball = SkeletonAnimation::createWithJsonFile(
            "road/finishBall/" + folder + "/finish.json", "road/finishBall/" + folder + "/finish.atlas", s)) {
        ball->setPosition(-10.0f * s, 40.0f * s);
        finishFront->addChild(ball, 26);
        ball->setAnimation(0, "animation", true);
    }

    // 17. The four vehicles; each opponent takes a layout the others have not.
    playerCar = std::make_unique<Car>();
    // Needs the physics world from step 9 and worldLayer from step 8, so the vehicles cannot be
    // made any earlier.
    playerCar->init(world.get(), worldLayer, Vec2(1200.0f * s, 600.0f * s), false, 0, 0, 0);
    playerCar->fuel = 100.0f;
    playerCar->fuelRate = 0.035f;
    playerCar->motorNum = CarObject::getInstance()->motorNum;
    playerCar->createNewSpine();
    for (int i = 0; i < 3; ++i) {
        auto car = std::make_unique<Car>();
        // A finished car is moved into compCars at the end of its pass, so slot 0 may be read from
        // the second pass on and slot 1 only in the third. Until then 0 is passed.
        const int excluded1 = i >= 1 ? compCars[0]->compCarNum : 0;
        const int excluded2 = i >= 2 ? compCars[1]->compCarNum : 0;
        // The opponents start at x 300, 600 and 900, times s, all behind the player's 1200.
        car->init(world.get(), worldLayer, Vec2((300.0f + 300.0f * i) * s, 600.0f * s), true, i + 1,
                  excluded1, excluded2);
        car->fuel = 100.0f;
        car->createNewSpine();
        compCars[i] = std::move(car);
    }

    // 18. Opponents' markers.
    for (int i = 1; i <= 3; ++i) {
        // Reads persNum from the cars, so this loop has to follow step 17. The points get the tags
        // 11, 12 and 13.
        std::snprintf(name, sizeof name, "progress_bar-point-%i.png", compCars[i - 1]->persNum);
        Sprite* point = Sprite::create(name);
        point->setScale(0.75f);
        point->setAnchorPoint(Vec2(0.5f, -0.15f));
        point->setPosition(0, 0.4f * bar.height);
        progressBar_->addChild(point, 3, 10 + i);
    }

    // 19. The furthest point starts where the player stands.
    if (playerCar->carBody) {
        // The centre is taken from the body, in the units of the physics world, and not from a
        // node in pixels.
        const b2Vec2 c = playerCar->carBody->GetWorldCenter();
        maxReached = Vec2(c.x, c.y);
    }

    // 20. Buttons, fuel gauge and coin counter.
    hudLayer = Layer::create();
    addChild(hudLayer);
    if (trackNum == 3) {
        if (ParticleSystem* snow = ParticleSystem::create("snow.plist")) {
            snow->setPosition(0.5f * W, 1.05f * H);
            hudLayer->addChild(snow);
        }
    }
    MenuItemImage* back = MenuItemImage::create("button-back.png", "button-back-on.png",
                                                [this](Ref* sender) { onBack(sender); });
    Menu* menu = Menu::createWithItems({back});
    menu->setPosition(0.048f * W, 0.93f * H);
    hudLayer->addChild(menu);

    Sprite* go = Sprite::create("road-btn-go.png");
    go->setAnchorPoint(Vec2(1.0f, 0.0f));
    go->setPosition(W, -0.1f * go->getContentSize().width);
    hudLayer->addChild(go, 0, GoButton);
    // x and y are shares of the visible width and height.
    struct Placed {
        int tag;
        const char* file;
        float x, y;
    };
    const Placed buttons[] = {{BeepButton, "road-btn-beep.png", 0.3f, 0.08f},
                              {RightButton, "road-btn-right.png", 0.184f, 0.073f},
                              {LeftButton, "road-btn-left.png", 0.057f, 0.073f},
                              {JumpButton, "road-btn-jump.png", 0.121f, 0.164f}};
    for (const Placed& b : buttons) {
        Sprite* button = Sprite::create(b.file);
        button->setPosition(b.x * W, b.y * H);
        // The tag is how buttonHitBy, pressButton and releaseButton find the button again, so it
        // has to match the ButtonTag values listed in kPressOrder.
        hudLayer->addChild(button, 0, b.tag);
    }

    fuelGauge_ = Sprite::create("ind-ind-bg-empty.png");
    fuelGauge_->setAnchorPoint(Vec2(1.0f, 0.0f));
    fuelGauge_->setPosition(W - 1.5f * go->getContentSize().width, 0.01f * H);
    hudLayer->addChild(fuelGauge_, 0, kFuelGaugeTag);
    Sprite* fuelFull = Sprite::create("ind-ind-bg-full.png");
    fuelFull->setAnchorPoint(Vec2::ZERO);
    fuelFull->setPosition(0, 0.08f * fuelGauge_->getContentSize().height);
    // The gauge and its filling share one tag without a clash, because they have different
    // parents: hudLayer holds the gauge, and the gauge holds the filling.
    fuelGauge_->addChild(fuelFull, 0, kFuelGaugeTag);
    Sprite* fuelFrame = Sprite::create("ind-ind-bg.png");
    fuelFrame->setAnchorPoint(Vec2::ZERO);
    fuelFrame->setPosition(0, 0);
    fuelGauge_->addChild(fuelFrame, 0, 3);

    coinIcon_ = Sprite::create("inapp/coins-icon-bg.png");
    coinIcon_->setAnchorPoint(Vec2(1.0f, 0.5f));
    coinIcon_->setPosition(0.98f * W, 0.93f * H);
    coinIcon_->setGlobalZOrder(99999);
    hudLayer->addChild(coinIcon_, 999999);
    const Size icon = coinIcon_->getContentSize();
    coinsLabel = CoinCounter::createLabel(icon, "HelveticaNeue-Bold", "");
    // The icon has a global z order of 99999, so its label needs a higher one of its own to be
    // drawn on top of it.
    coinsLabel->setGlobalZOrder(999910);
    coinIcon_->addChild(coinsLabel, 999999);

    // 21. On iPads and small iOS screens the bar sits beside the coin icon.
    if (app->isCompactOrTablet) {
        // With the anchor at its right edge, the bar ends 1.1 icon widths left of the icon's right
        // edge, which leaves a gap of a tenth of an icon between the two.
        progressBar_->setAnchorPoint(Vec2(1.0f, 0.5f));
        progressBar_->setPositionX(coinIcon_->getPositionX() - 1.1f * icon.width);
    }

    // 22. The balance.
    updateCoinsLabel(false, 0.5f);

    // 23. Not started, no intro yet.
    raceStarted = false;
    introMusicId = -1;

    // 24. Touches (several fingers at once) and the back key.
    auto* listener = EventListenerTouchAllAtOnce::create();
    listener->onTouchesBegan = [this](const std::vector<Touch*>& t, Event* e) { onTouchesBegan(t, e); };
    listener->onTouchesMoved = [this](const std::vector<Touch*>& t, Event* e) { onTouchesMoved(t, e); };
    listener->onTouchesEnded = [this](const std::vector<Touch*>& t, Event* e) { onTouchesEnded(t, e); };
    // A cancelled finger is handled as a lifted one, so the button under it is released and its
    // looping sound does not run on.
    listener->onTouchesCancelled = [this](const std::vector<Touch*>& t, Event* e) { onTouchesEnded(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    setKeyboardEnabled(true);

    // 25. The menu's music stops; the intro starts when the race is entered.
    AppManager::stopBackgroundMusic();

    // 26. The frame step.
    scheduleUpdate();
    return true;
}

// Places sprites edge to edge: bgNextX[k] holds the x where the next one begins, bgCounts[k] how
// many there have been. Pictures 1000 wide at scale 1.3 land at 0, 1300 and 2600. Layer k = 2 uses
// the picture numbered 3.
void RoadScene::appendParallaxSprite(int k) {
    Node* depth = bgLayer->getChildByTag(k);
    char name[32];
    std::snprintf(name, sizeof name, "r-bg-%i-%i.png", levelNum, k + 1);
    Sprite* sprite = Sprite::create(name);
    const float H = Director::getInstance()->getVisibleSize().height;
    sprite->setPosition(bgNextX[k], k == 0 ? 0.9f * H : 0.0f);
    sprite->setAnchorPoint(Vec2::ZERO);
    depth->addChild(sprite, 0, 11 + 10 * k);
    // The tag has to be set by now, since the props belong only to sprites tagged 41, which is 11
    // + 10 * 3 for the last depth layer.
    addAnimationItems(sprite, bgCounts[k]);
    sprite->setScale(bgScale);
    // Advances by the scaled width; the content size alone does not include the scale and would
    // make the sprites overlap.
    bgNextX[k] += sprite->getContentSize().width * bgScale;
    bgCounts[k] += 1;
}

void RoadScene::onEnter() {
    Layer::onEnter();
    Coins::getInstance()->delegate = this;
    const Size visible = Director::getInstance()->getVisibleSize();

    startLight = Sprite::create("road-go-1.png");
    startLight->setPosition(0.5f * visible.width, 0.75f * visible.height);
    hudLayer->addChild(startLight);

    // The id of this loop is kept because either startRace or onBack ends it, whichever comes
    // first.
    introMusicId = AudioEngine::play2d(musicFile(false), true, AppManager::bgSoundVolume);

    // The two lambdas hold this bare pointer. They run from an action on the light itself, so the
    // light still exists whenever they are called.
    Sprite* light = startLight;
    auto red = [light] {
        AudioEngine::play2d("road-start-red.mp3", false, 1.0f);
        showPicture(light, "road-go-2.png");
    };
    auto off = [light] { showPicture(light, "road-go-1.png"); };
    // Counted from here, red shows at 2.5 s and 3.6 s for 0.3 s each, and startRace runs at 4.7 s.
    // The green light then stays for half a second and has faded out at 6.2 s.
    startLight->runAction(
        Sequence::create(DelayTime::create(kFirstRedDelay), CallFunc::create(red),
                         DelayTime::create(kRedTime), CallFunc::create(off), DelayTime::create(kOffTime),
                         CallFunc::create(red), DelayTime::create(kRedTime), CallFunc::create(off),
                         DelayTime::create(kOffTime), CallFunc::create([this] { startRace(); }),
                         DelayTime::create(kGreenTime), FadeOut::create(kLightFade)));
}

void RoadScene::startRace() {
    showPicture(startLight, "road-go-3.png");
    AudioEngine::play2d("road-start-green.mp3", false, 1.0f);
    char voice[32];
    std::snprintf(voice, sizeof voice, "road-start-GO-%i.mp3", Random::randomInt(1, 4));
    AudioEngine::play2d(voice, false, 1.0f);
    // Until this point the turn buttons change only their pictures and the jump button only
    // sounds. A turn button already held now has to be pressed again, because its flag is set in
    // pressButton alone.
    raceStarted = true;
    for (auto& car : compCars)
        if (car) car->startProgram();
    // The green light stops the intro whatever its id.
    AudioEngine::stop(introMusicId);
    // Forgotten here so that a later onBack finds nothing left to stop under this id.
    introMusicId = -1;
    playBackgroundSound();
}

void RoadScene::playBackgroundSound() {
    AppManager::playBackgroundMusic(musicFile(true));
}

// --- controls ----------------------------------------------------------------

Node* RoadScene::buttonHitBy(int tag, Vec2 location) const {
    // A tag without a node on hudLayer counts as not hit.
    Node* button = hudLayer->getChildByTag(tag);
    if (!button) return nullptr;
    // The bounding box is given in the coordinates of the button's parent, so the touch is
    // converted into hudLayer's space and not into the button's own.
    const Vec2 local = hudLayer->convertToNodeSpace(location);
    return button->getBoundingBox().containsPoint(local) ? button : nullptr;
}

void RoadScene::pressButton(int tag) {
    Node* button = hudLayer->getChildByTag(tag);
    switch (tag) {
        case BeepButton:
            if (beepPressed) return;  // a second finger does not restart the horn
            beepPressed = true;
            showPicture(button, "road-btn-beep-on.png");
            beepSoundId = AudioEngine::play2d("snd-road-beep.mp3", true, 0.7f);
            break;
        case GoButton:
            // The idle loop must be stopped before its id is overwritten; otherwise it would play
            // on with nothing left to stop it by.
            stopSound(gasSoundId);
            gasSoundId =
                AudioEngine::play2d(platformSound("snd-road-go-5.mp3", "snd-road-go-5.ogg"), true, 1.0f);
            showPicture(button, "road-btn-go-on.png");
            AudioEngine::play2d("snd-road-gaz-on.mp3", false, 0.8f);
            // Does not depend on raceStarted, unlike turning and jumping: Go reaches the car
            // before the green light as well.
            playerCar->gaz();
            goPressed = true;
            break;
        case RightButton:
            if (raceStarted) rightPressed = true;
            showPicture(button, "road-btn-right-on.png");
            break;
        case LeftButton:
            if (raceStarted) leftPressed = true;
            showPicture(button, "road-btn-left-on.png");
            break;
        case JumpButton:
            // Tested before the sound and the picture, so a press within the 1.5 seconds after a
            // jump shows no reaction at all.
            if (jumpLock) return;
            AudioEngine::play2d("snd-road-jump.mp3", false, 1.0f);
            showPicture(button, "road-btn-jump-on.png");
            if (raceStarted) {
                // Taken only once the race runs; before that the button can be tapped repeatedly
                // for its sound. The delayed action on hudLayer opens the lock again.
                jumpLock = true;
                playerCar->jump();
                hudLayer->runAction(Sequence::create(DelayTime::create(kJumpLock),
                                                     CallFunc::create([this] { jumpLock = false; })));
            }
            break;
        default:
            break;
    }
}

void RoadScene::releaseButton(int tag) {
    Node* button = hudLayer->getChildByTag(tag);
    switch (tag) {
        case GoButton:
            goPressed = false;
            stopSound(gasSoundId);
            showPicture(button, "road-btn-go.png");
            // Goes back to the idle loop after stopSound has ended the driving loop, so one engine
            // sound plays at a time under this id.
            gasSoundId = AudioEngine::play2d("snd-road-stay.mp3", true, 1.0f);
            break;
        case RightButton:
            rightPressed = false;
            showPicture(button, "road-btn-right.png");
            break;
        case LeftButton:
            leftPressed = false;
            showPicture(button, "road-btn-left.png");
            break;
        case JumpButton:
            // Only the picture changes here; the jump lock runs out by its own timer, however long
            // the finger stays.
            showPicture(button, "road-btn-jump.png");
            break;
        case BeepButton:
            beepPressed = false;
            stopSound(beepSoundId);
            showPicture(button, "road-btn-beep.png");
            break;
        default:
            break;
    }
}

void RoadScene::onTouchesBegan(const std::vector<Touch*>& touches, Event*) {
    if (popupShown()) return;
    for (Touch* touch : touches) {
        // Each finger is tested against all five buttons without stopping at the first hit, so
        // where two boxes overlap both buttons respond.
        for (int tag : kPressOrder)
            if (buttonHitBy(tag, touch->getLocation())) pressButton(tag);
    }
}

void RoadScene::onTouchesMoved(const std::vector<Touch*>& touches, Event*) {
    if (popupShown()) return;
    for (Touch* touch : touches) {
        for (int tag : kPressOrder) {
            // Only a finger that was on the button and has just left it counts. Sliding onto a
            // button therefore does not press it.
            if (!buttonHitBy(tag, touch->getPreviousLocation()) || buttonHitBy(tag, touch->getLocation()))
                continue;
            releaseButton(tag);
            if (tag == GoButton) playerCar->idle();
        }
    }
}

void RoadScene::onTouchesEnded(const std::vector<Touch*>& touches, Event*) {
    if (popupShown()) return;
    for (Touch* touch : touches) {
        // The button under the lifted finger is the one released; a finger that slid off earlier
        // was already dealt with in onTouchesMoved.
        for (int tag : kPressOrder)
            if (buttonHitBy(tag, touch->getLocation())) releaseButton(tag);
    }
}

// --- leaving -----------------------------------------------------------------

void RoadScene::onKeyReleased(KeyCode key, Event*) {
    if (key == KeyCode::Escape || key == KeyCode::BackTab) onBack(nullptr);
}

void RoadScene::onBack(Ref*) {
    // A second back in the same frame (key and button) must not pop the map too.
    if (leaving_) return;
    leaving_ = true;
    // The engine, horn and intro loops are stopped by their ids. The race music needs no id,
    // because the garage music is started in its place below.
    stopSound(gasSoundId);
    stopSound(beepSoundId);
    stopSound(introMusicId);
    AudioEngine::play2d("click.mp3", false, 1.0f);
    AppManager::playBackgroundMusic("bg-garage.mp3");
    // The map pushed the race on top of itself, so popping uncovers the same map layer, whose
    // onEnter makes it ready again.
    Director::getInstance()->popScene();
}

void RoadScene::onCoinsChange(bool, float) {
    if (!coinsLabel) return;
    // Large enough for any 32-bit value: at most 11 characters with the sign, and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%i", Coins::getInstance()->getCurrentCoins());
    coinsLabel->setString(text);
    coinsLabel->setScale(Coins::labelScale());
}
