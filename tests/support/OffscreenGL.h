#pragma once
// One hidden GL window for a whole render suite, as a process has in the game,
// and the frame drawing the render suites share.
//
//   const auto* const kEnvironment =
//       ::testing::AddGlobalTestEnvironment(new tq::test::OffscreenGL(kWidth, kHeight));
//   ...
//   ASSERT_NE(tq::test::OffscreenGL::view(), nullptr) << "no GL view under the offscreen driver";
//   tq::test::prepareRenderer();
//   eng::Image frame = tq::test::drawAndReadBack(root, background);
#include <gtest/gtest.h>

#include <functional>

#include "engine/base/Color.h"
#include "engine/render/GLView.h"
#include "engine/render/Image.h"

namespace eng {
class Node;
}

namespace tq::test {

/// A gtest environment opening a hidden, unsynchronised `width` x `height`
/// view before the suite's tests and closing it after them. At the end the
/// Director is destroyed first (layers reach for it while the pool it drains
/// still exists), then `extraTearDown` runs (a suite clearing its caches),
/// then the view closes. One per process.
class OffscreenGL : public ::testing::Environment {
  public:
    OffscreenGL(int width, int height, std::function<void()> extraTearDown = {});

    /// The open view; null before SetUp, after TearDown, or when the driver gave none.
    static eng::GLView* view();
    static int width();
    static int height();

    void SetUp() override;
    void TearDown() override;

  private:
    std::function<void()> extraTearDown_;
};

/// Readies the renderer for frames of the environment's size: content scale
/// factor 1, the design resolution of the view's size and the viewport of its
/// drawable. Needs the view (check OffscreenGL::view() first).
void prepareRenderer();

/// Draws one frame of `root` over `clear` and reads it into `frame`; false when
/// it cannot be read back.
bool drawFrame(eng::Node* root, const eng::Color4F& clear, eng::Image& frame);

/// drawFrame() that returns the frame and expects it to be read back.
eng::Image drawAndReadBack(eng::Node* root, const eng::Color4F& clear);

}  // namespace tq::test
