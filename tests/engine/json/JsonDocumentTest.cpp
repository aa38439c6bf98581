/*
 * Parses JSON texts and checks what the resulting values read as, or where and why a broken text
 * is refused. JsonDocument::parse gives an optional document and can fill in a ParseError; root()
 * gives a JsonValue from which members and elements are reached by key or index. Reads take a
 * fallback, which comes back when the value is missing or of the wrong kind, so lookups can be
 * chained without checks in between. Most cases sit in tables whose loops name the failing row
 * through SCOPED_TRACE.
 */
#include "engine/json/JsonDocument.h"

#include <climits>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qe {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

const char* const kFixture = R"({
  "name": "Quillora",
  "count": 42,
  "negative": -7,
  "ratio": 0.25,
  "whole": 3.0,
  "intMax": 2147483647,
  "intMin": -2147483648,
  "overInt": 2147483648,
  "underInt": -2147483649,
  "big": 1e10,
  "huge": 1e300,
  "flag": true,
  "off": false,
  "nothing": null,
  "list": [10, "two", [3], {"four": 4}],
  "nested": {"inner": {"deep": "yes"}},
  "empty": {},
  "nul\u0000key": "a\u0000b"
})";

JsonDocument parseFixture() {
    JsonDocument::ParseError error;
    auto document = JsonDocument::parse(kFixture, &error);
    // ADD_FAILURE marks the test as failed but does not leave it, so a document is still needed.
    // The one parsed from null lets the caller's lookups run on and give fallbacks.
    if (!document) ADD_FAILURE() << error.message();
    return document ? std::move(*document) : *JsonDocument::parse("null");
}

// What each reader should give; nullopt means "the fallback", checked with two different
// fallbacks so that a value equal to one fallback cannot pass by accident.
struct LookupCase {
    const char* name;
    // Takes the root and returns the value to check, so a row can hold a whole chain of lookups.
    std::function<JsonValue(const JsonValue&)> at;
    bool exists;
    std::optional<std::string> string;
    // Set just when the number is whole and fits an int. 3.0 reads as 3, while 0.25, 2147483648
    // and 1e10 leave this empty and fill the double alone.
    std::optional<int> integer;
    std::optional<double> number;
    std::optional<bool> boolean;
    // Elements of an array or members of an object; strings, numbers and missing values are
    // expected to give 0.
    std::size_t size = 0;
};

TEST(JsonValueTest, LookupsOnTheFixtureReadValuesOrFallbacks) {
    // Kept in a variable for the whole test, since the values below are read through it.
    const JsonDocument document = parseFixture();
    const JsonValue root = document.root();
    // After the name and the lookup come exists, string, int, double, bool and, for containers,
    // the size. The key with a NUL needs an explicit length of 7, because a plain literal would
    // end at the NUL and look up "nul", which is expected to be missing.
    const std::vector<LookupCase> cases = {
        {"string", [](auto& r) { return r["name"]; }, true, "Quillora", {}, {}, {}},
        {"int", [](auto& r) { return r["count"]; }, true, {}, 42, 42.0, {}},
        {"negative int", [](auto& r) { return r["negative"]; }, true, {}, -7, -7.0, {}},
        {"fraction is no int", [](auto& r) { return r["ratio"]; }, true, {}, {}, 0.25, {}},
        {"whole double is an int", [](auto& r) { return r["whole"]; }, true, {}, 3, 3.0, {}},
        {"int max", [](auto& r) { return r["intMax"]; }, true, {}, INT_MAX, 2147483647.0, {}},
        {"int min", [](auto& r) { return r["intMin"]; }, true, {}, INT_MIN, -2147483648.0, {}},
        {"just over int", [](auto& r) { return r["overInt"]; }, true, {}, {}, 2147483648.0, {}},
        {"just under int", [](auto& r) { return r["underInt"]; }, true, {}, {}, -2147483649.0, {}},
        {"whole double over int", [](auto& r) { return r["big"]; }, true, {}, {}, 1e10, {}},
        {"huge double", [](auto& r) { return r["huge"]; }, true, {}, {}, 1e300, {}},
        {"true", [](auto& r) { return r["flag"]; }, true, {}, {}, {}, true},
        {"false", [](auto& r) { return r["off"]; }, true, {}, {}, {}, false},
        {"null exists but reads nothing",
         [](auto& r) { return r["nothing"]; },
         true,
         {},
         {},
         {},
         {}},
        {"missing member", [](auto& r) { return r["absent"]; }, false, {}, {}, {}, {}},
        {"array", [](auto& r) { return r["list"]; }, true, {}, {}, {}, {}, 4},
        {"array element", [](auto& r) { return r["list"][1]; }, true, "two", {}, {}, {}},
        {"nested array", [](auto& r) { return r["list"][2][0]; }, true, {}, 3, 3.0, {}},
        {"object in array", [](auto& r) { return r["list"][3]["four"]; }, true, {}, 4, 4.0, {}},
        {"index past the end", [](auto& r) { return r["list"][4]; }, false, {}, {}, {}, {}},
        {"huge index", [](auto& r) { return r["list"][SIZE_MAX]; }, false, {}, {}, {}, {}},
        {"key on an array", [](auto& r) { return r["list"]["four"]; }, false, {}, {}, {}, {}},
        {"index on a string", [](auto& r) { return r["name"][0]; }, false, {}, {}, {}, {}},
        {"index on an object", [](auto& r) { return r["nested"][0]; }, false, {}, {}, {}, {}},
        {"key on a number", [](auto& r) { return r["count"]["x"]; }, false, {}, {}, {}, {}},
        {"nested object", [](auto& r) { return r["nested"]; }, true, {}, {}, {}, {}, 1},
        {"deep member",
         [](auto& r) { return r["nested"]["inner"]["deep"]; },
         true,
         "yes",
         {},
         {},
         {}},
        {"chain through missing",
         [](auto& r) { return r["nested"]["absent"]["deep"][0]; },
         false,
         {},
         {},
         {},
         {}},
        {"empty object", [](auto& r) { return r["empty"]; }, true, {}, {}, {}, {}, 0},
        {"key with NUL",
         [](auto& r) { return r[std::string_view("nul\0key", 7)]; },
         true,
         std::string("a\0b", 3),
         {},
         {},
         {}},
        {"key prefix before NUL", [](auto& r) { return r["nul"]; }, false, {}, {}, {}, {}},
        {"empty value", [](auto&) { return JsonValue(); }, false, {}, {}, {}, {}},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.name);
        const JsonValue value = c.at(root);
        // A JSON null exists although it reads as nothing, so this is what separates it from a
        // missing member.
        EXPECT_EQ(value.exists(), c.exists);
        EXPECT_EQ(value.asString("fb1"), c.string.value_or("fb1"));
        EXPECT_EQ(value.asString("fb2"), c.string.value_or("fb2"));
        EXPECT_EQ(value.asInt(-11), c.integer.value_or(-11));
        EXPECT_EQ(value.asInt(-12), c.integer.value_or(-12));
        EXPECT_EQ(value.asDouble(-1.5), c.number.value_or(-1.5));
        EXPECT_EQ(value.asDouble(-2.5), c.number.value_or(-2.5));
        // Both bools serve as fallback, so a stored false must win over true and a stored true
        // over false.
        EXPECT_EQ(value.asBool(false), c.boolean.value_or(false));
        EXPECT_EQ(value.asBool(true), c.boolean.value_or(true));
        EXPECT_EQ(value.size(), c.size);
        EXPECT_EQ(value.isString(), c.string.has_value());
        // Tied to the double and not the int, so 0.25 and 1e300 count as numbers even though
        // asInt() falls back on them.
        EXPECT_EQ(value.isNumber(), c.number.has_value());
        EXPECT_EQ(value.isBool(), c.boolean.has_value());
    }
}

TEST(JsonValueTest, KindsAreToldApartAndMissingIsNotNull) {
    const JsonDocument document = parseFixture();
    const JsonValue root = document.root();
    EXPECT_TRUE(root.isObject());
    EXPECT_TRUE(root["list"].isArray());
    EXPECT_FALSE(root["list"].isObject());
    EXPECT_TRUE(root["nothing"].isNull());
    // A missing member has no kind at all, not even null, so callers can tell "set to null" from
    // "not there".
    EXPECT_FALSE(root["absent"].isNull());
    EXPECT_FALSE(root["absent"].isObject());
    EXPECT_FALSE(root["absent"].isArray());
}

TEST(JsonValueTest, FloatReadsRejectValuesBeyondFloatRange) {
    const JsonDocument document = parseFixture();
    EXPECT_FLOAT_EQ(document.root()["ratio"].asFloat(-1), 0.25f);
    EXPECT_FLOAT_EQ(document.root()["big"].asFloat(-1), 1e10f);
    // 1e300 fits a double but lies beyond the largest float, about 3.4e38, so the fallback comes
    // back and not infinity.
    EXPECT_EQ(document.root()["huge"].asFloat(-1), -1);
    EXPECT_EQ(document.root()["name"].asFloat(-1), -1);
}

// A number as text: what it reads as, or (no value) the words of the parse error.
struct NumberCase {
    const char* name;
    std::string text;
    // Left empty when the text must be refused; the reason then has to match too.
    std::optional<double> value;
    const char* reason = "";
};

TEST(JsonDocumentTest, NumbersReadAsTheirValueOrFailAndNeverAsGarbage) {
    // A 1 followed by 129 zeros, which is 1e129. With E300 that makes 1e429, beyond a double, and
    // with E-300 it makes 1e-171, which must still be read although the digits alone are long.
    const std::string digits130 = "1" + std::string(129, '0');
    const std::vector<NumberCase> cases = {
        {"zero with a big exponent", "0E40", 0.0},
        {"zero with a float-sized exponent", "0E38", 0.0},
        {"zero with a fraction and an exponent", "0.000E300", 0.0},
        // The reader refuses exponents past 308 before it looks at the digits.
        {"negative zero beyond a double's exponent", "-0E400", {}, "too big"},
        {"beyond a double", "1E400", {}, "too big"},
        {"130 digits with E300", digits130 + "E300", {}, "too big"},
        {"130 digits with E-300", digits130 + "E-300", 1e-171},
        {"just over the largest double", "1.7976931348623159e308", {}, "too big"},
        {"below the smallest double", "1e-400", 0.0},
        {"the largest double", "1.7976931348623157e308", 1.7976931348623157e308},
        {"the smallest normal double", "2.2250738585072014e-308", 2.2250738585072014e-308},
        {"an ordinary fraction", "-12.5", -12.5},
        {"an ordinary exponent", "3e2", 300.0},
        {"a float-sized number", "3.4e38", 3.4e38},
        {"a whole number", "42", 42.0},
        {"beyond 64 bits", "123456789012345678901234567890", 1.2345678901234568e29},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.name);
        JsonDocument::ParseError error;
        // The brackets put the number at offset 1, so the offset check below can tell the number's
        // start from the start of the text.
        auto document = JsonDocument::parse("[" + c.text + "]", &error);
        if (!c.value) {
            EXPECT_FALSE(document);
            EXPECT_EQ(error.offset, 1u);  // where the number starts
            EXPECT_THAT(error.reason, HasSubstr(c.reason));
            continue;
        }
        ASSERT_TRUE(document) << error.message();
        // The fallback of -1 matches no expected value, so an element that is not a number fails.
        // The tolerance scales with the expected value, which means that a row expecting 0.0 must
        // read as exactly zero.
        const double read = document->root()[0].asDouble(-1);
        // The last bit may differ from a correctly rounded read; garbage is far off.
        EXPECT_NEAR(read, *c.value, std::fabs(*c.value) * 1e-15) << c.text;
    }
}

TEST(JsonValueTest, MembersComeInDocumentOrderWithDuplicatesKept) {
    auto document = JsonDocument::parse(R"({"z": 1, "a": {"k": true}, "m": [], "a": 2})");
    ASSERT_TRUE(document);
    const JsonValue root = document->root();
    // The repeated "a" is listed twice, at its own places, and is not merged or moved.
    EXPECT_THAT(root.memberNames(), ElementsAre("z", "a", "m", "a"));
    EXPECT_EQ(root["a"]["k"].asBool(), true);  // the first of the two
    // The second "a" cannot be reached by key, because the lookup stops at the first; walking the
    // members is how its value 2 is read.
    auto members = root.members();
    ASSERT_EQ(members.size(), 4u);
    EXPECT_EQ(members[3].first, "a");
    EXPECT_EQ(members[3].second.asInt(), 2);
    EXPECT_TRUE(root["m"].memberNames().empty());
    // An empty value gives an empty list, so it can be looped over without asking exists() first.
    EXPECT_TRUE(JsonValue().members().empty());
}

TEST(JsonDocumentTest, ViewsStayValidWhenTheDocumentIsMoved) {
    auto parsed = JsonDocument::parse(R"({"a": [1, 2]})");
    ASSERT_TRUE(parsed);
    // Both values are taken before the move and read after it, which is the point of the test.
    const JsonValue root = parsed->root();
    const JsonValue list = root["a"];
    JsonDocument moved = std::move(*parsed);
    // Destroys the moved-from document, so a value that still pointed into that object would now
    // be dangling. The data has to live somewhere that moves along with the document.
    parsed.reset();
    EXPECT_EQ(root["a"][1].asInt(), 2);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_FALSE(parsed.has_value());
}

TEST(JsonDocumentTest, ScalarRootsParse) {
    // Whitespace on either side of the root is accepted.
    auto number = JsonDocument::parse(" 42 \n");
    ASSERT_TRUE(number);
    EXPECT_EQ(number->root().asInt(), 42);
    auto text = JsonDocument::parse(R"("h\u00e9")");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->root().asString(), "h\xc3\xa9");
}

// Wraps a 0 in the given number of levels: "[", "]" and 2 give "[[0]]".
std::string nested(const std::string& open, const std::string& close, int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += "0";
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

TEST(JsonDocumentTest, NestingUpToTheLimitParses) {
    auto document = JsonDocument::parse(nested("[", "]", JsonDocument::MAX_DEPTH));
    ASSERT_TRUE(document);
    JsonValue value = document->root();
    // One step down for each level must end on the 0 in the middle. If a level had been lost or
    // added, the last value would not be a number.
    for (int i = 0; i < JsonDocument::MAX_DEPTH; ++i) value = value[0];
    EXPECT_TRUE(value.isNumber());
}

struct BrokenCase {
    const char* name;
    std::string text;
    // Counted in bytes from the start of the text, from 0. For a text cut short it equals the
    // length, as with the 11 characters of the truncated array.
    std::size_t offset;
    const char* reason;  // words the reason contains
};

TEST(JsonDocumentTest, BrokenTextsFailWithOffsetAndReason) {
    // Never closed, so the text is also incomplete. Expecting the depth error at the limit shows
    // that the parser stops there and does not go down 100,000 levels, which could exhaust the
    // stack of a recursive reader.
    const std::string deepArrays(100000, '[');
    std::string deepObjects;
    for (int i = 0; i < 100000; ++i) deepObjects += "{\"a\":";
    // The limit is also the offset of the first bracket too many: brackets at 0 to 255 are allowed
    // and the one at 256 is refused. Each object level takes five characters, so there the refused
    // brace is at 256 * 5 = 1280.
    const std::size_t limit = JsonDocument::MAX_DEPTH;
    // The text with a NUL is built with its length of 5, since otherwise the string would end
    // after "{}" and be valid JSON. Its error is expected at the NUL itself, offset 2.
    const std::vector<BrokenCase> cases = {
        {"empty", "", 0, "empty"},
        {"only whitespace", " \n\t", 3, "empty"},
        {"truncated", R"({"a": [1, 2)", 11, "array"},
        {"truncated string", R"({"a": "abc)", 10, "quotation"},
        {"trailing garbage", R"({"a": 1} x)", 9, "not be followed"},
        {"second root", "[] []", 3, "not be followed"},
        {"data after a NUL", std::string("{}\0{}", 5), 2, "after the root"},
        {"invalid UTF-8", "[\"a\xff\"]", 3, "encoding"},
        {"lone surrogate", R"(["\ud800"])", 2, "surrogate"},
        {"comment", "[1 /* no */]", 3, "array"},
        {"trailing comma", "[1, 2,]", 6, "Invalid value"},
        {"NaN", "[NaN]", 1, "Invalid value"},
        {"number too big", "[1e400]", 1, "too big"},
        {"control character in string", "[\"a\tb\"]", 3, "escape"},
        {"arrays one level too deep", nested("[", "]", JsonDocument::MAX_DEPTH + 1), limit,
         "deeper than 256"},
        {"100k nested arrays", deepArrays, limit, "deeper than 256"},
        {"100k nested objects", deepObjects, limit * 5, "deeper than 256"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // New for each case, so an offset or reason from the case before cannot satisfy the
        // checks.
        JsonDocument::ParseError error;
        EXPECT_FALSE(JsonDocument::parse(c.text, &error));
        EXPECT_EQ(error.offset, c.offset);
        EXPECT_THAT(error.reason, HasSubstr(c.reason));
        EXPECT_FALSE(JsonDocument::parse(c.text));  // and without an error to fill in
    }
}

TEST(JsonDocumentTest, ErrorsGiveLineAndColumn) {
    JsonDocument::ParseError error;
    EXPECT_FALSE(JsonDocument::parse("{\n  \"a\": 1,\n  \"b\" 2\n}", &error));
    EXPECT_EQ(error.line, 3);
    EXPECT_EQ(error.column, 7);
    EXPECT_THAT(error.message(), HasSubstr("line 3, column 7: Missing a colon"));
}

}  // namespace
}  // namespace qe
