/*
 * Builds the title screen, starts its music and then waits for the play button, the sound switch
 * or a back key. init() runs once and times the entrance with delayed actions, while onEnter()
 * runs at each return, because the hero selection is pushed on top of this scene and does not
 * replace it. The music's volume and id live in AppManager's static fields, so the switch also
 * governs tracks started later through playBackgroundMusic().
 */
#include "core/EnterScene.h"

#include "core/AppManager.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/audio/AudioEngine.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Button.h"
#include "promo/RateUs.h"
#include "selection/CarSelect.h"

using namespace eng;

Scene* EnterScene::createScene() {
    Scene* scene = Scene::create();
    // When the layer cannot be created, the caller still gets a scene, only an empty one.
    if (EnterScene* layer = createAutoreleased<EnterScene>()) scene->addChild(layer);
    return scene;
}

bool EnterScene::init() {
    if (!Layer::init()) return false;
    const Size size = Director::getInstance()->getVisibleSize();
    const float W = size.width, H = size.height;

    // Set before the music starts, since playBackgroundMusic() reads it. A newly built title
    // therefore always begins with the music on, whatever the switch said before.
    AppManager::bgSoundVolume = 1.0f;
    AppManager::playBackgroundMusic("bg-menu.mp3");

    Sprite* background = Sprite::create("home/home-bg.png");
    background->setPosition(W / 2, H / 2);
    addChild(background);

    Sprite* logo = Sprite::create("home/home-logo.png");
    logo->setAnchorPoint(Vec2(0.5f, 0.9f));
    logo->setPosition(0.26f * W, 0.9f * H);
    logo->setScale(0);
    addChild(logo);
    // Hidden at scale 0 for half a second, then it overshoots to 1.2 and settles at 1.0, 1.4
    // seconds after the start.
    logo->runAction(Sequence::create(DelayTime::create(0.5f), ScaleTo::create(0.6f, 1.2f), ScaleTo::create(0.3f, 1.0f)));

    // The background serves only as a timer here: the jingle sounds at 0.8 seconds, while the logo
    // is still growing.
    background->runAction(Sequence::create(
        DelayTime::create(0.8f), CallFunc::create([] { AudioEngine::play2d("main-logo-dashvale.mp3", false, 1.0f); })));

    soundButton = Button::create("button-sound-on.png");
    soundButton->setZoomScale(-0.05f);
    soundButton->setPressedActionEnabled(true);
    soundButton->setPosition(Vec2(0.048f * W, 0.93f * H));
    soundButton->addTouchEventListener([this](Ref*, Button::TouchEventType type) {
        if (type == Button::TouchEventType::ENDED) switchSound();
    });
    addChild(soundButton, kButtonZ);

    playButton = Button::create("enter-play-button.png");
    playButton->setPosition(Vec2(0.26f * W, 0.26f * H));
    playButton->setScale(0);
    playButton->addTouchEventListener([this](Ref* sender, Button::TouchEventType type) {
        if (type == Button::TouchEventType::ENDED) playClick(sender);
    });
    addChild(playButton, kButtonZ);
    // Pops in, then pulses for as long as the title shows.
    Button* play = playButton;
    // The endless pulse is started from a callback because an action that never finishes cannot be
    // a step of a sequence. The callback runs as an action of the button itself, so the captured
    // pointer is valid when it fires.
    auto* startPulse = CallFunc::create([play] {
        play->runAction(RepeatForever::create(Sequence::create(EaseSineIn::create(ScaleTo::create(1.0f, 1.2f)),
                                                               EaseSineOut::create(ScaleTo::create(1.0f, 1.05f)))));
    });
    // The pop-in ends after 1.5 + 0.4 + 0.2 = 2.1 seconds, and the pulse takes over from scale
    // 1.0.
    playButton->runAction(Sequence::create(DelayTime::create(1.5f), ScaleTo::create(0.4f, 1.2f),
                                           ScaleTo::create(0.2f, 1.0f), startPulse));

    listenForTouches(this);

    setKeyboardEnabled(true);

    // The prompt's z-order lies above that of the buttons, so it is drawn over them.
    if (RateUs::isNeedToRate) {
        if (RateUs* prompt = createAutoreleased<RateUs>()) addChild(prompt, kRatePromptZ);
    }
    return true;
}

void EnterScene::onEnter() {
    Layer::onEnter();
    // The title stays on the scene stack during the selection, so without this reset the play
    // button would be dead after the player comes back.
    playClicked = false;
}

void EnterScene::switchSound() {
    // Played at full volume before the state is looked at: the switch governs the music only, and
    // the click is heard either way.
    AudioEngine::play2d("click.mp3", false, 1.0f);
    if (AppManager::bgSoundVolume > 0) {
        AppManager::bgSoundVolume = 0.0f;
        // The track is silenced, not stopped, so its id stays valid and switching back on needs
        // only a new volume.
        if (AppManager::bgSoundID > 0) AudioEngine::setVolume(AppManager::bgSoundID, 0.0f);
        soundButton->loadTextureNormal("button-sound-off.png");
    } else {
        AppManager::bgSoundVolume = 1.0f;
        if (AppManager::bgSoundID > 0) AudioEngine::setVolume(AppManager::bgSoundID, 1.0f);
        soundButton->loadTextureNormal("button-sound-on.png");
    }
}

void EnterScene::playClick(Ref*) {
    // The title is still there during the 0.8 second fade, and a second tap would push a second
    // selection scene.
    if (playClicked) return;
    playClicked = true;
    AudioEngine::play2d("click.mp3", false, 1.0f);
    Director::getInstance()->pushScene(TransitionFade::create(0.8f, CarSelect::createScene()));
}

void EnterScene::onKeyReleased(KeyCode key, Event*) {
    if (key == KeyCode::Escape || key == KeyCode::BackTab) Director::getInstance()->end();
}

// Answering true claims the touch for this layer, whose other handlers then do nothing with it.
bool EnterScene::onTouchBegan(Touch*, Event*) { return true; }
void EnterScene::onTouchMoved(Touch*, Event*) {}
void EnterScene::onTouchEnded(Touch*, Event*) {}
void EnterScene::onTouchCancelled(Touch* touch, Event* event) { onTouchEnded(touch, event); }
