/*
 * Turns records into JSON text and back through their VisitFields templates, which name each field
 * once for both directions. Reading overwrites an existing record: a field that is absent or of
 * the wrong type keeps its value, and text that is no object changes nothing. The tests compare
 * records by their written text, so the writing tests underpin many of the reading ones. The last
 * part covers the limits applied to text itself, its nesting depth and its UTF-8.
 */
#include "platform/io/json.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/app/debug.h"
#include "tests/support/log_expectations.h"

using namespace platform;

namespace {

// Written and read as its number: Granted becomes 2, and the string "Granted" is refused.
enum class Consent { Unknow = 0, Request = 1, Granted = 2, Denied = 3 };

struct Stamp {
    std::int64_t value = 0;
    template <class V>
    void VisitFields(V& v) {
        v("value", value);
    }
};

// The base has its own VisitFields, which a derived record has to call itself, because the derived
// template hides it.
struct BaseRecord {
    bool _soundMute = false;
    float _soundVolume = 1.0f;
    template <class V>
    void VisitFields(V& v) {
        v("_soundMute", _soundMute);
        v("_soundVolume", _soundVolume);
    }
};

// One field of each kind the serializer handles, with defaults that are mostly not zero, so that a
// field left alone can be told from one that was cleared.
struct Record : BaseRecord {
    int Count = 3;
    std::int64_t Big = 0;
    double Ratio = 0.5;
    std::string Name = "x";
    Consent Privacy = Consent::Unknow;
    std::vector<int> List{1, 2};
    Stamp Closing;
    std::map<std::string, int> Totals;
    std::uint8_t Small = 7;

    template <class V>
    void VisitFields(V& v) {
        // Base fields come first in the output because this call comes first. Without it they
        // would be neither written nor read.
        BaseRecord::VisitFields(v);
        v("Count", Count);
        v("Big", Big);
        v("Ratio", Ratio);
        v("Name", Name);
        v("Privacy", Privacy);
        v("List", List);
        v("Closing", Closing);
        v("Totals", Totals);
        v("Small", Small);
    }
};

}  // namespace

TEST(Json, WritesFieldsInDeclarationOrderWithShortestFloats) {
    Record r;
    r._soundVolume = 0.18f;
    r.Privacy = Consent::Granted;
    r.Closing.value = 132000000000000000;
    // Given as b, a but written as a, b: std::map keeps its keys sorted, unlike the record's
    // fields, which stay in visiting order.
    r.Totals = {{"b", 2}, {"a", 1}};
    const Record& view = r;  // writing needs nothing but a const record
    EXPECT_EQ(Json::ToJson(view),
              R"({"_soundMute":false,"_soundVolume":0.18,"Count":3,"Big":0,"Ratio":0.5,"Name":"x","Privacy":2,)"
              R"("List":[1,2],"Closing":{"value":132000000000000000},"Totals":{"a":1,"b":2},"Small":7})");
}

TEST(Json, ValueListsFieldsInOrderForNameEqualsValueLines) {
    Record r;
    std::string lines;
    const JsonValue fields = Json::ToJsonValue(r);
    for (const auto& [name, value] : fields.items()) lines += name + " = " + Json::Dump(value) + "\n";
    // Cutting at "Count" leaves just the two base fields. A whole float keeps its ".0", so 1.0f
    // does not turn into an integer in the text.
    EXPECT_EQ(lines.substr(0, lines.find("Count")), "_soundMute = false\n_soundVolume = 1.0\n");
}

TEST(Json, OverwriteKeepsAbsentFieldsIncludingNestedOnes) {
    Record r;
    r.Name = "kept";
    r.Closing.value = 99;
    // "Closing":{} is present but empty, so the nested value has to stay 99 just as the absent
    // Name stays "kept". The unknown key does not make the read fail.
    ASSERT_TRUE(Json::FromJsonOverwrite(R"({"Count":8,"_soundMute":true,"Closing":{},"Unknown":1})", r));
    EXPECT_EQ(r.Count, 8);
    EXPECT_TRUE(r._soundMute);
    EXPECT_EQ(r.Name, "kept");
    EXPECT_EQ(r.Closing.value, 99);
    EXPECT_FLOAT_EQ(r._soundVolume, 1.0f);
    EXPECT_EQ(r.List, (std::vector<int>{1, 2}));
}

TEST(Json, RoundTripsEdgeValuesExactly) {
    Record out;
    out._soundVolume = 0.1f;
    out.Ratio = 1.0 / 3.0;
    out.Big = std::numeric_limits<std::int64_t>::min();
    out.Count = std::numeric_limits<int>::max();
    out.Name = "quote\" slash\\ \n ünïcødé";
    out.List = {};
    out.Totals = {{"x", -1}};
    Record in;
    // Starts non-empty so that reading "List":[] has something to clear. A reader that merely
    // appended would leave the 9.
    in.List = {9};
    ASSERT_TRUE(Json::FromJsonOverwrite(Json::ToJson(out), in));
    EXPECT_EQ(in._soundVolume, 0.1f);
    EXPECT_EQ(in.Ratio, 1.0 / 3.0);
    EXPECT_EQ(in.Big, out.Big);
    EXPECT_EQ(in.Count, out.Count);
    EXPECT_EQ(in.Name, out.Name);
    EXPECT_TRUE(in.List.empty());
    EXPECT_EQ(in.Totals, out.Totals);

    // The largest float, the smallest subnormal, one that has no exact binary form, and 16777217,
    // which a float cannot hold and which is already 16777216 before it is written.
    for (float f : {3.4028235e38f, 1e-45f, 0.3f, 16777217.0f}) {
        Record a, b;
        a._soundVolume = f;
        ASSERT_TRUE(Json::FromJsonOverwrite(Json::ToJson(a), b));
        EXPECT_EQ(b._soundVolume, f);
    }
}

TEST(Json, TextThatIsNotAnObjectLeavesTheRecordUntouched) {
    axe_test::ExpectWarning("Json: not valid JSON");
    axe_test::ExpectWarning("Json: expected an object, found array; nothing was read");
    axe_test::ExpectWarning("Json: expected an object, found number; nothing was read");
    axe_test::ExpectWarning("Json: expected an object, found null; nothing was read");
    // Four of these are not valid JSON, including an object followed by other text. The other
    // three parse but are an array, a number and null, each named in its own warning.
    for (const char* text : {"", "{", "{\"Count\":}", "[1,2]", "42", "null", "{\"Count\":5} trailing"}) {
        SCOPED_TRACE(text);
        LogCapture log;
        Record r;
        r.Count = 11;
        EXPECT_FALSE(Json::FromJsonOverwrite(text, r));
        // In "{\"Count\":5} trailing" the object itself is complete, yet Count stays 11: nothing
        // is applied until the entire text has parsed.
        EXPECT_EQ(r.Count, 11);
        // One warning per refused text, counted by a capture that is new in each round.
        EXPECT_EQ(log.Lines(LogChannel::Warning).size(), 1u);
    }
}

TEST(Json, WrongTypedValuesAreSkippedWithAWarningAndTheRestIsRead) {
    axe_test::ExpectWarning("Json: field");
    struct Case {
        const char* json;
        const char* field;
    };
    // Wrong types and values out of range are treated alike: 3000000000 exceeds an int, 300 and -1
    // do not fit a uint8_t, and 1e300 exceeds a float. One bad element rejects its whole
    // container, so [1,"two",3] leaves the default list {1, 2}. A nested field is reported by its
    // dotted path.
    const Case cases[] = {
        {R"({"_soundMute":"true"})", "_soundMute"},
        {R"({"_soundMute":1})", "_soundMute"},
        {R"({"Count":1.5})", "Count"},
        {R"({"Count":3000000000})", "Count"},
        {R"({"Small":300})", "Small"},
        {R"({"Small":-1})", "Small"},
        {R"({"Privacy":"Granted"})", "Privacy"},
        {R"({"_soundVolume":"0.5"})", "_soundVolume"},
        {R"({"_soundVolume":1e300})", "_soundVolume"},
        {R"({"Name":5})", "Name"},
        {R"({"List":[1,"two",3]})", "List"},
        {R"({"List":{"0":1}})", "List"},
        {R"({"Closing":5})", "Closing"},
        {R"({"Closing":{"value":"soon"}})", "Closing.value"},
        {R"({"Totals":{"a":true}})", "Totals"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture log;
        Record r, untouched;
        std::string text = std::string(c.json);
        // Inserted before the closing brace: {"Name":5} becomes {"Name":5,"Ratio":2.5}.
        text.insert(text.size() - 1, R"(,"Ratio":2.5)");  // a good field beside the bad one still lands
        ASSERT_TRUE(Json::FromJsonOverwrite(text, r));
        EXPECT_EQ(r.Ratio, 2.5);
        // With Ratio put back to its default, the whole record must equal a fresh one, which shows
        // that the bad field altered neither itself nor a neighbour.
        r.Ratio = untouched.Ratio;
        EXPECT_EQ(Json::ToJson(r), Json::ToJson(untouched));
        EXPECT_TRUE(log.Contains(LogChannel::Warning, std::string("field '") + c.field + "'"));
    }
}

TEST(Json, IntegralFloatsAndNegativeEnumsAreAccepted) {
    Record r;
    // 100.0 has no fractional part and so is accepted for an int, where 1.5 is refused.
    ASSERT_TRUE(Json::FromJsonOverwrite(R"({"Count":100.0,"Privacy":3,"Big":-5})", r));
    EXPECT_EQ(r.Count, 100);
    EXPECT_EQ(r.Privacy, Consent::Denied);
    EXPECT_EQ(r.Big, -5);
}

TEST(Json, BrokenUtf8IsRepairedRatherThanThrown) {
    Record r;
    // The literal is split because a hex escape takes as many hex digits as follow, and "b" is
    // one.
    r.Name = "a\xff" "b";
    std::string text = Json::ToJson(r);
    Record back;
    ASSERT_TRUE(Json::FromJsonOverwrite(text, back));
    // The lone 0xFF comes back as U+FFFD, the three bytes EF BF BD, with the characters around it
    // intact.
    EXPECT_EQ(back.Name, "a\xEF\xBF\xBD" "b");
}

namespace {

// Nested(3) gives "[[[]]]": the depth is the number of openers, and the text is balanced.
std::string Nested(int depth, const char* open = "[", const char* close = "]") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

}  // namespace

TEST(Json, NestingIsRefusedPastTheDepthLimitBeforeParsing) {
    struct Case {
        const char* name;
        std::string text;
        bool parses;
    };
    // Arrays and objects count alike, so an object around kMaxDepth arrays is one level too deep.
    // Brackets inside a string do not count, which requires the check to follow escapes: taking \"
    // for the end of the string would expose the brackets behind it.
    const Case cases[] = {
        {"arrays at the limit", Nested(Json::kMaxDepth), true},
        {"arrays one past it", Nested(Json::kMaxDepth + 1), false},
        {"objects one past it", "{\"a\":" + Nested(Json::kMaxDepth) + "}", false},
        {"75,000 openers, never closed", std::string(75'000, '['), false},
        {"brackets inside a string do not count", "{\"a\":\"" + std::string(10'000, '[') + "\\\"[\"}", true},
        {"an escaped quote does not end the string", "[\"\\\"" + std::string(1'000, '{') + "\"]", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A value that none of the texts contains, so a refused parse can be seen to leave the
        // output as it was.
        JsonValue out = 7;
        std::string problem;
        EXPECT_EQ(Json::Parse(c.text, out, problem), c.parses) << problem;
        if (c.parses) {
            EXPECT_TRUE(problem.empty());
        } else {
            EXPECT_EQ(out, 7);  // untouched
        }
    }
    std::string problem;
    JsonValue out;
    EXPECT_FALSE(Json::Parse(std::string(75'000, '['), out, problem));
    // The text is also unterminated, so this message shows that the depth was judged before any
    // syntax error was met.
    EXPECT_NE(problem.find("nested deeper than 256 levels"), std::string::npos) << problem;
}

TEST(Json, ADeeplyNestedRecordTextIsRefusedWithAWarning) {
    axe_test::ExpectWarning("nested deeper than 256 levels");
    LogCapture log;
    Record r;
    r.Count = 11;
    EXPECT_FALSE(Json::FromJsonOverwrite("{\"List\":" + std::string(75'000, '[') + "}", r));
    EXPECT_EQ(r.Count, 11);
    EXPECT_TRUE(log.Contains(LogChannel::Warning, "nested deeper than 256 levels"));
}

// The writer itself is the oracle: it throws on exactly the text it would otherwise repair.
TEST(Json, Utf8CheckAgreesWithTheWriterOnEveryShortSequence) {
    // dump() in its default mode throws on invalid UTF-8, which makes it a yes-or-no answer to
    // compare with.
    auto writerAccepts = [](const std::string& s) {
        try {
            (void)JsonValue(s).dump();
            return true;
        } catch (const JsonValue::exception&) {
            return false;
        }
    };
    // Tallies both outcomes for the checks at the end.
    int valid = 0, invalid = 0;
    auto check = [&](std::initializer_list<unsigned char> bytes) {
        const std::string s(bytes.begin(), bytes.end());
        const bool accepted = writerAccepts(s);
        EXPECT_EQ(Json::IsUtf8(s), accepted) << testing::PrintToString(s);
        (accepted ? valid : invalid)++;
    };
    // Bytes on each side of every boundary of the encoding's ranges.
    const unsigned char probes[] = {0x00, 0x41, 0x7f, 0x80, 0x8f, 0x90, 0x9f, 0xa0, 0xbf, 0xc0, 0xc1, 0xc2, 0xdf,
                                    0xe0, 0xe1, 0xec, 0xed, 0xee, 0xef, 0xf0, 0xf1, 0xf3, 0xf4, 0xf5, 0xff};
    // Every possible first byte, alone and before each probe. Longer sequences would multiply too
    // far, so there the first byte comes from the probes as well.
    for (unsigned lead = 0; lead < 256; ++lead) {
        const auto l = static_cast<unsigned char>(lead);
        check({l});
        for (unsigned char b1 : probes) check({l, b1});
    }
    for (unsigned char l : probes)
        for (unsigned char b1 : probes)
            for (unsigned char b2 : probes) {
                check({l, b1, b2});
                // For a fourth byte it is enough to try an ASCII byte and the lowest and highest
                // continuation bytes. With 25 probes that makes 15,625 sequences of three bytes
                // and 46,875 of four.
                for (unsigned char b3 : {0x41, 0x80, 0xbf}) check({l, b1, b2, static_cast<unsigned char>(b3)});
            }
    // Agreement would mean little if nearly all sequences fell on one side, so both outcomes must
    // be plentiful.
    EXPECT_GT(valid, 1000);
    EXPECT_GT(invalid, 1000);
}
