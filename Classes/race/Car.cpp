#include "race/Car.h"

Car::~Car() = default;
