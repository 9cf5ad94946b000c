#pragma once
// The rating prompt: counts Android launches and, when enough have passed,
// asks the player for one to five stars over the title scene. Submitting
// records the rating, posts it as a usage event and, for four or five stars,
// opens the game's store page; cancelling asks again 17 launches later.
#include <array>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Value.h"
#include "engine/scene/Layer.h"

namespace eng {
class Button;
class Event;
class Sprite;
class Touch;
}  // namespace eng

class RateUs : public eng::Layer {
  public:
    /// Counts this launch and decides whether the prompt is due in this run;
    /// picks the store link for the product key and platform.
    static void setParams(const std::string& platform, const std::string& appName);
    /// The store page of a product key on a platform: the setting
    /// "storeLink.<platform>.<productKey>" ("" when there is none).
    static std::string storeLinkFor(const std::string& platform, const std::string& appName);
    /// The prompt's product icon for a product key.
    static std::string iconFileFor(const std::string& appName);
    /// The text of "rate_text" with its first backslash-n turned into a line break.
    static std::string withLineBreak(std::string text);
    /// The store link chosen by setParams ("" before).
    static const std::string& getStoreLink();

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
    static constexpr int kFirstDue = 5;
    static constexpr int kDueAfterCancel = 17;
    static constexpr int kFirstStarTag = 11;

    ~RateUs() override;
    bool init() override;
    void onEnter() override;
    void onExit() override;
    const char* getClassName() const override { return "RateUs"; }
    /// Claims every touch, so that only the prompt's buttons act while it is shown.
    virtual bool onTouchBegan(eng::Touch* touch, eng::Event* event);

    void onStar(int tag);
    void onCancel();
    void onSubmit();

    eng::ValueMap texts;
    eng::Sprite* panel = nullptr;
    eng::Button* cancelButton = nullptr;
    eng::Button* submitButton = nullptr;
    std::array<eng::Button*, 5> stars{};
    int selectedStar = 0;
    eng::Size visibleSize;
};
