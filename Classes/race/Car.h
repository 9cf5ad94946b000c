#pragma once
// One racer: the player's car (the garage's own node tree, handed over
// through CarObject) or a computer opponent read from a CompCar layout. The
// car node rides a Box2D box chassis; two circle wheels hang on wheel joints
// and drive the car by spinning. The computer driver (CarDriver.cpp) is a small
// random state machine of delayed calls on the car's node.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

class b2Body;
class b2World;
namespace eng {
class Sprite;
}

class Car {
  public:
    /// The computer driver's states.
    enum EIstate { Begin = 0, Drive = 1, Coast = 2, Jump = 3, Choose = 4 };

    Car() = default;
    Car(const Car&) = delete;
    Car& operator=(const Car&) = delete;
    ~Car();

    /// Builds the vehicle on `layer` with its chassis centre at `position`
    /// (world-layer pixels). An opponent takes `slot` 1 to 3 and draws a
    /// layout other than `excluded1` and `excluded2` (0 excludes nothing).
    void init(b2World* world, eng::Node* layer, eng::Vec2 position, bool isComp, int slot, int excluded1,
              int excluded2);
    /// Chooses the hero (and an opponent's motor) and hangs the hero, motor
    /// and accessory skeletons into the car. Call once, after fuel and the
    /// player's motorNum are set.
    void createNewSpine();
    /// Burns fuel (player only) and drives or brakes the wheels. Per call: the
    /// frame time is not used.
    void update(float dt);
    void accelerate(bool on) { accelerating = on; }
    /// Adds 36 x jumpScale m/s upwards to the chassis, even in the air.
    void jump();

    void gaz();
    void idle();
    void playAnim(const std::string& name);
    void playAnim(int n);
    void playRandomAnim();
    void playJumpAnim();
    /// Smoke on every pipe accessory ("pipe-1" to "pipe-7").
    void createSmoke();
    /// The localized name of hero `n`, from CarSelect::carsMap.
    static std::string getPersName(int n);

    /// One step of the computer driver; a value above Choose does nothing.
    void programState(EIstate state);
    void startProgram();

    bool accelerating = false;
    eng::Node* node = nullptr;
    eng::Sprite* frontWheelSprite = nullptr;
    eng::Sprite* rearWheelSprite = nullptr;
    b2Body* frontWheelBody = nullptr;
    b2Body* rearWheelBody = nullptr;
    b2Body* carBody = nullptr;
    bool isComp = false;
    bool finished = false;
    int compCarNum = 0;
    int persNum = 0;
    std::string persName;
    int motorNum = 0;
    float fuel = 0.0f;
    float fuelRate = 0.0f;

  private:
    void brake();
    /// Keeps the node alive while the vehicle exists (the player's car node
    /// belongs to CarObject and the garage too).
    eng::RefPtr<eng::Node> nodeRef_;
};
