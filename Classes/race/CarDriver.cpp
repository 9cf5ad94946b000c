// The computer driver: a random state machine that alternates throttle on and
// off and now and then jumps. Each step arms the next as a delayed call on the
// car's node, so it needs no per-frame code and dies with the node.
#include "engine/action/ActionComposite.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Random.h"
#include "race/Car.h"

namespace {

// Runs programState(next) on `car` after `seconds`, computed in double
// precision from a 53-bit fraction and handed to the engine as a float.
void after(Car& car, double seconds, Car::EIstate next) {
    Car* self = &car;
    car.node->runAction(
        eng::Sequence::create(eng::DelayTime::create(static_cast<float>(seconds)),
                              eng::CallFunc::create([self, next] { self->programState(next); })));
}

}  // namespace

void Car::startProgram() {
    programState(Begin);
}

void Car::programState(EIstate state) {
    if (finished || !node) return;
    switch (state) {
        case Begin:
            programState(eng::Random::randomInt(0, 10) > 7 ? Coast : Drive);
            break;
        case Drive:
            if (!accelerating) gaz();
            accelerating = true;
            after(*this, 2.5 + eng::Random::random01(), Choose);
            break;
        case Coast:
            accelerating = false;
            after(*this, 0.5 + 0.7 * eng::Random::random01(), Drive);
            break;
        case Jump:
            jump();
            after(*this, 4.0 + 2.0 * eng::Random::random01(), Choose);
            break;
        case Choose: {
            const int r = eng::Random::randomInt(0, 10);
            programState(r <= 4 ? Drive : r <= 7 ? Coast : Jump);
            break;
        }
        default:
            break;
    }
}
