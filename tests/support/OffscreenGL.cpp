/*
 * Keeps one hidden GL view for a test process and draws node trees into it. The environment class
 * and the free functions share the static Window: the constructor stores the size, SetUp() opens
 * the view, and prepareRenderer() and the drawing functions use it until TearDown() closes it.
 */
#include "support/OffscreenGL.h"

#include <memory>
#include <utility>

#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace tq::test {

namespace {
struct Window {
    int width = 0, height = 0;
    std::unique_ptr<eng::GLView> view;
};
Window& window() {
    static Window w;
    return w;
}
}  // namespace

OffscreenGL::OffscreenGL(int width, int height, std::function<void()> extraTearDown)
    : extraTearDown_(std::move(extraTearDown)) {
    // Only the size is kept here, because a suite may construct the environment during static
    // initialisation, well before gtest calls SetUp().
    window().width = width;
    window().height = height;
}

eng::GLView* OffscreenGL::view() { return window().view.get(); }
int OffscreenGL::width() { return window().width; }
int OffscreenGL::height() { return window().height; }

void OffscreenGL::SetUp() {
    eng::GLViewConfig config;
    config.width = window().width;
    config.height = window().height;
    config.hidden = true;
    config.vsync = false;
    window().view = eng::GLView::create(config);
}

void OffscreenGL::TearDown() {
    eng::Director::destroyInstance();
    if (extraTearDown_) extraTearDown_();
    window().view.reset();
}

void prepareRenderer() {
    eng::Texture::setContentScaleFactor(1.0f);
    eng::Renderer& r = eng::Renderer::getInstance();
    r.setDesignResolution(eng::Size(float(window().width), float(window().height)));
    int w = 0, h = 0;
    window().view->getDrawableSize(w, h);
    r.setViewport(0, 0, w, h);
}

bool drawFrame(eng::Node* root, const eng::Color4F& clear, eng::Image& frame) {
    eng::Renderer& r = eng::Renderer::getInstance();
    r.beginFrame(clear);
    // The tree is visited directly, starting from the identity transform, so root needs no running
    // Director scene.
    root->visit(r, eng::AffineTransform::IDENTITY);
    r.endFrame();
    return window().view->readPixels(frame);
}

eng::Image drawAndReadBack(eng::Node* root, const eng::Color4F& clear) {
    eng::Image frame;
    // gtest's ASSERT_TRUE cannot be used in a function that returns a value, so after a failed
    // read the test goes on with the frame as it stands.
    EXPECT_TRUE(drawFrame(root, clear, frame));
    return frame;
}

}  // namespace tq::test
