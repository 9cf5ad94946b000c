// Drawing under SDL's offscreen driver: goldens, clipping, canvases, batching.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/render/GLView.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"
#include "support/GoldenImage.h"
#include "support/OffscreenGL.h"
#include "support/TestEnv.h"

using namespace eng;
using tq::test::matchesGolden;
using tq::test::OffscreenGL;

namespace {

constexpr int kWidth = 160, kHeight = 120;
// In bytes this is about (64, 64, 77), the value the sprite test uses for its expected blend.
const Color4F kBackground(0.25f, 0.25f, 0.3f, 1.0f);

std::string data(const std::string& name) {
    return tq::test::dataPath("render/" + name);
}

// One window for the whole suite, as a process has in the game.
const auto* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new tq::test::OffscreenGL(kWidth, kHeight, [] {
        TextureCache::getInstance().removeAllTextures();
        SpriteFrameCache::getInstance().removeSpriteFrames();
    }));
// Set from a namespace-scope initialiser so that the directories are known before the tests in
// this file compare anything.
const bool kGoldenDirs = tq::test::setGoldenDirs(TQ_GOLDEN_DIR, TQ_ACTUAL_DIR);

// Fixture for the drawing tests: it readies the renderer and the sprite sheet before each one.
// Tests build a node tree, pass it to draw, then probe the returned frame with at, which uses
// scene coordinates.
class Render : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to use a
        // missing view.
        ASSERT_NE(OffscreenGL::view(), nullptr) << "no GL view under the offscreen driver";
        tq::test::prepareRenderer();
        SpriteFrameCache::getInstance().addSpriteFramesWithFile(data("sheet.plist"));
    }

    // Draws one frame of `root` and reads it back.
    Image draw(Node* root, const Color4F& clear = kBackground) {
        return tq::test::drawAndReadBack(root, clear);
    }

    // Frame pixels addressed like the scene: origin bottom left.
    static Color4B at(const Image& frame, int x, int y) {
        // Image rows run from the top and scene rows from the bottom. In a frame 120 high, y = 0
        // is row 119 and y = 95 is row 24.
        return frame.getPixel(x, frame.getHeight() - 1 - y);
    }

    // With isFrame the name is looked up among the frames loaded in SetUp; without it the name is
    // a file in the render data directory. The position is in the parent's space.
    static Sprite* sprite(Node* parent, const std::string& frameOrFile, Vec2 position, bool isFrame = false) {
        Sprite* s =
            isFrame ? Sprite::createWithSpriteFrameName(frameOrFile) : Sprite::create(data(frameOrFile));
        s->setPosition(position);
        parent->addChild(s);
        return s;
    }
};

::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 3) {
    // The largest difference of a single channel decides, not the sum, so a tolerance of 3 lets
    // each of the four channels be off by 3.
    int d = std::max({std::abs(actual.r - expected.r), std::abs(actual.g - expected.g),
                      std::abs(actual.b - expected.b), std::abs(actual.a - expected.a)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    // The casts print channels as numbers; a byte-sized channel would otherwise be streamed as a
    // character.
    return ::testing::AssertionFailure()
           << "(" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", " << int(actual.a)
           << ") is not (" << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ", "
           << int(expected.a) << ")";
}

TEST_F(Render, ContextHasAStencilBuffer) {
    EXPECT_GE(OffscreenGL::view()->getStencilBits(), 8);
}

TEST_F(Render, SpritesWithTintOpacityRotationFlipAndSheetFrames) {
    Node* root = Node::create();
    Sprite* tinted = sprite(root, "arrow.png", {32, 90});
    tinted->setScale(2.0f);
    tinted->setRotation(30.0f);
    tinted->setColor(Color3B(120, 255, 255));
    Sprite* faded = sprite(root, "arrow.png", {100, 95});
    faded->setScale(2.0f);
    // 128 of 255 is close to one half, which lets the spot check below use a plain average of
    // picture and background.
    faded->setOpacity(128);
    faded->setFlippedX(true);
    sprite(root, "a.png", {24, 30}, true)->setScale(2.0f);
    Sprite* trimmed = sprite(root, "b.png", {70, 30}, true);
    trimmed->setScale(2.0f);
    Sprite* rotated = sprite(root, "c.png", {125, 30}, true);
    rotated->setScale(3.0f);
    Image frame = draw(root);
    EXPECT_TRUE(matchesGolden(frame, "sprites"));

    // Spot checks that do not depend on the golden: half-faded red over the background.
    Color4B bg(64, 64, 77, 255);
    // Averaging the shaft's (220, 30, 30) with the background gives (142, 47, 53). The tolerance
    // is 4 because 128/255 is not exactly half and the division truncates.
    Color4B shaft = at(frame, 100 + 6, 95);  // the flipped shaft lies right of centre
    EXPECT_TRUE(near(shaft, Color4B((220 + bg.r) / 2, (30 + bg.g) / 2, (30 + bg.b) / 2, 255), 4));
    // The trimmed frame keeps its place in the untrimmed square: nothing at its left edge.
    EXPECT_TRUE(near(at(frame, 70 - 15, 30), bg));
}

TEST_F(Render, RotatedSheetFrameShowsUpright) {
    Node* fromSheet = Node::create();
    sprite(fromSheet, "c.png", {80, 60}, true)->setScale(4.0f);
    Node* fromPicture = Node::create();
    sprite(fromPicture, "c-upright.png", {80, 60})->setScale(4.0f);
    Image a = draw(fromSheet), b = draw(fromPicture);
    // Inside the frame's border: at the border a sheet frame filters in its
    // neighbours' pixels while a lone picture clamps to its own.
    int worst = 0;
    // At scale 4 the frame covers x 56 to 104 and y 44 to 76. Stepping in by 4 on each side leaves
    // out one source pixel all round.
    for (int y = 60 - 16 + 4; y < 60 + 16 - 4; ++y) {
        for (int x = 80 - 24 + 4; x < 80 + 24 - 4; ++x) {
            Color4B p = at(a, x, y), q = at(b, x, y);
            // Keeps the worst difference over the area, so there is one assertion for 960 pixels.
            // Alpha is not compared.
            worst = std::max({worst, std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
        }
    }
    EXPECT_LE(worst, 2);
    // Comparing the two draws alone would pass if both were wrong in the same way, so one known
    // colour fixes which side is left.
    EXPECT_TRUE(near(at(a, 80 - 20, 60), Color4B(230, 0, 230, 255)));  // the magenta left column
}

TEST_F(Render, ColourLayers) {
    Node* root = Node::create();
    LayerColor* full = LayerColor::create(Color4B(200, 40, 40, 255), kWidth, kHeight);
    root->addChild(full);
    LayerColor* glass = LayerColor::create(Color4B(40, 200, 40, 128), 80, 60);
    glass->setPosition(40, 30);
    root->addChild(glass);
    LayerColor* turned = LayerColor::create(Color4B(40, 40, 220, 255), 30, 30);
    // A layer is otherwise placed by its lower left corner, as glass is above. With the anchor
    // honoured, (130, 90) is the centre and the point it turns about, so the probe there stays
    // inside at any angle.
    turned->setIgnoreAnchorPointForPosition(false);
    turned->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    turned->setPosition(130, 90);
    turned->setRotation(45);
    root->addChild(turned);
    Image frame = draw(root);
    EXPECT_TRUE(matchesGolden(frame, "layers"));
    EXPECT_TRUE(near(at(frame, 10, 10), Color4B(200, 40, 40, 255)));
    // Inside glass, which covers x 40 to 120 and y 30 to 90. Half of (40, 200, 40) over half of
    // (200, 40, 40) gives (120, 120, 40).
    EXPECT_TRUE(near(at(frame, 60, 50), Color4B(120, 120, 40, 255), 2));
    EXPECT_TRUE(near(at(frame, 130, 90), Color4B(40, 40, 220, 255)));
}

// mask.png: an opaque 12x12 centre in a 28x28 ring of alpha 100 (0.39).
ClippingNode* clipped(Node* parent, Vec2 position, float threshold, bool inverted, Color4B fill) {
    // At scale 2 the opaque centre reaches 12 points from the middle and the ring 28. The content
    // is 50 points wide and reaches only 25, so a probe at +20 lies in the ring and in the
    // content, while +27 is in the ring but past the content.
    ClippingNode* clip = ClippingNode::create(Sprite::create(data("mask.png")));
    clip->getStencil()->setScale(2.0f);
    // With threshold 0 the ring's 0.39 counts as part of the mask; with 0.8 only the opaque centre
    // passes. Inverting keeps the content where the mask fails.
    clip->setAlphaThreshold(threshold);
    clip->setInverted(inverted);
    clip->setPosition(position);
    LayerColor* content = LayerColor::create(fill, 50, 50);
    content->setPosition(-25, -25);
    clip->addChild(content);
    parent->addChild(clip);
    return clip;
}

TEST_F(Render, ClippingByAlphaThreshold) {
    Node* root = Node::create();
    const Color4B red(230, 40, 40, 255), green(40, 200, 60, 255), blue(40, 80, 230, 255);
    clipped(root, {30, 60}, 0.0f, false, red);
    clipped(root, {80, 60}, 0.8f, false, green);
    clipped(root, {130, 60}, 0.8f, true, blue);
    Image frame = draw(root);
    EXPECT_TRUE(matchesGolden(frame, "clipping"));

    // Taken from the frame itself, at a corner that none of the three contents reaches, so the
    // comparison needs no rounding of the clear colour.
    const Color4B bg = at(frame, 2, 2);
    struct Probe {
        Vec2 point;
        Color4B expected;
    } probes[] = {
        {{30, 60}, red},      {{30 + 20, 60}, red},
        {{30 + 27, 60}, bg},                        // threshold 0: centre and ring
        {{80, 60}, green},    {{80 + 20, 60}, bg},  // 0.8: centre only
        {{130, 60}, bg},      {{130 + 20, 60}, blue},
        {{130 + 27, 60}, bg},  // inverted: ring, not beyond the content
    };
    for (const Probe& p : probes) {
        EXPECT_TRUE(near(at(frame, int(p.point.x), int(p.point.y)), p.expected))
            << p.point.x << "," << p.point.y;
    }
}

// A stencil kept as alpha alone clips exactly as its RGBA picture does, and
// drawn by itself it is white with that alpha.
TEST_F(Render, OneChannelStencilClipsLikeItsPicture) {
    Image picture;
    ASSERT_TRUE(picture.initWithFile(data("mask.png")));
    Node* root = Node::create();
    const Color4B red(230, 40, 40, 255);
    // Repeats the two upright clips of the previous test at the same places, threshold 0 at x = 30
    // and 0.8 at x = 80, so the probes can be the same as for the RGBA mask.
    for (float threshold : {0.0f, 0.8f}) {
        Sprite* stencil = Sprite::createWithTexture(Texture::createWithImage(picture, PixelFormat::A8));
        stencil->setScale(2.0f);
        ClippingNode* clip = ClippingNode::create(stencil);
        clip->setAlphaThreshold(threshold);
        clip->setPosition(threshold == 0.0f ? 30 : 80, 60);
        LayerColor* content = LayerColor::create(red, 50, 50);
        content->setPosition(-25, -25);
        clip->addChild(content);
        root->addChild(clip);
    }
    // This one is drawn as a picture and not used as a stencil, to show what colour a texture
    // without colour channels gets.
    Sprite* plain = Sprite::createWithTexture(Texture::createWithImage(picture, PixelFormat::A8));
    plain->setPosition(130, 60);
    root->addChild(plain);
    Image frame = draw(root);
    const Color4B bg = at(frame, 2, 2);
    EXPECT_TRUE(near(at(frame, 30, 60), red));
    EXPECT_TRUE(near(at(frame, 30 + 20, 60), red));
    EXPECT_TRUE(near(at(frame, 30 + 27, 60), bg));
    EXPECT_TRUE(near(at(frame, 80, 60), red));
    EXPECT_TRUE(near(at(frame, 80 + 20, 60), bg));
    EXPECT_TRUE(near(at(frame, 130, 60), Color4B(255, 255, 255, 255)));
}

// Pictures let go (a covered scene's) come back the same, whether decoded by
// their next draw or together beforehand, colour or alpha alone; a mask read
// from its file as alpha draws like one reduced from RGBA.
TEST_F(Render, ReleasedPicturesDrawTheSameWhenTheyComeBack) {
    Image mask;
    ASSERT_TRUE(mask.initWithFile(data("mask.png")));
    Node* root = Node::create();
    Sprite* colour = sprite(root, "arrow.png", Vec2(30, 60));
    colour->setScale(2.0f);
    // This texture is loaded from a file and can be read again after a release. The one on the
    // next statement is built from an Image in memory, which the last check of the test depends
    // on.
    Sprite* alpha =
        Sprite::createWithTexture(TextureCache::getInstance().addImage(data("mask.png"), PixelFormat::A8));
    Sprite* reduced = Sprite::createWithTexture(Texture::createWithImage(mask, PixelFormat::A8));
    alpha->setPosition(80, 60);
    reduced->setPosition(130, 60);
    root->addChild(alpha);
    root->addChild(reduced);
    const Image before = draw(root);
    // The two masks are drawn 50 points apart at the same height, so x - 50 names the same mask
    // column. The 28-point mask covers x 116 to 144 and the walk starts and ends outside it.
    // Tolerance 0: the two ways to alpha must agree exactly.
    for (int x = 110; x < 150; x += 3)
        EXPECT_TRUE(near(at(before, x - 50, 60), at(before, x, 60), 0)) << "column " << x;

    Texture* textures[] = {colour->getTexture(), alpha->getTexture()};
    // The first round leaves the draw to bring the pixels back; the second restores both textures
    // before it. Running them in turn also shows that a restored texture can be released again.
    for (bool together : {false, true}) {
        for (Texture* t : textures) {
            ASSERT_TRUE(t->releasePixels());
            EXPECT_TRUE(t->isReleased());
        }
        if (together) Texture::restorePixels({textures[0], textures[1]});
        const Image after = draw(root);
        // Fatal, because this form of std::equal takes its length from after alone and would read
        // past the end of a smaller before.
        ASSERT_EQ(after.getDataSize(), before.getDataSize());
        EXPECT_TRUE(std::equal(after.getData(), after.getData() + after.getDataSize(), before.getData()))
            << (together ? "restored together" : "decoded by the draw");
    }
    EXPECT_FALSE(reduced->getTexture()->releasePixels())
        << "pixels handed in by code have no file to come from";
}

TEST_F(Render, NestedClippingIntersectsAndUnwinds) {
    Node* root = Node::create();
    ClippingNode* outer = ClippingNode::create(LayerColor::create(Color4B::WHITE, 60, 120));  // x in [0, 60)
    root->addChild(outer);
    ClippingNode* inner = ClippingNode::create(LayerColor::create(Color4B::WHITE, 160, 40));  // y in [0, 40)
    outer->addChild(inner);
    // Fills the whole screen, so the yellow that remains is exactly the overlap of the two clips:
    // x below 60 and y below 40.
    inner->addChild(LayerColor::create(Color4B(250, 250, 0, 255), kWidth, kHeight));
    // It lies outside both stencils, so it would vanish if either clip were still in force after
    // its subtree.
    LayerColor* after = LayerColor::create(Color4B(0, 0, 250, 255), 20, 20);  // drawn after both pops
    after->setPosition(120, 90);
    root->addChild(after);
    Image frame = draw(root);
    const Color4B yellow(250, 250, 0, 255);
    EXPECT_TRUE(near(at(frame, 30, 20), yellow));
    // Inside outer but above inner's 40 rows; the next probe is inside inner but right of outer's
    // 60 columns. Each would be yellow if only one of the clips applied.
    EXPECT_FALSE(near(at(frame, 30, 60), yellow));
    EXPECT_FALSE(near(at(frame, 90, 20), yellow));
    EXPECT_TRUE(near(at(frame, 130, 100), Color4B(0, 0, 250, 255)));
    // Each pushed clip must be popped again, or later drawing would stay clipped.
    EXPECT_EQ(Renderer::getInstance().getClipDepth(), 0);
}

TEST_F(Render, ClippingWhollyOffScreenCostsNoDrawCall) {
    Node* root = Node::create();
    const Color4B red(230, 40, 40, 255);
    // Centred at x = 200, the mask covers 172 to 228 and the screen ends at 160.
    ClippingNode* off = clipped(root, {kWidth + 40.0f, 60}, 0.0f, false, red);  // mask 56 wide: all off the right
    Image frame = draw(root);
    // The stencil's own draw is saved too, not just the content's. The depth check that follows
    // shows that skipping a clip leaves push and pop in balance.
    EXPECT_EQ(Renderer::getInstance().getDrawCalls(), 0u);
    EXPECT_EQ(Renderer::getInstance().getClipDepth(), 0);
    // Partly on screen it draws as ever.
    off->setPositionX(kWidth - 10.0f);
    frame = draw(root);
    EXPECT_TRUE(near(at(frame, kWidth - 5, 60), red));
}

TEST_F(Render, EraserClearsPaintOnACanvas) {
    RenderTexture* canvas = RenderTexture::create(64, 64);
    ASSERT_NE(canvas, nullptr);
    canvas->clear(Color4F::TRANSPARENT);
    // Paint, then rub the middle out with the mask as a sponge, as a stroke would
    // between frames (outside beginFrame / endFrame).
    Renderer& r = canvas->begin();
    // begin hands back the renderer to draw the canvas with, and visits belong between begin and
    // end. With the identity transform a node's position is a canvas coordinate; the node needs no
    // parent.
    LayerColor::create(Color4B(250, 120, 0, 255), 64, 64)->visit(r, AffineTransform::IDENTITY);
    Sprite* sponge = Sprite::create(data("mask.png"));
    sponge->setPosition(32, 32);
    // Must be set before the visit that uses it. Erasing scales what is on the canvas by one minus
    // the sponge's alpha and adds no colour, so the mask's opaque centre leaves nothing behind.
    sponge->setBlendFunc(BlendFunc::ERASE);
    sponge->visit(r, AffineTransform::IDENTITY);
    canvas->end();

    Image pixels;
    ASSERT_TRUE(canvas->readPixels(pixels));
    // Rows top first; (32, 32) is the middle either way.
    EXPECT_TRUE(near(pixels.getPixel(32, 32), Color4B(0, 0, 0, 0), 0));
    // Ten points out is in the ring, which spans 6 to 14 at this scale: 255 * (1 - 100/255) = 155.
    // The colour stays (250, 120, 0) because readPixels gives straight alpha.
    EXPECT_TRUE(near(pixels.getPixel(32 + 10, 32), Color4B(250, 120, 0, 155), 3));  // alpha 100 rubbed off
    EXPECT_TRUE(near(pixels.getPixel(2, 2), Color4B(250, 120, 0, 255), 0));

    // Shown as the garage shows paint: clipped to a picture's shape (threshold 0).
    Node* root = Node::create();
    // At scale 3 the arrow is 72 by 48, wider than the 64-point canvas, so the arrow cuts the
    // paint above and below and the canvas ends it at the sides.
    Sprite* shape = Sprite::create(data("arrow.png"));
    shape->setScale(3.0f);
    ClippingNode* paint = ClippingNode::create(shape);
    paint->setPosition(80, 60);
    paint->addChild(canvas);
    root->addChild(paint);
    Image frame = draw(root);
    EXPECT_TRUE(matchesGolden(frame, "eraser"));
    EXPECT_TRUE(near(at(frame, 80, 60), at(frame, 2, 2)));                      // rubbed out
    EXPECT_TRUE(near(at(frame, 80 - 25, 60 + 20), Color4B(250, 120, 0, 255)));  // paint inside the arrow
    EXPECT_TRUE(near(at(frame, 80 - 25, 60 - 20), at(frame, 2, 2)));            // outside the arrow's shape
}

TEST_F(Render, CanvasSavesExactlyWhatWasDrawn) {
    RenderTexture* canvas = RenderTexture::create(40, 30);
    // A half-transparent ground makes the later layers blend with partial alpha on both sides,
    // where a mix-up of straight and premultiplied colour would show.
    canvas->clear(Color4F(0, 0, 1, 0.5f));
    Renderer& r = canvas->begin();
    LayerColor* opaque = LayerColor::create(Color4B(255, 0, 0, 255), 10, 30);
    opaque->visit(r, AffineTransform::IDENTITY);
    LayerColor* soft = LayerColor::create(Color4B(0, 255, 0, 64), 10, 30);
    soft->setPosition(30, 0);
    soft->visit(r, AffineTransform::IDENTITY);
    Sprite* arrow = Sprite::create(data("arrow.png"));
    arrow->setPosition(20, 15);
    arrow->visit(r, AffineTransform::IDENTITY);
    canvas->end();

    Image drawn;
    ASSERT_TRUE(canvas->readPixels(drawn));
    ASSERT_EQ(drawn.getWidth(), 40);
    ASSERT_EQ(drawn.getHeight(), 30);
    EXPECT_TRUE(near(drawn.getPixel(2, 15), Color4B(255, 0, 0, 255), 0));
    // Row 2 from the top is above the arrow, which covers rows 7 to 22, so the cleared ground
    // shows untouched: 0.5 becomes alpha 128 and blue stays at full 255.
    EXPECT_TRUE(near(drawn.getPixel(20, 2), Color4B(0, 0, 255, 128), 1));
    // Green at 1/4 over blue at 1/2: straight result (0.4, 0.6 x ..., a 0.625).
    EXPECT_TRUE(near(drawn.getPixel(35, 15), Color4B(0, 102, 153, 160), 3));
    // Column 9 and row 7 are the arrow's second column and its top row. Being opaque and drawn
    // last, the arrow hides the red layer, which also covers column 9.
    EXPECT_TRUE(
        near(drawn.getPixel(20 - 12 + 1, 15 - 8 + 0), Color4B(0, 200, 0, 255), 0));  // arrow's top edge

    std::string dir = tq::test::makeTempDir("canvas");
    FileUtils::getInstance().setWritablePath(dir);
    const std::string path = FileUtils::getInstance().getWritablePath() + "canvas.png";
    ASSERT_TRUE(canvas->saveToFileNow(path));
    Image saved;
    ASSERT_TRUE(saved.initWithFile(path));
    // Zero tolerance: the file must hold the same straight-alpha bytes that readPixels returned.
    EXPECT_EQ(tq::test::maxChannelDifference(saved, drawn), 0);
}

TEST_F(Render, SaveToFileWritesAfterTheNextFrameEvenWhenTheCanvasIsGone) {
    std::string dir = tq::test::makeTempDir("canvas-later");
    FileUtils::getInstance().setWritablePath(dir);
    const std::string path = FileUtils::getInstance().getWritablePath() + "1-canvas1-7.png";
    Image drawn;
    {
        // The reference is held in an inner scope so that it is given up before the frame runs;
        // the pending save must not depend on the caller keeping the canvas.
        RefPtr<RenderTexture> canvas = RenderTexture::create(20, 20);
        canvas->clear(Color4F(1, 0.5f, 0, 1));
        // Read now, since the canvas is out of reach by the time the file can be compared.
        ASSERT_TRUE(canvas->readPixels(drawn));
        // Takes a name inside the writable directory, unlike saveToFileNow, which is given a full
        // path above. Success here means the save was accepted; the file appears only after a
        // frame.
        ASSERT_TRUE(canvas->saveToFile("1-canvas1-7.png"));
        EXPECT_FALSE(std::filesystem::exists(path)) << "written before the frame";
    }  // the caller lets go, as a garage that changes scene would
    Director* director = Director::getInstance();
    // The director is shared by the whole process, so the renderer is lent for one frame and taken
    // away again before other tests run.
    director->setRenderer(&Renderer::getInstance());
    director->mainLoop(Director::VIRTUAL_FRAME_SECONDS);
    director->setRenderer(nullptr);
    ASSERT_TRUE(std::filesystem::exists(path));
    Image saved;
    ASSERT_TRUE(saved.initWithFile(path));
    EXPECT_EQ(tq::test::maxChannelDifference(saved, drawn), 0);
}

TEST_F(Render, BatchesConsecutiveQuadsThatShareTextureBlendAndShader) {
    struct Case {
        const char* what;
        std::function<void(Node*)> build;
        unsigned drawCalls;
    } cases[] = {
        {"100 sprites of one picture",
         [](Node* root) {
             for (int i = 0; i < 100; ++i) sprite(root, "arrow.png", {float(i), 50});
         },
         1},
        {"sheet frames a, b, c mixed",
         [](Node* root) {
             const char* names[] = {"a.png", "b.png", "c.png"};
             for (int i = 0; i < 60; ++i) sprite(root, names[i % 3], {float(i * 2), 50}, true);
         },
         1},
        {"two pictures interleaved share a call, each in its slot",
         [](Node* root) {
             // The textures alternate with each sprite, so merging by equal texture alone would
             // need 100 calls. Giving each texture a slot keeps the drawing order and still needs
             // one.
             for (int i = 0; i < 50; ++i) {
                 sprite(root, "arrow.png", {float(i * 3), 40});
                 sprite(root, "mask.png", {float(i * 3), 80});
             }
         },
         1},
        {"five textures in turn: at most four a call",
         [](Node* root) {
             // Slots fill in order: [0 1 2 3] [4 0 1 2] [3 4 0 1] [2 3 4 0] [1 2 3 4].
             const char* names[] = {"arrow.png", "mask.png", "c-upright.png", "a.png", "white"};
             // A call closes when a quad needs a fifth texture. Quads 0 to 3 fill the slots, quad
             // 4 opens the next call, quad 8 the one after; 20 quads at four a call make 5.
             for (int i = 0; i < 20; ++i) {
                 const char* name = names[i % 5];
                 if (i % 5 == 4) {
                     auto* white = LayerColor::create(Color4B(255, 255, 255, 255), 4, 4);
                     white->setPosition(float(i * 6), 10);
                     root->addChild(white);
                 } else {
                     sprite(root, name, {float(i * 6), 60}, i % 5 == 3);
                 }
             }
         },
         5},
        {"a backdrop between small sprites keeps a call of its own",
         [](Node* root) {
             sprite(root, "arrow.png", {20, 20});
             // The mask grows to 224 points. Its texture would fit a free slot, so it is the size
             // that sets it apart: one call before it, one for it and one for the two sprites
             // after it.
             sprite(root, "mask.png", {80, 60})->setScale(8.0f);  // covers the screen
             sprite(root, "arrow.png", {40, 20});
             sprite(root, "c-upright.png", {60, 20});
         },
         3},
        {"a blend change splits the run",
         [](Node* root) {
             for (int i = 0; i < 10; ++i) sprite(root, "arrow.png", {float(i * 10), 40});
             // The same picture on both sides cannot be joined across this sprite without changing
             // the drawing order, so the runs stay apart: 10, 1 and 10 quads.
             sprite(root, "arrow.png", {50, 60})->setBlendFunc(BlendFunc::ADDITIVE);
             for (int i = 0; i < 10; ++i) sprite(root, "arrow.png", {float(i * 10), 80});
         },
         3},
    };
    for (const Case& c : cases) {
        Node* root = Node::create();
        c.build(root);
        draw(root);
        // The counter describes the frame just drawn, so it has to be read before the next case
        // draws.
        EXPECT_EQ(Renderer::getInstance().getDrawCalls(), c.drawCalls) << c.what;
    }
}

TEST_F(Render, WhatIsWhollyOffScreenIsNotDrawn) {
    // The arrow is 24x16 points; the screen 160x120.
    struct Case {
        const char* what;
        Vec2 position;
        unsigned drawCalls;
    } cases[] = {
        {"in the middle", {80, 60}, 1},
        {"half over the left edge", {0, 60}, 1},
        {"just over the top edge", {80, 120 + 7}, 1},
        {"beyond the right edge", {160 + 13, 60}, 0},
        {"below the bottom", {80, -9}, 0},
        {"far away", {-5000, 3000}, 0},
    };
    // The arrow reaches 12 points sideways and 8 up and down from its position. At y = 127 its
    // lower edge is 119, still on screen; at x = 173 its left edge is 161 and at y = -9 its top is
    // -1, both just off.
    for (const Case& c : cases) {
        Node* root = Node::create();
        sprite(root, "arrow.png", c.position);
        draw(root);
        EXPECT_EQ(Renderer::getInstance().getDrawCalls(), c.drawCalls) << c.what;
        // A single quad is either drawn or counted as culled, so the two numbers add up to 1.
        EXPECT_EQ(Renderer::getInstance().getCulledQuadCount(), 1 - c.drawCalls) << c.what;
    }

    // Cull per picture, not per subtree: a child that reaches back onto the screen
    // is drawn although its parent lies outside it, and an off-screen picture
    // between two visible ones of the same texture does not split their batch.
    Node* root = Node::create();
    Sprite* outside = sprite(root, "arrow.png", {-100, 60});
    sprite(outside, "mask.png", {100 + 12, 8});  // at (12, 60) on screen
    sprite(root, "arrow.png", {40, 30});
    sprite(root, "arrow.png", {400, 30});
    sprite(root, "arrow.png", {120, 30});
    Image frame = draw(root);
    EXPECT_EQ(Renderer::getInstance().getDrawCalls(), 1u);  // the mask and both visible arrows
    // The parent at x = -100 and the arrow at x = 400.
    EXPECT_EQ(Renderer::getInstance().getCulledQuadCount(), 2u);
    EXPECT_FALSE(near(at(frame, 12, 60), at(frame, 150, 110)));  // the child shows
}

TEST_F(Render, CanvasesAndClipsAreCulledByTheirOwnBounds) {
    // A canvas larger than the screen takes paint where the screen has none.
    RenderTexture* canvas = RenderTexture::create(400, 300);
    ASSERT_NE(canvas, nullptr);
    canvas->clear(Color4F::TRANSPARENT);
    Renderer& r = canvas->begin();
    LayerColor* dab = LayerColor::create(Color4B(0, 0, 250, 255), 20, 20);
    // Culling against the window's size while a canvas is the target would lose this dab.
    dab->setPosition(350, 250);  // outside 160x120, inside 400x300
    dab->visit(r, AffineTransform::IDENTITY);
    canvas->end();
    Image pixels;
    ASSERT_TRUE(canvas->readPixels(pixels));
    // The dab covers x 350 to 370 and y 250 to 270. Rows are read from the top, so scene row 260
    // of 300 is image row 39.
    EXPECT_TRUE(near(pixels.getPixel(360, 300 - 1 - 260), Color4B(0, 0, 250, 255), 0));

    // A clip whose stencil hangs over the edge still cuts what it holds.
    Node* root = Node::create();
    ClippingNode* clip =
        ClippingNode::create(LayerColor::create(Color4B::WHITE, 100, 200));  // x in [-50, 50)
    clip->setPosition(-50, -40);
    // The content reaches x = 350 on screen, far beyond the stencil's edge at 50. The probe at 80
    // therefore stays clear only if the clip is applied and not dropped for hanging over the edge.
    clip->addChild(LayerColor::create(Color4B(250, 250, 0, 255), 400, 400));
    root->addChild(clip);
    Image frame = draw(root);
    const Color4B yellow(250, 250, 0, 255);
    EXPECT_TRUE(near(at(frame, 20, 60), yellow));
    EXPECT_FALSE(near(at(frame, 80, 60), yellow));
}

TEST_F(Render, ScreenshotIsTheFrameAsDrawn) {
    Node* root = Node::create();
    sprite(root, "arrow.png", {80, 60})->setScale(3.0f);
    Image frame = draw(root);
    std::string dir = tq::test::makeTempDir("shot");
    // Saves what the view holds after the last draw, so no other frame may be drawn between draw
    // and this call.
    ASSERT_TRUE(OffscreenGL::view()->saveScreenshot(dir + "/shot.png"));
    Image shot;
    ASSERT_TRUE(shot.initWithFile(dir + "/shot.png"));
    EXPECT_EQ(tq::test::maxChannelDifference(shot, frame), 0);
    // Top row first: the arrow's green top edge is above its red shaft.
    EXPECT_TRUE(near(at(shot, 80, 60 + 22), Color4B(0, 200, 0, 255)));
}

}  // namespace
