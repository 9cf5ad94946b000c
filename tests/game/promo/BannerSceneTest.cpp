// The more-games scene on the loopback feed: loading until every picture is
// saved, then the featured banner and the falling rows, and the "Get now" taps.
#include <gtest/gtest.h>

#include "FeedFixture.h"
#include "engine/event/EventDispatcher.h"
#include "engine/platform/Application.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "promo/BannerScene.h"

using tq::test::FeedFixture;

namespace {

// Layout factor given to the scene in SetUp. It differs from 1, so a distance that the scene
// forgot to scale would show in the positions.
constexpr float kSf = 1.12f;
// Unscaled height of a row, equal to the height of banner-bg-small.png in SetUp. The two have to
// change together.
constexpr float kRowH = 130;

class BannerSceneTest : public FeedFixture {
  protected:
    void SetUp() override {
        FeedFixture::SetUp();
        // A static of the scene, set before any scene is opened and put back to 1 in TearDown, so
        // that it does not leak into other tests.
        BannerScene::scaleFactor = kSf;
        const struct {
            const char* name;
            int w, h;
        } pictures[] = {{"banner-bg-small.png", 560, 130},         {"banner-button-get-red.png", 132, 44},
                        {"banner-button-get-yellow.png", 150, 44}, {"banner-button-close.png", 112, 112},
                        {"banner-load-circle-1.png", 30, 30},      {"banner-load-circle-2.png", 30, 30},
                        {"banner-load-circle-3.png", 30, 30}};
        for (const auto& p : pictures) {
            // Opaque white pixels at each picture's own size. The sizes matter, since rows are
            // laid out and buttons are hit by them.
            std::vector<uint8_t> rgba(static_cast<size_t>(p.w * p.h * 4), 255);
            eng::TextureCache::getInstance().addTexture(eng::Texture::createWithPixels(p.w, p.h, rgba.data()),
                                                        p.name);
        }
    }
    void TearDown() override {
        BannerScene::scaleFactor = 1.0f;
        FeedFixture::TearDown();
    }

    // Pushes the scene above the running one and returns its layer, which is the first child of
    // the scene. One frame has already run by then, which counts in the timing of the rows.
    BannerScene* open() {
        eng::Scene* s = BannerScene::createScene();
        director()->pushScene(s);
        frame();
        return dynamic_cast<BannerScene*>(s->getChildren().front());
    }
    // Offers the medium size alone, so feeds built from it depend on the manager asking for medium
    // pictures.
    std::string image(const std::string& name) const {
        return R"({"medium":")" + server.baseUrl() + "/pictures/medium/" + name + R"("})";
    }
    // Builds a feed of count banners with ids from 200. Banner 0 can be given its own link and is
    // the only one with a side picture. A count of 0 still gives a valid feed, with a badge and an
    // empty list.
    std::string feedOf(int count, const std::string& firstLink = "market://details?id=a0") const {
        std::string out = R"({"badge":{"image":)" + image("badge.png") + R"(},"banners":[)";
        for (int i = 0; i < count; ++i) {
            // The comma goes in front of every banner except the first, so the array has none left
            // over at its end.
            out += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(200 + i) +
                   R"(,"title":"App","link_android":")" +
                   (i == 0 ? firstLink : "market://details?id=a" + std::to_string(i)) + R"(","icon":)" +
                   image("icon-" + std::to_string(i) + ".png") +
                   (i == 0 ? R"(,"side_image":)" + image("featured.png") : std::string()) + "}";
        }
        return out + "]}";
    }
    // Before the list is built there is no container to ask, and the result is empty.
    std::vector<eng::Node*> rows(BannerScene* layer) const {
        return layer->list ? layer->list->getInnerContainer()->getChildren() : std::vector<eng::Node*>{};
    }
    // Leaves out the feed and picture downloads, which are GET requests.
    std::vector<std::string> posts() const {
        std::vector<std::string> out;
        for (const std::string& line : sentRequests())
            if (line.rfind("POST", 0) == 0) out.push_back(line);
        return out;
    }
};

}  // namespace

TEST_F(BannerSceneTest, GetNowTextForEveryLanguageNumber) {
    // A number with no text of its own, such as 23 or -1, gets the English one. Some languages
    // share a text: 9 with 10, and 16 with 17.
    const std::pair<int, const char*> cases[] = {
        {0, "Får nu"}, {2, "Get now"}, {9, "Obter"},  {10, "Obter"},   {11, "Скачать"}, {16, "得到"},
        {17, "得到"},  {20, "ได้รับ"},   {22, "Almak"}, {23, "Get now"}, {-1, "Get now"}};
    for (const auto& [type, text] : cases) EXPECT_EQ(BannerScene::getAppStringForType(type), text) << type;
}

TEST_F(BannerSceneTest, ShowsLoadingUntilEveryPictureIsSaved) {
    // The server holds back this one answer, so banner 0 lacks its side picture while every icon
    // can still arrive.
    server.setHangingPicture("featured.png");
    manager->startLoad("pkg");
    // The last banner's icon is saved, so the downloads went on past the one that hangs, and that
    // one is what keeps the scene loading.
    ASSERT_TRUE(
        frameUntil([this] { return manager->banners.size() == 4 && manager->banners[3]->iconReady; }));
    BannerScene* layer = open();
    frame(30);
    EXPECT_TRUE(layer->loadingIndicator->isVisible());
    EXPECT_FALSE(layer->contentReady);
    EXPECT_EQ(layer->list, nullptr);
    EXPECT_EQ(layer->loadingIndicator->getChildrenCount(), 4u);  // three dots and "Loading"
    // Drops the load that cannot finish before the fixture is taken down.
    manager->resetForTesting();
}

TEST_F(BannerSceneTest, AnEmptyListIsReadyAtOnce) {
    // With no banners there is no picture to wait for; the scene becomes ready without building a
    // list.
    server.setFeed(feedOf(0));
    ASSERT_TRUE(loadFeed());
    BannerScene* layer = open();
    frame();
    EXPECT_FALSE(layer->loadingIndicator->isVisible());
    EXPECT_EQ(layer->list, nullptr);
    EXPECT_EQ(layer->getChildByName("close")->isVisible(), true);
}

TEST_F(BannerSceneTest, RowsFallInLastFirstAndFillTheListFromItsTop) {
    ASSERT_TRUE(loadFeed());
    ASSERT_TRUE(allBannersReady());
    BannerScene* layer = open();
    frame();
    ASSERT_TRUE(layer->contentReady);
    EXPECT_FALSE(layer->loadingIndicator->isVisible());
    ASSERT_NE(layer->list, nullptr);
    std::vector<eng::Node*> r = rows(layer);
    ASSERT_EQ(r.size(), 4u);
    // A row takes 1.25 row heights, and a quarter of one is added at the end. One scaled row is
    // 130 * 1.12 = 145.6, so four rows take 4 * 182 + 36.4 = 764.4, more than the 720 of the
    // screen.
    const float content = 4 * 1.25f * kRowH * kSf + 0.25f * kRowH * kSf;
    EXPECT_FLOAT_EQ(layer->list->getInnerContainerSize().height, content);
    // The heights before the fall. A waiting row does not move at all, so an exact comparison is
    // enough to tell whether it has started.
    std::vector<float> start;
    for (eng::Node* row : r) start.push_back(row->getPosition().y);
    // Row i waits (4 - i) * 0.3 + 0.3 s: 1.5, 1.2, 0.9 and 0.6 s.
    auto moved = [&] {
        std::vector<bool> out;
        for (size_t i = 0; i < r.size(); ++i) out.push_back(r[i]->getPosition().y != start[i]);
        return out;
    };
    frame(33);  // 0.57 s
    EXPECT_EQ(moved(), (std::vector<bool>{false, false, false, false}));
    // Six more frames pass the shortest wait, 0.6 s, but not the next one of 0.9 s, so the last
    // row alone has moved.
    frame(6);  // 0.67 s
    EXPECT_EQ(moved(), (std::vector<bool>{false, false, false, true}));
    frame(55);  // 1.58 s
    EXPECT_EQ(moved(), (std::vector<bool>{true, true, true, true}));
    // Two more seconds, enough for every row to come to rest.
    frame(120);
    // The first row rests 0.75 * 145.6 = 109.2 below the top, at 655.2. The last one is three
    // steps of 182 lower, at 109.2, so the gaps at top and bottom are equal.
    EXPECT_NEAR(r[0]->getPosition().y, content - 0.75f * kRowH * kSf, 0.01f);
    EXPECT_NEAR(r[3]->getPosition().y, content - 0.75f * kRowH * kSf - 3 * 1.25f * kRowH * kSf, 0.01f);
}

TEST_F(BannerSceneTest, AShortListIsAsTallAsTheScreen) {
    server.setFeed(feedOf(2));
    ASSERT_TRUE(loadFeed());
    BannerScene* layer = open();
    frame(200);
    ASSERT_NE(layer->list, nullptr);
    // Two rows need 2 * 182 + 36.4 = 400.4, less than the screen, so the height is raised to 720.
    // The rows still hang from the top, the first at 720 - 109.2 = 610.8.
    EXPECT_FLOAT_EQ(layer->list->getInnerContainerSize().height, 720.0f);
    EXPECT_NEAR(rows(layer)[0]->getPosition().y, 720.0f - 0.75f * kRowH * kSf, 0.01f);
}

TEST_F(BannerSceneTest, GetNowPostsTheClickAndOpensThatBannersLink) {
    // Banner 0 alone gets this link and the others keep their store links, so one feed covers both
    // an opened and a refused link.
    server.setFeed(feedOf(4, "javascript:alert(1)"));
    ASSERT_TRUE(loadFeed());
    BannerScene* layer = open();
    // The rows must have landed before the tap, because the touch point is worked out from where
    // the button is now.
    frame(200);
    std::vector<eng::Node*> r = rows(layer);
    ASSERT_EQ(r.size(), 4u);
    eng::Button* rowGet = nullptr;
    for (eng::Node* child : r[2]->getChildren())
        if (auto* b = dynamic_cast<eng::Button*>(child)) rowGet = b;
    ASSERT_NE(rowGet, nullptr);
    // The button's tag is the index of its banner, which is how the tap finds the right link and
    // id.
    EXPECT_EQ(rowGet->getTag(), 2);
    EXPECT_EQ(rowGet->getTitleText(), "Get now");

    // Forgets the requests of the load, so posts() returns what this tap sent.
    httpLog.clear();
    // The opener reports a link by printing it, so the output is captured around the tap. The
    // capture has to be read, which ends it, before the second one starts below.
    testing::internal::CaptureStdout();
    const eng::Size s = rowGet->getContentSize();
    const eng::Vec2 p = rowGet->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
    auto* d = director()->getEventDispatcher();
    d->dispatchTouches(eng::TouchPhase::Began, {{1, p.x, p.y}});
    d->dispatchTouches(eng::TouchPhase::Ended, {{1, p.x, p.y}});
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("open-url market://details?id=a2"), std::string::npos) << out;
    // The path carries the banner's id, 200 + 2, and not its index.
    EXPECT_EQ(posts(),
              (std::vector<std::string>{"POST /api/bundles/android/com.example.cars/banner-click/202 "
                                        "tag=BannerClick"}));

    // The featured button always means banner 0, whose link here is refused by the opener.
    httpLog.clear();
    auto* featuredGet = dynamic_cast<eng::Button*>(layer->getChildByName("featured")->getChildByName("get"));
    ASSERT_NE(featuredGet, nullptr);
    testing::internal::CaptureStdout();
    const eng::Size fs = featuredGet->getContentSize();
    const eng::Vec2 fp = featuredGet->convertToWorldSpace(eng::Vec2(fs.width / 2, fs.height / 2));
    d->dispatchTouches(eng::TouchPhase::Began, {{1, fp.x, fp.y}});
    d->dispatchTouches(eng::TouchPhase::Ended, {{1, fp.x, fp.y}});
    out = testing::internal::GetCapturedStdout();
    // Nothing was opened, yet the click is still posted with id 200: reporting does not depend on
    // the link being accepted.
    EXPECT_EQ(out.find("open-url"), std::string::npos) << out;
    EXPECT_EQ(posts(),
              (std::vector<std::string>{"POST /api/bundles/android/com.example.cars/banner-click/200 "
                                        "tag=BannerClick"}));
}

TEST_F(BannerSceneTest, CloseGoesBackToTheSceneUnderneath) {
    ASSERT_TRUE(loadFeed());
    // Remembered before the push, since afterwards the running scene is the one with the banners.
    eng::Scene* under = director()->getRunningScene();
    BannerScene* layer = open();
    auto* close = dynamic_cast<eng::Button*>(layer->getChildByName("close"));
    ASSERT_NE(close, nullptr);
    const eng::Size s = close->getContentSize();
    const eng::Vec2 p = close->convertToWorldSpace(eng::Vec2(s.width / 2, s.height / 2));
    auto* d = director()->getEventDispatcher();
    d->dispatchTouches(eng::TouchPhase::Began, {{1, p.x, p.y}});
    d->dispatchTouches(eng::TouchPhase::Ended, {{1, p.x, p.y}});
    // The change of scene takes effect with the frames that follow the tap, not within the tap
    // itself.
    frame(2);
    EXPECT_EQ(director()->getRunningScene(), under);
}
