// FlatJson: a text it takes reads as the general parser reads it (kinds, values, key order), and a
// text it does not take (broken, or outside what it reads itself) is refused; every shipped clip
// file is taken.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/object/BoundedJson.h"
#include "platform/object/FlatJson.h"
#include "platform/object/Resources.h"
#include "platform/store/Files.h"

using namespace wbn::platform;
using Json = nlohmann::ordered_json;

namespace {

::testing::AssertionResult Same(const FlatJson::Value& a, const Json& b, const std::string& at = "the top") {
    // The place grows with the recursion: for {"a": [1]} a wrong number is reported at "the
    // top/a/0".
    auto differ = [&](const std::string& what) { return ::testing::AssertionFailure() << what << " at " << at; };
    // The flat value picks the branch, and each branch first checks that the other parser found
    // the same kind. Without that check, get would throw on a mismatch instead of giving a
    // readable failure.
    switch (a.kind()) {
        case FlatJson::Kind::Null:
            return b.is_null() ? ::testing::AssertionSuccess() : differ("null against " + b.dump());
        case FlatJson::Kind::Boolean:
            if (!b.is_boolean() || b.get<bool>() != a.Boolean()) return differ("a flag against " + b.dump());
            return ::testing::AssertionSuccess();
        case FlatJson::Kind::Integer:
            // nlohmann stores non-negative integers as unsigned, and is_number_integer is true for
            // those as well, so 7 and -7 both pass here.
            if (!b.is_number_integer() || b.get<std::int64_t>() != a.Integer())
                return differ(std::to_string(a.Integer()) + " against " + b.dump());
            return ::testing::AssertionSuccess();
        case FlatJson::Kind::Real: {
            const double got = a.Double();
            // The spelling decides the kind, not the value: 1e3 must be a double although it is
            // whole, while -0 must be an integer.
            if (!b.is_number_float()) return differ("a double against " + b.dump());
            // The comparison is exact, so an error in the last bit fails. The sign is compared
            // apart because -0.0 == 0.0, and the float because it is a rounding of its own.
            if (got != b.get<double>() || std::signbit(got) != std::signbit(b.get<double>()) ||
                a.Float() != b.get<float>())
                return differ(std::to_string(got) + " against " + b.dump());
            return ::testing::AssertionSuccess();
        }
        case FlatJson::Kind::String:
            if (!b.is_string() || a.String() != b.get<std::string>()) return differ("a text against " + b.dump());
            return ::testing::AssertionSuccess();
        case FlatJson::Kind::Array: {
            // Equal sizes are settled first, so that the index below stays inside the other list.
            if (!b.is_array() || a.Size() != b.size()) return differ("a list against " + b.dump());
            ::testing::AssertionResult r = ::testing::AssertionSuccess();
            a.ForEachElement([&](size_t i, const FlatJson::Value& v) {
                // The walk is not stopped at a difference. The test of r keeps the first failure
                // from being overwritten by later elements.
                if (r) r = Same(v, b[i], at + "/" + std::to_string(i));
            });
            return r;
        }
        case FlatJson::Kind::Object: {
            if (!b.is_object() || a.Size() != b.size()) return differ("an object against " + b.dump());
            ::testing::AssertionResult r = ::testing::AssertionSuccess();
            // ordered_json keeps keys as written, so stepping this iterator beside the walk also
            // checks the order. A sorting json type would fail on {"z": 1, "a": 2}.
            auto it = b.begin();
            a.ForEachMember([&](std::string_view key, const FlatJson::Value& v) {
                if (!r) return;
                if (key != it.key()) r = differ("key " + std::string(key) + " against " + it.key());
                if (r) r = Same(v, it.value(), at + "/" + it.key());
                // Each member is looked up by its key too, because the walk alone would not show a
                // lookup that lands on another member.
                if (r && !Same(a.Find(key), it.value())) r = differ("found by key");
                ++it;
            });
            return r;
        }
    }
    return differ("an unknown kind");
}

struct Case {
    const char* what;
    std::string text;
    bool taken;  // read by the flat reader itself
};

// Several rows sit just beside a limit. 9007199254740993.0 is 2^53 + 1, which no double holds, so
// it must round to 9007199254740992. The bytes C0 AF spell "/" in two bytes where one is enough,
// which UTF-8 forbids. In the long object k3 comes back only after twenty different keys, so a
// check against near neighbours would miss it.
const Case kCases[] = {
    {"an object in written order", R"({"z": 1, "a": [true, false, null], "m": {"k": "v"}})", true},
    {"numbers of every kind", R"([0, -0, 7, -7, 1.5, -0.25, 1e3, 2E-2, 1e+2, 0.1, 123456789012, -0.0])", true},
    {"short decimals at the edge of exactness", R"([0.1, 0.3, 1234567.891, 99999999999999.9, 0.000000000000001])",
     true},
    {"numbers at the edges of the exact conversion",
     "[1e-7, -0.0, -0, 1e22, 1e23, 1e-22, 5e-23, 1E+2, 2.5e-3, 9007199254740992.0, 9007199254740993.0, 0.30000000000000004,"
     " 4.9e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 1e39, -1e39, 123456789012345678, -123456789012345678,"
     " 1234567890123456789, -1234567890123456789, 12345678901234567890e-5, 0.0000000000000000000001, 1e0, 0e5, 1e-0]",
     true},
    {"decimals with more digits than the quick way takes", R"([3.14159265358979323846, 1234567890123456.7])", true},
    {"the largest signed integers", R"([9223372036854775807, -9223372036854775808])", true},
    {"an unsigned integer past the signed range", "[18446744073709551615]", false},
    {"a double too large", "[1e400]", false},
    {"escapes", R"(["a\"b\\c\/d\b\f\n\r\t", "plain", "x\ny"])", true},
    {"a \\u escape", R"(["\u00e9"])", false},
    {"UTF-8 of every length", "[\"\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80\"]", true},
    {"an overlong UTF-8 sequence", "[\"\xc0\xaf\"]", false},
    {"a control character in a string", "[\"a\tb\"]", false},
    {"a byte-order mark", "\xef\xbb\xbf{\"a\": 1}", false},
    {"a key written twice", R"({"b": 1, "a": 2, "b": 3})", false},
    {"a key written twice among many",
     R"({"k0":0,"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k9":9,"k10":10,"k11":11,"k12":12,)"
     R"("k13":13,"k14":14,"k15":15,"k16":16,"k17":17,"k18":18,"k19":19,"k3":20})",
     false},
    {"many keys, none twice",
     R"({"k0":0,"k1":1,"k2":2,"k3":3,"k4":4,"k5":5,"k6":6,"k7":7,"k8":8,"k9":9,"k10":10,"k11":11,"k12":12,)"
     R"("k13":13,"k14":14,"k15":15,"k16":16,"k17":17,"k18":18,"k19":19})",
     true},
    {"equal keys in different objects", R"({"a": {"a": 1, "b": {"a": 2}}, "b": [{"a": 3}, {"a": 4}]})", true},
    {"spaces everywhere", " \n\t{ \"a\" :\r[ 1 , 2 ] } \n", true},
    {"empty containers", R"({"a": {}, "b": [], "c": ""})", true},
    {"a trailing comma", R"({"a": 1,})", false},
    {"a missing colon", R"({"a" 1})", false},
    {"text after the value", R"({"a": 1} x)", false},
    {"nothing", "", false},
    {"a leading zero", "[01]", false},
    {"a bare point", "[1.]", false},
    {"a bare exponent", "[1e]", false},
    {"a cut word", "[tru]", false},
    {"an unclosed string", R"(["abc)", false},
    {"an unclosed array", "[1, 2", false},
    {"a bare number", "42", true},
    {"nested a hundred deep", std::string(100, '[') + std::string(100, ']'), true},
    {"nested deeper than a hundred", std::string(101, '[') + std::string(101, ']'), false},
};

TEST(FlatJsonTest, ATextTakenReadsAsTheGeneralParserReadsItAndTheRestIsRefused) {
    for (const Case& c : kCases) {
        FlatJson flat;
        // The rows with 100 and 101 brackets lie on either side of this limit, so they have to
        // change together with it.
        const bool taken = flat.Read(c.text, kMaxJsonDepth);
        EXPECT_EQ(taken, c.taken) << c.what;
        if (!taken) {
            // After a refusal nothing of the part already read may be reachable, even when the
            // fault is at the very end, as in [1, 2 without its bracket.
            EXPECT_TRUE(flat.Root().Missing()) << c.what;
            continue;
        }
        Json want;
        // A throw here means that the flat reader took a text which is not JSON at all.
        ASSERT_NO_THROW(want = Json::parse(c.text)) << c.what;
        EXPECT_TRUE(Same(flat.Root(), want)) << c.what;
    }
}

TEST(FlatJsonTest, AValueReadAsAnotherKindAnswersItsNeutralValue) {
    FlatJson flat;
    ASSERT_TRUE(flat.Read(R"({"n": 3, "s": "x", "l": [1]})", kMaxJsonDepth));
    const FlatJson::Value root = flat.Root();
    EXPECT_TRUE(root.Find("absent").Missing());
    // Absent and null are different answers: a member written as null is there, and Missing is
    // what tells them apart.
    EXPECT_FALSE(root.Find("absent").IsNull());
    EXPECT_TRUE(root.Find("n").Find("n").Missing()) << "a number has no members";
    EXPECT_EQ(root.Find("s").Integer(), 0);
    // Nothing is converted between kinds: the number 3 read as a text gives "", not "3".
    EXPECT_EQ(root.Find("n").String(), "");
    // Size counts elements or members only, so the one-letter text answers 0 while the list of one
    // answers 1.
    EXPECT_EQ(root.Find("s").Size(), 0u);
    EXPECT_EQ(root.Find("l").Size(), 1u);
    EXPECT_FLOAT_EQ(root.Find("absent").Float(), 0);
}

TEST(FlatJsonTest, EveryShippedClipFileIsTakenAndReadsAsTheGeneralParserReadsIt) {
    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Resources::Root() + "/clips")) {
        if (entry.path().extension() != ".json") continue;
        auto text = Files::ReadAllText(entry.path().string());
        ASSERT_TRUE(text) << entry.path();
        FlatJson flat;
        ASSERT_TRUE(flat.Read(*text, kMaxJsonDepth)) << entry.path() << " would be read the slow way";
        EXPECT_TRUE(Same(flat.Root(), Json::parse(*text))) << entry.path();
        ++files;
    }
    // The loop checks nothing when it finds no files, so without this count an empty folder would
    // pass.
    EXPECT_GT(files, 100) << "the clips under " << Resources::Root() << " were not found";
}

}  // namespace
