// The drive between the garage's stations: the backdrop and the panel strip
// slide under the car while it tilts, its wheels spin and bounce and the hero
// starts and stops; the arrows' drive also sinks the belt, refills it for
// the new station and raises it again.
#include <cmath>
#include <cstdlib>

#include "engine/action/ActionComposite.h"
#include "engine/action/ActionEase.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "garage/CarParts.h"
#include "garage/GarageScene.h"

namespace {
/// The tag of the backdrop's slide: while it runs, no other drive starts.
constexpr int kDriveActionTag = 9;
constexpr float kEaseRate = 3.0f;

// The picture of each arrow on each station: the station it leads to.
constexpr const char* kNextPictures[5] = {"garage/button-wheel.png", "garage/button-motor.png",
                                          "garage/button-paint.png", "garage/button-navarot.png", nullptr};
constexpr const char* kPrevPictures[5] = {nullptr, "garage/button-body.png", "garage/button-wheel.png",
                                          "garage/button-motor.png", "garage/button-paint.png"};
}  // namespace

float GarageScene::driveTime(int distance) {
    float step = 1.0f;
    switch (distance) {
        case 1:
            step = 1.4f;
            break;
        case 2:
            step = 1.0f;
            break;
        case 3:
            step = 0.8f;
            break;
        case 4:
            step = 0.6f;
            break;
        default:
            break;
    }
    return static_cast<float>(distance) * step;
}

void GarageScene::menuClickArrow(int station) {
    if (station < 0 || station > 4) return;
    drive(station, true);
}

void GarageScene::menuClick(eng::Ref* sender) {
    auto* node = dynamic_cast<eng::Node*>(sender);
    if (!node) return;
    drive(node->getTag(), false);
}

void GarageScene::updateArrows() {
    prevArrow->setVisible(currentTab != 0);
    nextArrow->setVisible(currentTab != 4);
    if (currentTab < 0 || currentTab > 4) return;
    if (kNextPictures[currentTab]) nextArrow->loadTextureNormal(kNextPictures[currentTab]);
    if (kPrevPictures[currentTab]) prevArrow->loadTextureNormal(kPrevPictures[currentTab]);
}

void GarageScene::drive(int station, bool withArrowsAndBelt) {
    // 1. Guard.
    if (!background || station == currentTab || background->getActionByTag(kDriveActionTag)) return;
    // 2.
    background->stopAllActions();
    // 3. Distance, time, direction.
    const int d = std::abs(station - currentTab);
    const float w = driveTime(d);
    const bool forward = station > currentTab;

    // 4. Hero: start, end near the end of the drive, then "Stop".
    if (heroSkeleton) {
        const std::string start = forward ? "Start" : "Start-back";
        const std::string end = forward ? "End" : "End-back";
        heroSkeleton->setMix(start, end, 0.1f);
        heroSkeleton->setMix(end, "Stop", 0.1f);
        heroSkeleton->setMix("Stop", start, 0.1f);
        heroSkeleton->setAnimation(0, start, false);
        heroSkeleton->addAnimation(0, end, false, w - 0.6f);
        heroSkeleton->addAnimation(0, "Stop", true);
    }

    // 5. Sounds.
    eng::AudioEngine::play2d("Start-" + std::to_string(garage::persNum) + ".mp3", false, 1.0f);
    eng::AudioEngine::play2d("garage-car-start.mp3", false, 1.0f);
    background->runAction(eng::Sequence::create(
        eng::DelayTime::create(w - 0.6f),
        eng::CallFunc::create([] { eng::AudioEngine::play2d("garage-car-stop.mp3", false, 1.0f); })));

    // 6. The car leans back as it sets off and forward as it brakes.
    const float o = forward ? 0.5f : -0.5f;
    car->runAction(eng::Sequence::create(eng::RotateTo::create(0.1f, -o), eng::DelayTime::create(0.2f),
                                         eng::RotateTo::create(0.2f, 0.0f), eng::DelayTime::create(w - 0.8f),
                                         eng::RotateTo::create(0.1f, o), eng::RotateTo::create(0.1f, 0.0f)));

    // 7. The slide: the drive action.
    const float targetX =
        0.5f * visibleSize.width - static_cast<float>(station) * background->getContentSize().width;
    auto* slide = eng::EaseInOut::create(
        eng::MoveTo::create(w, eng::Vec2(targetX, background->getPositionY())), kEaseRate);
    slide->setTag(kDriveActionTag);
    background->runAction(slide);
    lentabg->runAction(eng::EaseInOut::create(
        eng::MoveTo::create(w, eng::Vec2(targetX, lentabg->getPositionY())), kEaseRate));

    // 8. Wheels spin to an absolute angle and bounce with their caps.
    const float turn = static_cast<float>(station - currentTab) * 1080.0f;
    eng::Node* front = car->getChildByTag(car::kFrontWheelTag);
    eng::Node* rear = car->getChildByTag(car::kRearWheelTag);
    for (eng::Node* wheel : {front, rear})
        if (wheel) wheel->runAction(eng::EaseInOut::create(eng::RotateTo::create(w, turn), kEaseRate));
    const struct {
        int part, sizeOf;
    } bouncers[] = {{car::kFrontWheelTag, car::kFrontWheelTag},
                    {car::kRearWheelTag, car::kRearWheelTag},
                    {car::kFrontCapTag, car::kFrontWheelTag},
                    {car::kRearCapTag, car::kRearWheelTag}};
    for (const auto& b : bouncers) {
        eng::Node* part = car->getChildByTag(b.part);
        eng::Node* wheel = car->getChildByTag(b.sizeOf);
        if (!part || !wheel) continue;
        const float height = 0.025f * wheel->getContentSize().height;
        part->runAction(
            eng::EaseInOut::create(eng::JumpBy::create(w, eng::Vec2::ZERO, height, d * 5), kEaseRate));
    }

    // 9.
    currentTab = station;
    if (!withArrowsAndBelt) return;

    // 10. Arrows shrink away, change pictures and grow back.
    prevArrow->runAction(eng::Sequence::create(eng::ScaleTo::create(0.5f, 0.0f),
                                               eng::CallFunc::create([this] { updateArrows(); }),
                                               eng::EaseBackOut::create(eng::ScaleTo::create(w / 2, 1.3f))));
    nextArrow->runAction(eng::Sequence::create(eng::ScaleTo::create(0.5f, 0.0f),
                                               eng::EaseBackOut::create(eng::ScaleTo::create(w / 2, 1.3f))));

    // 11. The belt sinks, is refilled (or hidden on the paint station) and rises.
    if (beltNode) {
        const float depth = 3.2f * beltNode->getContentSize().height;
        beltNode->runAction(eng::Sequence::create(eng::MoveBy::create(w / 2, eng::Vec2(0, -depth)),
                                                  eng::CallFunc::create([this] {
                                                      if (currentTab == 3) {
                                                          beltNode->setVisible(false);
                                                      } else {
                                                          beltNode->setVisible(true);
                                                          addItemsToScroll();
                                                      }
                                                  }),
                                                  eng::MoveBy::create(w / 2, eng::Vec2(0, depth))));
    }
}
