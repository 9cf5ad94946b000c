/*
 * Collects textured quads into batches and draws them into a stack of render targets, with nested
 * clipping through the stencil buffer. drawQuads() culls and splits its input, queueQuads()
 * appends it to the shared quad, slot and command lists, and flush() uploads the lists and issues
 * the draw calls. Queued quads carry no target or clip state, so methods that change either flush
 * first. beginFrame() puts the screen at the bottom of the target stack and endFrame() empties it.
 * A clip runs as beginClipMask(), mask quads, endClipMask(), content, endClip(). ensureGL() builds
 * the GL objects again whenever the context generation has changed.
 */
#include "engine/render/Renderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/GLView.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace eng {

namespace {
const char* const kTag = "Renderer";
// One bit for each nested clip level, which matches the 8-bit stencil buffer that GLView asks for.
constexpr int kStencilBits = 8;
constexpr unsigned kSlotAttribute = 3;  // after ShaderProgram's three
// A quad whose bounding box covers more than this share of the target is big.
constexpr float kBigQuadShare = 1.0f / 8.0f;

const char* const kDefaultFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_texture;
in vec4 v_color;
in vec2 v_texCoord;
out vec4 fragColor;
void main() {
    fragColor = texture(u_texture, v_texCoord) * v_color;
}
)";

// The default program over several textures: each quad samples the one in its
// slot. Sampler arrays take only constant indices in GLSL ES 3.00, hence the
// switch; the slot is flat, so all fragments of a quad take the same branch.
const char* const kSlotsVertex = R"(#version 300 es
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec4 a_color;
layout(location = 2) in vec2 a_texCoord;
layout(location = 3) in uint a_slot;
uniform vec4 u_projection;
out vec4 v_color;
out vec2 v_texCoord;
flat out uint v_slot;
void main() {
    gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
    v_color = a_color;
    v_texCoord = a_texCoord;
    v_slot = a_slot;
}
)";

// The default branch serves slot 3, so every path through the switch returns a colour.
const char* const kSlotsFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_textures[4];
in vec4 v_color;
in vec2 v_texCoord;
flat in uint v_slot;
out vec4 fragColor;
vec4 texel() {
    switch (v_slot) {
    case 0u: return texture(u_textures[0], v_texCoord);
    case 1u: return texture(u_textures[1], v_texCoord);
    case 2u: return texture(u_textures[2], v_texCoord);
    default: return texture(u_textures[3], v_texCoord);
    }
}
void main() {
    fragColor = texel() * v_color;
}
)";
static_assert(Renderer::TEXTURE_SLOTS == 4, "kSlotsFragment samples four slots");

// The stencil pass: only the texture's coverage counts, not the vertex colour.
const char* const kAlphaTestFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D u_texture;
uniform float u_alphaThreshold;
in vec4 v_color;
in vec2 v_texCoord;
out vec4 fragColor;
void main() {
    vec4 texel = texture(u_texture, v_texCoord);
    if (texel.a <= u_alphaThreshold) discard;
    fragColor = v_color;
}
)";
}  // namespace

// Built on first use and destroyed at program exit, when the GL context may already be gone; the
// destructor checks for that.
Renderer& Renderer::getInstance() {
    static Renderer renderer;
    return renderer;
}

Renderer::Renderer() {
    quads_.reserve(MAX_QUADS);
    // Slots are stored per vertex, hence four for each quad. queueQuads() flushes at MAX_QUADS, so
    // these two lists never outgrow their reservation.
    slots_.reserve(MAX_QUADS * 4);
    commands_.reserve(256);
    targets_.reserve(8);
    clips_.reserve(64);
}

Renderer::~Renderer() {
    // GL names are deleted only in the context that made them. In a later context the same numbers
    // could belong to other objects.
    if (ready_ && GLView::hasContext() && generation_ == GLView::getContextGeneration()) {
        glDeleteVertexArrays(1, &vao_);
        glDeleteBuffers(1, &vbo_);
        glDeleteBuffers(1, &ibo_);
        glDeleteBuffers(1, &slotVbo_);
    }
}

void Renderer::setDesignResolution(const Size& points) {
    // The negated comparisons also refuse NaN, which a test for <= 0 would let through.
    if (!(points.width > 0) || !(points.height > 0)) {
        ENG_LOGW(kTag, "ignoring design resolution %gx%g", points.width, points.height);
        return;
    }
    designSize_ = points;
}

void Renderer::setViewport(int x, int y, int width, int height) {
    if (width <= 0 || height <= 0) {
        ENG_LOGW(kTag, "ignoring viewport %dx%d", width, height);
        return;
    }
    // The screen target copies these values when it is built, so a change made during a frame
    // shows from the next beginFrame().
    viewport_[0] = x;
    viewport_[1] = y;
    viewport_[2] = width;
    viewport_[3] = height;
}

bool Renderer::isActive() { return ensureGL(); }

// Cheap when nothing has changed, so the drawing methods call it freely. If a program fails to
// build, ready_ stays false and the next call tries again.
bool Renderer::ensureGL() {
    if (!GLView::hasContext()) {
        ready_ = false;
        return false;
    }
    if (ready_ && generation_ == GLView::getContextGeneration()) return true;

    // A new context: names from an earlier one mean nothing here.
    ready_ = false;
    // Queued commands, open targets and clips refer to names of the old context, so they are
    // dropped, not flushed.
    quads_.clear();
    slots_.clear();
    commands_.clear();
    targets_.clear();
    clips_.clear();
    override_ = nullptr;
    generation_ = GLView::getContextGeneration();
    if (!defaultProgram_.build("sprite", ShaderProgram::defaultVertexSource(), kDefaultFragment) ||
        !slotsProgram_.build("sprite-slots", kSlotsVertex, kSlotsFragment) ||
        !alphaTestProgram_.build("stencil", ShaderProgram::defaultVertexSource(), kAlphaTestFragment)) {
        return false;
    }
    thresholdLocation_ = alphaTestProgram_.getUniformLocation("u_alphaThreshold");
    GLint units[TEXTURE_SLOTS];
    // Sampler i reads texture unit i. Uniform values stay with the program, so setting them once
    // is enough for each context.
    for (unsigned i = 0; i < TEXTURE_SLOTS; ++i) units[i] = static_cast<GLint>(i);
    glUseProgram(slotsProgram_.getProgram());
    glUniform1iv(slotsProgram_.getUniformLocation("u_textures"), TEXTURE_SLOTS, units);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ibo_);
    glGenBuffers(1, &slotVbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Null data reserves the store without filling it; flush() supplies the quads.
    glBufferData(GL_ARRAY_BUFFER, MAX_QUADS * sizeof(Quad), nullptr, GL_STREAM_DRAW);
    std::vector<uint16_t> indices(MAX_QUADS * 6);
    for (size_t q = 0; q < MAX_QUADS; ++q) {
        // Indices are 16 bits wide, so MAX_QUADS * 4 must not exceed 65536 or the base would wrap.
        auto base = static_cast<uint16_t>(q * 4);
        // bl=0, br=1, tl=2, tr=3
        uint16_t* i = &indices[q * 6];
        // Two triangles share the br-tl diagonal: quad 2 has base 8 and gets 8, 9, 10 and 10, 9,
        // 11.
        i[0] = base + 0, i[1] = base + 1, i[2] = base + 2;
        i[3] = base + 2, i[4] = base + 1, i[5] = base + 3;
    }
    // The vertex array records the element buffer binding, so this has to happen while vao_ is
    // bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint16_t), indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(ShaderProgram::ATTRIB_POSITION);
    glVertexAttribPointer(ShaderProgram::ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(ShaderProgram::ATTRIB_COLOR);
    // GL_TRUE scales the colour bytes from 0..255 to 0..1 for the shader's vec4.
    glVertexAttribPointer(ShaderProgram::ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, r)));
    glEnableVertexAttribArray(ShaderProgram::ATTRIB_TEXCOORD);
    glVertexAttribPointer(ShaderProgram::ATTRIB_TEXCOORD, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, u)));
    // Each attribute pointer remembers the array buffer bound when it was set. The slot buffer is
    // therefore bound only after the three vertex attributes have taken vbo_.
    glBindBuffer(GL_ARRAY_BUFFER, slotVbo_);
    glBufferData(GL_ARRAY_BUFFER, MAX_QUADS * 4, nullptr, GL_STREAM_DRAW);
    glEnableVertexAttribArray(kSlotAttribute);
    glVertexAttribIPointer(kSlotAttribute, 1, GL_UNSIGNED_BYTE, 1, nullptr);
    glBindVertexArray(0);

    // Quads without a texture sample this one white pixel, so their result is the vertex colour
    // alone and they need no program of their own.
    const uint8_t white[4] = {255, 255, 255, 255};
    white_ = Texture::createWithPixels(1, 1, white);
    whiteName_ = white_->getName();

    // No viewport has been set yet, so the context's current one is taken over.
    if (viewport_[2] <= 0) {
        GLint vp[4] = {0, 0, 0, 0};
        glGetIntegerv(GL_VIEWPORT, vp);
        std::copy(vp, vp + 4, viewport_);
    }
    // Without a depth test, later quads cover earlier ones, so queue order is paint order. With
    // culling off, mirrored quads, whose winding is reversed, still show.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    ready_ = true;
    return true;
}

void Renderer::makeProjection(const Size& points, bool topFirst, float out[4]) {
    // A size of zero or less is replaced by 1 to keep the divisions finite.
    float w = points.width > 0 ? points.width : 1.0f;
    float h = points.height > 0 ? points.height : 1.0f;
    // clip = p * scale + offset: [0, w] -> [-1, 1]; for top-first targets y is mirrored.
    out[0] = 2.0f / w;
    // With h = 100, y = 100 lands at clip +1 on the screen but at -1 in a top-first target. GL
    // stores the -1 edge as row 0, so such a target holds its top row first.
    out[1] = (topFirst ? -2.0f : 2.0f) / h;
    out[2] = -1.0f;
    out[3] = topFirst ? 1.0f : -1.0f;
}

void Renderer::beginFrame(const Color4F& clearColor) {
    drawCalls_ = 0;
    quadsDrawn_ = 0;
    culled_ = 0;
    if (!ensureGL()) {
        // The frame still counts as open without a context; the counters stay 0 because
        // drawQuads() returns early.
        inFrame_ = true;
        return;
    }
    if (!targets_.empty()) {
        ENG_LOGW(kTag, "a render target was left open; closing it");
        flush();
    }
    Size design = designSize_;
    // Without a design resolution one point equals one viewport pixel.
    if (!(design.width > 0)) design = Size(float(viewport_[2]), float(viewport_[3]));
    Target screen{0, viewport_[0], viewport_[1], viewport_[2], viewport_[3], {}, false, 0, design};
    makeProjection(design, false, screen.projection);
    targets_.assign(1, screen);
    clips_.clear();
    override_ = nullptr;
    applyTarget(targets_.back());

    // glClear obeys the write masks. applyTarget() has just set the stencil mask to 0 through
    // applyStencil(), so the masks must be opened after it or the old stencil bits would survive.
    glStencilMask(0xFF);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClearStencil(0);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    inFrame_ = true;
}

void Renderer::endFrame() {
    if (ready_) {
        flush();
        if (targets_.size() > 1) ENG_LOGW(kTag, "frame ended inside a render target or clip");
        targets_.clear();
        clips_.clear();
        glDisable(GL_STENCIL_TEST);
    }
    // The totals are copied so that the finished frame's figures stay readable while the next
    // frame counts from 0.
    lastDrawCalls_ = drawCalls_;
    lastQuads_ = quadsDrawn_;
    lastCulled_ = culled_;
    inFrame_ = false;
}

namespace {
struct Box {
    float minX, minY, maxX, maxY;
};
// All four corners are compared because a rotated or mirrored quad may have any of them at an
// extreme.
Box boxOf(const Quad& q) {
    return {std::min(std::min(q.bl.x, q.br.x), std::min(q.tl.x, q.tr.x)),
            std::min(std::min(q.bl.y, q.br.y), std::min(q.tl.y, q.tr.y)),
            std::max(std::max(q.bl.x, q.br.x), std::max(q.tl.x, q.tr.x)),
            std::max(std::max(q.bl.y, q.br.y), std::max(q.tl.y, q.tr.y))};
}
// True when no part of the box can land inside (0, 0)-(w, h): it misses the
// rectangle or only touches its edge.
bool outside(const Box& b, float w, float h) {
    return b.maxX <= 0.0f || b.maxY <= 0.0f || b.minX >= w || b.minY >= h;
}
}  // namespace

// Sends visible quads on in their given order. In A, B, C, D of one size class with C off-screen,
// A and B go out when C is met and D goes out after the loop.
void Renderer::drawQuads(Texture* texture, const BlendFunc& blend, const Quad* quads, size_t count,
                         ShaderProgram* program) {
    if (count == 0 || !quads || !ensureGL() || targets_.empty()) return;
    unsigned name = texture ? texture->getName() : whiteName_;
    if (name == 0) return;
    // An open mask step overrides the caller's program, since what is drawn then must pass the
    // alpha test to mark the stencil.
    ShaderProgram* prog = override_ ? override_ : (program && program->isValid() ? program : &defaultProgram_);
    const Size& view = targets_.back().points;
    // In a 1000 x 800 view the limit is 100000 square points, so a 400 x 300 quad is big.
    const float bigArea = kBigQuadShare * view.width * view.height;
    // Runs of visible quads of one size class go out together, so culling keeps the batches whole.
    size_t run = 0;
    bool runBig = false;
    for (size_t i = 0; i < count; ++i) {
        const Box b = boxOf(quads[i]);
        if (outside(b, view.width, view.height)) {
            ++culled_;
            if (i > run) queueQuads(name, blend, prog, quads + run, i - run, runBig);
            // The next run starts after the culled quad.
            run = i + 1;
            continue;
        }
        const bool big = (b.maxX - b.minX) * (b.maxY - b.minY) > bigArea;
        // i > run means the run already holds a quad. Otherwise this quad is its first and simply
        // sets the class below.
        if (big != runBig && i > run) {
            queueQuads(name, blend, prog, quads + run, i - run, runBig);
            run = i;
        }
        runBig = big;
    }
    if (count > run) queueQuads(name, blend, prog, quads + run, count - run, runBig);
}

void Renderer::queueQuads(unsigned name, const BlendFunc& blend, ShaderProgram* prog, const Quad* quads,
                          size_t count, bool big) {
    // Only the default program has a counterpart that samples several textures, so commands of
    // other programs keep to one texture.
    const bool slotted = prog == &defaultProgram_;
    while (count > 0) {
        // A long input is split over several batches. Flushing also empties the command list, so
        // the next piece opens a new command.
        if (quads_.size() == MAX_QUADS) flush();
        size_t n = std::min(count, MAX_QUADS - quads_.size());
        auto first = static_cast<uint32_t>(quads_.size());
        // The slot of the texture in the last command, when these quads can join it.
        unsigned slot = TEXTURE_SLOTS;
        if (!commands_.empty()) {
            Command& last = commands_.back();
            // A command is one contiguous range of quads with one blend mode and one program. A
            // big quad joins only a single-texture command, which keeps it out of the program that
            // branches per fragment.
            if (last.blend == blend && last.program == prog && last.first + last.count == first &&
                (!big || last.slotsUsed == 1)) {
                for (unsigned i = 0; i < last.slotsUsed; ++i)
                    if (last.textures[i] == name) slot = i;
                // Small quads with textures A, B, A share one command: B takes slot 1, the third
                // quad finds A in slot 0, and one draw call covers all three.
                if (slot == TEXTURE_SLOTS && slotted && !big && !last.big && last.slotsUsed < TEXTURE_SLOTS) {
                    slot = last.slotsUsed++;
                    last.textures[slot] = name;
                }
                if (slot != TEXTURE_SLOTS) {
                    last.count += static_cast<uint32_t>(n);
                    // Once set, the flag stops further textures from joining, since a second one
                    // would move the big quad to the slots program.
                    last.big = last.big || big;
                }
            }
        }
        if (slot == TEXTURE_SLOTS) {
            slot = 0;
            Command c{{name}, 1, big, blend, prog, first, static_cast<uint32_t>(n)};
            commands_.push_back(c);
        }
        quads_.insert(quads_.end(), quads, quads + n);
        // Four equal bytes for each quad keep this list in step with the vertices.
        slots_.insert(slots_.end(), n * 4, static_cast<uint8_t>(slot));
        quads += n;
        count -= n;
    }
}

void Renderer::flush() {
    // Without GL or a target there is nowhere to draw, so the queue is discarded instead of
    // leaking into a later target.
    if (!ready_ || quads_.empty() || targets_.empty()) {
        quads_.clear();
        slots_.clear();
        commands_.clear();
        return;
    }
    const Target& target = targets_.back();
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Orphan the store so the driver need not wait for the previous draw.
    glBufferData(GL_ARRAY_BUFFER, MAX_QUADS * sizeof(Quad), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, quads_.size() * sizeof(Quad), quads_.data());
    bool anySlots = false;
    // The slot buffer is uploaded only when some command has several textures; single-texture
    // commands do not use the slots program that reads it.
    for (const Command& c : commands_) anySlots = anySlots || c.slotsUsed > 1;
    if (anySlots) {
        glBindBuffer(GL_ARRAY_BUFFER, slotVbo_);
        glBufferData(GL_ARRAY_BUFFER, MAX_QUADS * 4, nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, slots_.size(), slots_.data());
    }

    // Textures may have been bound by uploads since the last flush: assume nothing.
    ShaderProgram* program = nullptr;
    unsigned bound[TEXTURE_SLOTS];
    // ~0u stands for unknown, so the first bind of a unit always reaches GL; later binds of the
    // same texture are skipped.
    std::fill(bound, bound + TEXTURE_SLOTS, ~0u);
    unsigned active = ~0u;
    auto bind = [&](unsigned unit, unsigned texture) {
        if (bound[unit] == texture) return;
        if (active != unit) glActiveTexture(GL_TEXTURE0 + (active = unit));
        glBindTexture(GL_TEXTURE_2D, bound[unit] = texture);
    };
    // No real blend mode is expected to equal this pair, so the first command sets its own.
    BlendFunc blend{~0u, ~0u};
    for (const Command& c : commands_) {
        // Only commands of the default program gain a second slot, so the switch to slotsProgram_
        // leaves the colour formula unchanged.
        ShaderProgram* wanted = c.slotsUsed > 1 ? &slotsProgram_ : c.program;
        if (wanted != program) {
            program = wanted;
            glUseProgram(program->getProgram());
            // Uniforms belong to a program, so the projection is sent again at each program
            // change.
            glUniform4fv(program->getProjectionLocation(), 1, target.projection);
        }
        for (unsigned i = 0; i < c.slotsUsed; ++i) bind(i, c.textures[i]);
        // The units a many-texture call does not sample hold nothing: a render
        // texture left there by an earlier flush must not look like a feedback
        // loop while it is the target, and an empty unit costs a software
        // rasteriser no texture read.
        if (program == &slotsProgram_)
            for (unsigned i = c.slotsUsed; i < TEXTURE_SLOTS; ++i) bind(i, 0);
        if (c.blend != blend) {
            blend = c.blend;
            glBlendFunc(blend.src, blend.dst);
        }
        // Six indices a quad, and the offset is in bytes: a command starting at quad 10 begins at
        // 10 * 6 * 2 = 120.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.count * 6), GL_UNSIGNED_SHORT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(c.first) * 6 * sizeof(uint16_t)));
        ++drawCalls_;
        quadsDrawn_ += c.count;
    }
    glBindVertexArray(0);
    if (active != 0) glActiveTexture(GL_TEXTURE0);  // uploads and single-texture calls use unit 0
    quads_.clear();
    slots_.clear();
    commands_.clear();
}

void Renderer::clearTarget(const Color4F& color) {
    if (!ensureGL()) return;
    // Quads queued earlier must land before the clear, or they would be drawn over it. glClear
    // ignores the stencil test, so an open clip region does not limit it.
    flush();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

// --- clipping ----------------------------------------------------------------
//
// Level n (1-based) owns stencil bit n-1. The mask step clears that bit and
// sets it wherever the stencil content survives the alpha test. The content
// step then passes where every level's bit has its wanted value: set for a
// normal region, clear for an inverted one. Bits of outer levels are never
// written by inner ones, so popping a level needs no redraw.

int Renderer::getClipDepth() const {
    return static_cast<int>(topClipDepth());
}

void Renderer::beginClipMask(float alphaThreshold, bool inverted) {
    if (!ensureGL() || targets_.empty()) return;
    flush();
    int level = static_cast<int>(topClipDepth());  // 0-based bit of the new region
    // Without an outer region the combination starts from no bits at all.
    ClipLevel outer = level == 0 ? ClipLevel{0, 0, true} : clips_.back();
    if (level >= kStencilBits || !outer.active) {
        if (level == kStencilBits) ENG_LOGW(kTag, "clipping nested deeper than %d; drawn unclipped", kStencilBits);
        // This level adds no bit but repeats the outer ref and mask, so outer regions keep
        // clipping its content. It is still pushed so that its endClip() has an entry to pop. Its
        // mask quads write neither colour nor stencil.
        clips_.push_back({outer.ref, outer.mask, false});
        override_ = &alphaTestProgram_;
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glStencilMask(0);
        return;
    }
    unsigned bit = 1u << level;
    // A normal region at level 0 gives ref 1, mask 1. An inverted one inside it adds bit 2 to the
    // mask alone, giving ref 1, mask 3: inside the first and outside the second.
    clips_.push_back({outer.ref | (inverted ? 0u : bit), outer.mask | bit, true});

    glEnable(GL_STENCIL_TEST);
    glStencilMask(bit);
    glClearStencil(0);
    // The clear obeys the stencil mask, so only this level's bit is wiped.
    glClear(GL_STENCIL_BUFFER_BIT);
    // Every fragment passes and writes its bit; those the shader discards write nothing and leave
    // it 0.
    glStencilFunc(GL_ALWAYS, static_cast<GLint>(bit), bit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glUseProgram(alphaTestProgram_.getProgram());
    // The shader discards alpha at or below the threshold, so 0 keeps anything not fully
    // transparent and 1 rejects everything. The value stays with the program until flush() draws
    // the mask.
    glUniform1f(thresholdLocation_, std::clamp(alphaThreshold, 0.0f, 1.0f));
    override_ = &alphaTestProgram_;
}

void Renderer::endClipMask() {
    if (!ready_ || targets_.empty()) return;
    // The mask quads have to be drawn while the stencil still accepts writes; applyStencil() then
    // turns it into a read-only test for the content.
    flush();
    override_ = nullptr;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    applyStencil();
}

bool Renderer::isOutsideTarget(const Rect& r) const {
    // With no target there is nothing to compare against, so false tells the caller to go ahead.
    // The edge rule is that of outside().
    if (targets_.empty()) return false;
    const Size& view = targets_.back().points;
    return r.getMaxX() <= 0.0f || r.getMaxY() <= 0.0f || r.getMinX() >= view.width || r.getMinY() >= view.height;
}

void Renderer::endClip() {
    if (!ready_ || topClipDepth() == 0) return;
    // The region's content is still queued and must be drawn under its own stencil test before the
    // level is popped.
    flush();
    override_ = nullptr;
    clips_.pop_back();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    applyStencil();
}

void Renderer::applyStencil() {
    // Content only reads the stencil; a zero write mask protects the bits of all levels.
    glStencilMask(0);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    if (topClipDepth() == 0 || clips_.back().mask == 0) {
        glDisable(GL_STENCIL_TEST);
        return;
    }
    const ClipLevel& c = clips_.back();
    glEnable(GL_STENCIL_TEST);
    // Only the bits in the mask are compared: with ref 1 and mask 3, a stencil value of 1 passes
    // and 3 fails.
    glStencilFunc(GL_EQUAL, static_cast<GLint>(c.ref), c.mask);
}

// --- render targets ------------------------------------------------------------

void Renderer::applyTarget(const Target& target) {
    // applyStencil() reads the clip stack, so callers bring clips_ and targets_ up to date before
    // coming here.
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glViewport(target.x, target.y, target.width, target.height);
    applyStencil();
}

void Renderer::pushRenderTarget(unsigned framebuffer, int pixelsWide, int pixelsHigh, const Size& points) {
    if (!ensureGL()) return;
    flush();
    if (targets_.empty()) {
        // Outside a frame (a render texture drawn from a touch handler): remember
        // the window's framebuffer so that popping returns to it.
        Size design = designSize_;
        if (!(design.width > 0)) design = Size(float(viewport_[2]), float(viewport_[3]));
        Target screen{0, viewport_[0], viewport_[1], viewport_[2], viewport_[3], {}, false, 0, design};
        makeProjection(design, false, screen.projection);
        targets_.push_back(screen);
        clips_.clear();
    }
    // A mask step left open would leak into the target.
    override_ = nullptr;
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The clip count is stored as the target's base, so popRenderTarget() can drop whatever was
    // opened above it.
    Target t{framebuffer, 0, 0, pixelsWide, pixelsHigh, {}, true, clips_.size(), points};
    makeProjection(points, true, t.projection);
    targets_.push_back(t);
    applyTarget(targets_.back());
}

void Renderer::popRenderTarget() {
    // The bottom entry is the screen, which is not popped here.
    if (!ready_ || targets_.size() < 2) return;
    flush();
    clips_.resize(targets_.back().clipBase);  // regions left open inside the target end with it
    targets_.pop_back();
    applyTarget(targets_.back());
    // Outside a frame the screen entry was added by pushRenderTarget(). Removing it returns the
    // stack to its empty state, in which drawQuads() ignores its input.
    if (!inFrame_ && targets_.size() == 1) targets_.clear();
}

bool Renderer::readTargetPixels(Image& out) {
    if (!ensureGL() || targets_.empty()) return false;
    flush();
    const Target& t = targets_.back();
    // Null pixels allocate a buffer of exactly the size that glReadPixels fills.
    if (!out.initWithRGBA(t.width, t.height, nullptr)) return false;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(t.x, t.y, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, out.getData());
    // GL delivers the bottom row first. Top-first targets were drawn mirrored, so their rows
    // already come in the order Image expects.
    if (!t.topFirst) out.flipVertically();
    return true;
}

// The rectangle is in texture pixels and keeps its upright size even when rotated. A 30 x 50
// picture at (100, 200) stored turned covers 50 x 30 pixels, so tl is (150, 200), tr (150, 230),
// br (100, 230) and bl (100, 200).
void setQuadTexCoords(Quad& q, float texW, float texH, const Rect& r, bool rotated) {
    auto uv = [&](Vertex& v, float px, float py) {
        // Pixels become fractions of the texture size, 128 of 256 giving 0.5, so both sizes must
        // be nonzero.
        v.u = px / texW;
        v.v = py / texH;
    };
    const float x = r.origin.x, y = r.origin.y;
    if (rotated) {
        // Stored turned clockwise: the upright top-left corner is the stored top-right.
        uv(q.tl, x + r.size.height, y);
        uv(q.tr, x + r.size.height, y + r.size.width);
        uv(q.br, x, y + r.size.width);
        uv(q.bl, x, y);
    } else {
        uv(q.tl, x, y);
        uv(q.tr, x + r.size.width, y);
        uv(q.bl, x, y + r.size.height);
        uv(q.br, x + r.size.width, y + r.size.height);
    }
}

}  // namespace eng
