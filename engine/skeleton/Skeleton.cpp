/*
 * Holds a skeleton's current pose, derives a world transform for each bone from it, and turns the
 * visible slots into textured quads or a bounding box. The pose is local to each bone's parent;
 * appendQuads and getBounds read the world transforms, so updateWorldTransforms must run after a
 * pose change and before either of them. Without data the skeleton is empty, and its methods
 * return early or find nothing.
 */
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace eng {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    // Reads data_ because `data` has been moved from. setup_ must be filled first: pose_ copies it
    // and world_ takes its size from it.
    if (data_) setup_ = data_->makeSetupPose();
    pose_ = setup_;
    world_.assign(setup_.bones.size(), AffineTransform::IDENTITY);
    updateWorldTransforms();
}

// Changes the local pose only; the world transforms stay as they were until
// updateWorldTransforms() runs.
void Skeleton::setToSetupPose() { pose_ = setup_; }

void Skeleton::updateWorldTransforms() {
    if (!data_) return;
    for (size_t i = 0; i < world_.size(); ++i) {
        const BoneLocal& b = pose_.bones[i];
        const float r = degreesToRadians(b.rotation), cs = std::cos(r), sn = std::sin(r);
        // T(x, y) R(rotation) S(scaleX, scaleY) as one matrix.
        const AffineTransform local{cs * b.scaleX, sn * b.scaleX, -sn * b.scaleY, cs * b.scaleY, b.x, b.y};
        // The parent's world transform must already be from this pass, so the data has to list a
        // parent before its children. The local transform applies first, then the parent's.
        const int parent = data_->bones[i].parent;
        world_[i] = parent >= 0 ? world_[size_t(parent)] * local : local;
    }
}

int Skeleton::findBone(const std::string& name) const { return data_ ? data_->findBone(name) : -1; }

int Skeleton::findSlot(const std::string& name) const { return data_ ? data_->findSlot(name) : -1; }

const RegionAttachment* Skeleton::getSlotAttachment(int slot) const {
    if (!data_ || slot < 0 || size_t(slot) >= pose_.slots.size()) return nullptr;
    const int a = pose_.slots[size_t(slot)].attachment;
    const SlotData& s = data_->slots[size_t(slot)];
    // An index of -1 or one past the slot's list means nothing is shown.
    return a >= 0 && size_t(a) < s.attachments.size() ? &s.attachments[size_t(a)] : nullptr;
}

// Appends to both lists without clearing them, one texture for each quad, so equal positions
// belong together if they start out the same length. Quads follow the slot order of the data.
size_t Skeleton::appendQuads(const AffineTransform& toTarget, const Color4F& tint, std::vector<Quad>& quads,
                             std::vector<Texture*>& textures) const {
    if (!data_) return 0;
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    size_t added = 0;
    for (size_t i = 0; i < data_->slots.size(); ++i) {
        const RegionAttachment* att = getSlotAttachment(int(i));
        if (!att || !att->texture) continue;
        const Color4F& sc = pose_.slots[i].color;
        const float a = tint.a * sc.a * att->color.a;
        const uint8_t alpha = byte(a);
        // Tested after rounding, so a slot too faint to reach 1 of 255 adds no quad: 0.001 * 255
        // rounds to 0.
        if (alpha == 0) continue;
        // Premultiplied: every channel carries the alpha.
        const uint8_t r = byte(tint.r * sc.r * att->color.r * a);
        const uint8_t g = byte(tint.g * sc.g * att->color.g * a);
        const uint8_t b = byte(tint.b * sc.b * att->color.b * a);
        const AffineTransform m = toTarget * world_[size_t(data_->slots[i].bone)];
        Quad q;
        // This order, bottom left, bottom right, top left, top right, has to match the order of
        // the attachment's corners and uvs.
        Vertex* corners[4] = {&q.bl, &q.br, &q.tl, &q.tr};
        for (int c = 0; c < 4; ++c) {
            const Vec2 p = m.apply(att->corners[c]);
            Vertex& v = *corners[c];
            v.x = p.x;
            v.y = p.y;
            v.r = r, v.g = g, v.b = b, v.a = alpha;
            v.u = att->uvs[c].x;
            v.v = att->uvs[c].y;
        }
        quads.push_back(q);
        textures.push_back(att->texture);
        ++added;
    }
    return added;
}

bool Skeleton::getBounds(Rect& out) const {
    if (!data_) return false;
    bool any = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (size_t i = 0; i < data_->slots.size(); ++i) {
        const RegionAttachment* att = getSlotAttachment(int(i));
        // Unlike appendQuads, this counts attachments that have no texture or are fully
        // transparent, so the box does not change with fades or missing pictures.
        if (!att) continue;
        const AffineTransform& m = world_[size_t(data_->slots[i].bone)];
        for (const Vec2& corner : att->corners) {
            const Vec2 p = m.apply(corner);
            // The first corner sets the box. Starting from the zeros would pull the origin into
            // it: corners from 10 to 20 would give 0 to 20.
            if (!any) {
                minX = maxX = p.x;
                minY = maxY = p.y;
                any = true;
            } else {
                minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            }
        }
    }
    // `out` is left untouched when no slot shows an attachment.
    if (any) out = Rect(minX, minY, maxX - minX, maxY - minY);
    return any;
}

}  // namespace eng
