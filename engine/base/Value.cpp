/*
 * Stores one of several kinds of data behind a type tag: scalars sit inline in a union, while
 * strings and containers live on the heap with one owning Value each. Copying therefore clones the
 * contents, and moving hands the pointer over and leaves the source null. The readers switch on
 * the tag and fall back to zero, false or something empty, while the mutable container accessors
 * replace a value of another kind. Tag and union must change together, since clear() decides from
 * the tag what to delete.
 */
#include "engine/base/Value.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace eng {

const Value Value::Null;

namespace {
// The const container accessors return references, so their empty results need objects that
// outlive the call.
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
const ValueMapIntKey kEmptyIntMap;
const std::string kEmptyString;

// Works on F itself because to_chars gives the shortest text for that type: 0.1f gives "0.1",
// while widened to double it would give "0.10000000149011612".
template <class F>
std::string shortestText(F v) {
    if (std::isnan(v)) return "nan";
    if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// Casting NaN or an out-of-range double to int is undefined, so NaN becomes 0 and the rest
// saturates: 3e9 gives 2147483647, and -1.9 truncates to -1.
int clampToInt(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

double parseNumber(const std::string& s) {
    if (s == "true") return 1.0;
    if (s == "false") return 0.0;
    const char* begin = s.c_str();
    char* end = nullptr;
    double v = std::strtod(begin, &end);
    // strtod reads the longest numeric prefix, so "12px" gives 12; end stays at begin when nothing
    // could be read.
    return end == begin ? 0.0 : v;
}
}  // namespace

Value::Value(bool v) : type_(Type::BOOLEAN) { u_.b = v; }
Value::Value(int v) : type_(Type::INTEGER) { u_.i = v; }
Value::Value(float v) : type_(Type::FLOAT) { u_.f = v; }
Value::Value(double v) : type_(Type::DOUBLE) { u_.d = v; }
// A null pointer is stored as an empty string, so isNull() is false for the result.
Value::Value(const char* v) : Value(std::string(v ? v : "")) {}
Value::Value(std::string v) : type_(Type::STRING) { u_.s = new std::string(std::move(v)); }
Value::Value(ValueVector v) : type_(Type::VECTOR) { u_.vec = new ValueVector(std::move(v)); }
Value::Value(ValueMap v) : type_(Type::MAP) { u_.map = new ValueMap(std::move(v)); }
Value::Value(ValueMapIntKey v) : type_(Type::INT_KEY_MAP) { u_.intMap = new ValueMapIntKey(std::move(v)); }

Value::Value(const Value& other) { copyFrom(other); }
Value::Value(Value&& other) noexcept : type_(other.type_), u_(other.u_) {
    // Without this reset both destructors would delete the same heap object.
    other.type_ = Type::NONE;
    other.u_ = {};
}
Value& Value::operator=(const Value& other) {
    if (this != &other) {
        // The copy is complete before the old contents are freed, so a value can be assigned from
        // an element of its own container, and a failed allocation leaves it unchanged.
        Value copy(other);
        *this = std::move(copy);
    }
    return *this;
}
Value& Value::operator=(Value&& other) noexcept {
    if (this != &other) {
        clear();
        type_ = other.type_;
        u_ = other.u_;
        other.type_ = Type::NONE;
        other.u_ = {};
    }
    return *this;
}
Value::~Value() { clear(); }

void Value::clear() {
    switch (type_) {
        case Type::STRING: delete u_.s; break;
        case Type::VECTOR: delete u_.vec; break;
        case Type::MAP: delete u_.map; break;
        case Type::INT_KEY_MAP: delete u_.intMap; break;
        default: break;
    }
    type_ = Type::NONE;
    u_ = {};
}

// Expects a value that owns nothing yet, as in the copy constructor; a heap pointer already held
// would be overwritten without being freed.
void Value::copyFrom(const Value& other) {
    type_ = other.type_;
    switch (type_) {
        case Type::STRING: u_.s = new std::string(*other.u_.s); break;
        case Type::VECTOR: u_.vec = new ValueVector(*other.u_.vec); break;
        case Type::MAP: u_.map = new ValueMap(*other.u_.map); break;
        case Type::INT_KEY_MAP: u_.intMap = new ValueMapIntKey(*other.u_.intMap); break;
        default: u_ = other.u_; break;
    }
}

int Value::asInt() const {
    switch (type_) {
        case Type::BOOLEAN: return u_.b ? 1 : 0;
        case Type::INTEGER: return u_.i;
        case Type::FLOAT: return clampToInt(u_.f);
        case Type::DOUBLE: return clampToInt(u_.d);
        case Type::STRING: {
            // Prefer an exact integer parse so that large ints are not rounded through double.
            const std::string& s = *u_.s;
            int v = 0;
            auto res = std::from_chars(s.data(), s.data() + s.size(), v);
            // Accepted only when the whole text was consumed. "1.5" stops at the dot and becomes 1
            // through parseNumber(); "3000000000" overflows here and is clamped to the largest
            // int.
            if (res.ec == std::errc() && res.ptr == s.data() + s.size()) return v;
            return clampToInt(parseNumber(s));
        }
        default: return 0;
    }
}

double Value::asDouble() const {
    switch (type_) {
        case Type::BOOLEAN: return u_.b ? 1.0 : 0.0;
        case Type::INTEGER: return u_.i;
        case Type::FLOAT: return u_.f;
        case Type::DOUBLE: return u_.d;
        case Type::STRING: return parseNumber(*u_.s);
        default: return 0.0;
    }
}

float Value::asFloat() const { return type_ == Type::FLOAT ? u_.f : static_cast<float>(asDouble()); }

bool Value::asBool() const {
    switch (type_) {
        case Type::BOOLEAN: return u_.b;
        case Type::INTEGER: return u_.i != 0;
        case Type::FLOAT: return u_.f != 0.0f;
        case Type::DOUBLE: return u_.d != 0.0;
        // Compares text, not numbers: "0.0" is true here although asInt() gives 0 for it.
        case Type::STRING: return !(u_.s->empty() || *u_.s == "0" || *u_.s == "false");
        default: return false;
    }
}

std::string Value::asString() const {
    switch (type_) {
        case Type::BOOLEAN: return u_.b ? "true" : "false";
        case Type::INTEGER: return std::to_string(u_.i);
        case Type::FLOAT: return shortestText(u_.f);
        case Type::DOUBLE: return shortestText(u_.d);
        case Type::STRING: return *u_.s;
        default: return kEmptyString;
    }
}

const ValueVector& Value::asValueVector() const { return type_ == Type::VECTOR ? *u_.vec : kEmptyVector; }
const ValueMap& Value::asValueMap() const { return type_ == Type::MAP ? *u_.map : kEmptyMap; }
const ValueMapIntKey& Value::asIntKeyMap() const {
    return type_ == Type::INT_KEY_MAP ? *u_.intMap : kEmptyIntMap;
}

ValueVector& Value::asValueVector() {
    if (type_ != Type::VECTOR) *this = Value(ValueVector{});
    return *u_.vec;
}
ValueMap& Value::asValueMap() {
    if (type_ != Type::MAP) *this = Value(ValueMap{});
    return *u_.map;
}
ValueMapIntKey& Value::asIntKeyMap() {
    if (type_ != Type::INT_KEY_MAP) *this = Value(ValueMapIntKey{});
    return *u_.intMap;
}

bool Value::operator==(const Value& other) const {
    // Kinds are not converted for comparison, so an INTEGER 1 differs from a DOUBLE 1.0.
    // Containers compare their elements through this same operator.
    if (type_ != other.type_) return false;
    switch (type_) {
        case Type::NONE: return true;
        case Type::BOOLEAN: return u_.b == other.u_.b;
        case Type::INTEGER: return u_.i == other.u_.i;
        case Type::FLOAT: return u_.f == other.u_.f;
        case Type::DOUBLE: return u_.d == other.u_.d;
        case Type::STRING: return *u_.s == *other.u_.s;
        case Type::VECTOR: return *u_.vec == *other.u_.vec;
        case Type::MAP: return *u_.map == *other.u_.map;
        case Type::INT_KEY_MAP: return *u_.intMap == *other.u_.intMap;
    }
    return false;
}

const Value& valueForKey(const ValueMap& map, const std::string& key) {
    auto it = map.find(key);
    // The result refers into the map when the key is found, so it must not be used after that
    // entry is erased.
    return it == map.end() ? Value::Null : it->second;
}

}  // namespace eng
