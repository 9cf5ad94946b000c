// The banner feed client against a loopback backend: the requests it sends,
// the pictures it saves, and the badge-ready listener contract.
#include <gtest/gtest.h>

#include "FeedFixture.h"
#include "core/AppManager.h"
#include "engine/event/EventDispatcher.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "promo/BannerScene.h"
#include "promo/ParentalGate.h"

using tq::test::FeedFixture;
using tq::test::sampleWidth;

namespace {

// Adds nothing to the fixture but gives these tests a suite of their own, and the badge tests
// below a base to extend.
class BannerFeedTest : public FeedFixture {};

// Holds the arguments of one listener call in the order in which the callback gets them. The path
// is copied, because the reference may not outlive the call.
struct ListenerCall {
    eng::Ref* sender;
    std::string path;
    bool flag;
};

}  // namespace

TEST_F(BannerFeedTest, SampleFeedSendsFeedThenBadgeThenEachBannersPicturesInOrder) {
    ASSERT_TRUE(loadFeed("com.example.cars"));
    const std::string pictures = "/pictures/medium/";
    // Comparing the full list checks the order and also that nothing else was asked for. After the
    // feed and the badge, each banner asks for its icon and then for its side picture, which only
    // the first banner has.
    EXPECT_EQ(sentRequests(), (std::vector<std::string>{
                                  "GET /api/bundles/android/com.example.cars tag=BundleLoad",
                                  "GET " + pictures + "badge.png tag=Badge",
                                  "GET " + pictures + "icon-0.png tag=Icon",
                                  "GET " + pictures + "featured.png tag=Banner",
                                  "GET " + pictures + "icon-1.png tag=Icon",
                                  "GET " + pictures + "icon-2.png tag=Icon",
                                  "GET " + pictures + "icon-3.png tag=Icon",
                              }));
    // What reached the server, rather than what the client logged, since the headers can be
    // checked only there.
    std::vector<FeedServer::Request> seen = server.requests();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].path, "/api/bundles/android/com.example.cars");
    EXPECT_EQ(seen[0].header("Content-Language"), "en");

    EXPECT_TRUE(manager->badgeReady);
    EXPECT_EQ(manager->badgePath, writable + "badge.png");
    // The pictures are told apart by width: sample 0 is the badge, samples 1 to 4 are the icons of
    // banners 0 to 3, and sample 5 is the side picture. A picture saved under the wrong name would
    // show a wrong width.
    EXPECT_EQ(savedWidth("badge.png"), sampleWidth(0));
    ASSERT_EQ(manager->banners.size(), 4u);
    EXPECT_TRUE(allBannersReady());
    for (int i = 0; i < 4; ++i) {
        const Banner& b = *manager->banners[i];
        EXPECT_EQ(b.iconFile, "icon-" + std::to_string(i) + ".png");
        EXPECT_EQ(b.iconPath, writable + b.iconFile);
        EXPECT_EQ(savedWidth(b.iconFile), sampleWidth(1 + i));
        // Ids run from 101 in feed order, so banner 2 has id 103.
        EXPECT_EQ(b.id, 101 + i);
        EXPECT_EQ(b.sideImageReady, i == 0);
    }
    // The picture was requested as featured.png but is saved under a name made from the banner's
    // index.
    EXPECT_EQ(manager->banners[0]->sideImageFile, "banner-0.png");
    EXPECT_EQ(savedWidth("banner-0.png"), sampleWidth(5));
    // A width of 0 means that no such file was saved; banner 1 has no side picture.
    EXPECT_EQ(savedWidth("banner-1.png"), 0);
    EXPECT_EQ(manager->banners[1]->title, "Tiny Train Town");
    EXPECT_EQ(manager->banners[1]->subTitle, "Lay the tracks and toot the whistle.");
    EXPECT_EQ(manager->banners[1]->link, "market://details?id=com.dashvale.traintown");
}

TEST_F(BannerFeedTest, ImageSizeAndPlatformPickUrlsAndLinks) {
    struct Case {
        const char* imageSize;
        const char* platform;
        bool large;
        bool ios;
    };
    // Matching is exact and case-sensitive: only "large" gives the large pictures and only "ios"
    // the iOS links. Anything else, the empty string included, falls back to medium pictures and
    // Android links.
    const Case cases[] = {
        {"large", "ios", true, true},   {"medium", "android", false, false}, {"", "", false, false},
        {"Large", "IOS", false, false}, {"large", "iphone", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.imageSize) + "/" + c.platform);
        // Clears the badge and banners of the previous case. Size and platform are set after the
        // reset, so that it cannot undo them.
        manager->resetForTesting();
        httpLog.clear();
        manager->imageSize = c.imageSize;
        manager->platform = c.platform;
        ASSERT_TRUE(loadFeed("pkg"));
        // The platform goes into the path as it is, even where the link choice falls back: "IOS"
        // stays in capitals, and the empty one leaves two slashes in a row.
        EXPECT_EQ(sentRequests().front(),
                  std::string("GET /api/bundles/") + c.platform + "/pkg tag=BundleLoad");
        // Large sample pictures are twice as wide, so the saved width shows which size was
        // downloaded.
        const int scale = c.large ? 2 : 1;
        EXPECT_EQ(savedWidth("badge.png"), scale * sampleWidth(0));
        EXPECT_EQ(savedWidth("icon-2.png"), scale * sampleWidth(3));
        EXPECT_EQ(savedWidth("banner-0.png"), scale * sampleWidth(5));
        ASSERT_EQ(manager->banners.size(), 4u);
        EXPECT_EQ(manager->banners[2]->link, c.ios ? "itms-apps://itunes.apple.com/app/id1000000103"
                                                   : "market://details?id=com.dashvale.dinopaint");
    }
}

TEST_F(BannerFeedTest, ClicksAndEventsPostTheirPathsHeadersAndBodies) {
    // Set by hand, because no feed is loaded here that would supply the package for the paths.
    manager->packageId = "pkg";
    manager->sendBadgeClick();
    manager->sendBannerClick(102);
    manager->sendEventLevel("1 - Cake");
    manager->sendEventRateStar(3);
    // Waits for both sides: the server has seen all four requests and the client has its answers.
    // The checks at the end, that the answers changed nothing, would mean little before that.
    ASSERT_TRUE(frameUntil([this] { return allAnswered() && server.requests().size() == 4; }));
    EXPECT_EQ(sentRequests(), (std::vector<std::string>{
                                  "POST /api/bundles/android/pkg/click tag=BadgeClick",
                                  "POST /api/bundles/android/pkg/banner-click/102 tag=BannerClick",
                                  "POST /api/bundles/android/pkg/event tag=EventLevel",
                                  "POST /api/bundles/android/pkg/event tag=EventRateStar",
                              }));
    // Keyed by path and body, since both events go to the same path. The lookup also does not
    // depend on the order in which requests arrived. Clicks have an empty body, so their keys end
    // in the space.
    std::map<std::string, FeedServer::Request> byBody;
    for (const FeedServer::Request& r : server.requests()) byBody[r.path + " " + r.body] = r;
    const std::string base = "/api/bundles/android/pkg";
    ASSERT_EQ(byBody.count(base + "/click "), 1u);
    ASSERT_EQ(byBody.count(base + "/banner-click/102 "), 1u);
    const std::string level = base + R"(/event {"event":"LevelPlay","properties":{"level":"1 - Cake"}})";
    // The star count is passed as the number 3 but travels as the string "3".
    const std::string star = base + R"(/event {"event":"RateStar","properties":{"star":"3"}})";
    ASSERT_EQ(byBody.count(level), 1u);
    ASSERT_EQ(byBody.count(star), 1u);
    EXPECT_EQ(byBody[level].header("Content-Type"), "application/json; charset=utf-8");
    EXPECT_EQ(byBody[star].header("Content-Type"), "application/json; charset=utf-8");
    // A click has no body and must not be announced as JSON.
    EXPECT_EQ(byBody[base + "/click "].header("Content-Type").find("json"), std::string::npos);
    // Answers to clicks and events change nothing.
    EXPECT_FALSE(manager->badgeReady);
    EXPECT_TRUE(manager->banners.empty());
}

TEST_F(BannerFeedTest, ListenerRegisteredEarlyIsCalledOnceWhenTheBadgeIsSaved) {
    std::vector<ListenerCall> calls;
    manager->addEventListener([&](eng::Ref* s, const std::string& p, bool f) { calls.push_back({s, p, f}); });
    // There is no badge yet, so registering only stores the listener.
    EXPECT_TRUE(calls.empty());
    ASSERT_TRUE(loadFeed());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].sender, nullptr);
    EXPECT_EQ(calls[0].path, writable + "badge.png");
    EXPECT_FALSE(calls[0].flag);
    // Ten more frames would bring out a second call.
    frame(10);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(BannerFeedTest, ListenerRegisteredAfterTheBadgeIsCalledAtOnceAndTheLastRegistrationWins) {
    // The badge is already saved before either listener registers, unlike in the test above.
    ASSERT_TRUE(loadFeed());
    int first = 0, second = 0;
    manager->addEventListener([&](eng::Ref*, const std::string&, bool) { ++first; });
    EXPECT_EQ(first, 1);  // inside addEventListener
    manager->addEventListener([&](eng::Ref*, const std::string&, bool) { ++second; });
    // An earlier listener does not use up the ready badge: each new one is told at once.
    EXPECT_EQ(second, 1);
    frame(5);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(BannerFeedTest, ReplacedOrClearedListenersAreNeverCalled) {
    int replaced = 0, cleared = 0, kept = 0;
    // There is one listener slot. The second registration takes the place of this one before the
    // badge arrives, so this counter stays at 0.
    manager->addEventListener([&](eng::Ref*, const std::string&, bool) { ++replaced; });
    manager->addEventListener([&](eng::Ref*, const std::string&, bool) { ++kept; });
    ASSERT_TRUE(loadFeed());
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(kept, 1);

    // By now the badge is ready, so this listener is called while it registers and the counter
    // goes to 1.
    manager->addEventListener([&](eng::Ref*, const std::string&, bool) { ++cleared; });
    manager->addEventListener({});  // a node going away
    EXPECT_EQ(cleared, 1);          // it was called at once when it registered; never again
    EXPECT_FALSE(manager->badgeListener);
    // Makes the badge not ready again, so that the next listener has to wait instead of being
    // called at once. Platform and size are set anew after it.
    manager->resetForTesting();
    manager->platform = "android";
    manager->imageSize = "medium";
    manager->addEventListener([&](eng::Ref*, const std::string&, bool) { ++cleared; });
    manager->addEventListener({});
    httpLog.clear();
    ASSERT_TRUE(loadFeed());
    // Proves that the badge was saved in this second round; otherwise the unchanged counter below
    // could merely mean that nothing had happened.
    EXPECT_TRUE(manager->badgeReady);
    EXPECT_EQ(cleared, 1);
}

TEST_F(BannerFeedTest, BadgeButtonSitsInTheLowerRightCornerWithTheSavedPicture) {
    ASSERT_TRUE(loadFeed());
    eng::Button* badge = manager->createBadgeButton();
    ASSERT_NE(badge, nullptr);
    // The button comes without a parent, and the caller has to add it to a layer.
    EXPECT_EQ(badge->getParent(), nullptr);
    EXPECT_EQ(badge->getNormalTextureName(), writable + "badge.png");
    // With the anchor at its own lower right corner, placing the button at (1280, 0) puts that
    // corner in the corner of the screen, whatever the picture's size.
    EXPECT_EQ(badge->getAnchorPoint(), eng::Vec2(1, 0));
    EXPECT_EQ(badge->getPosition(), eng::Vec2(1280, 0));
    EXPECT_EQ(badge->getContentSize().width, sampleWidth(0));
    EXPECT_EQ(badge->getTitleText(), "");
}

namespace {

// The badge as the selection scene uses it: in a full-screen layer, tapped.
class BadgeFlowTest : public BannerFeedTest {
  protected:
    // The base set-up runs first. The pictures are then stored in the texture cache under the file
    // names that the gate uses.
    void SetUp() override {
        BannerFeedTest::SetUp();
        // The gate's pictures at their 1x sizes, so that its buttons can be hit.
        const std::pair<const char*, int> pictures[] = {{"parents-bg.png", 760},
                                                        {"parents-close.png", 80},
                                                        {"parents-num.png", 120},
                                                        {"parents-result-bg.png", 120},
                                                        {"parents-num-select.png", 150}};
        for (const auto& [name, side] : pictures) {
            // Four bytes for each pixel, all 255, make an opaque white square. A side of 80 needs
            // 80 * 80 * 4 = 25600 bytes.
            std::vector<uint8_t> rgba(static_cast<size_t>(side * side * 4), 255);
            eng::TextureCache::getInstance().addTexture(
                eng::Texture::createWithPixels(side, side, rgba.data()), name);
        }
    }
    void TearDown() override {
        // The flag lives in a singleton that outlasts the test, so it is put back here for the
        // tests that expect Android behaviour.
        AppManager::getInstance()->isIOS = false;
        BannerFeedTest::TearDown();
    }
    // The returned button already has a parent and has been through a frame, so it can be tapped
    // and its siblings searched for the gate.
    eng::Button* placeBadge() {
        eng::Layer* layer = eng::Layer::create();
        scene->addChild(layer);
        eng::Button* badge = manager->createBadgeButton();
        badge->setScale(0.9f);
        layer->addChild(badge, 999999);
        frame();
        return badge;
    }
    // Aims at the middle of the node's content and converts it to world coordinates, so the
    // anchor, the scale and the parents are accounted for. Both phases use the same touch id and
    // point, which makes a tap and not a drag.
    static void tapNode(const eng::Node* node) {
        const eng::Size s = node->getContentSize();
        const eng::Vec2 p = node->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
        auto* d = director()->getEventDispatcher();
        d->dispatchTouches(eng::TouchPhase::Began, {{1, p.x, p.y}});
        d->dispatchTouches(eng::TouchPhase::Ended, {{1, p.x, p.y}});
    }
    // Lets about two thirds of a second pass before it looks, so a call also moves the test
    // forward in time. The check is on the first child of the running scene.
    bool moreGamesShown() {
        frame(40);  // the 0.5 s fade
        eng::Scene* running = director()->getRunningScene();
        return running && !running->getChildren().empty() &&
               dynamic_cast<BannerScene*>(running->getChildren().front()) != nullptr;
    }
    size_t badgeClicks() const {
        size_t n = 0;
        // Each comparison adds 0 or 1, so n is the number of badge clicks in the log.
        for (const std::string& line : sentRequests()) n += line.find("tag=BadgeClick") != std::string::npos;
        return n;
    }
};

}  // namespace

TEST_F(BadgeFlowTest, OnAndroidTheBadgeOpensTheMoreGamesSceneAtOnce) {
    ASSERT_TRUE(loadFeed());
    eng::Button* badge = placeBadge();
    tapNode(badge);
    EXPECT_EQ(badgeClicks(), 1u);
    EXPECT_TRUE(moreGamesShown());
}

TEST_F(BadgeFlowTest, OnIosTheGateComesFirstAndOnlyTheRightAnswerOpens) {
    // Set before the tap, which is when the choice between the gate and the scene shows.
    AppManager::getInstance()->isIOS = true;
    ASSERT_TRUE(loadFeed());
    eng::Button* badge = placeBadge();
    eng::Node* parent = badge->getParent();
    tapNode(badge);
    ParentalGate* gate = nullptr;
    // The gate is added beside the badge, so it is looked for among the children of the badge's
    // parent.
    for (eng::Node* child : parent->getChildren())
        if (auto* g = dynamic_cast<ParentalGate*>(child)) gate = g;
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->getLocalZOrder(), BannerManager::kGateZ);
    // The click is not reported when the badge is tapped, but once the gate has been passed.
    EXPECT_EQ(badgeClicks(), 0u);

    const int sum = gate->a + gate->b;
    eng::Button* wrong = nullptr;
    eng::Button* right = nullptr;
    // The button whose title equals the sum is kept as right; of the others, the last one stays in
    // wrong. The assertions below make sure that both kinds were found.
    for (eng::Button* b : gate->answerButtons) (b->getTitleText() == std::to_string(sum) ? right : wrong) = b;
    ASSERT_NE(wrong, nullptr);
    ASSERT_NE(right, nullptr);
    tapNode(wrong);
    // The 40 frames of this check also give a wrongly accepted answer the time to show itself. The
    // same gate then still has to take the right one.
    EXPECT_FALSE(moreGamesShown());
    EXPECT_EQ(badgeClicks(), 0u);
    tapNode(right);
    EXPECT_EQ(badgeClicks(), 1u);
    EXPECT_TRUE(moreGamesShown());
}

TEST_F(BadgeFlowTest, ClosingTheGateOpensNothing) {
    AppManager::getInstance()->isIOS = true;
    ASSERT_TRUE(loadFeed());
    eng::Button* badge = placeBadge();
    eng::Node* parent = badge->getParent();
    tapNode(badge);
    // The gate is expected as the last child of the parent, and the final check looks in the same
    // spot to see that it is gone.
    ParentalGate* gate = dynamic_cast<ParentalGate*>(parent->getChildren().back());
    ASSERT_NE(gate, nullptr);
    tapNode(gate->closeButton);
    EXPECT_FALSE(moreGamesShown());
    EXPECT_EQ(badgeClicks(), 0u);
    EXPECT_EQ(dynamic_cast<ParentalGate*>(parent->getChildren().back()), nullptr);
}
