// Feeds a backend might send by mistake or on purpose: the game goes on, and
// only what the feed allows appears (no badge, or a badge without banners, or
// banners whose broken pictures stay not ready).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "FeedFixture.h"

using tq::test::FeedFixture;
using tq::test::pngOf;

namespace {

// Tests build their feeds by joining JSON text instead of serialising objects, so a piece can be
// cut short or spliced into the wrong place. The helpers nest: url() goes into image(), which goes
// into badge() and banner(). Each test then sets the feed on the server, runs loadFeed() and
// compares the manager's fields with the requests that were sent.
class HostileFeedTest : public FeedFixture {
  protected:
    std::string url(const std::string& name) const { return server.baseUrl() + "/pictures/medium/" + name; }
    // Only the "medium" size is written, which matches the imageSize the tests load with.
    std::string image(const std::string& name) const { return R"({"medium":")" + url(name) + R"("})"; }
    // Returns a bare member without outer braces; the caller wraps it, as in "{" + badge() + "}".
    std::string badge() const { return R"("badge":{"image":)" + image("badge.png") + "}"; }
    // banner(0) has id 0, title "App 0", icon-0.png and the side image featured.png; banner(1) and
    // up get no side image, because only the first banner must have one to count as ready.
    std::string banner(int i) const {
        return R"({"id":)" + std::to_string(i) + R"(,"title":"App )" + std::to_string(i) +
               R"(","link_android":"market://details?id=a)" + std::to_string(i) + R"(","icon":)" +
               image("icon-" + std::to_string(i) + ".png") +
               (i == 0 ? R"(,"side_image":)" + image("featured.png") : std::string()) + "}";
    }

    // sentRequests() has already cut the line at " frame=", so everything after "tag=" is the tag:
    // "GET /x tag=Badge" gives "Badge".
    std::vector<std::string> sentTags() const {
        std::vector<std::string> tags;
        for (const std::string& line : sentRequests()) tags.push_back(line.substr(line.find("tag=") + 4));
        return tags;
    }
};

}  // namespace

TEST_F(HostileFeedTest, EachBrokenFeedShowsOnlyWhatItAllows) {
    // One broken feed with what must come of it: whether the badge is ready, how many banners
    // exist, and exactly which requests went out, in order.
    struct Case {
        const char* name;
        std::function<void()> prepare;
        bool badge;
        size_t banners;
        std::vector<std::string> tags;
    };
    // A feed that fails to parse, or has no badge object, stops after the first request. Once a
    // badge object exists, a "Badge" request is logged even if its url is unusable, and that
    // request then fails.
    const std::vector<std::string> feedOnly{"BundleLoad"};
    const std::vector<std::string> feedAndBadge{"BundleLoad", "Badge"};
    // The file url case points at a real picture here, so its refusal can't be put down to a
    // missing file.
    const std::string writableFile = writable + "elsewhere.png";
    // The lambdas run inside the loop, after the good feed and badge have been restored, so each
    // one changes just the part it names. The oversized feed is valid JSON followed by
    // kMaxFeedBytes spaces, which leaves its length as the only reason to refuse it. Where the
    // sample feed stays in place and only the badge picture is broken, the expected 0 banners show
    // that banners wait for a good badge.
    const Case cases[] = {
        {"not JSON", [&] { server.setFeed("<html>Service unavailable</html>"); }, false, 0, feedOnly},
        {"truncated JSON", [&] { server.setFeed("{" + badge() + R"(,"banners":[)"); }, false, 0, feedOnly},
        {"root is an array", [&] { server.setFeed("[{" + badge() + "}]"); }, false, 0, feedOnly},
        {"root is a string", [&] { server.setFeed(R"("badge")"); }, false, 0, feedOnly},
        {"no badge", [&] { server.setFeed(R"({"banners":[)" + banner(0) + "]}"); }, false, 0, feedOnly},
        {"badge null", [&] { server.setFeed(R"({"badge":null,"banners":[)" + banner(0) + "]}"); }, false, 0,
         feedOnly},
        {"badge url not a string", [&] { server.setFeed(R"({"badge":{"image":{"medium":42}}})"); }, false, 0,
         feedAndBadge},
        {"badge image not an object", [&] { server.setFeed(R"({"badge":{"image":"x"}})"); }, false, 0,
         feedAndBadge},
        {"banners not an array", [&] { server.setFeed("{" + badge() + R"(,"banners":{"0":{}}})"); }, true, 0,
         feedAndBadge},
        {"banners empty", [&] { server.setFeed("{" + badge() + R"(,"banners":[]})"); }, true, 0,
         feedAndBadge},
        {"status 500", [&] { server.setFeed("{" + badge() + "}", 500); }, false, 0, feedOnly},
        {"feed over the cap",
         [&] { server.setFeed("{" + badge() + "}" + std::string(BannerManager::kMaxFeedBytes, ' ')); }, false,
         0, feedOnly},
        {"badge not a picture", [&] { server.setPicture("medium", "badge.png", "GIF89a but not really"); },
         false, 0, feedAndBadge},
        {"badge picture too wide",
         [&] { server.setPicture("medium", "badge.png", pngOf(BannerManager::kMaxPictureSide + 1, 4)); },
         false, 0, feedAndBadge},
        {"badge from a file url",
         [&] {
             // A failed ASSERT leaves only this lambda; the case itself would still run on.
             ASSERT_TRUE(eng::FileUtils::getInstance().writeStringToFile(pngOf(8, 8), writableFile));
             server.setFeed(R"({"badge":{"image":{"medium":"file://)" + writableFile + R"("}}})");
         },
         false, 0, feedAndBadge},
        {"badge missing on the server",
         [&] { server.setFeed(R"({"badge":{"image":)" + image("nope.png") + "}}"); }, false, 0, feedAndBadge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset also clears the settings made in SetUp, so platform and imageSize are set
        // again before each load.
        manager->resetForTesting();
        manager->platform = "android";
        manager->imageSize = "medium";
        // sentTags() and allAnswered() read the whole log, so lines of an earlier case would spoil
        // both the tag list and the count of answers.
        httpLog.clear();
        server.setFeed(server.sampleFeed());
        server.setPicture("medium", "badge.png", pngOf(20, 16));
        // Cases that accept the badge save this file; without the removal, a later refused badge
        // would seem to have been saved.
        std::filesystem::remove(writable + "badge.png");
        c.prepare();
        int calls = 0;
        // The listener refers to this round's counter, so it must not outlive the round; the reset
        // at the top of the next one comes before any new load.
        manager->addEventListener([&](eng::Ref*, const std::string&, bool) { ++calls; });
        ASSERT_TRUE(loadFeed());
        EXPECT_EQ(manager->badgeReady, c.badge);
        // Listeners hear of a ready badge exactly once and of a refused one not at all.
        EXPECT_EQ(calls, c.badge ? 1 : 0);
        EXPECT_EQ(eng::FileUtils::getInstance().isFileExist(writable + "badge.png"), c.badge);
        EXPECT_EQ(manager->banners.size(), c.banners);
        EXPECT_EQ(sentTags(), c.tags);
        frame(3);  // the game goes on
    }
}

TEST_F(HostileFeedTest, WrongTypesInsideBannersReadAsMissing) {
    server.setFeed(
        "{" + badge() + R"(,"banners":[)" +
        R"({"id":"7","title":3,"sub_title":null,"link_android":["x"],"icon":"icon","side_image":{"medium":12}},)"
        R"(5,)" +
        R"({"id":2.5,"title":"Ok","sub_title":"Fine","icon":)" + image("icon-2.png") +
        R"j(,"link_android":"javascript:alert(1)"},)j" + R"({"id":2147483648,"icon":{"medium":"ftp://)" +
        server.baseUrl().substr(7) + R"(/pictures/medium/icon-3.png"}}]})");
    ASSERT_TRUE(loadFeed());
    ASSERT_TRUE(manager->badgeReady);
    // The bare number keeps its place as an empty banner, so the elements after it don't shift.
    ASSERT_EQ(manager->banners.size(), 4u);
    const Banner& first = *manager->banners[0];
    // The string "7" is not converted to a number.
    EXPECT_EQ(first.id, 0);
    EXPECT_EQ(first.title, "");
    EXPECT_EQ(first.subTitle, "");
    EXPECT_EQ(first.link, "");
    EXPECT_EQ(first.iconUrl, "");
    EXPECT_EQ(first.sideImageUrl, "");
    EXPECT_FALSE(first.iconReady);
    EXPECT_FALSE(first.sideImageReady);
    EXPECT_EQ(manager->banners[1]->title, "");  // an element that is not an object
    EXPECT_FALSE(manager->banners[1]->iconReady);
    const Banner& third = *manager->banners[2];
    // 2.5 is not rounded or cut to 2; an id that is no whole number reads as 0, while the good
    // fields beside it are kept.
    EXPECT_EQ(third.id, 0);
    EXPECT_EQ(third.title, "Ok");
    EXPECT_TRUE(third.iconReady);
    EXPECT_EQ(third.iconPath, writable + "icon-2.png");
    EXPECT_EQ(third.link, "javascript:alert(1)");  // kept; the URL opener refuses it (see the scene's tests)
    EXPECT_EQ(manager->banners[3]->id, 0);         // beyond an int
    EXPECT_FALSE(manager->banners[3]->iconReady);  // only http and https are fetched
    // The server's own record confirms that the ftp picture was not fetched over http either.
    for (const FeedServer::Request& r : server.requests()) EXPECT_NE(r.path, "/pictures/medium/icon-3.png");
}

// Runs on the server's default feed and swaps only pictures: icon 2 can't be decoded, icon 3 is
// one byte over the size limit, and the side image is exactly as wide as allowed.
TEST_F(HostileFeedTest, ABrokenPictureLeavesOnlyItsBannerNotReady) {
    server.setPicture("medium", "icon-2.png", "not a picture");
    server.setPicture("medium", "featured.png",
                      pngOf(BannerManager::kMaxPictureSide, 2));  // at the limit: fine
    server.setPicture("medium", "icon-3.png", std::string(BannerManager::kMaxPictureBytes + 1, 'x'));
    ASSERT_TRUE(loadFeed());
    ASSERT_EQ(manager->banners.size(), 4u);
    EXPECT_TRUE(manager->banners[0]->iconReady);
    EXPECT_TRUE(manager->banners[0]->sideImageReady);
    EXPECT_TRUE(manager->banners[1]->iconReady);
    EXPECT_FALSE(manager->banners[2]->iconReady);
    EXPECT_FALSE(manager->banners[3]->iconReady);
    // A refused picture leaves no path behind, so a path that is set goes with a picture that was
    // accepted.
    EXPECT_EQ(manager->banners[2]->iconPath, "");
    EXPECT_FALSE(eng::FileUtils::getInstance().isFileExist(writable + "icon-2.png"));
    // Nothing half-written is left behind under any name.
    for (const auto& entry : std::filesystem::directory_iterator(writable)) {
        // The folder started out empty, so this list is everything the load may save. The side
        // image featured.png is stored as banner-0.png, and icon-3.png is absent because it was
        // refused too.
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "badge.png" || name == "icon-0.png" || name == "icon-1.png" ||
                    name == "banner-0.png")
            << name;
    }
}

// Uses startLoad() and frameFor(), since loadFeed() would wait out its ten seconds for an answer
// that doesn't come.
TEST_F(HostileFeedTest, ABackendThatNeverAnswersChangesNothing) {
    server.setFeedHangs(true);
    manager->startLoad("pkg");
    frameFor(std::chrono::milliseconds(300));
    EXPECT_FALSE(manager->badgeReady);
    EXPECT_TRUE(manager->banners.empty());
    EXPECT_FALSE(allAnswered());
    manager->resetForTesting();  // drops the pending request before the server is stopped
}
