#pragma once
// The garage, where a hero's car is built and painted. (First form: the body
// colours that every scene drawing a car uses; the workshop comes with its own work.)
#include "engine/base/Color.h"

class GarageScene {
public:
    /// The default tint of a body number; black for a number outside the table.
    static eng::Color3B getCarColor(int body);
};
