#include "promo/RateUs.h"

#include "engine/platform/UserDefault.h"

std::string RateUs::platform;
std::string RateUs::appName;
int RateUs::currCount = 0;
int RateUs::maxCount = 0;
bool RateUs::isRated = false;
bool RateUs::isNeedToRate = false;

void RateUs::setParams(const std::string& platformName, const std::string& productKey) {
    auto& store = eng::UserDefault::getInstance();
    platform = platformName;
    appName = productKey;
    currCount = store.getIntegerForKey(kCountKey, 0) + 1;
    store.setIntegerForKey(kCountKey, currCount);
    store.flush();
    maxCount = store.getIntegerForKey(kMaxCountKey, 5);
    isNeedToRate = currCount >= maxCount;
    isRated = store.getBoolForKey(kIsRatedKey, false);
    if (isRated) isNeedToRate = false;
}

bool RateUs::init() {
    return eng::Layer::init();
}
