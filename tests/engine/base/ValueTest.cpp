/*
 * Pins how a Value of one kind reads as another, and how containers behave when copied, moved or
 * accessed as the wrong kind. The first test runs a table through the scalar getters; the second
 * works on a map that holds a list.
 */
#include <gtest/gtest.h>

#include "engine/base/Value.h"

using namespace eng;

TEST(Value, ConversionsReadMissingOrMistypedAsZero) {
    struct Case {
        Value v;
        int i;
        double d;
        bool b;
        std::string s;
    };
    // Text converts as far as it reads as a number: "1.5" gives int 1, while "hello" gives 0 yet
    // counts as true. Among the strings here, "", "0" and "false" are false.
    const Case cases[] = {
        {Value(), 0, 0.0, false, ""},
        {Value(true), 1, 1.0, true, "true"},
        {Value(-7), -7, -7.0, true, "-7"},
        {Value(12.5f), 12, 12.5, true, "12.5"},
        {Value(40.25), 40, 40.25, true, "40.25"},
        {Value("42"), 42, 42.0, true, "42"},
        {Value("1.5"), 1, 1.5, true, "1.5"},
        {Value("hello"), 0, 0.0, true, "hello"},
        {Value("0"), 0, 0.0, false, "0"},
        {Value("false"), 0, 0.0, false, "false"},
        {Value(""), 0, 0.0, false, ""},
        {Value(ValueVector{Value(1)}), 0, 0.0, false, ""},
        {Value(ValueMap{{"a", Value(1)}}), 0, 0.0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.s);
        EXPECT_EQ(c.v.asInt(), c.i);
        EXPECT_DOUBLE_EQ(c.v.asDouble(), c.d);
        EXPECT_EQ(c.v.asBool(), c.b);
        EXPECT_EQ(c.v.asString(), c.s);
    }
}

TEST(Value, ContainersCopyDeeplyAndMistypedAccessGivesEmpty) {
    Value m(ValueMap{{"list", Value(ValueVector{Value(1), Value("two")})}});
    Value copy = m;
    // Growing the nested list to 3 in the copy must leave the original's at 2.
    copy.asValueMap()["list"].asValueVector().push_back(Value(3));
    EXPECT_EQ(m.asValueMap().at("list").asValueVector().size(), 2u);
    EXPECT_EQ(copy.asValueMap().at("list").asValueVector().size(), 3u);
    EXPECT_TRUE(Value(5).asValueMap().empty());
    EXPECT_TRUE(Value("x").asValueVector().empty());
    EXPECT_TRUE(valueForKey(m.asValueMap(), "absent").isNull());

    Value moved = std::move(copy);
    EXPECT_TRUE(copy.isNull());  // NOLINT: a moved-from value is null by contract
    EXPECT_NE(moved, m);
}
