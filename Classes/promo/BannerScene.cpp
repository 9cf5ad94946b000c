#include "promo/BannerScene.h"

float BannerScene::scaleFactor = 1.0f;
