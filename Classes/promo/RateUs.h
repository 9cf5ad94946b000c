#pragma once
// The rating prompt: counts Android launches and, when enough have passed,
// asks the player for one to five stars over the title scene.
#include <string>

#include "engine/scene/Layer.h"

class RateUs : public eng::Layer {
  public:
    /// Counts this launch and decides whether the prompt is due in this run.
    static void setParams(const std::string& platform, const std::string& appName);

    static std::string platform;
    static std::string appName;
    static int currCount;
    static int maxCount;
    static bool isRated;
    static bool isNeedToRate;

    /// Store keys of the launch counter, the launch at which the prompt is due, and the rated flag.
    static constexpr const char* kCountKey = "rateUsCount";
    static constexpr const char* kMaxCountKey = "rateUsMaxCount";
    static constexpr const char* kIsRatedKey = "rateUsIsRated";

    bool init() override;
};
