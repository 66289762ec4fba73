#include <gtest/gtest.h>

#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "core/records/WBNLogData.h"

namespace wbn {
namespace {

using nlohmann::json;

TEST(WBNLogDataTest, FreshRecordDictionary) {
    const WBNLogData record(WBNLogEventType::PUZZLE_START);
    EXPECT_TRUE(record.eventData.empty());
    EXPECT_EQ(record.EventDataToJSONString(), "{}");
    const auto d = record.ToDictionary();
    EXPECT_EQ(d.dump(), R"({"event_id":"124","level_time":"0","level":null,"data":"{}"})");
}

TEST(WBNLogDataTest, LevelTimeRoundsHalvesAwayFromZero) {
    const struct {
        double time;
        const char* text;
    } cases[] = {
        {0.03125, "0.0313"}, {-0.03125, "-0.0313"}, {1.23456, "1.2346"}, {2.5, "2.5"}, {-0.00001, "0"}, {12, "12"},
    };
    for (const auto& c : cases) {
        WBNLogData record(WBNLogEventType::LIFT_OBJECT);
        record.puzzleTime = c.time;
        EXPECT_EQ(record.ToDictionary()["level_time"], c.text) << c.time;
    }
}

TEST(WBNLogDataTest, EventDataKeepsTheOrderOfFirstSettingAndWritesEveryValueAsText) {
    WBNLogData record(WBNLogEventType::DROP_OBJECT,
                      {{"objectID", "1234"}, {"instanceID", 2}, {"location", static_cast<long>(177)}});
    record.eventData.Set("objectID", "5555");  // replaced in place
    record.eventData.Set("Wumbelin_X", 12.5f);
    record.eventData.Set("flag", true);
    EXPECT_EQ(record.EventDataToJSONString(),
              R"({"objectID":"5555", "instanceID":"2", "location":"177", "Wumbelin_X":"12.5", "flag":"True"})");
    ASSERT_NE(record.eventData.Get("instanceID"), nullptr);
    EXPECT_EQ(*record.eventData.Get("instanceID"), "2");
    EXPECT_EQ(record.eventData.Get("missing"), nullptr);
}

TEST(WBNLogDataTest, ValuesThatNeedEscapingStayValidJson) {
    const std::string tricky = "Ann \"the\" \\best\\\n\ttab\x01 ñ";
    WBNLogData record(WBNLogEventType::CREATE_NEW_GAME, {{"user\"name", tricky}, {"plain", "ok"}});
    const json data = json::parse(record.EventDataToJSONString());
    EXPECT_EQ(data["user\"name"], tricky);
    EXPECT_EQ(data["plain"], "ok");

    // The whole record reads back too, with "data" a string that holds the JSON object.
    const json whole = json::parse(record.ToString(1700000000.25));
    EXPECT_EQ(json::parse(whole["data"].get<std::string>())["user\"name"], tricky);
}

TEST(WBNLogDataTest, BytesThatAreNotUtf8AreReplacedNotPassedThrough) {
    WBNLogData record(WBNLogEventType::CREATE_NEW_GAME, {{"name", std::string("Bo\xff\xc3")}});
    const json data = json::parse(record.EventDataToJSONString());
    EXPECT_EQ(data["name"], "Bo\xEF\xBF\xBD\xEF\xBF\xBD");
    record.level = std::string("L\xfe");
    EXPECT_NO_THROW(json::parse(record.ToString(0)));
}

TEST(WBNLogDataTest, RecordTextIsOneCompactObjectInTheFixedOrder) {
    WBNLogData record(WBNLogEventType::PUZZLE_EXIT, {{"reason", WBNLogExitReasonName(WBNLogExitReason::QUIT_TO_MAP)}});
    EXPECT_EQ(record.ToString(12.5),
              R"({"event_id":"128","level_time":"0","level":null,"data":"{\"reason\":\"QUIT_TO_MAP\"}","timestamp":"12.5"})");
    record.level = "3";
    EXPECT_EQ(json::parse(record.ToString(1))["level"], "3");
}

TEST(WBNLogDataTest, PuzzleCodeOfEveryModule) {
    const std::pair<Module, const char*> cases[] = {
        {Module::Map, "01"},           {Module::WumbelinIsle, "02"},     {Module::ZodidivoZavidi, "06"},
        {Module::RizudEzerArira, "14"}, {Module::DovavOzav, "09"},        {Module::ZirovuzArad, "03"},
        {Module::Ferryboat, "10"},     {Module::Toads, "17"},            {Module::RuvazUzuz, "13"},
        {Module::Ravezu, "07"},        {Module::VivurIzudivur, "15"},     {Module::DezuvurAzer, "08"},
        {Module::ZizadAdar, "04"},     {Module::ZerurAved, "16"},        {Module::VivireDirodiz, "11"},
        {Module::ZozuzidivureRedid, "12"}, {Module::Wumbelinville, "05"}, {Module::MapInterstitial, "01"},
        {Module::CliffScene, "01"},    {Module::Intro, "01"},            {Module::RoadToWumbelinville, "01"},
    };
    for (const auto& [m, code] : cases) EXPECT_EQ(WBNLogData::GenerateLevelString(m, 3), code) << ModuleName(m);
    EXPECT_EQ(WBNLogData::GenerateLevelString(Module::Toads, -1), "17");
}

TEST(WBNLogDataTest, CodeTablesHaveTheirMembersAndNames) {
    std::set<int> codes;
    std::set<std::string> names;
#define WBN_TEST_COLLECT(name, number)                                                     \
    codes.insert(number);                                                                  \
    names.insert(#name);                                                                   \
    EXPECT_EQ(WBNLogEventTypeName(WBNLogEventType::name), #name);                          \
    EXPECT_EQ(static_cast<int>(WBNLogEventType::name), number);
    WBN_LOG_EVENT_TYPES(WBN_TEST_COLLECT)
#undef WBN_TEST_COLLECT
    EXPECT_EQ(codes.size(), 102u);
    EXPECT_EQ(names.size(), 102u);
    EXPECT_EQ(*codes.begin(), 12);
    EXPECT_EQ(*codes.rbegin(), 307);

    int locations = 0;
#define WBN_TEST_COUNT(name, number) ++locations;
    WBN_LOG_LOCATIONS(WBN_TEST_COUNT)
#undef WBN_TEST_COUNT
    EXPECT_EQ(locations, 73);
    // Building n of the town is location 221 + n.
    EXPECT_EQ(WBNLogLocationName(static_cast<WBNLogLocation>(221 + 1)), "CLOCKTOWER");
    EXPECT_EQ(WBNLogLocationName(static_cast<WBNLogLocation>(221 + 16)), "MONUMENT");
    for (int n = 170; n <= 241; ++n) EXPECT_NE(WBNLogLocationName(static_cast<WBNLogLocation>(n)), std::to_string(n));
    EXPECT_EQ(WBNLogLocationName(static_cast<WBNLogLocation>(2)), "2");

    EXPECT_EQ(WBNLogPuzzleName(WBNLogPuzzle::TOADS), "TOADS");
    EXPECT_EQ(static_cast<int>(WBNLogPuzzle::TOADS), 17);
    EXPECT_EQ(WBNLogExitReasonName(WBNLogExitReason::ABORTED), "ABORTED");
    EXPECT_EQ(static_cast<int>(WBNLogExitReason::ABORTED), 8);
    EXPECT_EQ(WBNLogEventTypeName(static_cast<WBNLogEventType>(500)), "500");
}

}  // namespace
}  // namespace wbn
