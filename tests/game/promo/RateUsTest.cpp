// The rating prompt: when it is due, its texts, its stars, Cancel and Submit.
#include <gtest/gtest.h>

#include <filesystem>

#include "PromoUiFixture.h"
#include "core/LocalizationManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "promo/BannerManager.h"
#include "promo/RateUs.h"
#include "support/TestEnv.h"

using tq::test::PromoUiFixture;

namespace {

// Adds to the overlay scene what the prompt depends on: a launch count stored in a folder of its
// own, a language, and the platform and package that its event is posted under. Tests count
// launches with launch(), put a prompt on the layer with show(), and read the effects from the
// store, the HTTP log and standard output.
class RateUsTest : public PromoUiFixture {
  protected:
    // The base comes first because it builds the Director and the layer. Reopening the store in a
    // new folder makes each test begin with no launches counted and no rating given.
    void SetUp() override {
        PromoUiFixture::SetUp();
        dir = tq::test::makeTempDir("rate");
        eng::UserDefault::getInstance().reopen(dir);
        eng::Application::getInstance().setCurrentLanguageCode("en");
        eng::Application::getInstance().setHeadless(true);
        LocalizationManager::resetForTesting();
        eng::HttpClient::getInstance().setCallLogEnabled(true);
        eng::HttpClient::getInstance().setCallLogSink(
            [this](const std::string& line) { http.push_back(line); });
        BannerManager::getInstance()->resetForTesting();
        BannerManager::getInstance()->platform = "android";
        BannerManager::getInstance()->packageId = "pkg";
    }
    // The search paths are reset because useTexts() replaces them, and a later test would
    // otherwise read this test's texts.
    void TearDown() override {
        BannerManager::getInstance()->resetForTesting();
        eng::HttpClient::getInstance().setCallLogSink({});
        eng::HttpClient::getInstance().setCallLogEnabled(false);
        eng::FileUtils::getInstance().setSearchPaths({});
        PromoUiFixture::TearDown();
    }
    /// Launches the game `count` times (on Android) and says whether the last one showed the prompt.
    bool launch(int count = 1) {
        // Each setParams() call counts as one launch, and isNeedToRate holds the verdict of the
        // latest.
        for (int i = 0; i < count; ++i) RateUs::setParams("android", "torquella-android");
        return RateUs::isNeedToRate;
    }
    // Doesn't ask whether the prompt is due, so tests can show one at any time. 100 frames are
    // about 1.7 s; a tap made earlier could miss a panel that is still moving.
    RateUs* show() {
        RateUs* prompt = eng::createAutoreleased<RateUs>();
        layer->addChild(prompt, 9999910);
        frame(100);  // the panel has moved in
        return prompt;
    }
    /// Uses a texts file of our own.
    void useTexts(const eng::ValueMap& texts) {
        const std::string folder = tq::test::makeTempDir("rate-texts");
        ASSERT_TRUE(eng::FileUtils::getInstance().writeToFile(texts, folder + "/localization_rate.plist"));
        eng::FileUtils::getInstance().setSearchPaths({folder + "/"});
    }
    // Keeps the POST lines and cuts off the frame number, which varies; GET and "http done" lines
    // are skipped.
    std::vector<std::string> posted() const {
        std::vector<std::string> out;
        for (const std::string& l : http)
            if (l.rfind("http POST", 0) == 0) out.push_back(l.substr(0, l.find(" frame=")));
        return out;
    }
    std::string dir;
    std::vector<std::string> http;
};

}  // namespace

TEST_F(RateUsTest, DueAtTheFifthLaunchThenSeventeenLaunchesAfterCancelAndNeverAfterSubmit) {
    for (int n = 1; n <= 4; ++n) EXPECT_FALSE(launch()) << "launch " << n;
    EXPECT_TRUE(launch());
    EXPECT_EQ(RateUs::currCount, 5);
    EXPECT_TRUE(launch());  // still due until answered

    // Cancelling starts the count again at 0 and raises the limit from 5 to 17. The store is read
    // with a default of -1, so a key that was not written can't pass for a 0.
    show()->onCancel();
    auto& store = eng::UserDefault::getInstance();
    EXPECT_EQ(store.getIntegerForKey(RateUs::kCountKey, -1), 0);
    EXPECT_EQ(store.getIntegerForKey(RateUs::kMaxCountKey, -1), 17);
    // Sixteen launches stay quiet and the seventeenth asks again.
    for (int n = 1; n <= 16; ++n) EXPECT_FALSE(launch()) << "launch " << n << " after cancel";
    EXPECT_TRUE(launch());

    RateUs* prompt = show();
    // Stars are numbered from 11, so 12 is the second star, a rating of two.
    prompt->onStar(12);
    prompt->onSubmit();
    EXPECT_TRUE(store.getBoolForKey(RateUs::kIsRatedKey, false));
    // 40 launches is well past the limit of 17, so only the stored rating can be keeping the
    // prompt away.
    EXPECT_FALSE(launch(40));
    // The count survives a restart of the store (every write is flushed).
    eng::UserDefault::getInstance().reopen(dir);
    EXPECT_TRUE(eng::UserDefault::getInstance().getBoolForKey(RateUs::kIsRatedKey, false));
}

TEST_F(RateUsTest, TextsComeFromTheLanguagesEntryWithOneLineBreak) {
    // "\\n" here is a backslash and an n, two characters, as a translator would type them. Only
    // the first pair becomes a real line break; the second stays as text.
    eng::ValueMap english{{"rate_text", eng::Value("Fun?\\nRate us!\\nThanks")},
                          {"rate_cancel", eng::Value("Later")},
                          {"rate_submit", eng::Value("Send")}};
    eng::ValueMap german{{"rate_text", eng::Value("Spaß?")}};  // the buttons' keys are missing
    useTexts({{"English", eng::Value(english)}, {"German", eng::Value(german)}});
    launch();
    RateUs* prompt = show();
    auto* text = dynamic_cast<eng::Label*>(prompt->panel->getChildByName("text"));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "Fun?\nRate us!\\nThanks");
    EXPECT_EQ(prompt->cancelButton->getTitleText(), "Later");
    EXPECT_EQ(prompt->submitButton->getTitleText(), "Send");
    prompt->removeFromParent();

    // The manager is reset after the code changes so that the next prompt picks up the new
    // language.
    eng::Application::getInstance().setCurrentLanguageCode("de");
    LocalizationManager::resetForTesting();
    prompt = show();
    EXPECT_EQ(dynamic_cast<eng::Label*>(prompt->panel->getChildByName("text"))->getString(), "Spaß?");
    // German has an entry, so its missing button text stays empty; the built-in defaults come in
    // only when the whole language is absent, as with French below.
    EXPECT_EQ(prompt->cancelButton->getTitleText(), "");
    prompt->removeFromParent();

    eng::Application::getInstance().setCurrentLanguageCode("fr");  // no entry: the defaults
    LocalizationManager::resetForTesting();
    prompt = show();
    EXPECT_EQ(dynamic_cast<eng::Label*>(prompt->panel->getChildByName("text"))->getString(),
              "Enjoying the game?\nPlease rate us");
    EXPECT_EQ(prompt->cancelButton->getTitleText(), "Cancel");
    EXPECT_EQ(prompt->submitButton->getTitleText(), "Submit");
}

TEST_F(RateUsTest, StarsLightUpToTheTouchedOneAndBringSubmitIn) {
    launch();
    RateUs* prompt = show();
    // Submit has scale 0 until a star is chosen, so there is no rating of zero to send.
    EXPECT_EQ(prompt->submitButton->getScale(), 0.0f);
    tap(prompt->stars[3]);
    // The fourth star is 11 + 3 = 14.
    EXPECT_EQ(prompt->selectedStar, 14);
    frame(30);
    EXPECT_FLOAT_EQ(prompt->submitButton->getScale(), 1.0f);
    // Choosing a lower star must put out those above it: the second star leaves two lit and three
    // dark.
    tap(prompt->stars[1]);
    EXPECT_EQ(prompt->selectedStar, 12);
    std::vector<std::string> shown;
    for (eng::Button* star : prompt->stars) shown.push_back(star->getNormalTextureName());
    EXPECT_EQ(shown, (std::vector<std::string>{"rate-star-on.png", "rate-star-on.png", "rate-star-off.png",
                                               "rate-star-off.png", "rate-star-off.png"}));
    // Half a second after the second choice Submit is still at full size, so changing the rating
    // doesn't hide it.
    frame(30);
    EXPECT_FLOAT_EQ(prompt->submitButton->getScale(), 1.0f);
    EXPECT_TRUE(played("click.mp3"));
}

// From the second round on a rating is already stored and the prompt is no longer due, but show()
// puts one up regardless.
TEST_F(RateUsTest, SubmitPostsTheStarsAndOpensTheStoreOnlyForFourOrFive) {
    for (int stars = 1; stars <= 5; ++stars) {
        SCOPED_TRACE(stars);
        http.clear();
        launch();
        RateUs* prompt = show();
        tap(prompt->stars[stars - 1]);
        frame(30);
        // Opening the store shows up as an "open-url" line on standard output, so only the submit
        // tap is captured.
        testing::internal::CaptureStdout();
        tap(prompt->submitButton);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(prompt->getParent(), nullptr);
        ASSERT_EQ(posted().size(), 1u);
        // The path holds the platform and package set in SetUp, and the line is the same for every
        // number of stars.
        EXPECT_EQ(posted()[0], "http POST " + eng::Settings::get("backend") +
                                   "/api/bundles/android/pkg/event tag=EventRateStar");
        const bool opens = stars >= 4;
        // Compares both ways: the store line must be there for 4 and 5 stars and must be absent
        // for 1 to 3.
        EXPECT_EQ(out.find("open-url market://details?id=com.dashvale.torquella") != std::string::npos, opens)
            << out;
        // Drops the event request still under way, so it can't run into the next round.
        eng::HttpClient::getInstance().cancelAll();
    }
}

TEST_F(RateUsTest, WhileShownTouchesReachOnlyItsButtons) {
    int beneath = 0;
    eng::Button* under = eng::Button::create("rate-star-off.png");
    // An 80 x 80 button centred on (40, 40) fills the bottom left corner, away from the prompt's
    // own buttons.
    under->setPosition(eng::Vec2(40, 40));
    under->addClickEventListener([&](eng::Ref*) { ++beneath; });
    layer->addChild(under);
    launch();
    RateUs* prompt = show();
    tap(under);
    EXPECT_EQ(beneath, 0);
    tap(prompt->cancelButton);
    EXPECT_EQ(prompt->getParent(), nullptr);
    frame();
    // The same tap now arrives, so the earlier zero came from the prompt and not from a button
    // that can't be clicked.
    tap(under);
    EXPECT_EQ(beneath, 1);
}
