/*
 * Builds the finish popup from a layout and pays the player's reward into the wallet. createPopup
 * parks the race records in finishRows, because the layout reader calls onNodeLoaded before
 * createPopup gets the popup back; onNodeLoaded fills the table from them and notes the player's
 * reward and where its coins start. buttonClick splits that reward into flying parts, and land
 * credits each part as its coin arrives. inFlight_ is the shared ledger: a part is set to zero
 * when it is credited, so land and onExit cannot pay the same coins twice.
 */
#include "race/FinishPopup.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>

#include "core/AppManager.h"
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
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/text/Label.h"
#include "race/FinishPopupLoader.h"

using namespace eng;

namespace {
constexpr const char* kTag = "race";
// Z order of the coins and their sparkles among the popup's children, high enough to draw them
// over the board.
constexpr int kTopZ = 999999;

// The records of the popup being read, for its onNodeLoaded.
std::vector<Value> finishRows;

// A record that is not a map, or lacks the key, gives the shared empty value; being static, it can
// be returned by reference.
const Value& field(const Value& record, const char* key) {
    static const Value kNone;
    if (record.getType() != Value::Type::MAP) return kNone;
    const ValueMap& map = record.asValueMap();
    auto it = map.find(key);
    return it == map.end() ? kNone : it->second;
}

// The new frame reuses the pixel rectangle of the old one, so the replacement picture has to be
// laid out like the picture it replaces. If it cannot be made, the old picture stays.
void showPicture(Sprite* sprite, const std::string& file) {
    if (!sprite || !sprite->getSpriteFrame()) return;
    if (SpriteFrame* frame = SpriteFrame::create(file, sprite->getSpriteFrame()->getRectInPixels()))
        sprite->setSpriteFrame(frame);
}

// The pattern must take exactly one int. The longest used here, the opponent's picture name, has
// 18 fixed characters and at most 11 for the number, so it fits the 32 bytes.
std::string format(const char* pattern, int value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, pattern, value);
    return buf;
}
}  // namespace

// The ranges do not overlap, so a better place pays more whatever is drawn. Each call draws
// afresh, so a caller has to keep the result it shows.
int FinishPopup::rewardForPlace(int place) {
    switch (place) {
        case 1:
            return Random::randomInt(58, 82);
        case 2:
            return Random::randomInt(38, 52);
        case 3:
            return Random::randomInt(19, 32);
        case 4:
            return Random::randomInt(7, 18);
        default:
            return 0;
    }
}

std::vector<int> FinishPopup::rewardParts(int reward) {
    std::vector<int> parts;
    // Integer rounding up: a reward of 58 gives a step of 6, so nine parts of 6 and a last one of
    // 4; a reward of 7 gives seven parts of 1. For 0 the step is 0 too, but the loop never starts.
    const int step = (reward + 9) / 10;
    for (int rest = reward; rest > 0; rest -= step) parts.push_back(std::min(step, rest));
    return parts;
}

FinishPopup* FinishPopup::createPopup(std::vector<Value> rows, Vec2 target) {
    finishRows = std::move(rows);
    NodeLoaderLibrary library;
    library.registerNodeLoader("FinishPopup", std::make_unique<FinishPopupLoader>());
    FinishPopup* popup = nullptr;
    {
        // The reader lives only inside this block; the popup is autoreleased and outlasts it.
        LayoutReader reader(std::move(library));
        popup = dynamic_cast<FinishPopup*>(reader.readNodeGraphFromFile("FinishPopup.ccbi"));
    }
    if (!popup) {
        ENG_LOGE(kTag, "FinishPopup.ccbi gave no finish popup");
        finishRows.clear();
        return nullptr;
    }
    // The records move on only now, after onNodeLoaded has read them. The target can also wait
    // until here, since it is first used when the button is pressed.
    popup->rows_ = std::move(finishRows);
    finishRows.clear();
    popup->coinTarget = target;
    return popup;
}

bool FinishPopup::init() {
    return Layer::init();
}

MenuItem::Callback FinishPopup::onResolveCCBCCMenuItemSelector(Ref* target, const std::string& name) {
    if (target == this && name == "buttonClick") return [this](Ref* sender) { buttonClick(sender); };
    return {};
}

SelectorResolver::ControlHandler FinishPopup::onResolveCCBCCControlSelector(Ref*, const std::string&) {
    return {};
}

bool FinishPopup::onAssignCCBMemberVariable(Ref*, const std::string&, Node*) {
    return false;
}

bool FinishPopup::onAssignCCBCustomProperty(Ref*, const std::string&, const Value&) {
    return false;
}

void FinishPopup::onNodeLoaded(Node* node, NodeLoader*) {
    // Fills the popup only on the call for the popup itself, when its panels can be looked up by
    // tag.
    if (node != this) return;
    collected = false;
    // The winner's panel needs a first record that belongs to the player; an empty list shows the
    // other panel.
    const bool won = !finishRows.empty() && !field(finishRows.front(), "isComp").asBool();
    if (won) AudioEngine::play2d("finish.mp3", false, 1.0f);
    Node* winPanel = getChildByTag(1);
    Node* losePanel = getChildByTag(2);
    if (winPanel) winPanel->setVisible(won);
    if (losePanel) losePanel->setVisible(!won);
    Node* panel = won ? winPanel : losePanel;
    Node* board = panel ? panel->getChildByTag(1) : nullptr;
    table = board ? board->getChildByTag(1) : nullptr;
    if (!table) {
        ENG_LOGE(kTag, "FinishPopup.ccbi lacks the %s panel's board or table", won ? "winner's" : "other");
        return;
    }

    // The table's sounds, one sequence on the shown panel.
    struct Beat {
        float won, lost;
        const char* file;
    };
    // Each delay counts from the sound before it, not from the start: for a winner the sounds fall
    // at 4.04, 4.90, 5.23, 5.56, 5.86 and 6.32 seconds.
    static constexpr Beat kBeats[] = {
        {4.04f, 0.7f, "road-pop-table-bg.mp3"},    {0.86f, 0.9f, "road-pop-table-place.mp3"},
        {0.33f, 0.3f, "road-pop-table-place.mp3"}, {0.33f, 0.33f, "road-pop-table-place.mp3"},
        {0.3f, 0.33f, "road-pop-table-place.mp3"}, {0.46f, 0.5f, "road-pop-table-button.mp3"}};
    std::vector<FiniteTimeAction*> beats;
    for (const Beat& beat : kBeats) {
        beats.push_back(DelayTime::create(won ? beat.won : beat.lost));
        const char* file = beat.file;
        beats.push_back(CallFunc::create([file] { AudioEngine::play2d(file, false, 1.0f); }));
    }
    panel->runAction(Sequence::create(beats));

    for (size_t i = 0; i < finishRows.size(); ++i) {
        const Value& record = finishRows[i];
        const int place = static_cast<int>(i) + 1;
        // Drawn once and kept, so that the label and the coins paid out agree. The draw comes
        // before the row check, so a missing row still uses up a random number.
        const int rowReward = rewardForPlace(place);
        auto* row = dynamic_cast<Sprite*>(table->getChildByTag(place));
        if (!row) continue;
        const float rowHeight = row->getContentSize().height;
        if (auto* name = dynamic_cast<Label*>(row->getChildByTag(2))) {
            char text[256];
            std::snprintf(text, sizeof text, "%i. %s", place, field(record, "name").asString().c_str());
            name->setString(text);
            name->setFontSize(0.52f * rowHeight);
        }
        auto* rewardLabel = dynamic_cast<Label*>(row->getChildByTag(3));
        if (rewardLabel) {
            rewardLabel->setString(format("%i", rowReward));
            rewardLabel->setFontSize(0.5f * rowHeight);
        }
        auto* picture = dynamic_cast<Sprite*>(row->getChildByTag(1));
        const int hero = field(record, "persNum").asInt();
        if (field(record, "isComp").asBool()) {
            showPicture(picture, format("lboard-player-%i.png", hero));
        } else {
            showPicture(row, "lboard-line-my.png");
            reward = rowReward;
            // The label's position is relative to its row, so the row converts it.
            if (rewardLabel) coinOrigin = row->convertToWorldSpace(rewardLabel->getPosition());
            showPicture(picture, format("lboard-you-%i.png", hero));
        }
    }

    listenForTouches(this);
}

bool FinishPopup::onTouchBegan(Touch*, Event*) {
    return true;
}

void FinishPopup::onTouchMoved(Touch*, Event*) {}

void FinishPopup::onTouchEnded(Touch*, Event*) {}

void FinishPopup::onTouchCancelled(Touch* touch, Event* event) {
    onTouchEnded(touch, event);
}

void FinishPopup::buttonClick(Ref*) {
    // A second press would start the reward again; the flag also tells onExit that the reward has
    // been claimed.
    if (collected) return;
    collected = true;
    AudioEngine::play2d("click.mp3", false, 1.0f);
    AudioEngine::play2d("road-pop-table-coins.mp3", false, 1.0f);
    // Negative, so the coins dip below the straight line to the target instead of rising over it.
    const float jumpHeight = -0.15f * Director::getInstance()->getVisibleSize().height;

    const std::vector<int> parts = rewardParts(reward);
    // Filled before any coin starts, because land finds its amount by the same index k.
    inFlight_ = parts;
    for (size_t k = 0; k < parts.size(); ++k) {
        Sprite* coin = Sprite::create("road-coin.png");
        // An empty sprite stands in for a missing picture: the credit hangs on the coin's action,
        // so something must run it.
        if (!coin) coin = Sprite::create();
        coin->setPosition(coinOrigin);
        coin->setScale(0.8f);
        coin->setVisible(false);
        addChild(coin, kTopZ);
        const float w = coin->getContentSize().width;
        // Spreads the landings over 0.8 coin widths either side of the target: for a coin 50 wide,
        // from 40 left to 40 right.
        const Vec2 landing(coinTarget.x - 0.8f * w + 1.6f * w * static_cast<float>(Random::random01()),
                           coinTarget.y);
        // Coins leave 0.09 seconds apart and fly for 0.6, so the tenth lands about 1.41 seconds
        // after the press, ahead of the scene change at 2.5.
        coin->runAction(Sequence::create(DelayTime::create(static_cast<float>(k) * 0.09f), Show::create(),
                                         JumpTo::create(0.6f, landing, jumpHeight, 1),
                                         CallFunc::create([this, k, coin] { land(k, coin); })));
    }

    if (Node* board = table ? table->getParent() : nullptr) {
        board->runAction(Sequence::create(DelayTime::create(0.5f),
                                          EaseBackIn::create(ScaleTo::create(1.0f, 0.0f)),
                                          DelayTime::create(1.0f), CallFunc::create([] {
                                              AppManager::playBackgroundMusic("bg-garage.mp3");
                                              Director::getInstance()->popScene();
                                          })));
    }
}

// Credits one part and marks it paid before anything else happens; a part already at zero is
// skipped. The coin goes last because the sparkle takes its position.
void FinishPopup::land(size_t part, Sprite* coin) {
    if (part >= inFlight_.size() || inFlight_[part] == 0) return;
    const int amount = inFlight_[part];
    inFlight_[part] = 0;
    Coins::getInstance()->addCoins(amount);
    AudioEngine::play2d(AppManager::getInstance()->isIOS ? "road-coin3.mp3" : "road-coin3.ogg", false, 0.8f);
    if (ParticleSystem* sparkle = ParticleSystem::create("coinPart.plist")) {
        sparkle->setPosition(coin->getPosition());
        sparkle->setPositionType(PositionType::Relative);
        sparkle->setAutoRemoveOnFinish(true);
        sparkle->setGlobalZOrder(999911);
        addChild(sparkle, kTopZ);
    }
    coin->removeFromParent();
}

int FinishPopup::coinsInFlight() const {
    int sum = 0;
    for (int amount : inFlight_) sum += amount;
    return sum;
}

void FinishPopup::onExit() {
    // Leaving while coins still fly (the race's back key): they are the
    // child's already, so they all go into the wallet now.
    if (collected) {
        // The sum has to be taken before the ledger is cleared. With a reward of 58 and four coins
        // of 6 landed, 24 are paid already and the remaining 34 are added here; the zeros then
        // make a later land do nothing.
        const int rest = coinsInFlight();
        std::fill(inFlight_.begin(), inFlight_.end(), 0);
        if (rest > 0) {
            ENG_LOGI(kTag, "popup closed with %d coins in flight: credited now", rest);
            Coins::getInstance()->addCoins(rest);
        }
    }
    Layer::onExit();
}
