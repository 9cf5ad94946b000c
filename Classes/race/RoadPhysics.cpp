// The race's Box2D world and the track's ground: one static body with one
// two-sided edge per segment of the ground list.
#include "core/AppManager.h"
#include "race/RoadScene.h"
#include "race/TrackData.h"

namespace {

constexpr float kBlock = 2000.0f;
// Track units to metres: doubled (a unit is 2 x assetScale pixels), scaled,
// and at 32 pixels a metre.
constexpr float kPerMetre = 0.03125f;

float gravityFor(float scale, int track, int level) {
    // The comparisons with 0.6 are made in double precision on purpose: the
    // float nearest 0.6 lies above 0.6 and counts as the large class.
    float g = -33.0f;
    if (scale > 0.5f && static_cast<double>(scale) < 0.6) g = -40.0f;
    if (static_cast<double>(scale) > 0.6) g = -52.0f;
    if (track == 2 && level == 2) {
        g += 10.0f;
        if (static_cast<double>(scale) > 0.6) g += 5.0f;
    }
    return g;
}

}  // namespace

void RoadScene::initPhysics() {
    const float s = AppManager::getInstance()->assetScale;
    world = std::make_unique<b2World>(b2Vec2(0.0f, gravityFor(s, trackNum, levelNum)));
    world->SetAllowSleeping(true);
    world->SetContinuousPhysics(true);

    const std::vector<eng::Vec2> points = TrackData::load(TrackData::listForTrack(trackNum)).ground;
    if (points.size() < 2) return;
    // X = b + x for a point inside the block; a closing point (x exactly 2000)
    // lies on the block's right edge, b + 2000, and moves b on once the
    // segment that ends there is made.
    float blockStart = 0.0f;
    auto absoluteX = [&](const eng::Vec2& p) {
        return p.x == kBlock ? blockStart + kBlock : blockStart + p.x;
    };
    float prevX = absoluteX(points[0]);
    if (points[0].x == kBlock) blockStart += kBlock;
    for (size_t i = 1; i < points.size(); ++i) {
        const eng::Vec2& prev = points[i - 1];
        const eng::Vec2& cur = points[i];
        const float x = absoluteX(cur);

        b2BodyDef def;
        def.position.Set(prevX * 2.0f * s * kPerMetre, prev.y * 2.0f * s * kPerMetre);
        b2Body* body = world->CreateBody(&def);
        b2EdgeShape edge;
        edge.SetTwoSided(b2Vec2(0.0f, 0.0f),
                         b2Vec2((x - prevX) * 2.0f * s * kPerMetre, (cur.y - prev.y) * 2.0f * s * kPerMetre));
        body->CreateFixture(&edge, 0.0f);

        if (cur.x == kBlock) blockStart += kBlock;
        prevX = x;
    }
}
