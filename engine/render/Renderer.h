#pragma once
// Renderer: draws the frame on the OpenGL ES 3.0 API.
//
// Coordinates: nodes hand the renderer quads already transformed into design
// points (origin bottom left, y up). An orthographic projection maps the whole
// design rectangle onto the viewport, or a render target's size in points onto
// its pixels.
//
// Batching: quads are queued with their texture, blend function and program;
// consecutive quads that share all three go out in one draw call. Consecutive
// small quads of the default program that share the blend function batch
// even when their textures differ, up to TEXTURE_SLOTS textures a call, each
// bound to its own unit (every vertex carries the slot its quad samples): a
// sprite of one sheet, a canvas and a sprite of another sheet drawn one after
// the other cost one call, and the draw order stays exactly as visited. A
// quad that covers much of the target (a backdrop, a parallax layer) keeps a
// call of its own texture: a many-texture call costs every fragment one
// texture read per slot on a software rasteriser, and big quads are few. The
// queue is sent when the state that cannot be batched changes (clipping,
// render target) and at the end of the frame. Buffers are allocated once, so
// a steady frame allocates nothing.
//
// Culling: a quad that lies wholly outside the current target (the design
// rectangle on screen, the canvas inside a render texture) is dropped before
// it is queued, so whatever is off screen costs no draw call and breaks no
// batch, whichever node drew it and however far its children stick out. The
// test is on the quad's own corners after every transform, so it never hides
// anything that would have shown; a clipping mask's quads are culled the
// same way (pixels outside the target are never drawn anyway).
//
// Colours are premultiplied throughout (see BlendFunc.h).
//
// Without a GL context (logic tests) every call is accepted and draws nothing.
//
// The Director draws with getInstance(): beginFrame(clearColor), then
// runningScene->visit(renderer, AffineTransform::IDENTITY), then endFrame().
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/ShaderProgram.h"

namespace eng {

class Image;
class Texture;

/// One corner: position in design points, premultiplied colour, texture coordinate.
struct Vertex {
    float x = 0, y = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};

/// Four corners; drawn as the triangles (bl, br, tl) and (tl, br, tr).
struct Quad {
    Vertex bl, br, tl, tr;
};

/// Points the quad's texture coordinates at a rectangle of a texture of the
/// given size in pixels (rows run top first, as in the picture). A rotated
/// rectangle is stored turned 90° clockwise; the quad still shows it upright.
void setQuadTexCoords(Quad& quad, float textureWidth, float textureHeight, const Rect& rectInPixels, bool rotated);

class Renderer {
public:
    /// Quads sent per buffer upload (16-bit indices); more simply take another upload.
    static constexpr size_t MAX_QUADS = 16384;
    /// Textures one draw call of the default program can sample. Each slot
    /// costs a software rasteriser a texture read per fragment of the call;
    /// four keep the calls few and that cost small.
    static constexpr unsigned TEXTURE_SLOTS = 4;

    /// The renderer the Director and render textures draw with.
    static Renderer& getInstance();

    Renderer();
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // --- frame -------------------------------------------------------------
    /// The size of the scene in points; the whole of it maps onto the viewport.
    void setDesignResolution(const Size& points);
    const Size& getDesignResolution() const { return designSize_; }
    /// Where the design rectangle lands in the window's framebuffer, in pixels.
    /// Until set, the viewport the context started with.
    void setViewport(int x, int y, int width, int height);

    /// Starts a frame: binds the window's framebuffer and clears it.
    virtual void beginFrame(const Color4F& clearColor);
    /// Flushes every pending batch; the frame is complete after this.
    virtual void endFrame();
    /// True when a GL context exists and drawing reaches it.
    bool isActive();

    // --- drawing -----------------------------------------------------------
    /// Queues quads, leaving out those wholly outside the current target. A
    /// null texture draws the vertex colours alone; a null program the default
    /// one (texture times colour).
    void drawQuads(Texture* texture, const BlendFunc& blend, const Quad* quads, size_t count,
                   ShaderProgram* program = nullptr);
    void drawQuad(Texture* texture, const BlendFunc& blend, const Quad& quad) {
        drawQuads(texture, blend, &quad, 1);
    }
    /// Sends everything queued to GL.
    void flush();
    /// Clears the current target's colour (inside or outside a frame).
    void clearTarget(const Color4F& color);

    // --- clipping ------------------------------------------------------------
    // A clipping region is drawn in three steps:
    //   beginClipMask(threshold, inverted); draw the stencil's content;
    //   endClipMask(); draw what is clipped; endClip();
    // Inside the mask step nothing reaches the colour buffer: every fragment
    // whose texture alpha is above the threshold marks the region (the node's
    // opacity is not part of the test, so a fading popup keeps its shape).
    // Inverted regions keep what lies outside the mark. Regions nest, up to
    // the stencil's 8 bits; deeper ones are drawn unclipped with a log line.
    void beginClipMask(float alphaThreshold, bool inverted);
    void endClipMask();
    void endClip();
    /// Whether a rectangle in design points lies wholly outside the current
    /// target, so nothing drawn inside it could show (false without a target).
    bool isOutsideTarget(const Rect& points) const;
    int getClipDepth() const;
    /// True between beginClipMask() and endClipMask().
    bool isWritingClipMask() const { return override_ != nullptr; }

    // --- render targets ------------------------------------------------------
    /// Draws into `framebuffer` until popRenderTarget(); `points` maps onto its
    /// pixels. Rows are stored top first, like pictures, so the target's
    /// texture samples the same way as any other. Clipping state is per target.
    void pushRenderTarget(unsigned framebuffer, int pixelsWide, int pixelsHigh, const Size& points);
    void popRenderTarget();
    /// Reads the current target as RGBA, top row first, as stored (premultiplied).
    bool readTargetPixels(Image& out);

    // --- statistics ------------------------------------------------------------
    /// Draw calls of the last completed frame.
    unsigned getDrawCalls() const { return lastDrawCalls_; }
    /// Quads of the last completed frame.
    unsigned getQuadCount() const { return lastQuads_; }
    /// Draw calls since beginFrame().
    unsigned getFrameDrawCalls() const { return drawCalls_; }
    /// Quads of the last completed frame left out for lying outside their target.
    unsigned getCulledQuadCount() const { return lastCulled_; }

private:
    struct Command {
        unsigned textures[TEXTURE_SLOTS];  // by slot; only [0] unless the program is the default
        unsigned slotsUsed;
        bool big;  // holds a quad that covers much of the target: one texture only
        BlendFunc blend;
        ShaderProgram* program;
        uint32_t first, count;
    };
    struct ClipLevel {
        unsigned ref, mask;  // cumulative stencil reference and mask for the content
        bool active;         // false when too deep: drawn unclipped
    };
    struct Target {
        unsigned framebuffer;
        int x, y, width, height;
        float projection[4];
        bool topFirst;
        size_t clipBase;  // its clipping regions are clips_[clipBase...]; only the top target's grow
        Size points;  // what is visible: (0, 0) to this, in points
    };

    bool ensureGL();
    /// Queues quads that are all to be drawn.
    void queueQuads(unsigned name, const BlendFunc& blend, ShaderProgram* program, const Quad* quads, size_t count,
                    bool big);
    void applyTarget(const Target& target);
    /// The stencil test of the top target's innermost region.
    void applyStencil();
    size_t topClipDepth() const { return targets_.empty() ? 0 : clips_.size() - targets_.back().clipBase; }
    static void makeProjection(const Size& points, bool topFirst, float out[4]);

    Size designSize_;
    int viewport_[4] = {0, 0, 0, 0};

    // GL objects of the context they were made in.
    uint32_t generation_ = 0;
    bool ready_ = false;
    unsigned vao_ = 0, vbo_ = 0, ibo_ = 0, slotVbo_ = 0;
    ShaderProgram defaultProgram_;
    ShaderProgram slotsProgram_;  // the default program over several textures
    ShaderProgram alphaTestProgram_;
    int thresholdLocation_ = -1;
    RefPtr<Texture> white_;
    unsigned whiteName_ = 0;

    std::vector<Quad> quads_;
    std::vector<uint8_t> slots_;  // the texture slot of each vertex of quads_
    std::vector<Command> commands_;
    std::vector<Target> targets_;
    std::vector<ClipLevel> clips_;  // every target's regions, bottom target first: kept, so clipping allocates nothing
    ShaderProgram* override_ = nullptr;
    bool inFrame_ = false;

    unsigned drawCalls_ = 0, quadsDrawn_ = 0, culled_ = 0;
    unsigned lastDrawCalls_ = 0, lastQuads_ = 0, lastCulled_ = 0;
};

}  // namespace eng
