/*
 * Shows a splash picture with a sound and, after a fixed wait, pushes the title scene with a fade.
 * init starts the picture, the sound and the timer together, so a caller needs nothing beyond
 * createScene.
 */
#include "core/LogoScene.h"

#include "core/EnterScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/TransitionFade.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"

eng::Scene* LogoScene::createScene() {
    eng::Scene* scene = eng::Scene::create();
    // When no layer comes back, the caller gets an empty scene rather than null.
    if (LogoScene* layer = eng::createAutoreleased<LogoScene>()) scene->addChild(layer);
    return scene;
}

bool LogoScene::init() {
    if (!eng::Layer::init()) return false;
    const eng::Size size = eng::Director::getInstance()->getVisibleSize();
    eng::Sprite* splash = eng::Sprite::create("logo-wrenn-bg.png");
    splash->setPosition(size.width / 2, size.height / 2);
    addChild(splash);
    eng::AudioEngine::play2d("Logo.mp3", false, 1.0f);
    // The title scene is built inside the callback, after the 1.4 seconds, not while the splash is
    // set up.
    splash->runAction(eng::Sequence::create(eng::DelayTime::create(kShowSeconds), eng::CallFunc::create([] {
        eng::Director::getInstance()->pushScene(eng::TransitionFade::create(kFadeSeconds, EnterScene::createScene()));
    })));
    return true;
}
