#pragma once
// GLView: the SDL window and its OpenGL ES 3.0 context.
//
// The context asks for 8 bits of red, green, blue and alpha, a 24-bit depth and
// an 8-bit stencil buffer (clipping needs the stencil). Under SDL's "offscreen"
// video driver the same code runs headless on Mesa (llvmpipe), which is how the
// tests and `--headless` runs draw. One view is expected per process; it owns
// SDL's video subsystem while it lives.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Geometry.h"

struct SDL_Window;

namespace eng {

class Image;

struct GLViewConfig {
    std::string title = "torquella";
    /// Window size in screen coordinates.
    int width = 1280, height = 720;
    /// A window that is never shown (tests on a real display).
    bool hidden = false;
    bool resizable = false;
    /// Synchronise swaps with the display (off for headless runs).
    bool vsync = true;
};

class GLView {
public:
    /// Opens the window and makes its context current. nullptr when SDL or the
    /// GL driver refuses, with one log line saying why.
    static std::unique_ptr<GLView> create(const GLViewConfig& config = {});
    ~GLView();
    GLView(const GLView&) = delete;
    GLView& operator=(const GLView&) = delete;

    SDL_Window* getWindow() const { return window_; }
    /// Framebuffer size in pixels (differs from the window size on high-DPI screens).
    void getDrawableSize(int& width, int& height) const;
    /// Window size in screen coordinates (what mouse events report).
    void getWindowSize(int& width, int& height) const;
    void setWindowSize(int width, int height);
    /// Stencil bits of the default framebuffer as the driver reports them.
    int getStencilBits() const { return stencilBits_; }

    void makeCurrent();
    /// Shows the frame just drawn. The back buffer is undefined afterwards, so
    /// screenshots are taken before this.
    ///
    /// Paces the frames: at most kFramesInFlight frames are queued on the GPU.
    /// Without a display to wait for (headless, no vsync) nothing else stops
    /// the loop from queueing frames faster than a software rasteriser retires
    /// them, and the queue would grow without bound. A swap waits for the fence
    /// of the frame kFramesInFlight back, which a GPU that keeps up has long
    /// passed, so windowed runs lose nothing.
    void swapBuffers();
    static constexpr int kFramesInFlight = 2;

    /// Reads the default framebuffer (the frame drawn since the last swap) into
    /// `out` as RGBA, top row first. False when there is no context.
    bool readPixels(Image& out) const;
    /// readPixels() saved as a PNG at `fullPath` (atomically). False on failure, with a log line.
    bool saveScreenshot(const std::string& fullPath) const;

    /// True while some view's context exists; GL objects are only touched then.
    static bool hasContext();
    /// Bumped each time a context is created, so GL names from an earlier
    /// context are recognised as stale instead of being deleted in the new one.
    static uint32_t getContextGeneration();

private:
    GLView() = default;
    bool init(const GLViewConfig& config);

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    // Fences of the last frames swapped (GLsync), oldest first in ring order.
    void* frameFences_[kFramesInFlight] = {};
    int nextFence_ = 0;
    int stencilBits_ = 0;
    bool ownsVideo_ = false;
};

}  // namespace eng
