/*
 * Opens an SDL window with an OpenGL ES 3.0 context, paces the frames shown in it and reads them
 * back as images. create runs init and returns null if a step fails, leaving the destructor to
 * undo the steps that succeeded. swapBuffers keeps a ring of fences that limits how far the CPU
 * runs ahead of the GPU. Whether a context exists, and how many have been made, is kept per
 * process rather than per view.
 */
#include "engine/render/GLView.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/render/Image.h"

namespace eng {

namespace {
const char* const kTag = "GLView";
bool gContextAlive = false;
// Only ever goes up, so a saved number that no longer matches means the context has been replaced
// since.
uint32_t gContextGeneration = 0;
}  // namespace

bool GLView::hasContext() { return gContextAlive; }
uint32_t GLView::getContextGeneration() { return gContextGeneration; }

std::unique_ptr<GLView> GLView::create(const GLViewConfig& config) {
    std::unique_ptr<GLView> view(new GLView());
    if (!view->init(config)) return nullptr;
    return view;
}

bool GLView::init(const GLViewConfig& config) {
    // A view refused here has no context of its own, so its destructor leaves the living view's
    // flag alone.
    if (gContextAlive) {
        ENG_LOGE(kTag, "a GL view already exists; only one is supported per process");
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        ENG_LOGE(kTag, "cannot start SDL video: %s", SDL_GetError());
        return false;
    }
    // Set only after a successful start, so the destructor's quit pairs with it; SDL counts these
    // calls.
    ownsVideo_ = true;

    // Attributes must be in place before the window is created, because SDL picks its pixel format
    // from them.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
    window_ = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               config.width, config.height, flags);
    if (!window_) {
        ENG_LOGE(kTag, "cannot open a %dx%d window: %s", config.width, config.height, SDL_GetError());
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        ENG_LOGE(kTag, "cannot create an OpenGL ES 3.0 context: %s", SDL_GetError());
        return false;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
    SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
    gContextAlive = true;
    ++gContextGeneration;

    // What the driver gave, not what we asked for: a missing stencil would
    // silently turn every clipping node into a no-op.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint stencil = 0;
    // The default framebuffer takes the name GL_STENCIL here; GL_STENCIL_ATTACHMENT is for
    // framebuffer objects.
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_STENCIL,
                                          GL_FRAMEBUFFER_ATTACHMENT_STENCIL_SIZE, &stencil);
    // If the query fails or reports 0, SDL's figure is used instead. Reading the error also clears
    // it.
    if (glGetError() != GL_NO_ERROR || stencil == 0) {
        int attr = 0;
        SDL_GL_GetAttribute(SDL_GL_STENCIL_SIZE, &attr);
        stencil = attr;
    }
    stencilBits_ = stencil;
    if (stencilBits_ < 8) ENG_LOGW(kTag, "only %d stencil bits; clipping may not work", stencilBits_);
    ENG_LOGI(kTag, "%s, %s, stencil %d bits", reinterpret_cast<const char*>(glGetString(GL_VERSION)),
             reinterpret_cast<const char*>(glGetString(GL_RENDERER)), stencilBits_);
    return true;
}

GLView::~GLView() {
    if (context_) {
        // Fences belong to the context and have to be deleted before it is.
        for (void*& fence : frameFences_) {
            if (fence) glDeleteSync(static_cast<GLsync>(fence));
            fence = nullptr;
        }
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        gContextAlive = false;
    }
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Measured in pixels, whereas the window size is in screen units: at a display scale of 2, an
// 800x600 window may have a 1600x1200 drawable.
void GLView::getDrawableSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window_, &width, &height); }
void GLView::getWindowSize(int& width, int& height) const { SDL_GetWindowSize(window_, &width, &height); }
void GLView::setWindowSize(int width, int height) { SDL_SetWindowSize(window_, width, height); }

void GLView::makeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }
void GLView::swapBuffers() {
    SDL_GL_SwapWindow(window_);
    if (!context_) return;
    // The slot about to be reused holds the fence of kFramesInFlight frames ago.
    void*& slot = frameFences_[nextFence_];
    // Empty during the first kFramesInFlight swaps, which therefore never wait.
    if (slot) {
        auto fence = static_cast<GLsync>(slot);
        // A long bound only so that a hung driver cannot freeze the game for good.
        constexpr GLuint64 kWaitNs = 2'000'000'000ull;
        // The flush bit makes sure the fence has been sent to the GPU, since waiting on an unsent
        // one could only time out. After a timeout the fence is dropped and the game goes on.
        if (glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, kWaitNs) == GL_TIMEOUT_EXPIRED)
            ENG_LOGW(kTag, "a frame took over 2 s on the GPU");
        glDeleteSync(fence);
        slot = nullptr;
    }
    slot = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    // With two slots, for example, the index runs 0, 1, 0, so each swap waits for the frame two
    // swaps earlier.
    nextFence_ = (nextFence_ + 1) % kFramesInFlight;
}

// Call it before swapBuffers, as the back buffer's contents are undefined after a swap. The
// caller's framebuffer binding is restored.
bool GLView::readPixels(Image& out) const {
    if (!context_) return false;
    int w = 0, h = 0;
    getDrawableSize(w, h);
    if (w <= 0 || h <= 0) return false;
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Four bytes per pixel, so 1280x720 takes 3686400 bytes; the cast makes the whole product
    // size_t.
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // GL rows start at the bottom; images start at the top.
    if (!out.initWithRGBA(w, h, pixels.data())) return false;
    out.flipVertically();
    return true;
}

bool GLView::saveScreenshot(const std::string& fullPath) const {
    Image image;
    if (!readPixels(image)) {
        ENG_LOGE(kTag, "cannot read the frame for the screenshot %s", fullPath.c_str());
        return false;
    }
    return image.saveToFile(fullPath);
}

}  // namespace eng
