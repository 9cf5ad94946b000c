/*
 * Puts a dimmed full-screen layer with a sum and three answer buttons over the scene until it is
 * answered or closed. init draws the numbers, builds the panel and installs a touch listener that
 * blocks what lies beneath. A right answer or the close button runs its stored callback and then
 * dismisses the gate; a wrong answer only shakes the button and leaves the same sum standing.
 */
#include "promo/ParentalGate.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "core/LocalizationManager.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionInterval.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

using namespace eng;

namespace {

constexpr int kPanelZ = 99;
const Color3B kQuestionColor(251, 88, 52);

// A number centred on its plate, box or button, sized from what holds it.
Label* numberLabel(const std::string& text, const Size& holder) {
    // The font follows the holder's width: a plate 100 wide gets size 48.
    Label* label = Label::createWithTTF(text, ParentalGate::gateFontFile, 0.48f * holder.width, Size(),
                                        TextHAlignment::Center, TextVAlignment::Center);
    label->setPosition(holder.width / 2, holder.height / 2);
    return label;
}

}  // namespace

// Shuffles the sum and two wrong answers, 3 below and 3 above, by swapping each later place with a
// random one up to itself. For 17 the list starts as 17, 14, 20; drawing j = 0 twice gives 14, 17,
// 20 and then 20, 17, 14. The two draws have 2 * 3 = 6 outcomes, one for each order.
std::array<int, 3> ParentalGate::shuffledOptions(int sum) {
    std::array<int, 3> list{sum, sum - 3, sum + 3};
    for (int i = 1; i <= 2; ++i) {
        int j = std::rand() % (i + 1);
        if (j != i) std::swap(list[i], list[j]);
    }
    return list;
}

bool ParentalGate::init(const NSInappManager::Action& onRight, const NSInappManager::Action& onClose) {
    const Size visible = Director::getInstance()->getVisibleSize();
    if (!LayerColor::initWithColor(Color4B(0, 0, 0, 210), visible.width, visible.height)) return false;
    onRight_ = onRight;
    onClose_ = onClose;

    // With these ranges the sum lies within 12 to 24, so the wrong answers stay positive, 9 at the
    // least.
    a = Random::randomInt(2, 9);
    b = Random::randomInt(10, 15);
    options = shuffledOptions(a + b);

    panel = Sprite::create("parents-bg.png");
    panel->setPosition(visible.width / 2, visible.height / 2);
    addChild(panel, kPanelZ);
    const Size p = panel->getContentSize();

    closeButton = Button::create("parents-close.png");
    closeButton->setPosition(Vec2(0.95f * p.width, 0.914f * p.height));
    closeButton->setName("close");
    closeButton->addClickEventListener([this](Ref*) { close(); });
    panel->addChild(closeButton);

    Sprite* heading = Sprite::create(LocalizationManager::getLocalizablePathForImage("parents-txt.png"));
    heading->setPosition(0.5f * p.width, 0.89f * p.height);
    panel->addChild(heading);

    // Places one picture on the sum's row, x being a fraction of the panel width. Empty text adds
    // no label. The sprite is returned so that the result plate's label can be recoloured below.
    auto plate = [&](const char* picture, float x, const std::string& text) {
        Sprite* sprite = Sprite::create(picture);
        sprite->setPosition(x * p.width, 0.6f * p.height);
        panel->addChild(sprite);
        if (!text.empty()) sprite->addChild(numberLabel(text, sprite->getContentSize()));
        return sprite;
    };
    plate("parents-num.png", 0.195f, std::to_string(a));
    plate("parents-plus.png", 0.349f, "");
    plate("parents-num.png", 0.5f, std::to_string(b));
    plate("parents-result.png", 0.652f, "");
    Sprite* result = plate("parents-result-bg.png", 0.806f, "?");
    for (Node* child : result->getChildren()) child->setColor(kQuestionColor);

    const int sum = a + b;
    for (int k = 0; k < 3; ++k) {
        Button* button = Button::create("parents-num-select.png");
        // k + 1 puts the three buttons at a quarter, a half and three quarters of the panel width.
        button->setPosition(Vec2(0.25f * p.width * static_cast<float>(k + 1), 0.235f * p.height));
        button->setName("answer-" + std::to_string(k));
        button->setTitleFontName(gateFontFile);
        button->setTitleFontSize(0.48f * button->getContentSize().width);
        button->setTitleText(std::to_string(options[k]));
        // Exactly one option matches, since the others differ from the sum by 3. The choice is
        // made here, so a tap needs no comparison.
        if (options[k] == sum)
            button->addClickEventListener([this](Ref*) { answerRight(); });
        else
            button->addClickEventListener([this, button](Ref*) { answerWrong(button); });
        panel->addChild(button);
        answerButtons[k] = button;
    }

    NSInappManager* manager = NSInappManager::getInstance();
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [manager](Touch* t, Event* e) { return manager->onTouchBegan(t, e); };
    listener->onTouchMoved = [manager](Touch* t, Event* e) { manager->onTouchMoved(t, e); };
    listener->onTouchEnded = [manager](Touch* t, Event* e) { manager->onTouchEnded(t, e); };
    listener->onTouchCancelled = [manager](Touch* t, Event* e) { manager->onTouchCancelled(t, e); };
    // Priority follows the drawing order, so the gate's own buttons are offered a touch before
    // this layer, and the layer before the nodes it covers. Swallowing then stops the touch here.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

// The callback runs while the gate is still in the scene, and from a local copy, so the function
// being executed does not depend on the gate's field. Its sender is always null.
void ParentalGate::answerRight() {
    AudioEngine::play2d("click.mp3", false, 1.0f);
    AudioEngine::play2d("inapp-true.mp3", false, 1.0f);
    NSInappManager::Action action = onRight_;  // the gate goes away right after
    action(nullptr);
    dismiss();
}

void ParentalGate::answerWrong(Button* button) {
    // A second tap during the 0.4 s shake restarts it. RotateTo takes absolute angles, so the
    // button ends upright wherever the first shake was cut off.
    button->stopAllActions();
    button->runAction(Sequence::create(RotateTo::create(0.1f, -10.0f), RotateTo::create(0.2f, 10.0f),
                                       RotateTo::create(0.1f, 0.0f)));
    AudioEngine::play2d("click.mp3", false, 1.0f);
    AudioEngine::play2d("inapp-wrong.mp3", false, 1.0f);
}

void ParentalGate::close() {
    AudioEngine::play2d("click.mp3", false, 1.0f);
    NSInappManager::Action action = onClose_;
    action(nullptr);
    dismiss();
}

void ParentalGate::dismiss() {
    // The button whose touch is being handled belongs to this gate: keep both
    // alive until the frame's pool is drained.
    retain();
    // Balances the retain above once the pool drains, so the gate is not kept beyond that.
    autorelease();
    setVisible(false);
    removeFromParentAndCleanup(true);
}
