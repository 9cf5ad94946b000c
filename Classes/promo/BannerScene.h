#pragma once
// The more-games scene behind the badge: the maker's other apps from the
// banner feed, one featured banner sliding in from the left and a list of
// rows falling in from above, each with a "Get now" button that reports the
// click and opens the app's store page. While a picture it needs is still
// downloading, three pulsing dots show instead; a picture that never arrives
// keeps them there until the scene is closed.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace eng {
class Scene;
class ScrollView;
}  // namespace eng

class BannerScene : public eng::Layer {
  public:
    /// Scale of the scene's banner pictures for this device class (set by the start-up).
    static float scaleFactor;

    static eng::Scene* createScene();
    bool init() override;
    ~BannerScene() override;
    void onEnter() override;
    void onExit() override;
    const char* getClassName() const override { return "BannerScene"; }

    /// Polls the feed's pictures; builds the content once all are saved.
    void update(float dt) override;
    /// The featured banner and the list.
    void createContent();
    /// "Get now" in the current language.
    static std::string GetAppString();
    /// The same for any language number (unknown numbers give English).
    static std::string getAppStringForType(int languageType);

    eng::Node* loadingIndicator = nullptr;
    eng::Size visibleSize;
    bool contentReady = false;
    /// The list of rows, once built.
    eng::ScrollView* list = nullptr;

  private:
    static bool isContentReady();
    void openBanner(size_t index);
};
