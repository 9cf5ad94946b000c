/*
 * Turns skeleton JSON text and an atlas into a SkeletonData. Control runs from readFile() to
 * parse(), which reads bones, slots, the default skin, the setup attachments and the animations in
 * that order, since each step looks up names stored by earlier ones. Unparsable text or a broken
 * bone list ends the load with null. Other faults go into a shared Problems object while a
 * fallback is used or the item is skipped, and they end up in a single log line. Reader carries
 * the scale and those problems through the steps.
 */
#include "engine/skeleton/SkeletonJson.h"

#include "engine/render/Renderer.h"

#include <rapidjson/document.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace eng {

namespace {

const char* const kTag = "Skeleton";
using JValue = rapidjson::Value;

// Faults that do not stop the load, reported in one line at the end.
struct Problems {
    // Counts every fault, though only the first one's text is kept, so a badly broken file still
    // gives one short log line.
    int count = 0;
    std::string first;
    void add(const std::string& what) {
        if (count++ == 0) first = what;
    }
};

// Typed access to JSON members with fallbacks. The lookups need a JSON object, so callers test
// IsObject() before they pass a value in.
class Reader {
public:
    // Keeps a reference to the problems, so that object has to outlive the reader.
    Reader(float scale, Problems& problems) : scale_(scale), problems_(problems) {}

    // Absent and null members give the fallback silently; a wrong type or an unusable value gives
    // it too, but is reported. The result is finite as long as the fallback is.
    float number(const JValue& obj, const char* key, float fallback, const std::string& where) {
        auto it = obj.FindMember(key);
        if (it == obj.MemberEnd() || it->value.IsNull()) return fallback;
        if (!it->value.IsNumber()) {
            problems_.add(where + ": \"" + key + "\" is not a number");
            return fallback;
        }
        // The test comes after narrowing to float: 1e300 is a finite double but too large for a
        // float, and is caught only here.
        const float v = float(it->value.GetDouble());
        if (!std::isfinite(v)) {
            problems_.add(where + ": \"" + key + "\" is out of range");
            return fallback;
        }
        return v;
    }

    // A string member; `present` tells whether it was there as a string.
    std::string string(const JValue& obj, const char* key, const std::string& fallback, bool* present = nullptr) {
        // A member of another type counts as absent and is not reported; callers that need the
        // string pass `present` and decide for themselves.
        auto it = obj.FindMember(key);
        const bool ok = it != obj.MemberEnd() && it->value.IsString();
        if (present) *present = ok;
        return ok ? std::string(it->value.GetString(), it->value.GetStringLength()) : fallback;
    }

    // "RRGGBBAA" (or "RRGGBB", opaque).
    Color4F color(const JValue& obj, const char* key, const std::string& where) {
        auto it = obj.FindMember(key);
        // Absent means white, which leaves colours unchanged when multiplied. Unlike in number(),
        // a null member is reported, because it is present but not a string.
        if (it == obj.MemberEnd()) return Color4F::WHITE;
        Color4F c;
        if (!it->value.IsString() || !parseHex(it->value.GetString(), c)) {
            problems_.add(where + ": \"" + key + "\" is not an RRGGBBAA colour");
            return Color4F::WHITE;
        }
        return c;
    }

    // Returns false without touching `out` unless the text is exactly 6 or 8 hex digits of either
    // case; a leading # is refused.
    static bool parseHex(const char* s, Color4F& out) {
        const size_t n = std::char_traits<char>::length(s);
        if (n != 6 && n != 8) return false;
        // The last entry is alpha; six digits fill only the first three, so it stays 255, which is
        // opaque.
        unsigned v[4] = {0, 0, 0, 255};
        for (size_t i = 0; i < n; i += 2) {
            unsigned byte = 0;
            for (size_t j = i; j < i + 2; ++j) {
                const char ch = s[j];
                unsigned d;
                if (ch >= '0' && ch <= '9') d = unsigned(ch - '0');
                else if (ch >= 'a' && ch <= 'f') d = unsigned(ch - 'a' + 10);
                else if (ch >= 'A' && ch <= 'F') d = unsigned(ch - 'A' + 10);
                else return false;
                // Builds the byte from two digits: "8F" gives 8, then 8 * 16 + 15 = 143.
                byte = byte * 16 + d;
            }
            // i steps by two characters, so i / 2 is the channel: digits 4 and 5 go to index 2,
            // blue.
            v[i / 2] = byte;
        }
        out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
        return true;
    }

    // A key's curve: absent or "linear", "stepped", [cx1, cy1, cx2, cy2], or
    // cx1 as a number with "c2", "c3", "c4" beside it.
    Curve curve(const JValue& key, const std::string& where) {
        Curve c;
        auto it = key.FindMember("curve");
        if (it == key.MemberEnd()) return c;
        const JValue& v = it->value;
        if (v.IsString()) {
            // "linear" passes without a report; an unknown name is reported, and both return the
            // default curve.
            const std::string s = v.GetString();
            if (s == "stepped") c.type = Curve::Type::Stepped;
            else if (s != "linear") problems_.add(where + ": unknown curve \"" + s + "\"");
            return c;
        }
        // These are the control points used where "c2", "c3" or "c4" is missing beside a numeric
        // "curve": cy1 = 0, cx2 = 1 and cy2 = 1.
        float p[4] = {0, 0, 1, 1};
        bool ok = true;
        if (v.IsArray()) {
            ok = v.Size() == 4;
            // Stops at the first bad element. p may then be half filled, which does no harm
            // because it is not used once ok is false.
            for (rapidjson::SizeType i = 0; ok && i < 4; ++i) {
                ok = v[i].IsNumber() && std::isfinite(v[i].GetDouble());
                if (ok) p[i] = float(v[i].GetDouble());
            }
        } else if (v.IsNumber()) {
            p[0] = float(v.GetDouble());
            p[1] = number(key, "c2", 0, where);
            p[2] = number(key, "c3", 1, where);
            p[3] = number(key, "c4", 1, where);
        } else {
            ok = false;
        }
        if (!ok) {
            problems_.add(where + ": unreadable curve; linear used");
            return c;
        }
        // Set only after all four numbers have been accepted, so a faulty curve keeps the default
        // type.
        c.type = Curve::Type::Bezier;
        // Control x values outside [0, 1] would let the curve run back in time.
        c.cx1 = std::clamp(p[0], 0.0f, 1.0f);
        // The y values are not clamped, so a curve may overshoot its end values and come back.
        c.cy1 = p[1];
        c.cx2 = std::clamp(p[2], 0.0f, 1.0f);
        c.cy2 = p[3];
        return c;
    }

    float scale() const { return scale_; }
    Problems& problems() { return problems_; }

private:
    float scale_;
    Problems& problems_;
};

// The order that sorts keys by time (stable); reports keys out of order.
std::vector<size_t> keyOrder(const std::vector<float>& times, Problems& problems, const std::string& where) {
    std::vector<size_t> order(times.size());
    std::iota(order.begin(), order.end(), size_t(0));
    if (!std::is_sorted(times.begin(), times.end())) {
        problems.add(where + ": keys out of time order; sorted");
        // Stability keeps keys with equal times in file order.
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return times[a] < times[b]; });
    }
    return order;
}

// Puts v[order[0]] first, v[order[1]] second and so on. Each array of a timeline has to go through
// this with the same order, or times, values and curves stop matching.
template <class T>
void reorder(std::vector<T>& v, const std::vector<size_t>& order) {
    std::vector<T> out;
    out.reserve(v.size());
    for (size_t i : order) out.push_back(v[i]);
    v.swap(out);
}

// Fills the corners in bone space, then the texture coordinates and texture. Position and size
// arrive already scaled by the caller. Without a region the corners span the full width and
// height.
void buildCorners(RegionAttachment& att, const AtlasRegion* region, const AtlasPage* page, float x, float y,
                  float rotation, float scaleX, float scaleY, float width, float height) {
    // The attachment's box spans the region's untrimmed picture; the packed
    // pixels cover only their trimmed part of it.
    float left = -width * 0.5f, bottom = -height * 0.5f, right = width * 0.5f, top = height * 0.5f;
    // Also guards the divisions below. Example: a region trimmed to 80 wide from 100, offsetX 10,
    // shown at width 200, has fx = 2; left = -100 + 10 * 2 = -80 and right = -80 + 80 * 2 = 80.
    if (region && region->originalWidth > 0 && region->originalHeight > 0) {
        const float fx = width / float(region->originalWidth), fy = height / float(region->originalHeight);
        left += float(region->offsetX) * fx;
        bottom += float(region->offsetY) * fy;
        // Uses the left and bottom just moved, so these two lines have to follow the offsets.
        right = left + float(region->width) * fx;
        top = bottom + float(region->height) * fy;
    }
    // corner = T(x, y) R(rotation) S(scaleX, scaleY) p
    const float r = degreesToRadians(rotation), cs = std::cos(r), sn = std::sin(r);
    // Scales, then rotates, then moves; another order would skew or misplace the picture. With
    // scale 1 and rotation 90 the point (10, 0) lands at (x, y + 10).
    auto place = [&](float px, float py) {
        px *= scaleX;
        py *= scaleY;
        return Vec2(px * cs - py * sn + x, px * sn + py * cs + y);
    };
    att.corners[0] = place(left, bottom);
    att.corners[1] = place(right, bottom);
    att.corners[2] = place(left, top);
    att.corners[3] = place(right, top);

    // The corners are already set, but the texture stays null, so the attachment exists and can be
    // found by name without being drawn. The size test keeps an empty page out of the coordinate
    // calculation.
    if (!region || !page || page->width <= 0 || page->height <= 0) return;
    Quad q;
    // The rotated flag is passed on so that a region packed turned on its page still gets
    // coordinates matching the upright corners.
    setQuadTexCoords(q, float(page->width), float(page->height),
                     Rect(float(region->x), float(region->y), float(region->width), float(region->height)),
                     region->rotated);
    att.uvs[0] = Vec2(q.bl.u, q.bl.v);
    att.uvs[1] = Vec2(q.br.u, q.br.v);
    att.uvs[2] = Vec2(q.tl.u, q.tl.v);
    att.uvs[3] = Vec2(q.tr.u, q.tr.v);
    // A plain pointer: the atlas that owns the page is stored in the same SkeletonData, which
    // keeps the texture alive.
    att.texture = page->texture.get();
}

// The one section whose faults end the load: slots, timelines and child bones refer to bones by
// index, so a dropped bone would leave them without a target. On false, `error` holds the reason
// and `data` may be partly filled.
bool readBones(const JValue& root, SkeletonData& data, Reader& rd, std::string& error) {
    auto it = root.FindMember("bones");
    if (it == root.MemberEnd() || !it->value.IsArray() || it->value.Empty()) {
        error = "no \"bones\" array";
        return false;
    }
    for (const JValue& b : it->value.GetArray()) {
        if (!b.IsObject()) {
            error = "a bone is not an object";
            return false;
        }
        BoneData bone;
        bool named = false;
        bone.name = rd.string(b, "name", "", &named);
        if (!named) {
            error = "bone " + std::to_string(data.bones.size()) + " has no name";
            return false;
        }
        bool hasParent = false;
        const std::string parent = rd.string(b, "parent", "", &hasParent);
        if (hasParent) {
            // Searches only the bones stored so far. A parent therefore has a lower index than its
            // child, and a bone that names itself or a later bone is refused. This lets world
            // transforms be computed in a single pass from front to back.
            bone.parent = data.findBone(parent);
            if (bone.parent < 0) {
                error = "bone \"" + bone.name + "\" names the parent \"" + parent + "\" before it is defined";
                return false;
            }
        }
        const std::string where = "bone " + bone.name;
        // Both bones are kept, but findBone() returns the first, so later children, slots and
        // timelines attach to that one.
        if (data.findBone(bone.name) >= 0) rd.problems().add(where + ": name used twice");
        // Only distances take the scale; rotation and scale factors below are independent of size.
        bone.x = rd.number(b, "x", 0, where) * rd.scale();
        bone.y = rd.number(b, "y", 0, where) * rd.scale();
        bone.rotation = rd.number(b, "rotation", 0, where);
        bone.scaleX = rd.number(b, "scaleX", 1, where);
        bone.scaleY = rd.number(b, "scaleY", 1, where);
        bone.length = rd.number(b, "length", 0, where) * rd.scale();
        if (b.HasMember("shearX") || b.HasMember("shearY")) rd.problems().add(where + ": shear is not supported");
        const std::string transform = rd.string(b, "transform", "normal");
        if (transform != "normal" || b.HasMember("inheritRotation") || b.HasMember("inheritScale"))
            rd.problems().add(where + ": only the normal transform inheritance is supported");
        // Pushed last, so the lookups above could not find the bone itself.
        data.bones.push_back(std::move(bone));
    }
    return true;
}

// Stores the usable slots in file order, which is the drawing order. `setupNames` gets one entry
// per stored slot; the names cannot be resolved yet because the skin with the attachments is read
// later.
void readSlots(const JValue& root, SkeletonData& data, Reader& rd, std::vector<std::string>& setupNames) {
    auto it = root.FindMember("slots");
    if (it == root.MemberEnd()) return;
    if (!it->value.IsArray()) {
        rd.problems().add("\"slots\" is not an array");
        return;
    }
    for (const JValue& s : it->value.GetArray()) {
        if (!s.IsObject()) {
            rd.problems().add("a slot is not an object");
            continue;
        }
        SlotData slot;
        bool named = false;
        slot.name = rd.string(s, "name", "", &named);
        const std::string where = "slot " + slot.name;
        const std::string boneName = rd.string(s, "bone", "");
        slot.bone = data.findBone(boneName);
        // Skipped before anything is pushed, so data.slots and setupNames stay equal in length.
        if (!named || slot.bone < 0) {
            rd.problems().add(named ? where + ": unknown bone \"" + boneName + "\"" : "a slot has no name");
            continue;
        }
        slot.color = rd.color(s, "color", where);
        const std::string blend = rd.string(s, "blend", "normal");
        if (blend != "normal") rd.problems().add(where + ": blend \"" + blend + "\" is drawn as normal");
        // An absent name becomes an empty string, which parse() takes as a slot that starts with
        // nothing shown.
        setupNames.push_back(rd.string(s, "attachment", ""));
        data.slots.push_back(std::move(slot));
    }
}

// The default skin's map of slot name -> attachments, in either skin form.
const JValue* findDefaultSkin(const JValue& root, Reader& rd) {
    // Returns null when there is no default skin, which is not reported. The result points into
    // the parsed document and is valid only as long as that is.
    auto it = root.FindMember("skins");
    if (it == root.MemberEnd()) return nullptr;
    const JValue& skins = it->value;
    if (skins.IsObject()) {
        auto d = skins.FindMember("default");
        // In the object form the skin's value is itself the slot map; in the array form below the
        // map sits one level down, under "attachments".
        return d != skins.MemberEnd() && d->value.IsObject() ? &d->value : nullptr;
    }
    if (skins.IsArray()) {
        for (const JValue& skin : skins.GetArray()) {
            if (!skin.IsObject()) continue;
            if (rd.string(skin, "name", "") != "default") continue;
            auto a = skin.FindMember("attachments");
            // The first skin named "default" decides, even when it has no usable attachments;
            // later entries are not tried.
            return a != skin.MemberEnd() && a->value.IsObject() ? &a->value : nullptr;
        }
        return nullptr;
    }
    rd.problems().add("\"skins\" is neither an object nor an array");
    return nullptr;
}

// Adds attachments to slots already stored, so it has to run after readSlots() and after the atlas
// has been placed in `data`.
void readSkin(const JValue& root, SkeletonData& data, Reader& rd, bool haveAtlas) {
    const JValue* skin = findDefaultSkin(root, rd);
    if (!skin) return;
    for (auto& slotEntry : skin->GetObject()) {
        const std::string slotName(slotEntry.name.GetString(), slotEntry.name.GetStringLength());
        const int slotIndex = data.findSlot(slotName);
        if (slotIndex < 0 || !slotEntry.value.IsObject()) {
            rd.problems().add("skin: unknown slot \"" + slotName + "\"");
            continue;
        }
        SlotData& slot = data.slots[size_t(slotIndex)];
        for (auto& attEntry : slotEntry.value.GetObject()) {
            const std::string key(attEntry.name.GetString(), attEntry.name.GetStringLength());
            const std::string where = "attachment " + slotName + "/" + key;
            const JValue& a = attEntry.value;
            if (!a.IsObject()) {
                rd.problems().add(where + ": not an object");
                continue;
            }
            const std::string type = rd.string(a, "type", "region");
            if (type != "region") {
                rd.problems().add(where + ": type \"" + type + "\" is not supported");
                continue;
            }
            // Each name falls back to the one before it: the key "hand" alone looks for the region
            // "hand"; with "name": "glove" it looks for "glove", and a "path" overrides both.
            const std::string name = rd.string(a, "name", key);
            const std::string path = rd.string(a, "path", name);
            const AtlasRegion* region = data.atlas.findRegion(path);
            // The page index is checked on both sides before use; a region with a bad index keeps
            // its size but gets no page and so no texture.
            const AtlasPage* page = region && region->page >= 0 && size_t(region->page) < data.atlas.getPages().size()
                                        ? &data.atlas.getPages()[size_t(region->page)]
                                        : nullptr;
            // Reported only when there is an atlas. Without one, each attachment would add a
            // problem for a cause readFile() has already logged.
            if (!region && haveAtlas) rd.problems().add(where + ": no region \"" + path + "\" in the atlas");
            RegionAttachment att;
            // Stores the skin key and not the "name" member, because setup attachments and
            // attachment timelines refer to the key.
            att.name = key;
            att.color = rd.color(a, "color", where);
            const float s = rd.scale();
            // Without a "width" or "height" the untrimmed picture size is used, matching the box
            // that buildCorners() expects. At scale 0.5 a 100 pixel wide original becomes 50.
            // Without a region the size falls to 0.
            const float defaultW = region ? float(region->originalWidth) : 0;
            const float defaultH = region ? float(region->originalHeight) : 0;
            buildCorners(att, region, page, rd.number(a, "x", 0, where) * s, rd.number(a, "y", 0, where) * s,
                         rd.number(a, "rotation", 0, where), rd.number(a, "scaleX", 1, where),
                         rd.number(a, "scaleY", 1, where), rd.number(a, "width", defaultW, where) * s,
                         rd.number(a, "height", defaultH, where) * s);
            slot.attachments.push_back(std::move(att));
        }
    }
}

// Makes one timeline per bone and kind, with times, xs, ys and curves as parallel arrays. A bad
// bone, kind or key is reported and skipped while the rest is kept.
void readBoneTimelines(const JValue& bones, SkeletonData& data, Animation& anim, Reader& rd) {
    for (auto& boneEntry : bones.GetObject()) {
        const std::string boneName(boneEntry.name.GetString(), boneEntry.name.GetStringLength());
        const int bone = data.findBone(boneName);
        const std::string base = "animation " + anim.name + ", bone " + boneName;
        if (bone < 0 || !boneEntry.value.IsObject()) {
            rd.problems().add(base + ": unknown bone");
            continue;
        }
        for (auto& tlEntry : boneEntry.value.GetObject()) {
            const std::string kindName = tlEntry.name.GetString();
            const std::string where = base + " " + kindName;
            BoneTimeline tl;
            tl.bone = bone;
            // Used for x and y keys only. Translate keys are distances and take the load scale;
            // scale keys are factors, so a missing x or y means 1, not 0, which would collapse the
            // bone.
            float defaultValue = 0, distance = 1;
            if (kindName == "rotate") {
                tl.kind = BoneTimeline::Kind::Rotate;
            } else if (kindName == "translate") {
                tl.kind = BoneTimeline::Kind::Translate;
                distance = rd.scale();
            } else if (kindName == "scale") {
                tl.kind = BoneTimeline::Kind::Scale;
                defaultValue = 1;
            } else {
                rd.problems().add(where + ": timeline not supported");
                continue;
            }
            if (!tlEntry.value.IsArray()) {
                rd.problems().add(where + ": not an array of keys");
                continue;
            }
            for (const JValue& key : tlEntry.value.GetArray()) {
                if (!key.IsObject()) {
                    rd.problems().add(where + ": a key is not an object");
                    continue;
                }
                tl.times.push_back(rd.number(key, "time", 0, where));
                if (tl.kind == BoneTimeline::Kind::Rotate) {
                    // Accepts either spelling of the key's angle, with "angle" preferred when both
                    // are present.
                    tl.xs.push_back(key.HasMember("angle") ? rd.number(key, "angle", 0, where)
                                                           : rd.number(key, "value", 0, where));
                    // Unused by rotation, but it keeps ys as long as times, which reorder() needs
                    // as it indexes every array with the same order.
                    tl.ys.push_back(0);
                } else {
                    tl.xs.push_back(rd.number(key, "x", defaultValue, where) * distance);
                    tl.ys.push_back(rd.number(key, "y", defaultValue, where) * distance);
                }
                tl.curves.push_back(rd.curve(key, where));
            }
            // Nothing usable was read; leaving here also protects times.back() below, which needs
            // at least one key.
            if (tl.times.empty()) continue;
            const auto order = keyOrder(tl.times, rd.problems(), where);
            reorder(tl.times, order);
            reorder(tl.xs, order);
            reorder(tl.ys, order);
            reorder(tl.curves, order);
            // After sorting, the last time is the largest, so the animation lasts as long as its
            // longest timeline. This has to come before tl is moved away.
            anim.duration = std::max(anim.duration, tl.times.back());
            anim.boneTimelines.push_back(std::move(tl));
        }
    }
}

// The counterpart of readBoneTimelines() for slots. It resolves attachment names to indices, so
// the skin must have been read before.
void readSlotTimelines(const JValue& slots, SkeletonData& data, Animation& anim, Reader& rd) {
    for (auto& slotEntry : slots.GetObject()) {
        const std::string slotName(slotEntry.name.GetString(), slotEntry.name.GetStringLength());
        const int slot = data.findSlot(slotName);
        const std::string base = "animation " + anim.name + ", slot " + slotName;
        if (slot < 0 || !slotEntry.value.IsObject()) {
            rd.problems().add(base + ": unknown slot");
            continue;
        }
        const SlotData& slotData = data.slots[size_t(slot)];
        for (auto& tlEntry : slotEntry.value.GetObject()) {
            const std::string kindName = tlEntry.name.GetString();
            const std::string where = base + " " + kindName;
            // Both names lead to the same timeline type, and their keys are read alike.
            const bool isColor = kindName == "color" || kindName == "rgba";
            if (!isColor && kindName != "attachment") {
                rd.problems().add(where + ": timeline not supported");
                continue;
            }
            if (!tlEntry.value.IsArray()) {
                rd.problems().add(where + ": not an array of keys");
                continue;
            }
            // Both kinds are prepared, but isColor stays fixed for the whole entry, so only one of
            // them is filled and stored.
            SlotColorTimeline colors;
            SlotAttachmentTimeline attachments;
            colors.slot = attachments.slot = slot;
            for (const JValue& key : tlEntry.value.GetArray()) {
                if (!key.IsObject()) {
                    rd.problems().add(where + ": a key is not an object");
                    continue;
                }
                const float time = rd.number(key, "time", 0, where);
                if (isColor) {
                    colors.times.push_back(time);
                    colors.colors.push_back(rd.color(key, "color", where));
                    colors.curves.push_back(rd.curve(key, where));
                } else {
                    bool named = false;
                    const std::string name = rd.string(key, "name", "", &named);
                    // A key without a string name, such as "name": null, keeps -1, meaning no
                    // attachment from that time on. An unknown name ends with -1 as well, but is
                    // reported; its key is kept, so the previous attachment does not stay on.
                    int index = -1;
                    if (named) {
                        index = slotData.findAttachment(name);
                        if (index < 0) rd.problems().add(where + ": no attachment \"" + name + "\" in the skin");
                    }
                    attachments.times.push_back(time);
                    attachments.attachments.push_back(index);
                }
            }
            if (isColor && !colors.times.empty()) {
                const auto order = keyOrder(colors.times, rd.problems(), where);
                reorder(colors.times, order);
                reorder(colors.colors, order);
                reorder(colors.curves, order);
                anim.duration = std::max(anim.duration, colors.times.back());
                anim.colorTimelines.push_back(std::move(colors));
            } else if (!isColor && !attachments.times.empty()) {
                // Attachment keys carry no curve, so only two arrays need the same order.
                const auto order = keyOrder(attachments.times, rd.problems(), where);
                reorder(attachments.times, order);
                reorder(attachments.attachments, order);
                anim.duration = std::max(anim.duration, attachments.times.back());
                anim.attachmentTimelines.push_back(std::move(attachments));
            }
        }
    }
}

// Needs bones, slots and skin in place, since timelines store indices into them. An animation
// without keys is still stored, so it can be found by name.
void readAnimations(const JValue& root, SkeletonData& data, Reader& rd) {
    auto it = root.FindMember("animations");
    if (it == root.MemberEnd()) return;
    if (!it->value.IsObject()) {
        rd.problems().add("\"animations\" is not an object");
        return;
    }
    for (auto& entry : it->value.GetObject()) {
        Animation anim;
        anim.name.assign(entry.name.GetString(), entry.name.GetStringLength());
        if (!entry.value.IsObject()) {
            rd.problems().add("animation " + anim.name + ": not an object");
            continue;
        }
        for (auto& part : entry.value.GetObject()) {
            const std::string partName = part.name.GetString();
            // A "bones" or "slots" member that is not an object falls through to the last branch
            // and is reported there.
            if (partName == "bones" && part.value.IsObject()) readBoneTimelines(part.value, data, anim, rd);
            else if (partName == "slots" && part.value.IsObject()) readSlotTimelines(part.value, data, anim, rd);
            else rd.problems().add("animation " + anim.name + ": \"" + partName + "\" is not supported");
        }
        anim.duration = std::max(anim.duration, 0.0f);
        data.animations.push_back(std::move(anim));
    }
}

}  // namespace

// Only a missing JSON file ends the load here; an unreadable one is left to parse(), which refuses
// empty text.
std::shared_ptr<SkeletonData> SkeletonJson::readFile(const std::string& jsonFile, const std::string& atlasFile,
                                                     float scale) {
    FileUtils& files = FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(jsonFile);
    if (path.empty()) {
        ENG_LOGW(kTag, "skeleton %s not found", jsonFile.c_str());
        return nullptr;
    }
    const std::string text = files.getStringFromFile(path);
    Atlas atlas;
    // A missing atlas is logged but not fatal: parse() gets an empty one, so bones, slots and
    // animations still load.
    if (files.fullPathForFilename(atlasFile).empty())
        ENG_LOGW(kTag, "%s: atlas %s not found; the skeleton draws nothing", jsonFile.c_str(), atlasFile.c_str());
    else
        atlas.initWithFile(atlasFile);  // a damaged atlas logs why
    return parse(text, std::move(atlas), scale, jsonFile);
}

// Takes the atlas by value and moves it into the result. `what` serves only as the name in log
// lines and in the data.
std::shared_ptr<SkeletonData> SkeletonJson::parse(const std::string& json, Atlas atlas, float scale,
                                                  const std::string& what) {
    // Replaced before the Reader copies it; otherwise NaN or infinity would spread into every
    // distance.
    if (!std::isfinite(scale)) {
        ENG_LOGW(kTag, "%s: scale is not a number; 1 used", what.c_str());
        scale = 1.0f;
    }
    rapidjson::Document doc;
    doc.Parse(json.c_str(), json.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        ENG_LOGW(kTag, "%s is not a skeleton JSON object (damaged or empty)", what.c_str());
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    data->name = what;
    // Read before the move on the next line, after which `atlas` can no longer be relied on.
    const bool haveAtlas = !atlas.empty();
    // Has to happen before readSkin(), which finds its regions and page textures through
    // data->atlas.
    data->atlas = std::move(atlas);
    Problems problems;
    Reader rd(scale, problems);

    auto info = doc.FindMember("skeleton");
    if (info != doc.MemberEnd() && info->value.IsObject()) {
        data->width = rd.number(info->value, "width", 0, "skeleton") * scale;
        data->height = rd.number(info->value, "height", 0, "skeleton") * scale;
    }
    std::string error;
    if (!readBones(doc, *data, rd, error)) {
        ENG_LOGW(kTag, "%s is damaged: %s", what.c_str(), error.c_str());
        // The half-filled data is released here, and problems collected so far are dropped: the
        // bone error is the only line logged.
        return nullptr;
    }
    std::vector<std::string> setupNames;
    readSlots(doc, *data, rd, setupNames);
    readSkin(doc, *data, rd, haveAtlas);
    // Resolves the setup names now that the skin has filled the slots. setupNames[i] belongs to
    // slots[i] because readSlots() pushes both together. An unknown name leaves -1, so the slot
    // starts empty.
    for (size_t i = 0; i < data->slots.size(); ++i) {
        if (setupNames[i].empty()) continue;
        data->slots[i].attachment = data->slots[i].findAttachment(setupNames[i]);
        if (data->slots[i].attachment < 0)
            problems.add("slot " + data->slots[i].name + ": no attachment \"" + setupNames[i] + "\" in the skin");
    }
    readAnimations(doc, *data, rd);
    // Reported by presence alone, even when the section is empty; the content is not read.
    for (auto k : {"ik", "transform", "path", "events"})
        if (doc.HasMember(k)) problems.add(std::string("\"") + k + "\" is not supported");

    // One line for the whole file, for example "3 problem(s)" with the first one's text.
    if (problems.count > 0)
        ENG_LOGW(kTag, "%s: %d problem(s), first: %s; the rest is loaded", what.c_str(), problems.count,
                 problems.first.c_str());
    return data;
}

}  // namespace eng
