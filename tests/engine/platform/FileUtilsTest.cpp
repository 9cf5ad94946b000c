// File services: where a name is found, and how files are written.
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/TestEnv.h"

namespace fs = std::filesystem;
using eng::FileUtils;

namespace {

void touch(const fs::path& p, const std::string& content) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << content;
}

// Saves and restores the singleton's configuration so tests do not leak into each other.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& f = FileUtils::getInstance();
        savedRoot_ = f.getResourceRootPath();
        savedPaths_ = f.getSearchPaths();
        savedOrder_ = f.getSearchResolutionsOrder();
        savedWritable_ = f.getWritablePath();
        root_ = tq::test::makeTempDir("fileutils");
    }
    void TearDown() override {
        auto& f = FileUtils::getInstance();
        f.setResourceRootPath(savedRoot_);
        f.setSearchPaths(savedPaths_);
        f.setSearchResolutionsOrder(savedOrder_);
        f.setWritablePath(savedWritable_);
        fs::remove_all(root_);
    }
    std::string root_;
    std::string savedRoot_, savedWritable_;
    std::vector<std::string> savedPaths_, savedOrder_;
};

}  // namespace

// The start-up's layout: root, sounds, fonts, the resolution folder and its
// rate and banner subfolders, each tried inside the resolution folder first.
TEST_F(FileUtilsTest, ResolutionOrderPicksFirstSearchPathThenResolutionFolderFirst) {
    auto& f = FileUtils::getInstance();
    f.setResourceRootPath(root_);
    f.setSearchPaths({"", "sounds", "fonts", "resources-ipad", "resources-ipad/rate", "resources-ipad/banner"});
    f.setSearchResolutionsOrder({"resources-ipad"});

    struct Case {
        std::vector<std::string> present;  // relative to the root
        std::string expected;
    };
    const Case cases[] = {
        // A name inside the root's resolution folder beats the plain root and every later path.
        {{"resources-ipad/a.png", "a.png", "sounds/a.png"}, "resources-ipad/a.png"},
        // Plain root beats later search paths.
        {{"a.png", "sounds/a.png", "resources-ipad/rate/a.png"}, "a.png"},
        // sounds/ before fonts/; inside sounds its resolution folder first.
        {{"fonts/a.png", "sounds/a.png", "sounds/resources-ipad/a.png"}, "sounds/resources-ipad/a.png"},
        {{"fonts/a.png", "resources-ipad/rate/a.png"}, "fonts/a.png"},
        // resources-ipad/resources-ipad/a.png is tried before resources-ipad/rate/a.png.
        {{"resources-ipad/rate/a.png", "resources-ipad/banner/a.png"}, "resources-ipad/rate/a.png"},
        {{"resources-ipad/banner/a.png"}, "resources-ipad/banner/a.png"},
        {{}, ""},
    };
    for (const Case& c : cases) {
        fs::remove_all(root_);
        fs::create_directories(root_);
        for (const auto& p : c.present) touch(fs::path(root_) / p, p);
        f.purgeCachedEntries();
        std::string expected = c.expected.empty() ? "" : root_ + "/" + c.expected;
        EXPECT_EQ(f.fullPathForFilename("a.png"), expected) << "expected " << c.expected;
        EXPECT_EQ(f.isFileExist("a.png"), !c.expected.empty());
        if (!c.expected.empty()) {
            EXPECT_EQ(f.getStringFromFile("a.png"), c.expected);
        }
    }
}

TEST_F(FileUtilsTest, SearchPathChangesDropCachedResults) {
    auto& f = FileUtils::getInstance();
    f.setResourceRootPath(root_);
    f.setSearchPaths({"low"});
    f.setSearchResolutionsOrder({});
    touch(fs::path(root_) / "low/x.txt", "low");
    touch(fs::path(root_) / "high/x.txt", "high");
    EXPECT_EQ(f.getStringFromFile("x.txt"), "low");
    f.addSearchPath("high", /*front=*/true);
    EXPECT_EQ(f.getStringFromFile("x.txt"), "high");
    // An absolute search path is used as it is, not under the root.
    f.setSearchPaths({root_ + "/low"});
    EXPECT_EQ(f.getStringFromFile("x.txt"), "low");
    // A file that appears after a miss is found: misses are not cached.
    EXPECT_EQ(f.fullPathForFilename("late.txt"), "");
    touch(fs::path(root_) / "low/late.txt", "late");
    EXPECT_EQ(f.getStringFromFile("late.txt"), "late");
}

TEST_F(FileUtilsTest, AbsolutePathsAndMissingNames) {
    auto& f = FileUtils::getInstance();
    std::string file = root_ + "/abs.bin";
    touch(file, std::string("a\0b", 3));
    EXPECT_EQ(f.fullPathForFilename(file), file);
    EXPECT_EQ(f.getDataFromFile(file), (std::vector<uint8_t>{'a', 0, 'b'}));
    EXPECT_EQ(f.fullPathForFilename(root_ + "/none"), "");
    EXPECT_EQ(f.getStringFromFile("no/such/file"), "");
    EXPECT_FALSE(f.isFileExist(""));
    EXPECT_FALSE(f.isFileExist(root_));  // a directory is not a file
    EXPECT_TRUE(f.isDirectoryExist(root_));
    // A device named as a file reads as empty instead of never ending.
    EXPECT_EQ(f.getStringFromFile("/dev/zero"), "");
    EXPECT_TRUE(f.getValueMapFromFile("/dev/zero").empty());
}

TEST_F(FileUtilsTest, WritablePathIsCreatedAndEndsWithSlash) {
    auto& f = FileUtils::getInstance();
    f.setWritablePath(root_ + "/state/nested");
    EXPECT_EQ(f.getWritablePath(), root_ + "/state/nested/");
    EXPECT_TRUE(fs::is_directory(root_ + "/state/nested"));
}

TEST_F(FileUtilsTest, AtomicWriteReplacesAndLeavesNoTemporary) {
    auto& f = FileUtils::getInstance();
    std::string path = root_ + "/save.plist";
    ASSERT_TRUE(f.writeStringToFile("first", path));
    ASSERT_TRUE(f.writeDataToFile({'s', 'e', 'c', 'o', 'n', 'd'}, path));
    EXPECT_EQ(f.getStringFromFile(path), "second");
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(root_)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"save.plist"});

    // A write that cannot happen fails, leaves the old file alone and leaves nothing behind.
    EXPECT_FALSE(f.writeStringToFile("x", root_ + "/missing-dir/save.plist"));
    EXPECT_FALSE(f.writeStringToFile("x", root_ + "/"));
    EXPECT_EQ(f.getStringFromFile(path), "second");
}

TEST_F(FileUtilsTest, RemoveFile) {
    auto& f = FileUtils::getInstance();
    f.setResourceRootPath(root_);
    f.setSearchPaths({""});
    std::string path = root_ + "/gone.png";
    touch(path, "x");
    ASSERT_TRUE(f.isFileExist("gone.png"));  // caches the path
    EXPECT_TRUE(f.removeFile(path));
    EXPECT_FALSE(f.isFileExist("gone.png"));
    EXPECT_FALSE(f.removeFile(path));  // already gone: not an error, just false
}

TEST_F(FileUtilsTest, PlistFilesRoundTripAndMissingReadsEmpty) {
    auto& f = FileUtils::getInstance();
    eng::ValueMap dict{{"rand", eng::Value(1234)}, {"posX", eng::Value(12.5f)}};
    ASSERT_TRUE(f.writeToFile(dict, root_ + "/car.plist"));
    eng::ValueMap back = f.getValueMapFromFile(root_ + "/car.plist");
    EXPECT_EQ(back.at("rand").asInt(), 1234);
    EXPECT_EQ(back.at("posX").asFloat(), 12.5f);

    eng::ValueVector array{eng::Value("a"), eng::Value(-3)};
    ASSERT_TRUE(f.writeValueVectorToFile(array, root_ + "/list.plist"));
    EXPECT_EQ(f.getValueVectorFromFile(root_ + "/list.plist"), array);

    EXPECT_TRUE(f.getValueMapFromFile(root_ + "/absent.plist").empty());
    EXPECT_TRUE(f.getValueVectorFromFile("absent.plist").empty());
    // A dictionary file read as an array is the wrong kind: empty.
    EXPECT_TRUE(f.getValueVectorFromFile(root_ + "/car.plist").empty());
}
