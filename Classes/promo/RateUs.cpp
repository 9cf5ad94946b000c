/*
 * Counts launches in the persistent store and shows a star-rating panel whose answer decides
 * whether it comes back. setParams has to run first, because it fills the product key and store
 * link that init and onSubmit read later. init builds the panel with the submit button shrunk to
 * nothing; onStar records the touched star by its tag and brings that button out. onCancel and
 * onSubmit both take the layer off its parent and then write the store, so the outcome counts when
 * setParams next reads it.
 */
#include "promo/RateUs.h"

#include "core/LocalizationManager.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "promo/BannerManager.h"

using namespace eng;

std::string RateUs::platform;
std::string RateUs::appName;
int RateUs::currCount = 0;
int RateUs::maxCount = 0;
bool RateUs::isRated = false;
bool RateUs::isNeedToRate = false;

namespace {

// File-local, so that code outside reads it through getStoreLink and setParams alone writes it.
std::string storeLink;
const char* const promptFontFile = "arial.ttf";
constexpr const char* kSystemFont = "HelveticaNeue-Medium";
constexpr int kButtonZ = 9;
const Color3B kCancelTitle(102, 97, 58);
const Color3B kSubmitTitle(239, 237, 221);

// A missing key gives an empty string, not the English default, so a language entry has to carry
// all three "rate_" keys to fill the panel.
std::string valueString(const ValueMap& map, const char* key) {
    auto it = map.find(key);
    return it == map.end() ? std::string() : it->second.asString();
}

}  // namespace

std::string RateUs::storeLinkFor(const std::string& platformName, const std::string& productKey) {
    return Settings::get("storeLink." + platformName + "." + productKey);
}

std::string RateUs::iconFileFor(const std::string& productKey) {
    return "rate-icon-" + productKey + ".png";
}

const std::string& RateUs::getStoreLink() {
    return storeLink;
}

std::string RateUs::withLineBreak(std::string text) {
    // The search is for two characters, a backslash and an n, not for a real line break. If the
    // pair sits at index 2, the result is the first two characters, a break, and the text from
    // index 4 on.
    const size_t at = text.find("\\n");
    if (at == std::string::npos) return text;
    return text.substr(0, at) + '\n' + text.substr(at + 2);
}

void RateUs::setParams(const std::string& platformName, const std::string& productKey) {
    auto& store = UserDefault::getInstance();
    platform = platformName;
    appName = productKey;
    // The stored count starts at 0, so the first launch gives 1 and the fifth reaches kFirstDue.
    // The prompt then stays due on launches 6, 7 and so on until an answer changes the store.
    currCount = store.getIntegerForKey(kCountKey, 0) + 1;
    store.setIntegerForKey(kCountKey, currCount);
    store.flush();
    maxCount = store.getIntegerForKey(kMaxCountKey, kFirstDue);
    isNeedToRate = currCount >= maxCount;
    isRated = store.getBoolForKey(kIsRatedKey, false);
    // A submitted rating overrides the count for good, whatever the two counters say.
    if (isRated) isNeedToRate = false;
    storeLink = storeLinkFor(platform, appName);
}

RateUs::~RateUs() = default;

bool RateUs::init() {
    if (!Layer::init()) return false;
    selectedStar = 0;
    visibleSize = Director::getInstance()->getVisibleSize();
    const float W = visibleSize.width, H = visibleSize.height;
    addChild(LayerColor::create(Color4B(0, 0, 0, 230), W, H));

    panel = Sprite::create("rate-bg.png");
    // The panel starts centred half a screen above the top edge, then drops to the middle after
    // the half-second delay and the sound.
    panel->setPosition(W / 2, 1.5f * H);
    addChild(panel);
    panel->runAction(Sequence::create(
        DelayTime::create(0.5f), CallFunc::create([] { AudioEngine::play2d("inapp-true.mp3", false, 1.0f); }),
        EaseBackOut::create(MoveTo::create(1.0f, Vec2(W / 2, H / 2)))));
    const Size p = panel->getContentSize();

    Sprite* icon = Sprite::create(iconFileFor(appName));
    icon->setPosition(0.5f * p.width, 0.77f * p.height);
    icon->setName("icon");
    panel->addChild(icon);

    std::string text = "Enjoying the game?\nPlease rate us";
    std::string cancel = "Cancel";
    std::string submit = "Submit";
    const std::string file = FileUtils::getInstance().fullPathForFilename("localization_rate.plist");
    // Without the file, texts stays empty and the lookup below fails, which leaves the English
    // defaults in place; an entry that is not a map does the same.
    if (!file.empty()) texts = FileUtils::getInstance().getValueMapFromFile(file);
    auto entry = texts.find(LocalizationManager::getLocalizableFolderName());
    if (entry != texts.end() && entry->second.getType() == Value::Type::MAP) {
        const ValueMap& language = entry->second.asValueMap();
        text = withLineBreak(valueString(language, "rate_text"));
        cancel = valueString(language, "rate_cancel");
        submit = valueString(language, "rate_submit");
    }
    const bool system = LocalizationManager::isSystemFont();
    const std::string font = system ? kSystemFont : promptFontFile;
    auto makeLabel = [&](const std::string& s, float size) {
        return system ? Label::createWithSystemFont(s, font, size, Size(), TextHAlignment::Center,
                                                    TextVAlignment::Center)
                      : Label::createWithTTF(s, font, size, Size(), TextHAlignment::Center,
                                             TextVAlignment::Center);
    };
    // The font size follows the icon's width, so the text scales with the artwork: an icon 200
    // wide gives size 38.
    Label* label = makeLabel(text, 0.19f * icon->getContentSize().width);
    label->setName("text");
    label->setTextColor(Color4B(255, 255, 255, 255));
    label->setPosition(0.5f * p.width, 0.49f * p.height);
    panel->addChild(label);

    for (int k = 0; k < 5; ++k) {
        Button* star = Button::create("rate-star-off.png", "rate-star-on.png");
        star->setTag(kFirstStarTag + k);
        // Star centres are 1.25 star widths apart, which leaves a gap of a quarter star between
        // neighbours.
        star->setPosition(
            Vec2(1.25f * static_cast<float>(k) * star->getContentSize().width + 0.188f * p.width,
                 0.32f * p.height));
        star->addClickEventListener([this, k](Ref*) { onStar(kFirstStarTag + k); });
        panel->addChild(star, kButtonZ);
        stars[k] = star;
    }

    auto titled = [&](const char* picture, const std::string& title, const Color3B& colour, float titleSize) {
        Button* button = Button::create(picture);
        button->setTitleFontName(font);
        // A titleSize of 0 asks for a size taken from the button's own picture. Submit passes a
        // size computed from the cancel button instead, so both titles match even if the pictures
        // differ in width.
        button->setTitleFontSize(titleSize > 0 ? titleSize : 0.1441f * button->getContentSize().width);
        button->setTitleColor(colour);
        button->setTitleText(title);
        return button;
    };
    cancelButton = titled("rate-button-cancel.png", cancel, kCancelTitle, 0);
    cancelButton->setName("cancel");
    cancelButton->setPosition(Vec2(0.5f * p.width, 0.116f * p.height));
    cancelButton->addClickEventListener([this](Ref*) { onCancel(); });
    panel->addChild(cancelButton, kButtonZ);

    submitButton = titled("rate-button-submit.png", submit, kSubmitTitle,
                          0.1441f * cancelButton->getContentSize().width);
    submitButton->setName("submit");
    // Scale 0 keeps the button out of sight until onStar grows it to full size.
    submitButton->setScale(0);
    submitButton->setPosition(Vec2(0.73f * p.width, 0.116f * p.height));
    submitButton->addClickEventListener([this](Ref*) { onSubmit(); });
    panel->addChild(submitButton, kButtonZ);
    return true;
}

void RateUs::onEnter() {
    Layer::onEnter();
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    // Registered on every enter and dropped in onExit, so a layer that enters again does not end
    // up with two listeners.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void RateUs::onExit() {
    Layer::onExit();
    getEventDispatcher()->removeEventListenersForTarget(this);
}

bool RateUs::onTouchBegan(Touch*, Event*) {
    return true;
}

void RateUs::onStar(int tag) {
    selectedStar = tag;
    for (Button* star : stars) {
        // Tags run from 11 to 15, so touching tag 13 lights 11, 12 and 13 and turns 14 and 15 off;
        // a lower choice later dims the rest again.
        star->loadTextureNormal(star->getTag() <= selectedStar ? "rate-star-on.png" : "rate-star-off.png");
    }
    AudioEngine::play2d("click.mp3", false, 1.0f);
    const Size p = panel->getContentSize();
    // A second touch within 0.4 seconds would otherwise leave two moves and two scalings running
    // on the same buttons.
    cancelButton->stopAllActions();
    submitButton->stopAllActions();
    cancelButton->runAction(MoveTo::create(0.4f, Vec2(0.27f * p.width, 0.12f * p.height)));
    submitButton->runAction(ScaleTo::create(0.4f, 1.0f));
}

void RateUs::onCancel() {
    // The layer goes away with its buttons; keep it to the end of the frame.
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
    AudioEngine::play2d("click.mp3", false, 1.0f);
    auto& store = UserDefault::getInstance();
    // The count restarts at 0 together with the new threshold; keeping the old count would bring
    // the prompt back sooner than 17 launches.
    store.setIntegerForKey(kMaxCountKey, kDueAfterCancel);
    store.setIntegerForKey(kCountKey, 0);
    store.flush();
}

void RateUs::onSubmit() {
    if (selectedStar < kFirstStarTag) return;  // hidden until a star is touched
    // Turns the tag into a count: tag 11 is one star and tag 15 is five. The 10 is kFirstStarTag -
    // 1 and must change with it.
    const int starCount = selectedStar - 10;
    retain();
    autorelease();
    removeFromParentAndCleanup(true);
    AudioEngine::play2d("click.mp3", false, 1.0f);
    auto& store = UserDefault::getInstance();
    store.setBoolForKey(kIsRatedKey, true);
    store.flush();
    BannerManager::getInstance()->sendEventRateStar(starCount);
    if (starCount >= 4) Application::getInstance().openURL(storeLink);
}
