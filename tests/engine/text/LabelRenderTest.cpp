// Labels on screen under SDL's offscreen driver: a golden picture, the
// shadow's place and colour, and label plus shadow in one draw call.
#include <gtest/gtest.h>

#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/text/FontService.h"
#include "engine/text/Label.h"
#include "support/GoldenImage.h"
#include "support/OffscreenGL.h"

using namespace eng;

namespace {

// Draws Label nodes through the renderer into a small offscreen frame and judges the result by its
// pixels and by the renderer's counters. The GL environment and the golden directories are set by
// namespace-scope initialisers, so both are in place before the first test. The fixture then
// prepares the renderer for each test, and draw() returns the finished frame as an Image for
// comparison or scanning.
constexpr int kWidth = 200, kHeight = 100;
const Color4F kBackground(0.3f, 0.55f, 0.8f, 1.0f);

// GoogleTest takes ownership of the environment, so nothing here deletes it.
const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new tq::test::OffscreenGL(kWidth, kHeight));
// The constant exists only so that the call runs during static initialisation.
const bool kGoldenDirs = tq::test::setGoldenDirs(TQ_GOLDEN_DIR, TQ_ACTUAL_DIR);

class LabelRender : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test draws without a
        // view.
        ASSERT_NE(tq::test::OffscreenGL::view(), nullptr) << "no GL view under the offscreen driver";
        tq::test::prepareRenderer();
        FontService::getInstance().setLanguage("");
    }
    void TearDown() override { AutoreleasePool::getInstance().clear(); }

    Image draw(Node* root) { return tq::test::drawAndReadBack(root, kBackground); }
};

// Starts inverted, with minimums huge and maximums at -1, so the first add() sets all four sides.
// A maxX still at -1 means that no pixel was added.
struct Box {
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;  // scene space: y up
    void add(int x, int y) {
        minX = std::min(minX, x), maxX = std::max(maxX, x);
        minY = std::min(minY, y), maxY = std::max(maxY, y);
    }
};

TEST_F(LabelRender, ShadowedLabelsInEveryScript) {
    RefPtr<Node> root(Node::create());
    Label* coins = Label::createWithSystemFont("1234", "HelveticaNeue-Bold", 30);
    coins->enableShadow(Color4B::BLACK, Size(2, -2));
    coins->setAnchorPoint(Vec2(1, 0.5f));
    coins->setPosition(190, 78);
    root->addChild(coins);
    Label* price = Label::createWithSystemFont("สวัสดี: 你好!", "HelveticaNeue-Bold", 22);
    price->setTextColor(Color4B(255, 252, 87, 255));
    price->enableShadow(Color4B::BLACK, Size(2, -2));
    price->setAnchorPoint(Vec2(0, 0.5f));
    price->setPosition(8, 40);
    root->addChild(price);
    Label* wrapped = Label::createWithSystemFont("Get it now", "HelveticaNeue-Medium", 14, Size(50, 0),
                                                 TextHAlignment::Center);
    wrapped->setTextColor(Color4B(12, 86, 113, 255));
    wrapped->setPosition(40, 78);
    root->addChild(wrapped);
    EXPECT_TRUE(tq::test::matchesGolden(draw(root), "labels", 4));
}

TEST_F(LabelRender, ShadowIsAHardCopyAtItsOffsetInTheSameDrawCall) {
    RefPtr<Label> label(Label::createWithSystemFont("HH", "HelveticaNeue-Bold", 40));
    label->enableShadow(Color4B::BLACK, Size(4, -4));
    label->setPosition(100, 50);
    Image frame = draw(label);
    EXPECT_EQ(Renderer::getInstance().getDrawCalls(), 1u);

    Box white, black;
    for (int y = 0; y < frame.getHeight(); ++y) {
        for (int x = 0; x < frame.getWidth(); ++x) {
            Color4B p = frame.getPixel(x, y);
            // Image rows run downwards while scene y runs up: with 100 rows, row 0 becomes y 99
            // and row 99 becomes y 0.
            int sceneY = frame.getHeight() - 1 - y;
            if (p.r > 245 && p.g > 245 && p.b > 245) white.add(x, sceneY);
            if (p.r < 10 && p.g < 10 && p.b < 10) black.add(x, sceneY);
        }
    }
    // Both colours must have been found first, or the comparisons below would run on the starting
    // values of Box.
    ASSERT_GE(white.maxX, 0);
    ASSERT_GE(black.maxX, 0);
    // No blur: fully black pixels reach exactly as far as the text, moved by the offset.
    EXPECT_NEAR(black.maxX, white.maxX + 4, 1);
    // Only the right and bottom edges are compared, because an offset of (4, -4) brings the shadow
    // out from behind the text there.
    EXPECT_NEAR(black.minY, white.minY - 4, 1);
    // The label's own box is centred on its position.
    EXPECT_NEAR((white.minX + white.maxX) / 2.0, 100, 3);

    // Opacity fades text and shadow together.
    label->setOpacity(0);
    draw(label);
    EXPECT_EQ(Renderer::getInstance().getQuadCount(), 0u);
}

}  // namespace
