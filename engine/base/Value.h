#pragma once
// The generic value: what property lists, layout files and catalogues read into.
//
// A Value holds null, a bool, an int, a float, a double, a string, a vector of
// values, a string-keyed map or an int-keyed map. Every as...() conversion is
// total: a missing or mistyped value reads as 0, false or empty, never throws.
// Maps are ordered so that anything written from them is deterministic.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;
using ValueMapIntKey = std::map<int, Value>;

class Value {
public:
    enum class Type : uint8_t { NONE, BOOLEAN, INTEGER, FLOAT, DOUBLE, STRING, VECTOR, MAP, INT_KEY_MAP };

    /// A shared null value, returned by lookups that find nothing.
    static const Value Null;

    Value() = default;
    explicit Value(bool v);
    explicit Value(int v);
    explicit Value(float v);
    explicit Value(double v);
    explicit Value(const char* v);
    explicit Value(std::string v);
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);
    explicit Value(ValueMapIntKey v);

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(const Value& other);
    Value& operator=(Value&& other) noexcept;
    ~Value();

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::NONE; }

    /// Numbers convert among themselves (floats truncate toward zero); strings
    /// are parsed ("12" -> 12, "1.5" -> 1.5, "true" -> 1); anything else is 0.
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    /// Numbers are true when non-zero; strings are false when empty, "0" or "false".
    bool asBool() const;
    /// The string form: "true"/"false", decimal integers, the shortest text
    /// that reads back as the same float or double; containers give "".
    std::string asString() const;

    /// The container, or an empty one when the value holds something else.
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    const ValueMapIntKey& asIntKeyMap() const;
    /// Mutable access: turns the value into an empty container of that kind
    /// first when it holds something else.
    ValueVector& asValueVector();
    ValueMap& asValueMap();
    ValueMapIntKey& asIntKeyMap();

    bool operator==(const Value& other) const;
    bool operator!=(const Value& other) const { return !(*this == other); }

private:
    void clear();
    void copyFrom(const Value& other);

    Type type_ = Type::NONE;
    union {
        bool b;
        int i;
        float f;
        double d;
        std::string* s;
        ValueVector* vec;
        ValueMap* map;
        ValueMapIntKey* intMap;
    } u_{};
};

/// Looks a key up in a map; the shared null value when absent.
const Value& valueForKey(const ValueMap& map, const std::string& key);

}  // namespace eng
