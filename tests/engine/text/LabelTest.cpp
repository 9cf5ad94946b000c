// Label: rasterising once per change, content size in points, scene dumps,
// missing fonts and empty text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/text/Label.h"

namespace eng {
namespace {

// Exercises Label without reading back any pixels: the tests change a label through its setters,
// then compare its counters, bitmap, texture and content size. Labels are held in RefPtr for the
// length of a test, and the autorelease pool is emptied afterwards. The texture scale factor and
// the log sink are shared by the whole process, so whatever a test changes there has to be put
// back.
class LabelTest : public ::testing::Test {
  protected:
    // The scale factor is static, so a test that leaves it at 2 would double the pixels of labels
    // made by later tests.
    void TearDown() override {
        Texture::setContentScaleFactor(1.0f);
        AutoreleasePool::getInstance().clear();
    }
    RefPtr<Label> make(const std::string& text, const char* font = "HelveticaNeue-Bold", float size = 30) {
        return RefPtr<Label>(Label::createWithSystemFont(text, font, size));
    }
};

TEST_F(LabelTest, RasterisesOncePerChangeAndNeverWhileDrawing) {
    auto label = make("100");
    // Creating the label with text already counts as the first rasterisation.
    EXPECT_EQ(label->getRasterizationCount(), 1u);
    label->setString("100");
    // Setting the same string again is recognised as no change and leaves the count alone.
    EXPECT_EQ(label->getRasterizationCount(), 1u);
    label->setString("101");
    EXPECT_EQ(label->getRasterizationCount(), 2u);

    // Colours and shadow come from vertex colours, not new pixels.
    label->setTextColor(Color4B(255, 252, 87, 255));
    label->enableShadow(Color4B::BLACK, Size(2, -2));
    label->setColor(Color3B::RED);
    label->setOpacity(128);
    label->setPosition(10, 10);
    label->setScale(1.3f);
    label->setAlignment(TextHAlignment::Left, TextVAlignment::Top);  // unchanged
    label->setDimensions(0, 0);                                      // unchanged
    label->setFontSize(30);                                          // unchanged
    label->setFontName("HelveticaNeue-Bold");                        // unchanged
    // Taken after the setters, so the second check below measures only the hundred visits. It is a
    // total beyond this one label, and so also catches work that the label's own counter would not
    // show.
    uint64_t before = TextRasterizer::totalRasterizations();
    for (int frame = 0; frame < 100; ++frame)
        label->visit(Renderer::getInstance(), AffineTransform::IDENTITY);
    EXPECT_EQ(label->getRasterizationCount(), 2u);
    EXPECT_EQ(TextRasterizer::totalRasterizations(), before);

    // What changes the pixels does rasterise.
    label->setFontSize(40);
    label->setDimensions(200, 0);
    label->setHorizontalAlignment(TextHAlignment::Center);
    label->setLineSpacing(4);
    label->setFontName("HelveticaNeue-Light");
    // Five setters that each change the pixels, on top of the earlier 2, give 7: each one
    // rasterises once, at the latest by the time the count is read.
    EXPECT_EQ(label->getRasterizationCount(), 7u);
}

TEST_F(LabelTest, ContentSizeIsTheTextBoxInPoints) {
    auto label = make("Coins");
    const TextBitmap& bitmap = label->getBitmap();
    // With a scale factor of 1, one bitmap pixel is one point, so the two sizes must match
    // exactly.
    EXPECT_EQ(label->getContentSize(), Size(float(bitmap.width), float(bitmap.height)));
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    ASSERT_NE(label->getTexture(), nullptr);
    EXPECT_EQ(label->getTexture()->getPixelsWide(), bitmap.width);

    auto boxed = RefPtr<Label>(Label::createWithSystemFont("A long text that wraps in its box",
                                                           "HelveticaNeue-Medium", 20, Size(120, 0)));
    // The box fixes the width at 120 even if the wrapped lines are narrower. A height of 0 leaves
    // the height to follow the number of lines.
    EXPECT_FLOAT_EQ(boxed->getContentSize().width, 120);
    EXPECT_GT(boxed->getContentSize().height, label->getContentSize().height);
    boxed->setDimensions(120, 300);
    EXPECT_EQ(boxed->getContentSize(), Size(120, 300));

    // Twice the pixels per point: the same size in points, drawn from twice the pixels.
    Texture::setContentScaleFactor(2.0f);
    auto sharp = make("Coins");
    // Glyph sizes are rounded to whole pixels at each scale, so the point sizes agree only to
    // within a small tolerance.
    EXPECT_NEAR(sharp->getContentSize().width, label->getContentSize().width, 1.5f);
    EXPECT_NEAR(sharp->getContentSize().height, label->getContentSize().height, 1.0f);
    EXPECT_NEAR(sharp->getBitmap().width, 2 * bitmap.width, 3);
}

TEST_F(LabelTest, DescribeShowsTheText) {
    auto label = make("Привет 123");
    ValueMap out;
    label->describe(out);
    EXPECT_EQ(out["text"].asString(), "Привет 123");
    EXPECT_STREQ(label->getClassName(), "Label");
}

TEST_F(LabelTest, MissingFontLogsItsNameAndFallsBack) {
    std::vector<std::string> lines;
    Log::setSink([&](LogLevel, const std::string&, const std::string& m) { lines.push_back(m); });
    auto label = RefPtr<Label>(Label::createWithTTF("7 + 5", "Missing-Font.ttf", 30));
    // The sink writes to the local vector by reference, so it is removed before the assertions,
    // which may return early.
    Log::setSink({});
    ASSERT_TRUE(label);
    // Exactly one line: the missing font is reported once, not once per lookup or glyph.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Missing-Font.ttf"), std::string::npos);
    EXPECT_EQ(label->getFontFace(), FontService::getInstance().defaultFace());
    EXPECT_GT(label->getBitmap().inkPixels(), 0u);
}

TEST_F(LabelTest, EmptyTextIsZeroSizedAndStillWorks) {
    auto label = make("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));
    EXPECT_EQ(label->getTexture(), nullptr);
    label->enableShadow();
    // There is no texture at this point, so visiting must cope with a null one even with the
    // shadow switched on.
    label->visit(Renderer::getInstance(), AffineTransform::IDENTITY);
    label->setString("42");
    EXPECT_GT(label->getContentSize().width, 0);
    ASSERT_NE(label->getTexture(), nullptr);
    // Going back to empty must shrink the size again and not keep the box of "42".
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size(0, 0));

    auto plain = RefPtr<Label>(Label::create());
    EXPECT_EQ(plain->getString(), "");
    auto tiny = RefPtr<Label>(Label::createWithSystemFont("x", "HelveticaNeue-Bold", -3));
    // A size below 1 is raised to 1, so -3 reads back as 1.
    EXPECT_FLOAT_EQ(tiny->getFontSize(), 1.0f);
}

}  // namespace
}  // namespace eng
