// Property lists: what is written comes back exactly, and damage reads as empty.
#include "engine/platform/PropertyList.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "support/TestEnv.h"

using eng::PropertyList;
using eng::Value;
using eng::ValueMap;
using eng::ValueVector;

namespace {

// Collects warnings so a test can count the lines bad input produced.
struct LogCapture {
    // Filled by the sink while this object lives; text below Warning never gets in, so an
    // informational line cannot upset a count.
    std::vector<std::string> lines;
    LogCapture() {
        eng::Log::setSink([this](eng::LogLevel level, const std::string&, const std::string& message) {
            if (level >= eng::LogLevel::Warning) lines.push_back(message);
        });
    }
    // The sink holds this object's address, so it is taken out here, before lines is destroyed; a
    // later log call would otherwise write into a dead vector.
    ~LogCapture() { eng::Log::setSink({}); }
};

// Floats are written as reals and read back as doubles: equal when the double
// is exactly the float that was written.
bool sameValue(const Value& written, const Value& read) {
    using T = Value::Type;
    // This case comes before the type comparison below, which would reject a FLOAT that came back
    // as a DOUBLE. Narrowing the double instead of widening the float asks whether the written
    // float is recovered.
    if (written.getType() == T::FLOAT)
        return read.getType() == T::DOUBLE && static_cast<float>(read.asDouble()) == written.asFloat();
    if (written.getType() != read.getType()) return false;
    if (written.getType() == T::VECTOR) {
        const ValueVector &a = written.asValueVector(), &b = read.asValueVector();
        // Checked before the loop, which indexes b by a's length.
        if (a.size() != b.size()) return false;
        for (size_t i = 0; i < a.size(); ++i)
            if (!sameValue(a[i], b[i])) return false;
        return true;
    }
    if (written.getType() == T::MAP) {
        const ValueMap &a = written.asValueMap(), &b = read.asValueMap();
        if (a.size() != b.size()) return false;
        // The sizes already match, so finding each key of a in b proves the key sets are the same.
        // Values go back through sameValue, so floats nested at any depth get the FLOAT rule.
        for (const auto& [k, v] : a)
            if (!b.count(k) || !sameValue(v, b.at(k))) return false;
        return true;
    }
    return written == read;
}

// The success flag is dropped, so a failed parse shows only as a value that differs from the
// expected one.
Value parseOrNull(const std::string& xml) {
    Value v;
    PropertyList::parse(xml, v);
    return v;
}

}  // namespace

TEST(PropertyListTest, EveryValueTypeRoundTrips) {
    ValueMap accessory{{"itemName", Value("acc-1.png")}, {"itemTag", Value(3)},   {"posX", Value(12.5f)},
                       {"posY", Value(40.25f)},           {"ancX", Value(0.5f)}, {"ancY", Value(0.1f)}};
    ValueMap root{
        {"negative", Value(-17)},
        {"intMin", Value(INT_MIN)},
        {"intMax", Value(INT_MAX)},
        {"zero", Value(0)},
        {"yes", Value(true)},
        {"no", Value(false)},
        {"double", Value(0.1)},
        {"bigDouble", Value(1e300)},
        {"negReal", Value(-2.75)},
        {"text", Value("line one\nline two <&> \"quoted\" 'single'")},
        {"unicode", Value("🚙 Heróis sentem saudades. 🚘")},
        {"spaces", Value("  padded  ")},
        {"emptyString", Value("")},
        {"navarot1", Value(ValueVector{Value(accessory), Value(accessory)})},
        {"navarot2", Value(ValueVector{})},
        {"emptyDict", Value(ValueMap{})},
        {"mixed", Value(ValueVector{Value(1), Value("two"), Value(3.5), Value(false), Value(ValueVector{Value(-1)})})},
    };

    Value back;
    ASSERT_TRUE(PropertyList::parse(PropertyList::toXml(root), back));
    const ValueMap& m = back.asValueMap();
    // The loop below walks root's keys only, so an extra key in the result would slip past it
    // without this size check.
    ASSERT_EQ(m.size(), root.size());
    for (const auto& [key, value] : root) EXPECT_TRUE(sameValue(value, m.at(key))) << key;
    // Reals read back as doubles; the float positions the garage saves come back exactly.
    const ValueMap& acc = m.at("navarot1").asValueVector().at(1).asValueMap();
    EXPECT_EQ(acc.at("posX").asFloat(), 12.5f);
    EXPECT_EQ(acc.at("posY").asFloat(), 40.25f);
    // 0.1 has no exact binary form, so this passes only if the text carries enough digits to name
    // the same float again; 12.5 and 40.25 are exact in binary and would not show a loss.
    EXPECT_EQ(acc.at("ancY").asFloat(), 0.1f);
    EXPECT_EQ(acc.at("itemTag").asInt(), 3);

    // The root may be an array as well as a dictionary. It holds no floats, so plain equality is
    // enough here and sameValue is not needed.
    ValueVector array{Value(-5), Value(ValueMap{{"k", Value("v")}})};
    Value backArray;
    ASSERT_TRUE(PropertyList::parse(PropertyList::toXml(array), backArray));
    EXPECT_EQ(backArray, Value(array));
}

TEST(PropertyListTest, WritingIsDeterministicAndReadable) {
    // The keys are given as b, a and must come out as a, b, so the text does not depend on
    // insertion order. A null value leaves out its key too, since a key without a value would
    // break the pairing.
    ValueMap dict{{"b", Value(2)}, {"a", Value(ValueVector{Value(12.5f), Value(true)})}, {"skipped", Value()}};
    EXPECT_EQ(PropertyList::toXml(dict),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
              "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
              "<plist version=\"1.0\">\n"
              "\t<dict>\n"
              "\t\t<key>a</key>\n"
              "\t\t<array>\n"
              "\t\t\t<real>12.5</real>\n"
              "\t\t\t<true />\n"
              "\t\t</array>\n"
              "\t\t<key>b</key>\n"
              "\t\t<integer>2</integer>\n"
              "\t</dict>\n"
              "</plist>\n");
}

TEST(PropertyListTest, ReadsWhatOtherToolsWrite) {
    ValueMap m = eng::FileUtils::getInstance().getValueMapFromFile(tq::test::dataPath("platform/mixed.plist"));
    EXPECT_EQ(m["name"].asString(), "Ted & <Co> 🚙");
    EXPECT_EQ(m["spaces"].asString(), "  ");
    EXPECT_EQ(m["empty"], Value(""));
    EXPECT_EQ(m["cdata"].asString(), "a<b>c");
    EXPECT_EQ(m["created"].asString(), "2014-03-01T10:00:00Z");
    EXPECT_EQ(m["blob"].asString(), "SGVsbG8=");
    // Absence is tested with count because operator[] on a map would insert the missing key and
    // hide the difference.
    EXPECT_EQ(m.count("unknown"), 0u);  // an unknown element takes its key with it
    EXPECT_EQ(m["afterUnknown"], Value(42));
    EXPECT_EQ(m["huge"], Value(INT_MAX));
    EXPECT_EQ(m["tiny"], Value(INT_MIN));
    EXPECT_EQ(m["exp"], Value(150.0));
    EXPECT_EQ(m.count("dangling"), 0u);
    const ValueVector& nested = m["nested"].asValueVector();
    // Fatal on a mismatch, because the lines below index three elements.
    ASSERT_EQ(nested.size(), 3u);
    EXPECT_EQ(nested[0].asValueMap().at("itemName").asString(), "acc-3.png");
    EXPECT_EQ(nested[1], Value(ValueVector{}));
    EXPECT_EQ(nested[2], Value(false));
    // A bare root without the <plist> wrapper is accepted too.
    EXPECT_EQ(parseOrNull("<array><integer>-8</integer></array>"), Value(ValueVector{Value(-8)}));
}

TEST(PropertyListTest, DamagedTextReadsEmptyWithOneLineNamingTheFile) {
    std::string deep;
    // The arrays are opened beyond the depth limit and never closed, so the text is both too deep
    // and badly nested.
    for (int i = 0; i < PropertyList::kMaxDepth + 5; ++i) deep += "<array>";
    const std::string full = PropertyList::toXml(ValueMap{{"coins", Value(5)}});
    // The explicit length of 29 keeps the NUL inside its string: 13 bytes before it, the NUL
    // itself and 15 after. Without the length the string would end at the NUL.
    const std::string cases[] = {
        "",
        "not xml at all",
        full.substr(0, full.size() / 2),  // cut off mid-write
        "<plist version=\"1.0\"></plist>",
        "<plist><unknown/></plist>",
        "<plist>" + deep + "</plist>",
        std::string("<plist><dict>\0</dict></plist>", 29),
        "\xff\xfe<\x00p\x00",
    };
    for (const std::string& text : cases) {
        // A new capture for each text, so the count of one below belongs to that text alone.
        LogCapture log;
        EXPECT_TRUE(PropertyList::dictionaryFromString(text, "level-1.0-3.plist").empty());
        ASSERT_EQ(log.lines.size(), 1u) << text;
        EXPECT_NE(log.lines[0].find("level-1.0-3.plist"), std::string::npos);
    }
    // Well-formed, but the wrong kind of root.
    LogCapture log;
    // full has a dictionary as its root, so asking for an array must fail although the text
    // parses; the next line is the mirror case. One capture spans both calls, hence two lines.
    EXPECT_TRUE(PropertyList::arrayFromString(full, "cat.plist").empty());
    EXPECT_TRUE(PropertyList::dictionaryFromString("<plist><array/></plist>", "cat.plist").empty());
    EXPECT_EQ(log.lines.size(), 2u);
}

TEST(PropertyListTest, MissingFileReadsEmptyWithOneLine) {
    LogCapture log;
    EXPECT_TRUE(eng::FileUtils::getInstance().getValueMapFromFile("lang/Klingon.plist").empty());
    // Fatal, since the next line reads lines[0].
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("lang/Klingon.plist"), std::string::npos);
}
