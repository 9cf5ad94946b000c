// Sprites, frames and sheets with no GL context: sizes, sheet parsing, bad input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/TestEnv.h"

using namespace eng;

namespace {

struct LogCapture {
    std::vector<std::string> lines;
    LogCapture() {
        Log::setSink([this](LogLevel, const std::string& tag, const std::string& message) {
            lines.push_back(tag + ": " + message);
        });
    }
    ~LogCapture() { Log::setSink({}); }
    bool mentions(const std::string& text) const {
        for (const auto& l : lines)
            if (l.find(text) != std::string::npos) return true;
        return false;
    }
};

std::string data(const std::string& name) {
    return tq::test::dataPath("render/" + name);
}

class SpriteLogic : public ::testing::Test {
  protected:
    void SetUp() override {
        Texture::setContentScaleFactor(1.0f);
        TextureCache::getInstance().removeAllTextures();
        SpriteFrameCache::getInstance().removeSpriteFrames();
    }
    void TearDown() override { Texture::setContentScaleFactor(1.0f); }
};

TEST_F(SpriteLogic, SizeIsThePicturesPixelsOverTheContentScaleFactor) {
    struct Case {
        float factor;
        Size expected;
    } cases[] = {{1.0f, {24, 16}}, {2.0f, {12, 8}}, {0.5f, {48, 32}}};
    for (const Case& c : cases) {
        Texture::setContentScaleFactor(c.factor);
        Sprite* sprite = Sprite::create(data("arrow.png"));
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), c.expected) << "factor " << c.factor;
        EXPECT_EQ(sprite->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
        EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 24);
    }
    // No context was ever made, yet nothing had to be uploaded to measure.
    EXPECT_FALSE(Sprite::create(data("arrow.png"))->getTexture()->isUploaded());
}

TEST_F(SpriteLogic, MissingOrDamagedPictureGivesAnEmptySpriteAndOneLogLine) {
    for (const std::string& file : {data("missing.png"), data("broken.png")}) {
        LogCapture log;
        Sprite* sprite = Sprite::create(file);
        ASSERT_NE(sprite, nullptr) << file;
        EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
        EXPECT_EQ(sprite->getTexture(), nullptr);
        EXPECT_EQ(log.lines.size(), 1u) << file;
        EXPECT_TRUE(log.mentions(file)) << file;
        // Asking again, as a scene rebuilt every visit would, stays quiet.
        Sprite::create(file);
        EXPECT_EQ(log.lines.size(), 1u);
        // The empty sprite still takes a picture later.
        sprite->setTexture(data("arrow.png"));
        EXPECT_EQ(sprite->getContentSize(), Size(24, 16));
    }
}

TEST_F(SpriteLogic, SheetFramesKeepRectsRotationTrimAndNames) {
    LogCapture log;
    auto& cache = SpriteFrameCache::getInstance();
    // The sheet's picture is found beside the plist; the test data is on no search path.
    ASSERT_TRUE(cache.addSpriteFramesWithFile(data("sheet.plist")));
    EXPECT_TRUE(cache.isSpriteFramesWithFileLoaded(data("sheet.plist")));
    EXPECT_EQ(cache.getSpriteFrameCount(), 3u);

    SpriteFrame* b = cache.getSpriteFrameByName("b.png");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getRectInPixels(), Rect(16, 0, 10, 12));
    EXPECT_EQ(b->getOffsetInPixels(), Vec2(2, -1));
    EXPECT_EQ(b->getOriginalSizeInPixels(), Size(16, 16));
    EXPECT_FALSE(b->isRotated());
    SpriteFrame* c = cache.getSpriteFrameByName("c.png");
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isRotated());
    EXPECT_EQ(c->getRectInPixels(), Rect(0, 16, 12, 8));
    EXPECT_EQ(c->getTexture(), b->getTexture());

    // The frame whose rectangle leaves the picture is skipped, with one line naming the sheet.
    EXPECT_EQ(cache.getSpriteFrameByName("outside.png"), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_TRUE(log.mentions("sheet.plist"));
    EXPECT_TRUE(log.mentions("outside.png"));

    // A trimmed frame still measures its untrimmed size; a rotated one its upright size.
    Sprite* trimmed = Sprite::createWithSpriteFrameName("b.png");
    EXPECT_EQ(trimmed->getContentSize(), Size(16, 16));
    EXPECT_EQ(Sprite::createWithSpriteFrameName("c.png")->getContentSize(), Size(12, 8));
    ValueMap dump;
    trimmed->describe(dump);
    EXPECT_EQ(dump["frame"].asString(), "b.png");

    cache.removeSpriteFramesFromFile(data("sheet.plist"));
    EXPECT_EQ(cache.getSpriteFrameByName("a.png"), nullptr);
    EXPECT_FALSE(cache.isSpriteFramesWithFileLoaded(data("sheet.plist")));
}

TEST_F(SpriteLogic, BadSheetsLogOneLineAndAddNothing) {
    for (const std::string& plist :
         {data("no-such.plist"), data("damaged.plist"), data("no-picture.plist")}) {
        LogCapture log;
        EXPECT_FALSE(SpriteFrameCache::getInstance().addSpriteFramesWithFile(plist)) << plist;
        EXPECT_EQ(SpriteFrameCache::getInstance().getSpriteFrameCount(), 0u) << plist;
        EXPECT_EQ(log.lines.size(), 1u) << plist;
        EXPECT_TRUE(log.mentions(plist.substr(plist.rfind('/') + 1))) << plist;
    }
}

TEST_F(SpriteLogic, FramesFromAPictureWithARect) {
    auto& cache = SpriteFrameCache::getInstance();
    SpriteFrame* frame = cache.addSpriteFrameFromFile("shaft", data("arrow.png"), Rect(0, 2, 14, 14));
    ASSERT_NE(frame, nullptr);
    Sprite* sprite = Sprite::createWithSpriteFrameName("shaft");
    EXPECT_EQ(sprite->getContentSize(), Size(14, 14));
    EXPECT_EQ(sprite->getFrameName(), "shaft");

    LogCapture log;
    EXPECT_EQ(cache.addSpriteFrameFromFile("too-big", data("arrow.png"), Rect(10, 0, 20, 4)), nullptr);
    EXPECT_EQ(cache.getSpriteFrameByName("too-big"), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST_F(SpriteLogic, FrameFromAnotherFileKeepsTheCurrentRectangle) {
    // A button drawn from part of one picture swaps to the same part of another.
    Sprite* sprite = Sprite::create(data("mask.png"), Rect(4, 4, 12, 8));
    ASSERT_TRUE(sprite->setSpriteFrameFromFile(data("sheet.png")));
    EXPECT_EQ(sprite->getFrameName(), data("sheet.png"));
    EXPECT_EQ(sprite->getSpriteFrame()->getRectInPixels(), Rect(4, 4, 12, 8));
    EXPECT_EQ(sprite->getContentSize(), Size(12, 8));

    // A picture the rectangle does not fit, or none at all, keeps what is shown.
    LogCapture log;
    sprite->setTextureRect(Rect(8, 8, 20, 20));
    EXPECT_FALSE(sprite->setSpriteFrameFromFile(data("arrow.png")));
    EXPECT_FALSE(sprite->setSpriteFrameFromFile(data("no-such.png")));
    EXPECT_EQ(sprite->getFrameName(), data("sheet.png"));
    EXPECT_EQ(sprite->getContentSize(), Size(20, 20));
    EXPECT_TRUE(log.mentions("arrow.png"));

    // An empty sprite takes the whole picture.
    Sprite* empty = Sprite::create();
    EXPECT_TRUE(empty->setSpriteFrameFromFile(data("arrow.png")));
    EXPECT_EQ(empty->getContentSize(), Size(24, 16));
}

TEST_F(SpriteLogic, UnusedFramesGoAndComeBackWhenAskedForAgain) {
    auto& cache = SpriteFrameCache::getInstance();
    ASSERT_TRUE(cache.addSpriteFramesWithFile(data("sheet.plist")));
    RefPtr<Sprite> held(Sprite::createWithSpriteFrameName("a.png"));
    SpriteFrame* a = cache.getSpriteFrameByName("a.png");
    AutoreleasePool::getInstance().clear();  // as at the end of a frame
    cache.removeUnusedSpriteFrames();
    EXPECT_EQ(cache.getSpriteFrameCount(), 1u);  // only the frame a sprite shows
    EXPECT_EQ(cache.getSpriteFrameByName("a.png"), a);
    // A dropped frame of the sheet is read again on demand, with its rectangle.
    SpriteFrame* b = cache.getSpriteFrameByName("b.png");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->getRectInPixels(), Rect(16, 0, 10, 12));
    EXPECT_EQ(cache.getSpriteFrameCount(), 3u);
    EXPECT_EQ(held->getSpriteFrame(), a);
    AutoreleasePool::getInstance().clear();
    EXPECT_EQ(cache.getSpriteFrameByName("never-there.png"), nullptr);
}

TEST_F(SpriteLogic, UnknownFrameNames) {
    SpriteFrameCache::getInstance().addSpriteFramesWithFile(data("sheet.plist"));
    LogCapture log;
    // Creating from an unknown name gives the empty sprite...
    Sprite* sprite = Sprite::createWithSpriteFrameName("wheel-99.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size::ZERO);
    // ...and switching to one keeps the picture shown.
    sprite->setSpriteFrame("a.png");
    sprite->setSpriteFrame("wheel-98.png");
    EXPECT_EQ(sprite->getFrameName(), "a.png");
    EXPECT_EQ(sprite->getContentSize(), Size(16, 16));
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_TRUE(log.mentions("wheel-99.png"));
    EXPECT_TRUE(log.mentions("wheel-98.png"));
}

TEST_F(SpriteLogic, FlipsAndTextureRectKeepTheSizeRight) {
    Sprite* sprite = Sprite::create(data("arrow.png"));
    sprite->setFlippedX(true);
    sprite->setFlippedY(true);
    EXPECT_EQ(sprite->getContentSize(), Size(24, 16));
    sprite->setTextureRect(Rect(14, 0, 10, 16));
    EXPECT_EQ(sprite->getContentSize(), Size(10, 16));
    EXPECT_EQ(sprite->getFrameName(), data("arrow.png"));
}

TEST_F(SpriteLogic, RenderTextureWithoutGLKeepsItsSizeAndRefusesToSave) {
    Texture::setContentScaleFactor(2.0f);
    RenderTexture* canvas = RenderTexture::create(30, 20);
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->getContentSize(), Size(30, 20));
    EXPECT_EQ(canvas->getPixelsWide(), 60);
    EXPECT_EQ(canvas->getPixelsHigh(), 40);
    EXPECT_EQ(canvas->getSprite()->getParent(), canvas);
    EXPECT_EQ(canvas->getSprite()->getBoundingBox().size, Size(30, 20));
    canvas->clear(Color4F::WHITE);  // harmless
    LogCapture log;
    std::string dir = tq::test::makeTempDir("canvas-nogl");
    EXPECT_FALSE(canvas->saveToFileNow(dir + "/c.png"));
    EXPECT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
}

}  // namespace

TEST_F(SpriteLogic, SheetsLoadTogetherAndAnAlphaSheetKeepsOneByteAPixel) {
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    LogCapture log;
    // One alpha-only sheet, one missing: the first is added, the second named in the log.
    EXPECT_EQ(cache.addSpriteFramesWithFiles({data("sheet-a8.plist"), data("missing.plist")}), 1u);
    EXPECT_TRUE(log.mentions("missing.plist"));
    SpriteFrame* a = cache.getSpriteFrameByName("a.png");
    ASSERT_NE(a, nullptr);
    Texture* texture = a->getTexture();
    EXPECT_EQ(texture->getPixelFormat(), PixelFormat::A8);
    EXPECT_EQ(texture->getMemoryBytes(), size_t(texture->getPixelsWide()) * texture->getPixelsHigh());
    EXPECT_EQ(a->getRectInPixels(), Rect(0, 0, 16, 16));
    // Loading it again, alone or together, changes nothing.
    EXPECT_EQ(cache.addSpriteFramesWithFiles({data("sheet-a8.plist")}), 1u);
    EXPECT_EQ(cache.getSpriteFrameByName("a.png"), a);

    // An ordinary sheet stays RGBA.
    cache.removeSpriteFrames();
    TextureCache::getInstance().removeAllTextures();
    EXPECT_EQ(cache.addSpriteFramesWithFiles({data("sheet.plist")}), 1u);
    EXPECT_EQ(cache.getSpriteFrameByName("a.png")->getTexture()->getPixelFormat(), PixelFormat::RGBA8888);
}
