#pragma once
// PropertyList: Apple XML property lists to and from the generic value.
//
// Read: <dict>, <array>, <string>, <integer>, <real>, <true/>, <false/>; <date>
// and <data> come back as their text (strings). Unknown elements are skipped
// (inside a dictionary together with their key). Integers outside the int
// range are clamped; reals come back as doubles.
//
// Write: dictionaries with their keys in order (ValueMap is sorted), so the
// same value always gives the same bytes; floats and doubles as the shortest
// text that reads back to the same number, so 12.5 and 40.25 survive exactly.
// Int-keyed maps are written as dictionaries with decimal keys. Null values
// have no plist form and are left out.
//
// Depends on: engine/base (Value, Log), pugixml.
#include <string>
#include <string_view>

#include "engine/base/Value.h"

namespace eng {

class PropertyList {
public:
    /// Parses plist text. Returns false (and leaves `root` null) when the text
    /// is not a well-formed plist or nests deeper than kMaxDepth; `error` then
    /// says why.
    static bool parse(std::string_view text, Value& root, std::string* error = nullptr);

    /// The dictionary (array) at the root of plist text. Damaged text or a
    /// root of another kind gives an empty one and one log line naming
    /// `sourceName` (a file name, for the reader of the log).
    static ValueMap dictionaryFromString(std::string_view text, const std::string& sourceName);
    static ValueVector arrayFromString(std::string_view text, const std::string& sourceName);

    /// The whole XML document, with declaration and doctype.
    static std::string toXml(const Value& root);
    static std::string toXml(const ValueMap& dict);
    static std::string toXml(const ValueVector& array);

    /// Containers nested deeper than this are refused as damaged, so that
    /// hostile input cannot exhaust the stack.
    static constexpr int kMaxDepth = 128;
};

}  // namespace eng
