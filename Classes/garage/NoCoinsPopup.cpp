/*
 * Shows a message panel over a dimmed screen and goes away when either of its two buttons is
 * tapped. init builds everything in one pass: the panel sets the scale for positions, the picture
 * on it sets the text sizes, and both buttons share one closing handler. Nothing is reported back
 * to the scene that opened it.
 */
#include "garage/NoCoinsPopup.h"

#include "core/LocalizationManager.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInterval.h"
#include "engine/audio/AudioEngine.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

using namespace eng;

namespace {
constexpr const char* kFont = "HelveticaNeue-Bold";
// Orders the picture and the buttons among the panel's own children, above the two labels.
constexpr int kTopZ = 999999;
}  // namespace

NoCoinsPopup* NoCoinsPopup::create() {
    return createAutoreleased<NoCoinsPopup>();
}

bool NoCoinsPopup::init() {
    if (!Layer::init()) return false;
    const Size visible = Director::getInstance()->getVisibleSize();
    const float W = visible.width, H = visible.height;
    addChild(LayerColor::create(Color4B(0, 0, 0, 220), W, H));

    Sprite* panel = Sprite::create("pop/pop-nocoins-bg.png");
    panel->setPosition(W / 2, H / 2);
    addChild(panel);
    const float PW = panel->getContentSize().width, PH = panel->getContentSize().height;

    Sprite* picture = Sprite::create("pop/pop-nocoins-img.png");
    picture->setPosition(0.194f * PW, 0.631f * PH);
    panel->addChild(picture, kTopZ);
    // Text sizes follow the picture's height: at 200 the title is 68 and the message 60.
    const float IH = picture->getContentSize().height;

    Label* title = Label::createWithSystemFont(LocalizationManager::getLocalizedText("nocoins_title"), kFont,
                                               0.34f * IH);
    title->setTextColor(Color4B::WHITE);
    title->enableShadow(Color4B::BLACK, Size(2, -2));
    title->setAnchorPoint(Vec2(0, 0.5f));
    title->setPosition(0.329f * PW, 0.69f * PH);
    panel->addChild(title);

    // The empty size sets no wrap width, unlike the item popup's description, so a translation has
    // to fit the panel on its own. The top-left anchor lets further lines run downwards.
    Label* message = Label::createWithSystemFont(LocalizationManager::getLocalizedText("nocoins_sub"), kFont,
                                                 0.3f * IH, Size(), TextHAlignment::Left);
    message->setTextColor(Color4B(12, 86, 113, 255));
    message->setAnchorPoint(Vec2(0, 1));
    message->setPosition(0.329f * PW, 0.61f * PH);
    panel->addChild(message);

    // Copied into both buttons. removeFromParent stays last, since it can release the popup that
    // the handler captured.
    auto closeOnEnd = [this](Ref*, Button::TouchEventType type) {
        if (type != Button::TouchEventType::ENDED) return;
        AudioEngine::play2d("click.mp3", false, 1.0f);
        removeFromParent();
    };
    Button* close = Button::create("pop/pop-item-button-close.png");
    close->setPosition(Vec2(0.97f * PW, 0.97f * PH));
    close->addTouchEventListener(closeOnEnd);
    panel->addChild(close, kTopZ);

    Button* ok = Button::create("pop/pop-nocoins-butt-no.png");
    const float BW = ok->getContentSize().width, BH = ok->getContentSize().height;
    ok->setTitleText(LocalizationManager::getLocalizedText("nocoins_no"));
    ok->setTitleFontName(kFont);
    ok->setTitleFontSize(0.5f * BH);
    Label* okTitle = ok->getTitleLabel();
    // Placed a little above the middle of the button, at 0.55 of its height.
    okTitle->setPosition(0.5f * BW, 0.55f * BH);
    ok->setPosition(Vec2(0.687f * PW, 0.272f * PH));
    ok->addTouchEventListener(closeOnEnd);
    panel->addChild(ok, kTopZ);

    // Set before the action starts, so the panel is not seen at full size first.
    panel->setScale(0);
    panel->runAction(EaseBackOut::create(ScaleTo::create(0.5f, 1.0f)));

    listenForTouches(this);
    return true;
}

bool NoCoinsPopup::onTouchBegan(Touch*, Event*) {
    // Accepts a touch anywhere; taps beside the buttons have no effect on the popup.
    return true;
}
void NoCoinsPopup::onTouchMoved(Touch*, Event*) {}
void NoCoinsPopup::onTouchEnded(Touch*, Event*) {}
void NoCoinsPopup::onTouchCancelled(Touch* touch, Event* event) {
    onTouchEnded(touch, event);
}
