// Reading JSON within the nesting limit: every text reads as the general parser reads it (the same
// values, number kinds and key order) or is refused with the general parser's own message; and
// every JSON asset the game ships reads the same both ways.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/object/BoundedJson.h"
#include "platform/object/Resources.h"
#include "platform/store/Files.h"

using namespace wbn::platform;

namespace {

// The same value, kind for kind (5 as a signed and as an unsigned number compare equal otherwise)
// and, in objects, key for key in order.
template <typename Json>
::testing::AssertionResult Same(const Json& a, const Json& b, const std::string& at = "the top") {
    // Kinds are settled before anything else, so the branches below can ask only what a is: past
    // this line b is an object or an array whenever a is.
    if (a.type() != b.type()) return ::testing::AssertionFailure() << "kinds differ at " << at;
    if (a.is_object()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << "sizes differ at " << at;
        // Stopping on x alone is enough because the sizes were found equal above. The order of
        // keys matters for ordered_json, which keeps them as written; plain json iterates its keys
        // sorted, so there both sides come in the same order anyway.
        for (auto x = a.begin(), y = b.begin(); x != a.end(); ++x, ++y) {
            if (x.key() != y.key()) return ::testing::AssertionFailure() << "keys differ at " << at << ": " << x.key();
            // The path grows on the way down, so a difference inside {"m": {"k": "v"}} is reported
            // at "the top/m/k".
            if (auto r = Same(x.value(), y.value(), at + "/" + x.key()); !r) return r;
        }
        return ::testing::AssertionSuccess();
    }
    if (a.is_array()) {
        if (a.size() != b.size()) return ::testing::AssertionFailure() << "sizes differ at " << at;
        for (size_t i = 0; i < a.size(); ++i)
            if (auto r = Same(a[i], b[i], at + "/" + std::to_string(i)); !r) return r;
        return ::testing::AssertionSuccess();
    }
    // Single values are compared as written text, because == takes 0.0 and -0.0 for equal while
    // dump() writes them differently.
    if (a.dump() != b.dump()) return ::testing::AssertionFailure() << a.dump() << " against " << b.dump() << " at " << at;
    return ::testing::AssertionSuccess();
}

// What the general parser makes of a text: the value, or its message.
template <typename Json, typename Read>
void ExpectReadAsTheGeneralParserDoes(const std::string& text, Read read, const std::string& what) {
    // An empty message stands for "did not throw", so both start empty and are filled only in the
    // catch blocks.
    std::string wantError, gotError;
    Json want, got;
    try {
        want = Json::parse(text);
    } catch (const std::exception& e) {
        wantError = e.what();
    }
    // A second try of its own, so the reader under test still runs when the general parser has
    // refused the text.
    try {
        got = read(text);
    } catch (const std::exception& e) {
        gotError = e.what();
    }
    EXPECT_EQ(gotError, wantError) << what;
    // When one side refused, the messages have already been compared above and that side's value
    // is still null, so comparing the values would say nothing more.
    if (wantError.empty() && gotError.empty()) {
        EXPECT_TRUE(Same(got, want)) << what;
    }
}

// Both kinds are needed because they store objects differently: {"b": 1, "a": 2, "b": 3} becomes
// a, b in plain json but b, a in ordered_json, with b at 3 in both.
void ExpectBothKinds(const std::string& text, const std::string& what) {
    ExpectReadAsTheGeneralParserDoes<nlohmann::json>(text, ParseBoundedJson, what);
    ExpectReadAsTheGeneralParserDoes<nlohmann::ordered_json>(text, ParseBoundedOrderedJson, what);
}

struct Case {
    const char* what;
    std::string text;
};

const Case kCases[] = {
    {"an object in written order", R"({"z": 1, "a": [true, false, null], "m": {"k": "v"}})"},
    {"a key written twice (the last value, in the first place)", R"({"b": 1, "a": 2, "b": 3})"},
    {"numbers of every kind", R"([0, -0, 7, -7, 1.5, -0.25, 1e3, 2E-2, 1e+2, 0.1, 123456789012])"},
    {"numbers at the edges of the exact conversion",
     "[1e-7, -0.0, -0, 1e22, 1e23, 1e-22, 5e-23, 9007199254740993.0, 0.30000000000000004, 4.9e-324, 1e39,"
     " 123456789012345678, -123456789012345678, 1234567890123456789, -1234567890123456789, 9999999999999999999,"
     " 12345678901234567890e-5, 0.0000000000000000000001, 0e5]"},
    {"the largest integers", R"([18446744073709551615, -9223372036854775808])"},
    {"integers past the largest (read as doubles)", R"([18446744073709551616, -9223372036854775809])"},
    {"a double too large", "[1e400]"},
    {"escapes", R"(["a\"b\\c\/d\b\f\n\r\t"])"},
    {"a \\u escape and a surrogate pair", R"(["\u00e9 \ud83d\ude00"])"},
    {"UTF-8 of every length", "[\"\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\"]"},
    {"an overlong UTF-8 sequence", "[\"\xc0\xaf\"]"},
    {"a UTF-8 surrogate", "[\"\xed\xa0\x80\"]"},
    {"a cut UTF-8 sequence", "[\"\xe2\x82\"]"},
    {"a control character in a string", "[\"a\tb\"]"},
    {"a byte-order mark", "\xef\xbb\xbf{\"a\": 1}"},
    {"spaces everywhere", " \n\t{ \"a\" :\r[ 1 , 2 ] } \n"},
    {"empty containers", R"({"a": {}, "b": [], "c": ""})"},
    {"a trailing comma", R"({"a": 1,})"},
    {"a missing colon", R"({"a" 1})"},
    {"text after the value", R"({"a": 1} x)"},
    {"two values", "1 2"},
    {"nothing", ""},
    {"only spaces", "   "},
    {"a leading zero", "[01]"},
    {"a bare point", "[1.]"},
    {"a point first", "[.5]"},
    {"a bare minus", "[-]"},
    {"a bare exponent", "[1e]"},
    {"a cut word", "[tru]"},
    {"an unclosed string", R"(["abc)"},
    {"an unclosed array", "[1, 2"},
    {"a comment", "[1] // no"},
    {"a bare string", R"("just text")"},
    {"a bare number", "42"},
    {"nested a hundred deep", std::string(100, '[') + std::string(100, ']')},
};

TEST(BoundedJsonTest, EveryTextReadsAsTheGeneralParserReadsIt) {
    for (const Case& c : kCases) ExpectBothKinds(c.text, c.what);
}

TEST(BoundedJsonTest, EveryShippedJsonAssetReadsTheSameBothWays) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Resources::Root())) {
        if (entry.path().extension() != ".json") continue;
        auto text = Files::ReadAllText(entry.path().string());
        // An unreadable file ends the test here, because the text is dereferenced on the next
        // line.
        ASSERT_TRUE(text) << entry.path();
        ExpectBothKinds(*text, entry.path().string());
        ++files;
    }
    // A wrong or empty folder would give the loop nothing to compare and the test would pass; the
    // minimum count turns that into a failure.
    EXPECT_GT(files, 100) << "the assets folder " << Resources::Root() << " was not found whole";
}

}  // namespace
