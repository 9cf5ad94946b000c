/*
 * Turns the property values of a layout node into setter calls on the node already made.
 * onHandleProperty picks a branch by name, a check tests the value's type and range, and the
 * setter runs only if that succeeds, so a bad value leaves the node as it was. Subclasses take
 * their own names first and pass the rest here, where a name without a branch is logged. Relative
 * positions and sizes also depend on the reader's current node description and parent.
 */
#include "engine/layout/NodeLoader.h"

#include <cmath>
#include <limits>

#include "engine/layout/LayoutReader.h"
#include "engine/scene/Director.h"

namespace eng {

namespace {

// Strings and booleans do not count, so a quoted "5" or true is refused rather than converted.
bool isNumber(const Value& v) {
    const Value::Type t = v.getType();
    return t == Value::Type::INTEGER || t == Value::Type::FLOAT || t == Value::Type::DOUBLE;
}

// A finite number that fits a float.
bool toFloat(const Value& v, float& out) {
    if (!isNumber(v)) return false;
    const double d = v.asDouble();
    // The range is tested before the cast because converting a double outside float's range is
    // undefined. 1e39 is refused, for example, since float ends near 3.4e38.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
}

// Takes whole numbers however they are stored: 3.0 gives 3, while 3.5 differs from its floor, 3,
// and is refused. As in toFloat, the range test must come before the cast, and out is written only
// on success.
bool toInt(const Value& v, int& out) {
    if (v.getType() == Value::Type::INTEGER) {
        out = v.asInt();
        return true;
    }
    if (!isNumber(v)) return false;
    const double d = v.asDouble();
    if (!std::isfinite(d) || d != std::floor(d) || d < std::numeric_limits<int>::min() ||
        d > std::numeric_limits<int>::max())
        return false;
    out = static_cast<int>(d);
    return true;
}

bool toByte(const Value& v, uint8_t& out) {
    int i = 0;
    // Refusing values outside 0 to 255 keeps the cast below from wrapping, which would turn 256
    // into 0.
    if (!toInt(v, i) || i < 0 || i > 255) return false;
    out = static_cast<uint8_t>(i);
    return true;
}

}  // namespace

Node* NodeLoader::createNode() {
    return Node::create();
}

// Each name in the list has its own branch in onHandleProperty, so change the two together: a
// listed name without a branch would end in the unknown-property log. The list is built on the
// first call and shared by later ones, so the returned reference stays valid.
const std::vector<std::string>& NodeLoader::getNodeProperties() {
    // Applied after the class's own properties, so a size the file gives wins
    // over a picture's.
    static const std::vector<std::string> names = {
        "contentSize", "sizeType", "anchor",  "ignoreAnchor", "position", "positionType", "scale",
        "rotation",    "z",        "visible", "opacity",      "color",    "tag",          "name"};
    return names;
}

void NodeLoader::onHandleProperty(Node* node, const std::string& name, const Value& value,
                                  LayoutReader& reader) {
    if (name == "tag") {
        int tag = 0;
        if (readInt(reader, name, value, tag)) node->setTag(tag);
    } else if (name == "name") {
        std::string text;
        if (readString(reader, name, value, text)) node->setName(text);
    } else if (name == "position") {
        Vec2 position;
        if (!readPair(reader, name, value, position)) return;
        // A relative position is a fraction of the parent's size; the root's
        // parent will be the screen.
        const Value& type = valueForKey(reader.getNodeDescription(), "positionType");
        // The type is looked up in the node's full description, not remembered from another call,
        // so it does not matter which of the two properties is handled first. Anything but the
        // string "relative" means points.
        if (type.getType() == Value::Type::STRING && type.asString() == "relative") {
            const Size size = reader.getParentNode() ? reader.getParentNode()->getContentSize()
                                                     : Director::getInstance()->getVisibleSize();
            // With a parent of 400 by 200, [0.5, 0.25] becomes (200, 50). The result is fixed at
            // this moment; a later change of the parent's size does not recompute it.
            position = Vec2(position.x * size.width, position.y * size.height);
        }
        node->setPosition(position);
    } else if (name == "positionType") {
        // Read by "position"; only checked here.
        std::string type;
        // readString has already logged a value that is no string, so this second test only
        // reports strings with another text, and each bad value gets one line.
        if (readString(reader, name, value, type) && type != "points" && type != "relative")
            reader.logProblem("\"positionType\" is \"%s\", not \"points\" or \"relative\"; using points",
                              type.c_str());
    } else if (name == "anchor") {
        Vec2 anchor;
        if (readPair(reader, name, value, anchor)) node->setAnchorPoint(anchor);
    } else if (name == "scale") {
        float s = 0;
        Vec2 xy;
        // toFloat is called directly because readNumber would log a problem for a valid [x, y]
        // array. A malformed array is logged by readPair below.
        if (toFloat(value, s)) {
            node->setScale(s);
        } else if (value.getType() == Value::Type::VECTOR) {
            if (readPair(reader, name, value, xy)) node->setScale(xy.x, xy.y);
        } else {
            reader.logProblem("\"scale\" needs a number or [x, y]; ignored");
        }
    } else if (name == "rotation") {
        float degrees = 0;
        if (readNumber(reader, name, value, degrees)) node->setRotation(degrees);
    } else if (name == "z") {
        int z = 0;
        if (readInt(reader, name, value, z)) node->setLocalZOrder(z);
    } else if (name == "visible") {
        bool visible = true;
        if (readBool(reader, name, value, visible)) node->setVisible(visible);
    } else if (name == "opacity") {
        uint8_t opacity = 255;
        if (readByte(reader, name, value, opacity)) node->setOpacity(opacity);
    } else if (name == "color") {
        Color3B color;
        if (readColor(reader, name, value, color)) node->setColor(color);
    } else if (name == "contentSize") {
        Vec2 size;
        if (!readPair(reader, name, value, size)) return;
        // One negative side rejects the whole pair, so [100, -1] changes neither width nor height.
        // Zero is accepted.
        if (size.x < 0 || size.y < 0) {
            reader.logProblem("\"contentSize\" is negative; ignored");
            return;
        }
        // A relative size is a fraction of the parent's size, as a relative position is.
        const Value& type = valueForKey(reader.getNodeDescription(), "sizeType");
        if (type.getType() == Value::Type::STRING && type.asString() == "relative") {
            const Size parent = reader.getParentNode() ? reader.getParentNode()->getContentSize()
                                                       : Director::getInstance()->getVisibleSize();
            // With a parent of 320 by 480, [1, 0.5] gives 320 by 240.
            size = Vec2(size.x * parent.width, size.y * parent.height);
        }
        node->setContentSize(Size(size.x, size.y));
    } else if (name == "sizeType") {
        // Read by "contentSize"; only checked here.
        std::string type;
        if (readString(reader, name, value, type) && type != "points" && type != "relative")
            reader.logProblem("\"sizeType\" is \"%s\", not \"points\" or \"relative\"; using points",
                              type.c_str());
    } else if (name == "ignoreAnchor") {
        bool ignore = false;
        if (readBool(reader, name, value, ignore)) node->setIgnoreAnchorPointForPosition(ignore);
    } else {
        reader.logProblem("unknown property \"%s\"; ignored", name.c_str());
    }
}

// The read helpers share one contract: true with out written, or false with one log line and out
// untouched. Callers therefore just skip the setter on false and must not log again.
bool NodeLoader::readNumber(LayoutReader& reader, const std::string& name, const Value& value, float& out) {
    if (toFloat(value, out)) return true;
    reader.logProblem("\"%s\" needs a number; ignored", name.c_str());
    return false;
}

bool NodeLoader::readInt(LayoutReader& reader, const std::string& name, const Value& value, int& out) {
    if (toInt(value, out)) return true;
    reader.logProblem("\"%s\" needs an integer; ignored", name.c_str());
    return false;
}

bool NodeLoader::readBool(LayoutReader& reader, const std::string& name, const Value& value, bool& out) {
    // Numbers are not taken as booleans, so 0 and 1 are refused.
    if (value.getType() == Value::Type::BOOLEAN) {
        out = value.asBool();
        return true;
    }
    reader.logProblem("\"%s\" needs true or false; ignored", name.c_str());
    return false;
}

bool NodeLoader::readString(LayoutReader& reader, const std::string& name, const Value& value,
                            std::string& out) {
    if (value.getType() == Value::Type::STRING) {
        out = value.asString();
        return true;
    }
    reader.logProblem("\"%s\" needs a string; ignored", name.c_str());
    return false;
}

bool NodeLoader::readPair(LayoutReader& reader, const std::string& name, const Value& value, Vec2& out) {
    if (value.getType() == Value::Type::VECTOR) {
        const ValueVector& v = value.asValueVector();
        float x = 0, y = 0;
        // The size test comes first so that v[0] and v[1] exist when read. Parsing into x and y
        // keeps out unchanged when only the first number is good.
        if (v.size() == 2 && toFloat(v[0], x) && toFloat(v[1], y)) {
            out = Vec2(x, y);
            return true;
        }
    }
    reader.logProblem("\"%s\" needs an array of two numbers; ignored", name.c_str());
    return false;
}

bool NodeLoader::readByte(LayoutReader& reader, const std::string& name, const Value& value, uint8_t& out) {
    if (toByte(value, out)) return true;
    reader.logProblem("\"%s\" needs an integer from 0 to 255; ignored", name.c_str());
    return false;
}

bool NodeLoader::readColor(LayoutReader& reader, const std::string& name, const Value& value, Color3B& out) {
    if (value.getType() == Value::Type::VECTOR) {
        const ValueVector& v = value.asValueVector();
        uint8_t r = 0, g = 0, b = 0;
        // Exactly three entries are needed: [255, 128, 0] passes, while a fourth entry or a 256
        // refuses the whole color.
        if (v.size() == 3 && toByte(v[0], r) && toByte(v[1], g) && toByte(v[2], b)) {
            out = Color3B(r, g, b);
            return true;
        }
    }
    reader.logProblem("\"%s\" needs [r, g, b] with integers from 0 to 255; ignored", name.c_str());
    return false;
}

}  // namespace eng
