// Pictures on the CPU: decoding, damaged input, PNG round trips, alpha conversion.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "support/TestEnv.h"

using namespace eng;

namespace {

// Collects log lines for the duration of a test.
struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        // There is no level filter, so a test that expects one line allows no extra message of any
        // level. The tag is joined to the message, and searches see both.
        Log::setSink([this](LogLevel, const std::string& tag, const std::string& message) {
            lines.push_back(tag + ": " + message);
        });
    }
    // Removes the sink before lines is destroyed, since the lambda keeps a pointer to this object.
    ~LogCapture() { Log::setSink({}); }
};

TEST(Image, DecodesAPictureFileTopRowFirst) {
    Image image;
    ASSERT_TRUE(image.initWithFile(tq::test::dataPath("render/arrow.png")));
    EXPECT_EQ(image.getWidth(), 24);
    EXPECT_EQ(image.getHeight(), 16);
    EXPECT_EQ(image.getPixel(0, 0), Color4B(0, 200, 0, 255));    // the green top edge
    EXPECT_EQ(image.getPixel(2, 8), Color4B(220, 30, 30, 255));  // the shaft
    EXPECT_EQ(image.getPixel(2, 14), Color4B::TRANSPARENT);      // below the shaft
    // Coordinates outside the picture are a legal read that gives transparent, so callers may
    // probe past an edge.
    EXPECT_EQ(image.getPixel(-1, 0), Color4B::TRANSPARENT);      // outside
}

TEST(Image, MissingOrDamagedInputLogsOneLineNamingItAndStaysEmpty) {
    struct Case {
        std::string file;
    } cases[] = {{tq::test::dataPath("render/no-such.png")}, {tq::test::dataPath("render/broken.png")}};
    for (const Case& c : cases) {
        // Log and image are both new for each file, so neither the count nor the empty state can
        // carry over from the case before.
        LogCapture log;
        Image image;
        EXPECT_FALSE(image.initWithFile(c.file)) << c.file;
        EXPECT_FALSE(image.isValid());
        ASSERT_EQ(log.lines.size(), 1u) << c.file;
        EXPECT_NE(log.lines[0].find(c.file), std::string::npos) << log.lines[0];
    }
    LogCapture log;
    Image image;
    const uint8_t garbage[] = {1, 2, 3};
    EXPECT_FALSE(image.initWithData(garbage, sizeof garbage, "garbage"));
    EXPECT_FALSE(image.initWithData(nullptr, 0, "nothing"));
    // A PNG whose chunk claims more bytes than the file holds (the decoder
    // would reserve the claimed size first).
    std::string file = tq::test::dataPath("fuzz/png/chunk-longer-than-file.png");
    std::ifstream in(file, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // If the fixture could not be read, the next call would still return false, but for empty
    // input and not for the long chunk, and the test would prove nothing.
    ASSERT_FALSE(bytes.empty()) << file;
    EXPECT_FALSE(image.initWithData(bytes.data(), bytes.size(), "long chunk"));
    // One line for each of the three refused buffers above, since the same log spans them.
    EXPECT_EQ(log.lines.size(), 3u);
}

TEST(Image, SavesPngWithAlphaThatReadsBackIdentically) {
    std::string dir = tq::test::makeTempDir("image");
    Image image;
    ASSERT_TRUE(image.initWithRGBA(3, 2, nullptr));
    image.setPixel(0, 0, {255, 0, 0, 255});
    image.setPixel(1, 0, {10, 20, 30, 40});
    image.setPixel(2, 1, {0, 0, 0, 0});
    // Alpha 1 is the hard case: multiplied by its alpha, 200 shrinks to about 1 and cannot be
    // recovered. Identical bytes therefore show that colour is stored straight.
    image.setPixel(1, 1, {200, 201, 202, 1});
    const std::string path = dir + "/out.png";
    ASSERT_TRUE(image.saveToFile(path));

    Image back;
    ASSERT_TRUE(back.initWithFile(path));
    ASSERT_EQ(back.getWidth(), 3);
    ASSERT_EQ(back.getHeight(), 2);
    EXPECT_EQ(std::vector<uint8_t>(back.getData(), back.getData() + back.getDataSize()),
              std::vector<uint8_t>(image.getData(), image.getData() + image.getDataSize()));
    // Written through a temporary name: nothing but the picture is left behind.
    size_t files = 0;
    // A leftover temporary file would make the count 2.
    for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(dir)) ++files;
    EXPECT_EQ(files, 1u);
}

TEST(Image, EmptyImageIsNotSaved) {
    LogCapture log;
    std::string dir = tq::test::makeTempDir("image-empty");
    EXPECT_FALSE(Image().saveToFile(dir + "/empty.png"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/empty.png"));
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(Image, UnpremultiplyRestoresStraightColour) {
    struct Case {
        Color4B premultiplied, straight;
    } cases[] = {
        {{100, 50, 25, 128}, {199, 100, 50, 128}},
        {{255, 255, 255, 255}, {255, 255, 255, 255}},
        {{7, 7, 7, 0}, {0, 0, 0, 0}},  // no coverage: no colour
        {{3, 0, 1, 3}, {255, 0, 85, 3}},
    };
    // Each colour channel becomes c * 255 / alpha, rounded: with alpha 128, 100 gives 199.2 and so
    // 199, while 50 gives 99.6 and so 100. With alpha 3, 1 gives 85. Alpha itself stays, and alpha
    // 0 must avoid the division.
    for (const Case& c : cases) {
        Image image;
        image.initWithRGBA(1, 1, nullptr);
        image.setPixel(0, 0, c.premultiplied);
        image.unpremultiply();
        EXPECT_EQ(image.getPixel(0, 0), c.straight);
    }
}

TEST(Image, FlipsRows) {
    Image image;
    // Three rows, so the outer two trade places around a middle row that has no partner.
    image.initWithRGBA(1, 3, nullptr);
    image.setPixel(0, 0, {1, 0, 0, 255});
    image.setPixel(0, 2, {3, 0, 0, 255});
    image.flipVertically();
    EXPECT_EQ(image.getPixel(0, 0).r, 3);
    EXPECT_EQ(image.getPixel(0, 2).r, 1);
}

}  // namespace
