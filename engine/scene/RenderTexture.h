#pragma once
// RenderTexture: a node that is also a canvas to draw nodes into.
//
// It holds an RGBA8888 texture of width x height points (pixels = points x
// content scale factor) behind a framebuffer object, and shows it through a
// Sprite child centred in its content, so the node is placed like a sprite
// (anchor in the middle by default). Drawing into it works inside or outside
// a frame (from a touch handler, say):
//
//     Renderer& r = canvas->begin();
//     dab->visit(r, AffineTransform::IDENTITY);   // dab in canvas points
//     canvas->end();
//
// Its pixels are premultiplied like everything the renderer draws; reading
// them back and saving give straight alpha, as pictures on disk have.
// Without a GL context it keeps its size and draws nothing.
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace eng {

class Image;

class RenderTexture : public Node {
public:
    /// A transparent canvas of width x height points; nullptr for a size below 1.
    static RenderTexture* create(int width, int height);
    using Node::init;  // the plain init stays callable beside this one
    bool init(int width, int height);
    ~RenderTexture() override;

    /// The sprite child that shows the canvas.
    Sprite* getSprite() const { return sprite_.get(); }
    Texture* getTexture() const { return texture_.get(); }
    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }

    /// Fills the canvas with a colour (straight alpha), now.
    void clear(const Color4F& color);
    /// Directs drawing into the canvas until end(); returns the renderer to
    /// visit nodes with. Node coordinates are canvas points, origin bottom left.
    Renderer& begin();
    Renderer& beginWithClear(const Color4F& color);
    void end();

    /// The canvas as straight-alpha RGBA, top row first. False without GL.
    bool readPixels(Image& out);
    /// Writes the canvas as a PNG to `name` in the writable directory after the
    /// next frame has been drawn, so the caller may go on (even change scene)
    /// right away; the canvas is kept alive until then. False when it cannot
    /// be queued; a failed write logs one line.
    bool saveToFile(const std::string& name);
    /// Writes the canvas as a PNG at `fullPath` now (atomically).
    bool saveToFileNow(const std::string& fullPath);

protected:
    RenderTexture() = default;
    template <class T, class... A>
    friend T* createAutoreleased(A&&...);

private:
    bool ensureFramebuffer();
    void releaseFramebuffer();

    RefPtr<Texture> texture_;
    RefPtr<Sprite> sprite_;
    int pixelsWide_ = 0, pixelsHigh_ = 0;
    unsigned framebuffer_ = 0, depthStencil_ = 0;
    uint32_t generation_ = 0;
    bool begun_ = false;
};

}  // namespace eng
