#pragma once
// Renderer: draws the frame on the OpenGL ES 3.0 API.
// (First form: the Director's side of the contract. The render module fills it in.)
#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace eng {

class Renderer {
public:
    virtual ~Renderer() = default;
    /// Starts a frame: binds the window's framebuffer and clears it.
    virtual void beginFrame(const Color4F& clearColor) = 0;
    /// Flushes every pending batch; the frame is complete after this.
    virtual void endFrame() = 0;
};

}  // namespace eng
