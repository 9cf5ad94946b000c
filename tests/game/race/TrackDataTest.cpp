// The track lists read from "tracks/track-T.json": a whole file gives its
// points, and every kind of damage gives an empty track rather than points the
// physics world cannot take.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/FileUtils.h"
#include "race/TrackData.h"
#include "support/TestEnv.h"

namespace {

class TrackDataTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = tq::test::makeTempDir("tracks") + "/";
        std::filesystem::create_directory(folder + "tracks");
        eng::FileUtils& files = eng::FileUtils::getInstance();
        saved = files.getSearchPaths();
        files.setSearchPaths({folder});
    }
    void TearDown() override { eng::FileUtils::getInstance().setSearchPaths(saved); }
    void write(const std::string& text) {
        std::ofstream(folder + "tracks/track-2.json") << text;
        eng::FileUtils::getInstance().purgeCachedEntries();
    }
    std::string folder;
    std::vector<std::string> saved;
};

}  // namespace

TEST_F(TrackDataTest, WholeFileGivesItsPoints) {
    write(R"({"ground":[[0,150],[2000,150.5]],"coins":[[-3,1e30]]})");
    const TrackData data = TrackData::load(2);
    ASSERT_EQ(data.ground.size(), 2u);
    EXPECT_EQ(data.ground[1], eng::Vec2(2000, 150.5f));
    ASSERT_EQ(data.coins.size(), 1u);
    EXPECT_FLOAT_EQ(data.coins[0].y, 1e30f);
}

TEST_F(TrackDataTest, DamagedFileGivesAnEmptyTrack) {
    const char* const damaged[] = {
        R"({"ground":[[0,1e39]],"coins":[]})",         // beyond float range: infinite
        R"({"ground":[[0,1]],"coins":[[-1e300,5]]})",  // the same, negative
        R"({"ground":[[0,1,2]],"coins":[]})",          // not a pair
        R"({"ground":[[0,"1"]],"coins":[]})",          // not a number
        R"({"ground":[[0,1]]})",                       // no coins
        R"([[0,1]])",                                  // not an object
        R"({"ground":[[0,1]],"coins":[)",              // cut short
    };
    for (const char* text : damaged) {
        write(text);
        const TrackData data = TrackData::load(2);
        EXPECT_TRUE(data.ground.empty() && data.coins.empty()) << text;
    }
}
