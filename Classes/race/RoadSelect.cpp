/*
 * Shows the levels of "levels.plist" as a row of pictures and starts the race of the one chosen.
 * init adds the pictures in list order, so a place in levels, a child's place in levelsNode and
 * currentLevel all mean the same level. A touch either turns a page in update, once it has moved
 * far enough, or counts as a tap in onTouchEnded; the dragging flag keeps one touch from doing
 * both. The layer is the delegate of Coins while it is on screen, and the last three methods
 * answer it. Once a race has been chosen, a further choice is refused until onEnter runs again.
 */
#include "race/RoadSelect.h"

#include <cstdio>

#include "core/AppManager.h"
#include "core/CoinCounter.h"
#include "core/Coins.h"
#include "core/LocalizationManager.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/event/Touch.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "garage/NoCoinsPopup.h"
#include "race/RoadScene.h"

float scaleLevel = 1.1f;
// Distance between neighbours in picture widths. Pictures 500 wide stand 650 apart; the centred
// one reaches 275 to its side at scale 1.1 and its neighbour 200 at 0.8, which leaves 175 between
// them.
float levelDeltax = 1.3f;
// Static, so it outlives the layer; init sets it back to 0 and a new map opens on the first level.
int RoadSelect::currentLevel = 0;

namespace {
constexpr const char* kTag = "map";
constexpr const char* kFont = "HelveticaNeue-Bold";
constexpr int kTopZ = 999999;
constexpr int kCounterZ = 9999910;
constexpr float kSmallScale = 0.8f;
constexpr float kTurnSeconds = 0.7f;
constexpr float kDragShare = 0.05f;  // of the visible width: a smaller move is a tap
// The order matters: a theme's place plus one is its level number, which becomes the picture's tag
// and the number handed to the race. Moving a name would start a different race for it.
constexpr const char* kThemes[] = {"Safari", "Space", "Christmas", "Antarctica", "Village", "Halloween"};

// True from the choice of a road until the map is entered again, which covers the loading delay,
// the fade and the race itself.
bool selecting = false;

std::string formatInt(int value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%i", value);
    return buf;
}

// Returns a reference and not a copy. For a missing key it refers to a static empty value, so the
// result is valid either way; otherwise it lives as long as the entry.
const eng::Value& field(const eng::ValueMap& entry, const char* key) {
    static const eng::Value kNone;
    auto it = entry.find(key);
    return it == entry.end() ? kNone : it->second;
}

// An index past the end, or an element that is no map, gives a static empty map. Callers can then
// read fields from a malformed list without testing each entry.
const eng::ValueMap& entryAt(const eng::ValueVector& levels, size_t index) {
    static const eng::ValueMap kEmpty;
    if (index >= levels.size() || levels[index].getType() != eng::Value::Type::MAP) return kEmpty;
    return levels[index].asValueMap();
}

// An entry marked as locked opens once its id has been purchased, so the list itself need not
// change after a sale.
bool isLocked(const eng::ValueMap& entry) {
    return field(entry, "isLock").asBool() && !Coins::isItemPurchased(field(entry, "id").asString());
}

eng::Label* shadowedLabel(const std::string& text, float size, const eng::Color4B& color) {
    eng::Label* label = eng::Label::createWithSystemFont(text, kFont, size);
    label->setTextColor(color);
    label->enableShadow(eng::Color4B::BLACK, eng::Size(2, -2));
    return label;
}

// The animation loops. For the walrus, kind and file differ, which gives
// "spine/roadSelect/walrus/", the app's spine folder and then "skeleton.json". The result may be
// null, and callers have to test it.
eng::SkeletonAnimation* skeleton(const char* kind, const char* file, const char* animation) {
    AppManager* app = AppManager::getInstance();
    char json[256], atlas[256];
    std::snprintf(json, sizeof json, "spine/roadSelect/%s/%s/%s.json", kind, app->spineFolder.c_str(), file);
    std::snprintf(atlas, sizeof atlas, "spine/roadSelect/%s/%s/%s.atlas", kind, app->spineFolder.c_str(),
                  file);
    eng::SkeletonAnimation* node = eng::SkeletonAnimation::createWithJsonFile(json, atlas, app->assetScale);
    if (node) node->setAnimation(0, animation, true);
    return node;
}

// Dark hides the lit pumpkin and shows the unlit one; lit does the reverse.
eng::Action* pumpkinFlicker(eng::Node* lit, eng::Node* unlit) {
    std::vector<eng::FiniteTimeAction*> steps;
    // Even places are dark and odd ones lit: dark 0.2, lit 0.2, dark 0.3, lit 0.3, dark 0.5, lit
    // 1.2, dark 1.2, together 3.9 seconds. The round both ends and begins dark, so the two join
    // into 1.4 seconds of darkness.
    const float waits[] = {0.2f, 0.2f, 0.3f, 0.3f, 0.5f, 1.2f, 1.2f};
    for (int i = 0; i < 7; ++i) {
        const bool on = i % 2 == 1;
        // Captures by value, because the loop variables are gone when the action runs. The action
        // belongs to the parent of both sprites, so the two pointers last as long as it does.
        steps.push_back(eng::CallFunc::create([lit, unlit, on] {
            lit->setVisible(on);
            unlit->setVisible(!on);
        }));
        steps.push_back(eng::DelayTime::create(waits[i]));
    }
    return eng::RepeatForever::create(eng::Sequence::create(steps));
}
}  // namespace

// Compares the exact spelling, capitals included: "Space" gives 2, and a name outside the table
// gives 0, which selectRoad turns down.
int RoadSelect::levelNumberOf(const std::string& theme) {
    for (int i = 0; i < 6; ++i)
        if (theme == kThemes[i]) return i + 1;
    return 0;
}

// Level 6 shares track 2 with level 2. The race still receives both numbers, which is how it gives
// the two different music and skies.
int RoadSelect::trackNumberOf(int level) {
    return level == 6 ? 2 : level;
}

bool RoadSelect::isSelecting() {
    return selecting;
}

eng::Scene* RoadSelect::createScene() {
    eng::Scene* scene = eng::Scene::create();
    if (RoadSelect* layer = eng::createAutoreleased<RoadSelect>()) scene->addChild(layer);
    return scene;
}

RoadSelect::~RoadSelect() {
    // While a race is on top, the race is the delegate; only a registration that is still this
    // layer's own is cleared.
    if (Coins::getInstance()->delegate == this) Coins::getInstance()->delegate = nullptr;
}

bool RoadSelect::init() {
    if (!eng::Layer::init()) return false;
    visibleSize = eng::Director::getInstance()->getVisibleSize();
    const float W = visibleSize.width, H = visibleSize.height;

    if (eng::Sprite* background = eng::Sprite::create("Map-bg.png")) {
        background->setPosition(0.5f * W, 0.5f * H);
        addChild(background, 0);
    }

    eng::Button* back = eng::Button::create("button-back.png", "button-back-on.png");
    // The listener is called for several touch phases; only the end of a press leaves the map.
    back->addTouchEventListener([this](eng::Ref* sender, eng::Button::TouchEventType type) {
        if (type == eng::Button::TouchEventType::ENDED) onBack(sender);
    });
    back->setPosition(eng::Vec2(0.048f * W, 0.93f * H));
    addChild(back, kTopZ);

    coinsPanel = eng::Sprite::create("inapp/coins-icon-bg.png");
    if (!coinsPanel) coinsPanel = eng::Sprite::create();
    coinsPanel->setPosition(0.8f * W, 0.93f * H);
    addChild(coinsPanel, kCounterZ);
    const eng::Size panel = coinsPanel->getContentSize();
    coinsLabel = CoinCounter::createLabel(panel, kFont, "0");
    coinsPanel->addChild(coinsLabel, kTopZ);

    levelsNode = eng::Node::create();
    addChild(levelsNode, 10);
    // Has to come before the pictures are added, since addLevel measures their positions and picks
    // their scale from currentLevel.
    currentLevel = 0;

    eng::FileUtils& files = eng::FileUtils::getInstance();
    const std::string path = files.fullPathForFilename("levels.plist");
    if (path.empty()) {
        ENG_LOGW(kTag, "levels.plist is missing; the map shows no levels");
        levels.clear();
    } else {
        levels = files.getValueVectorFromFile(path);
        if (levels.empty()) ENG_LOGW(kTag, "levels.plist lists no levels");
    }
    // A malformed entry still gets its picture, from an empty map, so the children of levelsNode
    // keep the same order and count as the list.
    for (size_t i = 0; i < levels.size(); ++i) addLevel(entryAt(levels, i), static_cast<int>(i));

    loadingLayer = eng::LayerColor::create(eng::Color4B(0, 0, 0, 220), W, H);
    // Built ahead and kept hidden, so selectRoad only has to make it visible at the moment the
    // race is about to load.
    loadingLayer->setVisible(false);
    addChild(loadingLayer, kCounterZ);
    if (eng::Sprite* car = eng::Sprite::create("load-1.png")) {
        car->setPosition(0.5f * W, 0.5f * H);
        loadingLayer->addChild(car);
        const eng::Size c = car->getContentSize();
        const struct {
            const char* file;
            float x, seconds;
        } wheels[] = {{"load-2.png", 0.15f, 2.0f}, {"load-3.png", 0.85f, 2.5f}};
        for (const auto& w : wheels) {
            eng::Sprite* wheel = eng::Sprite::create(w.file);
            if (!wheel) continue;
            // Placed relative to the car's own size, as its children, so the wheels stay in place
            // wherever the car picture is put.
            wheel->setPosition(w.x * c.width, 0.5f * c.height);
            wheel->runAction(eng::RepeatForever::create(eng::RotateBy::create(w.seconds, -610.0f)));
            car->addChild(wheel);
        }
    }

    eng::listenForTouches(this);
    dragging = false;
    touchStart = eng::Vec2();
    scheduleUpdate();
    setKeyboardEnabled(true);
    return true;
}

void RoadSelect::addLevel(const eng::ValueMap& entry, int index) {
    const std::string name = field(entry, "name").asString();
    eng::Sprite* picture = eng::Sprite::create("level-select/" + field(entry, "sprite").asString());
    if (!picture) {
        ENG_LOGW(kTag, "level %d (%s) has no picture \"%s\"", index, name.c_str(),
                 field(entry, "sprite").asString().c_str());
        // An empty sprite takes the missing picture's place. Skipping it would shift the later
        // children against the list, and a purchase would then open the wrong picture.
        picture = eng::Sprite::create();
    }
    const eng::Size s = picture->getContentSize();
    const float w = s.width, h = s.height;
    // With currentLevel 0 and pictures 500 wide, the entry with index 2 stands 2 * 650 = 1300 to
    // the right of the screen's centre.
    picture->setPosition(
        0.5f * visibleSize.width + w * levelDeltax * static_cast<float>(index - currentLevel),
        0.5f * visibleSize.height);
    picture->setScale(index == currentLevel ? scaleLevel : kSmallScale);
    levelsNode->addChild(picture, 0);

    // 1. The frame, closed on a level still to buy.
    const bool locked = isLocked(entry);
    if (eng::Sprite* frame =
            eng::Sprite::create(locked ? "level-select/level-bg-close.png" : "level-select/level-bg.png")) {
        // onItemPurchased finds the frame by this name to replace it.
        frame->setName("frame");
        if (locked) {
            // The closed frame hangs from its top edge, just above the picture's own top, so a
            // height different from the open frame's shows only at the bottom.
            frame->setAnchorPoint(eng::Vec2(0.5f, 1.0f));
            frame->setPosition(0.5f * w, 1.034f * h);
        } else {
            frame->setPosition(0.5f * w, 0.5f * h);
        }
        picture->addChild(frame);
    }
    // 2. The price button.
    if (locked) {
        const std::string id = field(entry, "id").asString();
        const int price = field(entry, "price").asInt();
        eng::Button* button = eng::Button::create("level-select/price-bg-level.png");
        // The name is used twice later: selectRoad pulses the button when a locked level is
        // tapped, and onItemPurchased removes it.
        button->setName("priceButton");
        button->setPosition(eng::Vec2(0.81f * w, -0.11f * h));
        const eng::Size b = button->getContentSize();
        const std::string text = formatInt(price);
        eng::Label* title = shadowedLabel(text, 0.57f * b.height, eng::Color4B(255, 252, 87, 255));
        title->setHorizontalAlignment(eng::TextHAlignment::Left);
        title->setAnchorPoint(eng::Vec2(0.0f, 0.5f));
        // The text starts at this x because of its left anchor. A five-digit price such as 12500
        // begins further left, at 0.27 of the button instead of 0.32, to make room for its extra
        // digit.
        title->setPosition((text.size() == 5 ? 0.27f : 0.32f) * b.width, 0.58f * b.height);
        button->addChild(title);
        // Copies the id and the price, because the press comes long after this method has returned
        // and must not lean on its local variables.
        button->addTouchEventListener([id, price](eng::Ref*, eng::Button::TouchEventType type) {
            if (type != eng::Button::TouchEventType::ENDED) return;
            eng::AudioEngine::play2d("click.mp3", false, 1.0f);
            // Nothing on the picture changes here; the frame and this button are replaced in
            // onItemPurchased.
            Coins::purchaseItem(id, price);
        });
        picture->addChild(button);
    }
    // 3. The glass shine, on every level.
    if (eng::Sprite* shine = eng::Sprite::create("roadSelect-lock.png")) {
        shine->setPosition(0.5f * w, 0.5f * h);
        picture->addChild(shine);
    }
    // 4. The name.
    eng::Label* label =
        shadowedLabel(LocalizationManager::getLocalizedText(name), 0.15f * h, eng::Color4B::WHITE);
    label->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    label->setPosition(0.5f * w, 1.15f * h);
    picture->addChild(label);

    // 5. The theme's decoration and the level number.
    const int level = levelNumberOf(name);
    // selectRoad reads the level number back from this tag; 0 marks a name that fits no theme.
    picture->setTag(level);
    eng::Node* decoration = nullptr;
    switch (level) {
        case 1:
            // The assignment inside the condition is intended: a skeleton that did not load leaves
            // decoration null, and the picture goes without one.
            if ((decoration = skeleton("giraffe", "giraffe", "animation")))
                decoration->setPosition(0.7f * w, 0.64f * h);
            break;
        case 2:
            if ((decoration = skeleton("luna", "luna", "animation2")))
                decoration->setPosition(0.1f * w, 0.22f * h);
            break;
        case 3:
            if (eng::Sprite* tree = eng::Sprite::create("christmas-tree.png")) {
                tree->setPosition(0.18f * w, 0.52f * h);
                if (eng::ParticleSystem* sparkles = eng::ParticleSystem::create("chTree.plist")) {
                    const eng::Size t = tree->getContentSize();
                    sparkles->setPosition(0.42f * t.width, 0.38f * t.height);
                    sparkles->setPositionType(eng::PositionType::Free);
                    sparkles->setAutoRemoveOnFinish(true);
                    tree->addChild(sparkles, 0, 999);
                }
                decoration = tree;
            }
            break;
        case 4:
            if ((decoration = skeleton("walrus", "skeleton", "animation")))
                decoration->setPosition(-0.005f * w, 0.38f * h);
            break;
        case 5:
            if (eng::Sprite* body = eng::Sprite::create("roadSelect-vent-vetr-body.png")) {
                body->setPosition(0.18f * w, 0.52f * h);
                if (eng::Sprite* vanes = eng::Sprite::create("roadSelect-vent-vetr.png")) {
                    const eng::Size v = body->getContentSize();
                    vanes->setPosition(0.402f * v.width, 0.662f * v.height);
                    // 110 degrees in 2.2 seconds is 50 degrees a second, so a full turn takes 7.2
                    // seconds.
                    vanes->runAction(eng::RepeatForever::create(eng::RotateBy::create(2.2f, 110.0f)));
                    body->addChild(vanes);
                }
                decoration = body;
            }
            break;
        case 6:
            if (eng::Sprite* patch = eng::Sprite::create("roadSelect-pumpkin_bg.png")) {
                patch->setPosition(0.15f * w, 0.32f * h);
                patch->setScale(1.25f);
                const eng::Size p = patch->getContentSize();
                eng::Sprite* lit = eng::Sprite::create("roadSelect-pumpkin_on.png");
                eng::Sprite* unlit = eng::Sprite::create("roadSelect-pumpkin_off.png");
                // The flicker switches between two sprites, so both are needed; if either is
                // missing, the patch stays on its own without a pumpkin.
                if (lit && unlit) {
                    for (eng::Sprite* s2 : {lit, unlit}) {
                        s2->setPosition(0.518f * p.width, 0.402f * p.height);
                        patch->addChild(s2);
                    }
                    patch->runAction(pumpkinFlicker(lit, unlit));
                }
                decoration = patch;
            }
            break;
        default:
            ENG_LOGW(kTag,
                     "level %d is named \"%s\", none of the six worlds: no decoration, and it starts no race",
                     index, name.c_str());
            break;
    }
    if (decoration) picture->addChild(decoration);
}

void RoadSelect::onEnter() {
    eng::Layer::onEnter();
    // onEnter runs again when a race is popped, and the race had made itself the delegate. The map
    // therefore has to register anew, and it redraws the balance because coins may have changed
    // meanwhile.
    Coins::getInstance()->delegate = this;
    onCoinsChange(false, 0.0f);
    eng::Director::getInstance()->purgeCachedData();
    // The layer that returns from a race is the one that started it, so its loading picture is
    // still showing and selecting is still true; both have to be undone before another road can be
    // chosen.
    if (loadingLayer) loadingLayer->setVisible(false);
    selecting = false;
}

void RoadSelect::onExit() {
    eng::Layer::onExit();
}

void RoadSelect::onBack(eng::Ref*) {
    eng::AudioEngine::play2d("click.mp3", false, 1.0f);
    eng::Director::getInstance()->popScene();
}

void RoadSelect::onKeyReleased(eng::KeyCode key, eng::Event*) {
    if (key == eng::KeyCode::Escape || key == eng::KeyCode::BackTab) onBack(nullptr);
}

void RoadSelect::update(float) {
    if (!dragging) return;
    // Positive when the finger has moved to the left. On a screen 1000 wide the threshold is 50,
    // so a move from x 600 to 540 gives 60 and brings in the next level.
    const float d = touchStart.x - touchCurrent.x;
    const float threshold = kDragShare * visibleSize.width;
    // Without levels this is -1, and neither branch below turns a page.
    const int last = static_cast<int>(levelsNode->getChildrenCount()) - 1;
    if (d > threshold) {
        // Cleared even at the end of the row, where no page turns: the touch is used up, and
        // lifting the finger is not taken for a tap.
        dragging = false;
        if (currentLevel < last) moveToLeft();
    } else if (d < -threshold) {
        dragging = false;
        if (currentLevel > 0) moveToRight();
    }
}

bool RoadSelect::onTouchBegan(eng::Touch* touch, eng::Event*) {
    // Both points are set together; otherwise update would measure the new start against the last
    // position of the previous touch.
    touchStart = touchCurrent = touch->getLocation();
    dragging = true;
    return true;
}

void RoadSelect::onTouchMoved(eng::Touch* touch, eng::Event*) {
    touchCurrent = touch->getLocation();
}

void RoadSelect::onTouchEnded(eng::Touch* touch, eng::Event*) {
    // Still set only when update has not seen a move beyond the threshold, which makes this touch
    // a tap.
    if (dragging) {
        const eng::Vec2 at = touch->getLocation();
        const auto& pictures = levelsNode->getChildren();
        for (size_t i = 0; i < pictures.size(); ++i) {
            // The box is in the coordinates of levelsNode. Comparing it with the touch directly
            // works because that node stays at the origin: turnPage moves the pictures and not the
            // node.
            if (!pictures[i]->getBoundingBox().containsPoint(at)) continue;
            const int index = static_cast<int>(i);
            // A tap on a side picture turns a single page towards it, even when it lies two places
            // away; only the centred picture starts a race.
            if (index == currentLevel)
                selectRoad(pictures[i]);
            else if (index < currentLevel)
                moveToRight();
            else
                moveToLeft();
            break;
        }
    }
    dragging = false;
}

void RoadSelect::onTouchCancelled(eng::Touch* touch, eng::Event* event) {
    onTouchEnded(touch, event);
}

// Named after the way the pictures travel: they slide to the left while the level index goes up.
void RoadSelect::moveToLeft() {
    turnPage(+1);
}

void RoadSelect::moveToRight() {
    turnPage(-1);
}

// Expects a neighbour to exist in the direction of step; update checks the ends of the row, and
// onTouchEnded turns only towards a picture that was hit. The index lookup guards the scaling, but
// currentLevel is changed without a test.
void RoadSelect::turnPage(int step) {
    eng::AudioEngine::play2d("select-scroll.mp3", false, 1.0f);
    const auto& pictures = levelsNode->getChildren();
    auto pictureAt = [&pictures](int index) -> eng::Node* {
        return index >= 0 && index < static_cast<int>(pictures.size()) ? pictures[index] : nullptr;
    };
    if (eng::Node* old = pictureAt(currentLevel))
        old->runAction(eng::ScaleTo::create(kTurnSeconds, kSmallScale));
    currentLevel += step;
    if (eng::Node* now = pictureAt(currentLevel))
        now->runAction(eng::ScaleTo::create(kTurnSeconds, scaleLevel));
    for (eng::Node* picture : pictures) {
        // The same product as in addLevel, so after the move each picture again stands at its
        // width * levelDeltax * (index - currentLevel) from the centre. With a width of 500, step
        // +1 moves it by -650.
        const float dx = -static_cast<float>(step) * picture->getContentSize().width * levelDeltax;
        picture->runAction(eng::EaseBackOut::create(eng::MoveBy::create(kTurnSeconds, eng::Vec2(dx, 0.0f))));
    }
}

void RoadSelect::selectRoad(eng::Node* sender) {
    if (selecting || !sender) return;
    const int level = sender->getTag();
    const auto& pictures = levelsNode->getChildren();
    // The number of pictures serves as "not found", a value no real index can have.
    size_t index = pictures.size();
    // The tag gives the level number and not the place in the list, so the place has to be looked
    // up for the lock test below.
    for (size_t i = 0; i < pictures.size(); ++i)
        if (pictures[i]->getTag() == level) {
            index = i;
            break;
        }
    if (level < 1 || level > 6 || index == pictures.size()) {
        ENG_LOGW(kTag, "level picture with tag %d names none of the six worlds; no race starts", level);
        return;
    }
    if (isLocked(entryAt(levels, index))) {
        eng::AudioEngine::play2d("inapp-wrong.mp3", false, 0.8f);
        // Points the player to the price: the button grows to 1.3 and shrinks back, within 0.7
        // seconds in all.
        if (eng::Node* price = pictures[index]->getChildByName("priceButton"))
            price->runAction(
                eng::Sequence::create(eng::ScaleTo::create(0.3f, 1.3f), eng::ScaleTo::create(0.4f, 1.0f)));
        return;
    }
    eng::AudioEngine::play2d("click.mp3", false, 1.0f);
    // Set before the delay starts, so a second tap during the half second or the fade cannot push
    // another race.
    selecting = true;
    loadingLayer->setVisible(true);
    // Draws a frame at once, so the loading picture is on screen before anything slow begins.
    eng::Director::getInstance()->renderOnce();
    const int track = trackNumberOf(level);
    // The race is built inside the callback and not while the sequence is put together, so the
    // heavy work of RoadScene's init waits until the loading picture has been up for half a
    // second.
    loadingLayer->runAction(
        eng::Sequence::create(eng::DelayTime::create(0.5f), eng::CallFunc::create([track, level] {
                                  ENG_LOGI(kTag, "starting track %d level %d", track, level);
                                  // Pushed and not replaced: the map stays beneath, and leaving
                                  // the race only has to pop.
                                  eng::Director::getInstance()->pushScene(eng::TransitionFade::create(
                                      1.2f, RoadScene::createScene(track, level)));
                              })));
}

void RoadSelect::onCoinsChange(bool, float) {
    if (!coinsLabel) return;
    coinsLabel->setString(formatInt(Coins::getInstance()->getCurrentCoins()));
    // Read again after each change of text, so that the label's scale goes with the current
    // balance.
    coinsLabel->setScale(Coins::labelScale());
}

void RoadSelect::onItemPurchased(std::string id) {
    // The first entry with this id is the one opened; an id that the list does not contain changes
    // nothing on the map.
    for (size_t i = 0; i < levels.size(); ++i) {
        if (field(entryAt(levels, i), "id").asString() != id) continue;
        const auto& pictures = levelsNode->getChildren();
        if (i >= pictures.size()) return;
        eng::Node* picture = pictures[i];
        picture->removeChildByName("priceButton");
        // The closed frame has to go before the open one is added, because both carry the same
        // name.
        picture->removeChildByName("frame");
        eng::AudioEngine::play2d("garage-itemPurchase.mp3", false, 0.8f);
        if (eng::Sprite* frame = eng::Sprite::create("level-select/level-bg.png")) {
            frame->setName("frame");
            const eng::Size s = picture->getContentSize();
            frame->setPosition(0.5f * s.width, 0.5f * s.height);
            picture->addChild(frame);
        }
        return;
    }
}

void RoadSelect::onNotEnoughCoins() {
    eng::AudioEngine::play2d("inapp-wrong.mp3", false, 0.8f);
    // The pulse ends on the scale that onCoinsChange gives the label and not on 1, so the number
    // returns to its fitted size.
    if (coinsLabel)
        coinsLabel->runAction(eng::Sequence::create(eng::ScaleTo::create(0.3f, 1.3f),
                                                    eng::ScaleTo::create(0.4f, Coins::labelScale())));
    if (NoCoinsPopup* popup = NoCoinsPopup::create()) {
        popup->setName(NoCoinsPopup::kNodeName);
        addChild(popup, kTopZ);
    }
}
