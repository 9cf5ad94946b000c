/*
 * Builds a race scene for looking at one stretch of track. The default car is stored in the shared
 * CarObject record first, then RoadScene creates the race, and only then are the optional extras
 * added to it: red ground lines at once, and the car's move as an action that runs later. Both
 * extras load the ground list of the global trackNum and turn its block-relative points into track
 * distances in the same way, so a change to that arithmetic has to be made in both places.
 */
#include "tests/gallery_track/TrackGallery.h"

#include <box2d/box2d.h>

#include <cmath>
#include <vector>

#include "core/AppManager.h"
#include "core/CarObject.h"
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/layout/LayoutReader.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "garage/CarParts.h"
#include "race/RoadScene.h"
#include "race/TrackData.h"

namespace tq::trackgallery {

namespace {

// Fills the shared record with hero 1, motor 1 and a freshly read car tree. The record owns one
// reference to carNode: the previous car's is released here and the new car's is taken by the
// retain below, so repeated calls keep a single car alive.
void handOverDefaultCar() {
    CarObject* record = CarObject::getInstance();
    if (record->carNode) record->carNode->release();
    eng::LayoutReader reader;
    eng::Node* car = reader.readNodeGraphFromFile("DefaultCar.ccbi");
    if (!car) car = eng::Node::create();
    car::hangHero(car->getChildByTag(car::kHeroHolderTag), 1);
    car::setMotor(car->getChildByTag(car::kMotorHolderTag), 1);
    car->retain();
    record->carNode = car;
    record->isUsed = false;
    record->persNum = 1;
    record->motorNum = 1;
}

// Red line segments along the ground list, above the tiles.
void drawGround(RoadScene& race) {
    const uint8_t white[4] = {255, 255, 255, 255};
    eng::Texture* pixel = eng::Texture::createWithPixels(1, 1, white);
    const float s = AppManager::getInstance()->assetScale;
    // Ground x values restart in blocks of 2000 units, and a point at exactly 2000 closes its
    // block. The x values 0, 2000, 500 therefore lie at 0, 2000 and 2500 along the track.
    float block = 0;
    eng::Vec2 prev;
    bool first = true;
    for (const eng::Vec2& p : TrackData::load(TrackData::listForTrack(trackNum)).ground) {
        const eng::Vec2 at(p.x == 2000 ? block + 2000 : block + p.x, p.y);
        if (p.x == 2000) block += 2000;
        if (!first) {
            const eng::Vec2 a(prev.x * 2 * s, prev.y * 2 * s), b(at.x * 2 * s, at.y * 2 * s);
            const float length = std::hypot(b.x - a.x, b.y - a.y);
            // Points that coincide, such as a block's end and an equal first point of the next,
            // have no direction and give no line.
            if (length > 0) {
                eng::Sprite* line = eng::Sprite::createWithTexture(pixel);
                line->setColor(eng::Color3B(230, 20, 40));
                line->setAnchorPoint(eng::Vec2(0, 0.5f));
                line->setPosition(a);
                // The one-pixel texture is stretched to the segment's length and turned about its
                // left middle, which sits on the start point. A segment rising at 45 degrees gets
                // a rotation of -45.
                line->setScaleX(length);
                line->setScaleY(3.0f);
                line->setRotation(-std::atan2(b.y - a.y, b.x - a.x) * 57.29578f);
                race.worldLayer->addChild(line, 30);
            }
        }
        prev = at;
        first = false;
    }
}

}  // namespace

// If the scene has no children or its first child is not a RoadScene, it is returned as it is,
// without lines or a moved car.
eng::Scene* buildScene(const View& view) {
    handOverDefaultCar();
    eng::Scene* scene = RoadScene::createScene(view.track, view.level);
    if (scene->getChildren().empty()) return scene;
    auto* race = dynamic_cast<RoadScene*>(scene->getChildren()[0]);
    if (!race) return scene;
    if (view.lines) drawGround(*race);
    if (view.at > 0) {
        const float at = view.at;
        // The action fires after this function has returned, so the distance is captured by value
        // instead of through the view. The race runs the action itself, which keeps the captured
        // pointer valid while it fires.
        race->runAction(eng::Sequence::create(
            eng::DelayTime::create(0.02f), eng::CallFunc::create([race, at] {
                Car& car = *race->playerCar;
                const float s = AppManager::getInstance()->assetScale;
                // Track units become points by 2 * s and metres by a further 1/32: with s = 1,
                // 1600 units are 100 metres.
                const float metres = at * 2 * s / 32;
                // Over the ground there, a little above it, at rest.
                float groundY = 0;
                float block = 0;
                eng::Vec2 prev;
                bool first = true;
                for (const eng::Vec2& p : TrackData::load(TrackData::listForTrack(trackNum)).ground) {
                    const eng::Vec2 pt(p.x == 2000 ? block + 2000 : block + p.x, p.y);
                    if (p.x == 2000) block += 2000;
                    // Interpolates the height on the segment that holds the distance: from (0, 10)
                    // to (100, 30), 25 gives 15. The first condition leaves out vertical and
                    // backward steps, which also avoids dividing by zero, and the half-open range
                    // gives a shared joint to one segment. Where stretches overlap the highest
                    // wins, and heights below 0 count as 0.
                    if (!first && prev.x < pt.x && prev.x <= at && at < pt.x)
                        groundY =
                            std::max(groundY, prev.y + (pt.y - prev.y) * (at - prev.x) / (pt.x - prev.x));
                    prev = pt;
                    first = false;
                }
                // One shift, measured from the car body, is applied to the body and both wheels,
                // so their spacing stays as it was. The body's origin ends 140 units above the
                // ground, which is 8.75 metres with s = 1.
                const b2Vec2 shift(metres - car.carBody->GetPosition().x,
                                   (groundY + 140) * 2 * s / 32 - car.carBody->GetPosition().y);
                for (b2Body* body : {car.carBody, car.frontWheelBody, car.rearWheelBody}) {
                    body->SetTransform(body->GetPosition() + shift, 0);
                    body->SetLinearVelocity(b2Vec2_zero);
                    body->SetAngularVelocity(0);
                }
            })));
    }
    return scene;
}

}  // namespace tq::trackgallery
