// Widgets on screen under SDL's offscreen driver: a titled button at rest and
// pressed (zoomed, pressed picture), and a scroll view clipping its row.
#include <gtest/gtest.h>

#include <vector>

#include "engine/event/EventDispatcher.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/text/FontService.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "support/GoldenImage.h"
#include "support/OffscreenGL.h"

using namespace eng;

namespace {

constexpr int kWidth = 200, kHeight = 100;
const Color4F kBackground(0.3f, 0.55f, 0.8f, 1.0f);

// Registered during static initialisation, before the tests run. GoogleTest owns the environment
// and deletes it, so it must not be freed here.
const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new tq::test::OffscreenGL(kWidth, kHeight));
// A namespace-scope constant so that the call runs before any test compares a picture.
const bool kGoldenDirs = tq::test::setGoldenDirs(TQ_GOLDEN_DIR, TQ_ACTUAL_DIR);

// A w x h picture of one colour with a two-pixel darker frame.
void addPicture(const std::string& name, int w, int h, Color4B fill) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w * h * 4));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // For an 80 x 36 picture the frame is columns 0, 1, 78 and 79 and rows 0, 1, 34 and
            // 35.
            const bool edge = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
            // Rows follow one another with four bytes per pixel: in an 80-wide picture, pixel (3,
            // 2) starts at byte (2 * 80 + 3) * 4 = 652.
            uint8_t* p = &rgba[static_cast<size_t>((y * w + x) * 4)];
            // Halving is whole-number division, so a red of 250 becomes 125 on the edge; alpha
            // stays full.
            p[0] = edge ? fill.r / 2 : fill.r;
            p[1] = edge ? fill.g / 2 : fill.g;
            p[2] = edge ? fill.b / 2 : fill.b;
            p[3] = 255;
        }
    }
    TextureCache::getInstance().addTexture(Texture::createWithPixels(w, h, rgba.data()), name);
}

TEST(WidgetRender, TitledButtonsAndAClippedRow) {
    // Stops the test here, since everything after it needs a GL context.
    ASSERT_NE(tq::test::OffscreenGL::view(), nullptr) << "no GL view under the offscreen driver";
    tq::test::prepareRenderer();
    FontService::getInstance().setLanguage("");
    addPicture("ui-normal.png", 80, 36, Color4B(250, 200, 40, 255));
    addPicture("ui-pressed.png", 80, 36, Color4B(240, 120, 40, 255));

    Director* director = Director::getInstance();
    director->setDesignResolutionSize(Size(kWidth, kHeight));
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    director->mainLoop(1.0f / 60.0f);

    // Both buttons are set up alike, so any difference between them in the picture comes from the
    // touch.
    for (float x : {50.0f, 150.0f}) {
        Button* b = Button::create("ui-normal.png", "ui-pressed.png");
        b->setPosition(x, 72);
        b->setZoomScale(-0.1f);
        b->setTitleText("Play");
        b->setTitleFontName("HelveticaNeue-Bold");
        b->setTitleFontSize(20);
        b->setTitleColor(Color3B(29, 100, 126));
        b->getTitleLabel()->enableShadow(Color4B::WHITE, Size(1, -1));
        scene->addChild(b);
    }
    // Held down on the right-hand button.
    director->getEventDispatcher()->dispatchTouches(TouchPhase::Began, {{1, 150, 72}});

    // A 120 x 30 window onto a row of five 30 x 30 squares, scrolled 20 points left.
    ScrollView* row = ScrollView::create();
    row->setDirection(ScrollView::Direction::HORIZONTAL);
    row->setContentSize(Size(120, 30));
    // The offset can run from 120 - 200 = -80 to 0, so the -20 set below lies within the ends.
    row->setInnerContainerSize(Size(200, 30));
    row->setPosition(40, 10);
    const Color4B colours[] = {
        {230, 60, 60, 255}, {60, 200, 90, 255}, {250, 250, 250, 255}, {140, 70, 200, 255}, {30, 30, 30, 255}};
    for (int i = 0; i < 5; ++i) {
        LayerColor* square = LayerColor::create(colours[i], 30, 30);
        // A step of 40 leaves gaps of 10 points; the last square covers 160 to 190.
        square->setPosition(static_cast<float>(i * 40), 0);
        row->addChild(square);
    }
    // The window now shows 20 to 140 of the row: the last 10 points of the first square, the next
    // two whole, and the first 20 points of the fourth. Both edges therefore cut through a square,
    // and the fifth is out of sight.
    row->setInnerContainerPosition(Vec2(-20, 0));
    scene->addChild(row);

    Image frame;
    // Fatal on failure, so an image that was never filled is not compared.
    ASSERT_TRUE(tq::test::drawFrame(scene, kBackground, frame));
    // Not fatal, so the release and the clean-up below still run when the picture differs.
    EXPECT_TRUE(tq::test::matchesGolden(frame, "widgets", 4));

    // Same id as the press, so this ends that touch while its button still exists.
    director->getEventDispatcher()->dispatchTouches(TouchPhase::Ended, {{1, 150, 72}});
    Director::destroyInstance();
    // Empties the pool inside the test, while the GL environment is still up; GoogleTest tears
    // that down after the last test.
    AutoreleasePool::getInstance().clear();
}

}  // namespace
