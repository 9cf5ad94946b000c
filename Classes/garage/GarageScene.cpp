#include "garage/GarageScene.h"

#include "garage/CarParts.h"

eng::Color3B GarageScene::getCarColor(int body) { return car::bodyColor(body); }
