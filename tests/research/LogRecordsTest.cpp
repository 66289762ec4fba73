// The client's own JSON writer (escapes, number forms, value kinds) and the
// game-log and device records it writes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "research/client/LogData.h"
#include "research/internal/JsonWriter.h"

namespace wbn::testing {
namespace {

using TraceHavenSDK::DeviceLogData;
using TraceHavenSDK::GameLogData;
using namespace TraceHavenSDK::Internal;

TEST(JsonWriterTest, TextsEscapeEverythingOutsidePrintableAsciiInUpperCaseHex) {
    // One text, two expected forms: Ascii escapes DEL and whatever lies beyond ASCII, while
    // Standard passes those bytes through unchanged, even when they are not valid UTF-8. Control
    // characters, quotes and backslashes are escaped in both.
    struct Case {
        std::string text, ascii, standard;
    };
    // A character beyond U+FFFF becomes two escapes, a surrogate pair: U+1F600 gives D83D and
    // DE00. Each bad byte gives its own FFFD, hence two for C0 AF. Texts with a NUL need the
    // explicit length, since a plain literal would end at it.
    const std::vector<Case> cases = {
        {"plain text 123", R"("plain text 123")", R"("plain text 123")"},
        {"say \"hi\" \\ there", R"("say \"hi\" \\ there")", R"("say \"hi\" \\ there")"},
        {"\n\r\t\b\f", R"("\n\r\t\b\f")", R"("\n\r\t\b\f")"},
        {std::string("\x01\x1f", 2), R"("\u0001\u001F")", R"("\u0001\u001F")"},
        {"\x7f", R"("\u007F")", "\"\x7f\""},
        {"caf\xc3\xa9", R"("caf\u00E9")", "\"caf\xc3\xa9\""},
        {"\xe2\x82\xac", R"("\u20AC")", "\"\xe2\x82\xac\""},
        {"\xf0\x9f\x98\x80", R"("\uD83D\uDE00")", "\"\xf0\x9f\x98\x80\""},
        {"a\xffz", R"("a\uFFFDz")", "\"a\xffz\""},
        {"\xc0\xaf", R"("\uFFFD\uFFFD")", "\"\xc0\xaf\""},  // an overlong "/" is not UTF-8
        {std::string("nul\0in", 6), R"("nul\u0000in")", R"("nul\u0000in")"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JsonWriter::Quote(c.text, Escaping::Ascii), c.ascii) << c.text;
        EXPECT_EQ(JsonWriter::Quote(c.text, Escaping::Standard), c.standard) << c.text;
    }
}

TEST(JsonWriterTest, DoublesUseTheGeneralFormWithPointZeroForWholeNumbers) {
    struct Case {
        double value;
        const char* text;
    };
    // At most 15 significant digits are written, so 0.1f widened to double shows its error as
    // 0.100000001490116. The exponent form starts at 1E+15 and below 0.0001, with at least two
    // exponent digits. NaN and infinity have no JSON number and become null.
    const Case cases[] = {
        {4, "4.0"},
        {3.5, "3.5"},
        {12.25, "12.25"},
        {-0.5, "-0.5"},
        {0, "0.0"},
        {static_cast<double>(0.1f), "0.100000001490116"},
        {1.0 / 3.0, "0.333333333333333"},
        {1e20, "1E+20"},
        {1e15, "1E+15"},
        {123456789012345.0, "123456789012345.0"},
        {1.5e-5, "1.5E-05"},
        {0.0001, "0.0001"},
        {1700000000.125, "1700000000.125"},
        {std::numeric_limits<double>::quiet_NaN(), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
    };
    for (const Case& c : cases) {
        // AppendDouble adds to the end of the string it is given, so each case needs an empty one.
        std::string out;
        JsonWriter::AppendDouble(out, c.value);
        EXPECT_EQ(out, c.text) << c.value;
    }
}

TEST(JsonWriterTest, EachKindOfValueHasItsForm) {
    struct Case {
        JsonValue value;
        const char* text;
    };
    // A plain char is a one-character text, while signed char and unsigned char are numbers. The
    // char 0xE9 is read as code point U+00E9. The two 64-bit extremes must come out exact, which a
    // detour through double would spoil. Nested arrays keep their nesting, but FromRows joins its
    // rows into one flat array.
    const std::vector<Case> cases = {
        {JsonValue(), "null"},
        {true, "true"},
        {false, "false"},
        {42, "42"},
        {static_cast<short>(-7), "-7"},
        {static_cast<signed char>(-3), "-3"},
        {static_cast<unsigned char>(200), "200"},
        {'x', R"("x")"},
        {'"', R"("\"")"},
        {static_cast<char>(0xE9), R"("\u00E9")"},
        {std::numeric_limits<long long>::min(), "-9223372036854775808"},
        {std::numeric_limits<unsigned long long>::max(), "18446744073709551615"},
        {0.25f, "0.25"},
        {"text", R"("text")"},
        {std::vector<int>{1, 2, 3}, "[1,2,3]"},
        {JsonArray{JsonArray{1, 2}, JsonArray{}}, "[[1,2],[]]"},
        {JsonValue::FromRows(std::vector<std::vector<float>>{{1, 2}, {3, 4}, {5, 6}}), "[1.0,2.0,3.0,4.0,5.0,6.0]"},
    };
    for (const Case& c : cases) EXPECT_EQ(JsonWriter::Write(c.value), c.text);
}

// Setting "b" again changes its value to 3 but not its place, so it still comes before "a".
// Records rely on a stable order for their expected texts.
TEST(JsonWriterTest, ObjectsKeepTheOrderEachKeyWasFirstSet) {
    JsonObject o;
    o.Set("b", 1);
    o.Set("a", 2);
    o.Set("b", 3);  // replaced in place
    o.Set("c", JsonObject());
    EXPECT_EQ(JsonWriter::Write(o), R"({"b":3,"a":2,"c":{}})");
}

TEST(LogRecordTest, AGameLogRecordListsItsFieldsInOrderWithTheTimestampLast) {
    GameLogData bare;
    bare.SetEventId(12);
    bare.SetLevel(2);
    bare.SetLevelTime(3.5);
    // Nothing was set with Set, so there is no "data" key at all, rather than an empty one. The
    // argument of ToString becomes the timestamp.
    EXPECT_EQ(bare.ToString(12.25), R"({"event_id":12,"level":2,"level_time":3.5,"timestamp":12.25})");

    GameLogData withData;
    withData.SetEventId(12);
    withData.SetLevel(2);
    withData.SetLevelTime(4);
    // Set fills the record's data, not its top level: {"a":1} is written as JSON first and then
    // placed in the record as a string, with its quotes escaped.
    withData.Set("a", 1);
    EXPECT_EQ(withData.ToString(12.25),
              R"({"event_id":12,"level":2,"level_time":4.0,"data":"{\"a\":1}","timestamp":12.25})");
}

TEST(LogRecordTest, EventDataIsEscapedOnceInsideAndOnceMoreAsTheDataString) {
    GameLogData record;
    record.SetEventId(124);
    record.StoreEventData({{"name", "Ren\xc3\xa9"}, {"quote", "a\"b"}, {"sample", 0.1f}});
    EXPECT_EQ(record.ToString(1.5),
              R"({"event_id":124,"data":"{\"name\":\"Ren\\u00E9\",\"quote\":\"a\\\"b\",\"sample\":0.100000001490116}","timestamp":1.5})");
}

TEST(LogRecordTest, WritingARecordAgainRestampsItWithoutMovingItsFields) {
    GameLogData record;
    record.SetEventId(1);
    record.Set("k", "v");
    (void)record.ToString(1);
    // The first writing stamped the record with 1. The second must replace that stamp, not add
    // another, and must not escape the data a second time.
    EXPECT_EQ(record.ToString(2), R"({"event_id":1,"data":"{\"k\":\"v\"}","timestamp":2.0})");
    EXPECT_EQ(record.EventId(), 1);
}

TEST(LogRecordTest, ADeviceRecordCarriesFlatSamplesTimestampsAndTheDevice) {
    DeviceLogData record;
    // Three rows of two become six numbers in row order. Three timestamps stand beside them, one
    // for each row, and the row width itself is not written.
    record.Set("Samples", JsonValue::FromRows(std::vector<std::vector<float>>{{0.5f, 1}, {2, 0.1f}, {3, 4}}));
    record.Set("Timestamps", std::vector<double>{10, 10.5, 11});
    record.Set("Device", "N,T,S");
    // A device record has no event id or level: just the data string and the timestamp, where 99
    // is written as 99.0 like any whole double.
    EXPECT_EQ(record.ToString(99),
              R"({"data":"{\"Samples\":[0.5,1.0,2.0,0.100000001490116,3.0,4.0],\"Timestamps\":[10.0,10.5,11.0],\"Device\":\"N,T,S\"}","timestamp":99.0})");
}

}  // namespace
}  // namespace wbn::testing
