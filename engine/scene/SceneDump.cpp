/*
 * Walks a node tree recursively and streams it as JSON through a RapidJSON writer, either to a
 * string or on to a file. toJson() picks the writer type, render() owns the buffer, writeNode()
 * emits one object per node and writeValue() handles whatever the node's describe() added. These
 * helpers are templates because PrettyWriter hides the methods of Writer instead of overriding
 * virtual ones, so the exact type must be known at each call. The writer tracks nesting: each
 * start needs its end, and inside an object each key needs exactly one value.
 */
#include "engine/scene/SceneDump.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/base/Value.h"
#include "engine/scene/Node.h"
#include "engine/scene/TransitionFade.h"

namespace eng {

namespace {

// Writes exactly one JSON value, however deep, which is what a caller that has just written a key
// relies on. Containers recurse into their items.
template <class Writer>
void writeValue(Writer& w, const Value& v) {
    switch (v.getType()) {
        case Value::Type::NONE:
            w.Null();
            break;
        case Value::Type::BOOLEAN:
            w.Bool(v.asBool());
            break;
        case Value::Type::INTEGER:
            w.Int(v.asInt());
            break;
        case Value::Type::FLOAT:
        case Value::Type::DOUBLE:
            w.Double(v.asDouble());
            break;
        case Value::Type::STRING: {
            std::string s = v.asString();
            // The explicit length keeps a string with an embedded zero byte whole.
            w.String(s.c_str(), static_cast<rapidjson::SizeType>(s.size()));
            break;
        }
        case Value::Type::VECTOR:
            w.StartArray();
            for (const Value& item : v.asValueVector()) writeValue(w, item);
            w.EndArray();
            break;
        case Value::Type::MAP:
            w.StartObject();
            for (const auto& [key, item] : v.asValueMap()) {
                w.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
                writeValue(w, item);
            }
            w.EndObject();
            break;
        case Value::Type::INT_KEY_MAP:
            w.StartObject();
            for (const auto& [key, item] : v.asIntKeyMap()) {
                // JSON keys must be strings, so the integer key 7 is written as "7".
                std::string k = std::to_string(key);
                w.Key(k.c_str(), static_cast<rapidjson::SizeType>(k.size()));
                writeValue(w, item);
            }
            w.EndObject();
            break;
    }
}

// Writes the node and then its subtree, depth first. The node must not be null; render() checks
// the root and the fade branch checks its scenes.
template <class Writer>
void writeNode(Writer& w, const Node* node) {
    w.StartObject();
    w.Key("class");
    w.String(node->getClassName());
    w.Key("tag");
    w.Int(node->getTag());
    w.Key("name");
    w.String(node->getName().c_str(), static_cast<rapidjson::SizeType>(node->getName().size()));
    w.Key("x");
    w.Double(node->getPositionX());
    w.Key("y");
    w.Double(node->getPositionY());
    // A position is in the parent's coordinates, so the parent converts it, not the node. A root
    // has no parent and its position is taken as the world position.
    Vec2 world =
        node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition()) : node->getPosition();
    w.Key("worldX");
    w.Double(world.x);
    w.Key("worldY");
    w.Double(world.y);
    w.Key("anchorX");
    w.Double(node->getAnchorPoint().x);
    w.Key("anchorY");
    w.Double(node->getAnchorPoint().y);
    w.Key("scaleX");
    w.Double(node->getScaleX());
    w.Key("scaleY");
    w.Double(node->getScaleY());
    w.Key("rotation");
    w.Double(node->getRotation());
    w.Key("opacity");
    w.Int(node->getOpacity());
    w.Key("color");
    w.StartArray();
    w.Int(node->getColor().r);
    w.Int(node->getColor().g);
    w.Int(node->getColor().b);
    w.EndArray();
    w.Key("visible");
    w.Bool(node->isVisible());
    w.Key("z");
    w.Int(node->getLocalZOrder());
    w.Key("width");
    w.Double(node->getContentSize().width);
    w.Key("height");
    w.Double(node->getContentSize().height);
    // These keys land in the same object as the fixed ones, and the writer does not look for
    // duplicates. A describe() that reuses a name such as "x" would produce that key twice.
    ValueMap extra;
    node->describe(extra);
    for (const auto& [key, value] : extra) {
        w.Key(key.c_str(), static_cast<rapidjson::SizeType>(key.size()));
        writeValue(w, value);
    }
    w.Key("actions");
    w.Uint64(node->getNumberOfRunningActions());
    w.Key("children");
    w.StartArray();
    // The two scenes come from the fade's own getters, not from getChildren(), so they are written
    // here ahead of the loop. A null one is left out.
    if (auto* fade = dynamic_cast<const TransitionFade*>(node)) {
        if (fade->getOutScene()) writeNode(w, fade->getOutScene());
        if (fade->getInScene()) writeNode(w, fade->getInScene());
    }
    for (const Node* child : node->getChildren()) writeNode(w, child);
    w.EndArray();
    w.EndObject();
}

template <class Writer>
std::string render(const Node* root) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    // Further digits are cut off, not rounded: 0.1f widens to 0.10000000149011612 and prints as
    // 0.1.
    w.SetMaxDecimalPlaces(4);  // floats would otherwise print their binary noise
    if (root)
        writeNode(w, root);
    else
        w.Null();
    return std::string(buffer.GetString(), buffer.GetSize());
}

}  // namespace

std::string SceneDump::toJson(const Node* root, bool pretty) {
    if (pretty) return render<rapidjson::PrettyWriter<rapidjson::StringBuffer>>(root);
    return render<rapidjson::Writer<rapidjson::StringBuffer>>(root);
}

bool SceneDump::writeToFile(const Node* root, const std::string& path) {
    const std::string json = toJson(root, true);
    const std::string temp = path + ".tmp";
    {
        // The stream lives in its own block so that the file is closed before the rename. Binary
        // mode keeps the line ends as they are on every platform.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << json << '\n';
        // Without the flush, a write error such as a full disk could stay hidden in the buffer
        // until after the check.
        out.flush();
        if (!out) {
            ENG_LOGE("scene-dump", "cannot write %s", temp.c_str());
            std::error_code ignored;
            std::filesystem::remove(temp, ignored);
            return false;
        }
    }
    std::error_code ec;
    // The temporary file sits beside the target, so the rename normally stays within one file
    // system and replaces an older dump in one step.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        // Logged before the removal below, which overwrites ec.
        ENG_LOGE("scene-dump", "cannot move the dump into place at %s: %s", path.c_str(),
                 ec.message().c_str());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace eng
