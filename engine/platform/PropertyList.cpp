/*
 * Converts between property-list XML and Value trees, using pugixml for the markup. Reading goes
 * through parse(), which loads the text, finds the root value and lets readValue() descend through
 * dictionaries and arrays; the two FromString methods add a check of the root type and a warning.
 * Writing goes through document(), which builds the frame around whatever writeValue(), writeMap()
 * or writeVector() puts in. Null values are left out on writing, and unknown elements inside
 * containers are skipped on reading.
 */
#include "engine/platform/PropertyList.h"

#include <charconv>
#include <climits>
#include <cstring>
#include <pugixml.hpp>

#include "engine/base/Log.h"

namespace eng {

namespace {

const char* const kTag = "PropertyList";

std::string_view trim(std::string_view s) {
    const char* ws = " \t\r\n";
    auto b = s.find_first_not_of(ws);
    if (b == std::string_view::npos) return {};
    auto e = s.find_last_not_of(ws);
    return s.substr(b, e - b + 1);
}

// An element's text: every PCDATA and CDATA child, so that a comment or a
// CDATA section in the middle of a string does not cut it short.
std::string textOf(const pugi::xml_node& node) {
    std::string out;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) out += child.value();
    }
    return out;
}

// Clamps instead of wrapping and reads the leading digits only: "3000000000" gives INT_MAX,
// "12abc" gives 12, and text without digits gives 0. The sign is taken off first so that the
// magnitude is parsed unsigned. For "-2147483648" the magnitude is INT_MAX + 1, which does not fit
// an int, so INT_MIN is returned without negating anything.
int parseInteger(std::string_view text) {
    text = trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    unsigned long long magnitude = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (res.ec == std::errc::result_out_of_range) return negative ? INT_MIN : INT_MAX;
    if (res.ec != std::errc()) return 0;
    if (negative) return magnitude >= static_cast<unsigned long long>(INT_MAX) + 1 ? INT_MIN : -static_cast<int>(magnitude);
    return magnitude > static_cast<unsigned long long>(INT_MAX) ? INT_MAX : static_cast<int>(magnitude);
}

// from_chars, unlike strtod, ignores the process locale: "12.5" is 12.5 even
// where the decimal separator is a comma.
double parseReal(std::string_view text) {
    text = trim(text);
    // from_chars() accepts a leading minus but not a plus, so "+1.5" would otherwise read as 0.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double v = 0.0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), v);
    // Covers text that is no number and numbers outside the range of double, such as "1e999".
    if (res.ec != std::errc()) return 0.0;
    return v;
}

// Skip concerns one unknown element and lets its container carry on; TooDeep is passed up through
// every level and fails the whole parse.
enum class Read { Ok, Skip, TooDeep };

// `depth` is the number of containers around this node, 0 for the root. Only dictionaries and
// arrays check it, so a plain value inside the deepest permitted container is still read. The
// limit also bounds the recursion, and with it the stack that a deeply nested file can use.
Read readValue(const pugi::xml_node& node, int depth, Value& out) {
    const char* name = node.name();
    if (std::strcmp(name, "dict") == 0) {
        if (depth >= PropertyList::kMaxDepth) return Read::TooDeep;
        ValueMap map;
        bool haveKey = false;
        std::string key;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            if (std::strcmp(child.name(), "key") == 0) {
                key = textOf(child);
                haveKey = true;
                continue;
            }
            // A value without a key in front of it has nowhere to go.
            if (!haveKey) continue;
            Value v;
            Read r = readValue(child, depth + 1, v);
            if (r == Read::TooDeep) return r;
            // A repeated key keeps its last value.
            if (r == Read::Ok) map[key] = std::move(v);
            // The key is used up even when its value was skipped; otherwise the next value without
            // a key would be stored under it.
            haveKey = false;
        }
        out = Value(std::move(map));
        return Read::Ok;
    }
    if (std::strcmp(name, "array") == 0) {
        if (depth >= PropertyList::kMaxDepth) return Read::TooDeep;
        ValueVector vec;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            Value v;
            Read r = readValue(child, depth + 1, v);
            if (r == Read::TooDeep) return r;
            // Skipped elements leave no gap: a 1, an unknown element and a 2 become an array of
            // two items.
            if (r == Read::Ok) vec.push_back(std::move(v));
        }
        out = Value(std::move(vec));
        return Read::Ok;
    }
    if (std::strcmp(name, "string") == 0) {
        out = Value(textOf(node));
        return Read::Ok;
    }
    if (std::strcmp(name, "integer") == 0) {
        out = Value(parseInteger(textOf(node)));
        return Read::Ok;
    }
    if (std::strcmp(name, "real") == 0) {
        out = Value(parseReal(textOf(node)));
        return Read::Ok;
    }
    if (std::strcmp(name, "true") == 0) {
        out = Value(true);
        return Read::Ok;
    }
    if (std::strcmp(name, "false") == 0) {
        out = Value(false);
        return Read::Ok;
    }
    if (std::strcmp(name, "date") == 0) {
        // Dates are kept as plain text, so writing the value back gives a <string> element.
        out = Value(std::string(trim(textOf(node))));
        return Read::Ok;
    }
    if (std::strcmp(name, "data") == 0) {
        // Base64 is usually wrapped over several lines; the value is the bare text.
        std::string text = textOf(node), compact;
        for (char c : text)
            if (c != ' ' && c != '\t' && c != '\r' && c != '\n') compact.push_back(c);
        out = Value(std::move(compact));
        return Read::Ok;
    }
    return Read::Skip;
}

void writeValue(pugi::xml_node parent, const Value& v);

void writeText(pugi::xml_node parent, const char* element, const std::string& text) {
    pugi::xml_node node = parent.append_child(element);
    // An empty text leaves the element without a child, and textOf() reads that back as an empty
    // string.
    if (!text.empty()) node.append_child(pugi::node_pcdata).set_value(text.c_str());
}

void writeMap(pugi::xml_node parent, const ValueMap& map) {
    pugi::xml_node dict = parent.append_child("dict");
    for (const auto& [key, value] : map) {
        // Tested before the key is written, because a key without a value would break the
        // alternation of keys and values that the format needs.
        if (value.isNull()) continue;
        writeText(dict, "key", key);
        writeValue(dict, value);
    }
}

void writeVector(pugi::xml_node parent, const ValueVector& vec) {
    pugi::xml_node array = parent.append_child("array");
    for (const Value& value : vec) {
        if (!value.isNull()) writeValue(array, value);
    }
}

void writeValue(pugi::xml_node parent, const Value& v) {
    switch (v.getType()) {
        case Value::Type::NONE: break;
        case Value::Type::BOOLEAN: parent.append_child(v.asBool() ? "true" : "false"); break;
        case Value::Type::INTEGER: writeText(parent, "integer", v.asString()); break;
        case Value::Type::FLOAT:
        case Value::Type::DOUBLE: writeText(parent, "real", v.asString()); break;
        case Value::Type::STRING: writeText(parent, "string", v.asString()); break;
        case Value::Type::VECTOR: writeVector(parent, v.asValueVector()); break;
        case Value::Type::MAP: writeMap(parent, v.asValueMap()); break;
        case Value::Type::INT_KEY_MAP: {
            // Property lists have text keys only, so the integer 7 is written as "7". Reading the
            // file back gives an ordinary string-keyed dictionary, not an INT_KEY_MAP.
            pugi::xml_node dict = parent.append_child("dict");
            for (const auto& [key, value] : v.asIntKeyMap()) {
                if (value.isNull()) continue;
                writeText(dict, "key", std::to_string(key));
                writeValue(dict, value);
            }
            break;
        }
    }
}

// Collects the output in memory; pugixml may call write() several times for one document, so each
// piece is appended.
struct StringWriter : pugi::xml_writer {
    std::string out;
    void write(const void* data, size_t size) override { out.append(static_cast<const char*>(data), size); }
};

template <class Fill>
std::string document(Fill fill) {
    // The declaration, the document type and the root element are appended in the order they must
    // have in the output. `fill` receives the empty <plist> node and adds the value to it.
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    doc.append_child(pugi::node_doctype)
        .set_value("plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\"");
    pugi::xml_node plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    fill(plist);
    StringWriter writer;
    doc.save(writer, "\t", pugi::format_default, pugi::encoding_utf8);
    return writer.out;
}

}  // namespace

bool PropertyList::parse(std::string_view text, Value& root, std::string* error) {
    // Cleared first and assigned only at the end, so after a failure the caller holds a null Value
    // and never a half-read tree.
    root = Value();
    pugi::xml_document doc;
    // Keep a string made only of spaces: it is a value, not indentation.
    unsigned options = pugi::parse_default | pugi::parse_ws_pcdata_single;
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size(), options, pugi::encoding_auto);
    if (!result) {
        if (error) *error = std::string(result.description()) + " at offset " + std::to_string(result.offset);
        return false;
    }
    pugi::xml_node top = doc.document_element();
    // Some tools write a bare <dict> or <array> without the <plist> wrapper.
    pugi::xml_node valueNode = std::strcmp(top.name(), "plist") == 0 ? top.find_child([](const pugi::xml_node& n) {
        return n.type() == pugi::node_element;
    })
                                                                      : top;
    // Reached for an empty <plist/>, which is also what toXml() writes for a null Value.
    if (!valueNode) {
        if (error) *error = "no value inside the plist";
        return false;
    }
    Value v;
    Read r = readValue(valueNode, 0, v);
    if (r == Read::TooDeep) {
        if (error) *error = "nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    // Only an unknown root element gets this far, since readValue() deals with nested ones itself.
    if (r == Read::Skip) {
        if (error) *error = std::string("unknown element <") + valueNode.name() + ">";
        return false;
    }
    root = std::move(v);
    return true;
}

// Both kinds of failure end in an empty dictionary, so a caller cannot tell them from a list that
// really is empty; only the warning, which carries `sourceName`, shows the difference.
ValueMap PropertyList::dictionaryFromString(std::string_view text, const std::string& sourceName) {
    Value root;
    std::string error;
    if (!parse(text, root, &error)) {
        ENG_LOGW(kTag, "property list '%s' is damaged (%s); reading it as empty", sourceName.c_str(), error.c_str());
        return {};
    }
    // Text can be a well-formed property list and still have an array or a plain value at its
    // root.
    if (root.getType() != Value::Type::MAP) {
        ENG_LOGW(kTag, "property list '%s' holds no dictionary; reading it as empty", sourceName.c_str());
        return {};
    }
    return std::move(root.asValueMap());
}

ValueVector PropertyList::arrayFromString(std::string_view text, const std::string& sourceName) {
    Value root;
    std::string error;
    if (!parse(text, root, &error)) {
        ENG_LOGW(kTag, "property list '%s' is damaged (%s); reading it as empty", sourceName.c_str(), error.c_str());
        return {};
    }
    if (root.getType() != Value::Type::VECTOR) {
        ENG_LOGW(kTag, "property list '%s' holds no array; reading it as empty", sourceName.c_str());
        return {};
    }
    return std::move(root.asValueVector());
}

// The overloads share document() and differ only in the writer they pass, so a bare map or vector
// need not be wrapped in a Value first.
std::string PropertyList::toXml(const Value& root) {
    return document([&](pugi::xml_node plist) { writeValue(plist, root); });
}

std::string PropertyList::toXml(const ValueMap& dict) {
    return document([&](pugi::xml_node plist) { writeMap(plist, dict); });
}

std::string PropertyList::toXml(const ValueVector& array) {
    return document([&](pugi::xml_node plist) { writeVector(plist, array); });
}

}  // namespace eng
