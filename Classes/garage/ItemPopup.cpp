/*
 * Lays out an offer for one locked item: a dimmed screen, a panel with a clipped preview on its
 * left, the name and description on its right, and buttons to close or buy. createPopup puts the
 * entry and its kind into two statics, and init reads them back, builds the panel and has
 * buildPreview fill the window. Buying goes through Coins: a refused purchase leaves the popup
 * open, an accepted one removes it. The statics are shared by all popups, so they hold just the
 * latest entry.
 */
#include "garage/ItemPopup.h"

#include <cstdio>

#include "core/Coins.h"
#include "core/LocalizationManager.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInterval.h"
#include "engine/audio/AudioEngine.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/layout/LayoutReader.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "garage/CarParts.h"
#include "garage/GarageScene.h"
#include "selection/CarSelect.h"

using namespace eng;

ValueMap ItemPopup::itemData;
ItemPopup::ItemType ItemPopup::itemType = ItemPopup::NoPreview;

namespace {
constexpr const char* kFont = "HelveticaNeue-Bold";
const Color4B kTextColor(12, 86, 113, 255);

std::string readString(const ValueMap& map, const char* key) {
    return valueForKey(map, key).asString();
}
int readInt(const ValueMap& map, const char* key) {
    return valueForKey(map, key).asInt();
}

// "\n" written as two characters in the text files becomes a line break.
std::string withLineBreaks(const std::string& text) {
    // The result is never longer than the input, so one reserve is enough. The nine characters of
    // Fast\nred come out as eight, with a real line break in the middle.
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // The bound on i + 1 comes before the look at the next character, so a lone backslash at
        // the end of the text is copied as it is.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            // Steps over the n, which would otherwise be copied after the break.
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// A dark copy of `main` a little down and to the left, as if the item lay on the window's floor.
Sprite* shadowOf(Sprite* main, const std::string& frame) {
    // Scale, anchor and position are copied once from `main`, so it must be fully placed before
    // this call; later changes to it do not reach the shadow. The caller adds the shadow to the
    // window, below `main`.
    Sprite* shadow = Sprite::createWithSpriteFrameName(frame);
    shadow->setColor(Color3B(0, 0, 0));
    shadow->setOpacity(100);
    shadow->setScale(main->getScaleX(), main->getScaleY());
    shadow->setAnchorPoint(main->getAnchorPoint());
    // The offset follows the unscaled width: a picture 100 wide at (-50, 0) gets its shadow at
    // (-56, -8).
    const float w = main->getContentSize().width;
    shadow->setPosition(main->getPosition() + Vec2(-0.06f * w, -0.08f * w));
    return shadow;
}
}  // namespace

std::string ItemPopup::priceTitle(int price) {
    char digits[32];
    snprintf(digits, sizeof digits, "%i", price);
    const std::string text = digits;
    // Three and four digits both end up five characters wide. Other lengths stay unpadded, so 50
    // and 12500 come back as they are.
    if (text.size() == 3) return "  " + text;
    if (text.size() == 4) return " " + text;
    return text;
}

ItemPopup* ItemPopup::createPopup(const ValueMap& item, ItemType type) {
    // Both statics must be set before the popup is made: init takes no arguments and reads the
    // entry and the kind from them.
    itemData = item;
    itemType = type;
    return createAutoreleased<ItemPopup>();
}

bool ItemPopup::init() {
    if (!Layer::init()) return false;
    AudioEngine::play2d("garage-access-take.mp3", false, 1.0f);

    const Size visible = Director::getInstance()->getVisibleSize();
    const float W = visible.width, H = visible.height;
    const std::string id = readString(itemData, "id");
    const int price = readInt(itemData, "price");
    // Not const because buildPreview may replace it: a hero is titled by its "name" entry, the
    // other kinds by their id.
    std::string title = LocalizationManager::getLocalizedText(id);
    const std::string text = LocalizationManager::getLocalizedText(readString(itemData, "description"));

    // The dimming layer is a child of the popup and not of the panel, so it covers the screen at
    // once while the panel is still growing.
    addChild(LayerColor::create(Color4B(0, 0, 0, 220), W, H));

    Sprite* panel = Sprite::create("pop/pop-item-bg.png");
    panel->setPosition(W / 2, H / 2);
    addChild(panel);
    const float PW = panel->getContentSize().width, PH = panel->getContentSize().height;

    // The preview window: everything outside the mask's opaque area is cut away.
    ClippingNode* window = ClippingNode::create(Sprite::create("pop/pop-item-mask.png"));
    // Mask pixels fainter than this alpha count as outside, which keeps the soft rim of the mask
    // picture from showing the preview.
    window->setAlphaThreshold(0.8f);
    window->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The window sits at the panel's centre, so the negative x offsets used in buildPreview land
    // in the panel's left half, beside the texts that start at 0.51 of its width.
    window->setPosition(PW / 2, PH / 2);
    panel->addChild(window);
    // Has to run before the title label is made, since it can change `title`.
    buildPreview(window, PW, PH, title);

    Button* close = Button::create("pop/pop-item-button-close.png");
    close->setPosition(Vec2(0.98f * PW, 0.98f * PH));
    close->addTouchEventListener([this](Ref*, Button::TouchEventType type) {
        if (type != Button::TouchEventType::ENDED) return;
        AudioEngine::play2d("click.mp3", false, 1.0f);
        // Stays the last statement: leaving the parent can release the popup, and this handler
        // with it.
        removeFromParent();
    });
    panel->addChild(close, kPopupZ);

    Label* titleLabel = Label::createWithSystemFont(title, kFont, 0.09f * PH);
    titleLabel->setTextColor(Color4B::WHITE);
    titleLabel->enableShadow(Color4B::BLACK, Size(2, -2));
    titleLabel->setAnchorPoint(Vec2(0, 0.5f));
    titleLabel->setPosition(0.51f * PW, 0.86f * PH);
    panel->addChild(titleLabel);

    // The text wraps at 0.46 of the panel's width, so it ends at 0.51 + 0.46 = 0.97 of it. A
    // height of 0 leaves the number of lines open, and the top-left anchor makes the text grow
    // downwards from 0.78 of the height.
    Label* textLabel = Label::createWithSystemFont(withLineBreaks(text), kFont, 0.063f * PH,
                                                   Size(0.46f * PW, 0), TextHAlignment::Left);
    textLabel->setTextColor(kTextColor);
    textLabel->setAnchorPoint(Vec2(0, 1));
    textLabel->setPosition(0.51f * PW, 0.78f * PH);
    panel->addChild(textLabel);

    Button* buy = Button::create("pop/pop-item-button-buy.png");
    const Size buySize = buy->getContentSize();
    buy->setTitleText(priceTitle(price));
    buy->setTitleFontSize(0.6f * buySize.height);
    Label* priceLabel = buy->getTitleLabel();
    priceLabel->enableShadow(Color4B::BLACK, Size(2, -2));
    priceLabel->setFontName(kFont);
    priceLabel->setAnchorPoint(Vec2(0, 0.5f));
    priceLabel->setHorizontalAlignment(TextHAlignment::Left);
    priceLabel->setPosition(0.28f * buySize.width, 0.585f * buySize.height);
    buy->setPosition(Vec2(0.7f * PW, 0.19f * PH));
    // The button keeps its own copies: itemData may be replaced by a later popup.
    const std::string carId = readString(itemData, "car_id"), wheelId = readString(itemData, "wheel_id");
    // Acts when the press ends on the button; the other touch events are ignored. The order
    // matters: the item is paid for first, the hero's extras are granted only after that
    // succeeded, and the popup goes last because removing it can release it.
    buy->addTouchEventListener([this, id, price, carId, wheelId](Ref*, Button::TouchEventType type) {
        if (type != Button::TouchEventType::ENDED) return;
        AudioEngine::play2d("click.mp3", false, 1.0f);
        // Refused: the scene's onNotEnoughCoins has opened its popup above this one.
        if (!Coins::purchaseItem(id, price)) return;
        if (itemType == Hero) {
            // The hero's default body and wheel come with the hero.
            Coins::purchaseItem(carId);
            Coins::purchaseItem(wheelId);
        }
        removeFromParent();
    });
    panel->addChild(buy, kPopupZ);
    // One pulse takes two seconds, up to 1.12 and back to 1. Both targets are absolute scales, so
    // the size does not drift however long it repeats.
    buy->runAction(RepeatForever::create(Sequence::create(EaseSineIn::create(ScaleTo::create(1.0f, 1.12f)),
                                                          EaseSineOut::create(ScaleTo::create(1.0f, 1.0f)))));

    // The panel starts at nothing and springs slightly past full size before settling. Everything
    // on it is its child and grows with it.
    panel->setScale(0);
    panel->runAction(EaseBackOut::create(ScaleTo::create(0.6f, 1.0f)));

    listenForTouches(this);
    return true;
}

// Fills the window according to itemType and returns early where there is nothing to show. `title`
// is changed for a hero only.
void ItemPopup::buildPreview(Node* window, float PW, float PH, std::string& title) {
    switch (itemType) {
        case NoPreview:
            return;
        case Hero: {
            title = LocalizationManager::getLocalizedText(readString(itemData, "name"));
            LayoutReader reader;
            auto* car = dynamic_cast<Sprite*>(reader.readNodeGraphFromFile("DefaultCar.ccbi"));
            // Without a car layout the window stays empty, but the title already holds the hero's
            // name and the popup remains usable.
            if (!car) return;
            car->setTag(readInt(itemData, "heroNum"));
            car->setScale(0.6f);
            car->setPosition(-0.24f * PW, -0.12f * PH);
            CarSelect::setupCar(car);
            window->addChild(car);
            return;
        }
        case Body: {
            // Our body layers share one canvas and are drawn to stack (the car art's
            // contract), so the preview shows them stacked as the body they
            // make, roof over cabin, each layer on its own black shadow. Side by side
            // at this scale they would not fit the window.
            const int body = readInt(itemData, "spriteNum");
            const Color3B color = GarageScene::getCarColor(body);
            // The width of layer 2 alone sets the shadow distance, so the three shadows move by
            // the same amount and stay aligned with each other.
            const float RW =
                Sprite::createWithSpriteFrameName(car::bodyFrameName(body, 2))->getContentSize().width;
            // Scaled by the same 0.55 as the layers: a body 200 wide gives a shift of (-3.3,
            // -4.4).
            const Vec2 at(-0.25f * PW, 0.04f * PH);
            // A shadow close under the body: the layers overlap, so a far one would smear.
        const Vec2 shadowShift(-0.03f * RW * 0.55f, -0.04f * RW * 0.55f);
            for (int layer : {2, 3, 1}) {  // the car's own drawing order
                const std::string frame = car::bodyFrameName(body, layer);
                Sprite* holder = Sprite::createWithSpriteFrameName(frame);
                holder->setColor(color);
                holder->setScale(0.55f);
                holder->setAnchorPoint(Vec2(0.5f, 0.5f));
                // The holder itself is drawn at opacity 0; it gives `face` and the shading on it
                // their place and scale.
                holder->setOpacity(0);
                holder->setPosition(at);
                Sprite* face = Sprite::createWithSpriteFrameName(frame);
                face->setColor(color);
                face->setPosition(holder->getContentSize().width / 2, holder->getContentSize().height / 2);
                holder->addChild(face, 3);
                Sprite* shade = Sprite::createWithSpriteFrameName(car::shadeFrameName(body, layer));
                shade->setPosition(face->getContentSize().width / 2, face->getContentSize().height / 2);
                face->addChild(shade);

                Sprite* shadow = Sprite::createWithSpriteFrameName(frame);
                shadow->setAnchorPoint(holder->getAnchorPoint());
                shadow->setScale(0.55f);
                shadow->setPosition(at + shadowShift);
                shadow->setColor(Color3B(0, 0, 0));
                shadow->setOpacity(100);
                // Shadows share z 1 and holders z 2, so no layer's shadow falls on another layer
                // of the body. Within one z the order of adding decides, which is why the loop's
                // order counts.
                window->addChild(shadow, 1);
                window->addChild(holder, 2);
            }
            return;
        }
        case Wheel:
        case Motor:
        case Accessory: {
            const std::string frame = readString(itemData, "sprite");
            Sprite* main = Sprite::createWithSpriteFrameName(frame);
            main->setAnchorPoint(Vec2(0.5f, 0.5f));
            main->setPosition(-0.25f * PW, 0);
            // The anchor picks the point of the picture that lies on the given position, so each
            // kind is centred by eye through its anchor, scale and offset.
            if (itemType == Motor) {
                main->setAnchorPoint(Vec2(0.45f, 0.4f));
            } else if (itemType == Wheel) {
                main->setScale(1.3f);
            } else {
                // An accessory's "type" chooses its placing; an unknown type keeps the middle
                // anchor and the position set above and is just enlarged. For a pipe, the anchor
                // (0.85, 0.08) puts most of the picture to the left of and above its position.
                const std::string type = readString(itemData, "type");
                if (type == "air") {
                    main->setScale(1.2f);
                    main->setAnchorPoint(Vec2(0.7f, 0.05f));
                    main->setPosition(-0.184f * PW, -0.16f * PH);
                } else if (type == "siren") {
                    main->setScale(1.5f);
                    main->setAnchorPoint(Vec2(0.4f, 0.05f));
                    main->setPosition(-0.25f * PW, -0.1f * PH);
                } else if (type == "pipe") {
                    main->setScale(1.3f);
                    main->setAnchorPoint(Vec2(0.85f, 0.08f));
                    main->setPosition(-0.2f * PW, -0.2f * PH);
                } else {
                    main->setScale(1.3f);
                }
            }
            // Comes after all the placing above, because shadowOf copies what `main` has at this
            // moment.
            window->addChild(shadowOf(main, frame), 1);
            window->addChild(main, 2);
            return;
        }
    }
}

bool ItemPopup::onTouchBegan(Touch*, Event*) {
    // Accepts a touch wherever it lands. The handlers below do nothing with it, so a tap on the
    // dimmed area does not close the popup; its buttons do that.
    return true;
}
void ItemPopup::onTouchMoved(Touch*, Event*) {}
void ItemPopup::onTouchEnded(Touch*, Event*) {}
void ItemPopup::onTouchCancelled(Touch* touch, Event* event) {
    onTouchEnded(touch, event);
}
