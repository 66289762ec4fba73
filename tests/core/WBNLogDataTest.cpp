// The research log record: its text forms, the puzzle code and the four code tables.
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "core/records/WBNLogData.h"

namespace wbn {
namespace {

using nlohmann::json;

TEST(WBNLogDataTest, FreshRecordDictionary) {
    // Only the event type is given. Level time and level keep their defaults, and an unset level
    // is written as JSON null, not as an empty string. The event number and the time are written
    // as text, and the event data is a string that itself holds JSON.
    const WBNLogData record(WBNLogEventType::PUZZLE_START);
    EXPECT_TRUE(record.eventData.empty());
    EXPECT_EQ(record.EventDataToJSONString(), "{}");
    const auto d = record.ToDictionary();
    EXPECT_EQ(d.dump(), R"({"event_id":"124","level_time":"0","level":null,"data":"{}"})");
}

TEST(WBNLogDataTest, LevelTimeRoundsHalvesAwayFromZero) {
    // Times keep at most four decimals and lose trailing zeros. 0.03125 is 1/32, exact in binary,
    // so it is a true tie: away from zero gives 0.0313, where rounding to even would give 0.0312.
    // A tiny negative time rounds to "0" with no minus sign.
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
    // Setting a key that exists changes its value but not its place, so objectID is still first in
    // the text below.
    record.eventData.Set("objectID", "5555");  // replaced in place
    record.eventData.Set("Wumbelin_X", 12.5f);
    record.eventData.Set("flag", true);
    // The spacing is part of the format: a comma and a space between pairs, none after the colon.
    // A bool is written as "True" with a capital, and numbers are quoted like the rest.
    EXPECT_EQ(record.EventDataToJSONString(),
              R"({"objectID":"5555", "instanceID":"2", "location":"177", "Wumbelin_X":"12.5", "flag":"True"})");
    // Get returns a pointer, null for a key that was never set, so the test asserts it before
    // reading through it.
    ASSERT_NE(record.eventData.Get("instanceID"), nullptr);
    EXPECT_EQ(*record.eventData.Get("instanceID"), "2");
    EXPECT_EQ(record.eventData.Get("missing"), nullptr);
}

TEST(WBNLogDataTest, ValuesThatNeedEscapingStayValidJson) {
    const std::string tricky = "Ann \"the\" \\best\\\n\ttab\x01 ñ";
    // The key holds a quote as well as the value, because both sides of a pair need escaping.
    WBNLogData record(WBNLogEventType::CREATE_NEW_GAME, {{"user\"name", tricky}, {"plain", "ok"}});
    const json data = json::parse(record.EventDataToJSONString());
    EXPECT_EQ(data["user\"name"], tricky);
    EXPECT_EQ(data["plain"], "ok");

    // The whole record reads back too, with "data" a string that holds the JSON object.
    const json whole = json::parse(record.ToString(1700000000.25));
    // The event data is escaped twice, once as an object and once more as a string inside the
    // record, so it takes two parses to reach the value.
    EXPECT_EQ(json::parse(whole["data"].get<std::string>())["user\"name"], tricky);
}

TEST(WBNLogDataTest, BytesThatAreNotUtf8AreReplacedNotPassedThrough) {
    // The byte FF never occurs in UTF-8, and C3 opens a two-byte sequence that the text ends
    // before completing. Each of them becomes its own U+FFFD, which is EF BF BD in UTF-8.
    WBNLogData record(WBNLogEventType::CREATE_NEW_GAME, {{"name", std::string("Bo\xff\xc3")}});
    const json data = json::parse(record.EventDataToJSONString());
    EXPECT_EQ(data["name"], "Bo\xEF\xBF\xBD\xEF\xBF\xBD");
    record.level = std::string("L\xfe");
    // The level needs the same replacement as the event data: the JSON parser rejects malformed
    // UTF-8, so one raw byte here would make the whole record unreadable.
    EXPECT_NO_THROW(json::parse(record.ToString(0)));
}

TEST(WBNLogDataTest, RecordTextIsOneCompactObjectInTheFixedOrder) {
    WBNLogData record(WBNLogEventType::PUZZLE_EXIT, {{"reason", WBNLogExitReasonName(WBNLogExitReason::QUIT_TO_MAP)}});
    // ToString puts the timestamp after the four keys of ToDictionary, which does not hold it. The
    // time is passed in by the caller and written as text, like the level time.
    EXPECT_EQ(record.ToString(12.5),
              R"({"event_id":"128","level_time":"0","level":null,"data":"{\"reason\":\"QUIT_TO_MAP\"}","timestamp":"12.5"})");
    record.level = "3";
    EXPECT_EQ(json::parse(record.ToString(1))["level"], "3");
}

// The record's text is what the JSON library makes of its dictionary, whatever it holds.
TEST(WBNLogDataTest, RecordTextIsTheDictionaryAsTheJsonLibraryWritesIt) {
    // Each row fills the places where free text can enter, the event data and the level, with a
    // kind of character that the writer has to treat specially.
    struct Case {
        const char* what;
        WBNLogEventData data;
        std::optional<std::string> level;
        double time, timestamp;
    } cases[] = {
        {"empty", {}, std::nullopt, 0, 0},
        {"plain", {{"a", "1"}, {"b", "two words"}}, "07", 1.23456, 1700000000.25},
        {"quotes and backslashes", {{"q\"k", "a \"b\" \\c\\"}}, "3", -0.03125, 12.5},
        {"control characters", {{"t", "tab\there\nline\x01\x1f\x7f"}}, std::nullopt, 2.5, 1},
        {"other scripts", {{"name", "Ren\xc3\xa9 \xe2\x98\x83"}}, "niv\xc3\xa9l", 0, 3},
        {"not UTF-8", {{"name", std::string("Bo\xff\xc3")}}, std::string("L\xfe"), 0, 4},
        {"a control character in the level", {}, std::string("a\tb"), 0, 5},
    };
    for (const Case& c : cases) {
        WBNLogData record(WBNLogEventType::DROP_OBJECT, c.data);
        record.level = c.level;
        record.puzzleTime = c.time;
        // The ordered JSON type keeps insertion order, so the timestamp added next lands last,
        // where ToString writes it. The plain json type would sort the keys and the texts could
        // not match.
        nlohmann::ordered_json d = record.ToDictionary();
        d["timestamp"] = WBNLogValue(c.timestamp).text;  // the time as every value is written
        EXPECT_EQ(record.ToString(c.timestamp),
                  d.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace))
            << c.what;
    }
}

TEST(WBNLogDataTest, PuzzleCodeOfEveryModule) {
    // The code is the puzzle's number in two digits, not the Module value: ZirovuzArad is 5 in a
    // saved creature but "03" here. Modules without a puzzle of their own, such as Intro or
    // CliffScene, share the map's "01".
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
    // The level argument leaves the code alone, even when negative: Toads gives the "17" of the
    // table above for -1 as well as for 3.
    EXPECT_EQ(WBNLogData::GenerateLevelString(Module::Toads, -1), "17");
}

// The four code tables as the research service reads them, member by member, written out here
// rather than taken from the table the code is built from: a renumbered, renamed or swapped
// member fails.
template <typename E>
struct Pin {
    // The member ties a row to the code at compile time: if it is renamed or removed, the table no
    // longer builds. The name and number are then compared at run time.
    E member;
    const char* name;
    int number;
};

// The macro writes the member and its text from one token, so the two cannot differ within a row.
// It is undefined after each table because the next one defines P again for another enumeration.
#define P(name, number) Pin<WBNLogEventType>{WBNLogEventType::name, #name, number}
// The numbers have gaps, for example between CAPTIONS_OFF at 119 and PUZZLE_START at 124. Members
// therefore need explicit values; counting up from the one before would go wrong at the first gap.
const Pin<WBNLogEventType> kEventTypes[] = {
    P(UNLOCK_CONTENT, 12), P(START_CONTENT, 13), P(END_CONTENT, 14), P(CREATE_NEW_GAME, 101),
    P(SELECT_ANOTHER_GAME, 102), P(ACHIEVEMENT_WUMBELINVILLE_BUILDING, 103), P(ACHIEVEMENT_NEW_LEVEL_UNLOCKED, 104),
    P(GAME_SESSION_START, 105), P(GAME_SESSION_END, 106), P(SELECT_PUZZLE, 107), P(SELECT_PUZZLE_LEVEL, 108),
    P(SELECT_MAP, 109), P(SELECT_HELP, 110), P(PRACTICE_MODE_ON, 111), P(PRACTICE_MODE_OFF, 112), P(PAUSE_GAME, 113),
    P(RESUME_GAME, 114), P(ABANDON_JOURNEY_DIALOG, 115), P(DELETE_GAME, 116), P(CHANGE_LANGUAGE, 117),
    P(CAPTIONS_ON, 118), P(CAPTIONS_OFF, 119), P(PUZZLE_START, 124), P(PUZZLE_EXIT, 128), P(LIFT_OBJECT, 140),
    P(DROP_OBJECT, 141), P(OBJECT_MOVE_ACCEPTED, 142), P(OBJECT_MOVE_REJECTED, 143), P(OBJECT_STUCK, 144),
    P(WUMBELIN_EJECTED, 145), P(OBJECT_UNSTUCK, 146), P(ROLL_DICE_ALL_WUMBELINS, 150), P(ROLL_DICE_ONE_WUMBELIN, 151),
    P(SELECT_WUMBELIN_ATTRIBUTE, 152), P(RETURN_WUMBELIN_CAVE, 153), P(SPAWN_WUMBELIN, 154),
    P(REJECTED_NOT_UNIQUE, 155), P(REJECTED_TOO_MANY, 156), P(SELECT_PIZZA_TOPPING, 160),
    P(SELECT_ICE_CREAM_TOPPING, 161), P(REMOVE_PIZZA_TOPPING, 162), P(REMOVE_ICE_CREAM_TOPPING, 163),
    P(DELIVER_PIZZA_ICE_CREAM, 164), P(TROLL_ACCEPTS, 165), P(TROLL_WANTS_MORE, 166),
    P(TROLL_DISLIKES_SOMETHING, 167), P(TROLL_REJECTS_DELIVERY, 168), P(SELECT_MUDBALL_ATTRIBUTE, 180),
    P(LAUNCH_MUDBALL, 183), P(HIT_EMPTY_TILE, 184), P(HIT_DOTS_TILE, 185), P(HIT_REPEAT_TILE, 188),
    P(PULL_LEVER, 200), P(RELEASE_LEVER, 201), P(MIRROR_IMAGE_ACCEPTED, 202), P(MIRROR_IMAGE_REJECTED, 203),
    P(LIFT_FILTER, 204), P(DROP_FILTER, 205), P(FILTER_MOVED, 206), P(REFRESH_WALL, 207), P(HIT_TARGET_GRID, 210),
    P(RELEASE_BUBBLE_FROM_SPARKLE_GRID, 211), P(BUBBLE_COLLISION, 212), P(CHANGE_ARROW_DIRECTION, 213),
    P(TURN_LEFT, 214), P(TURN_RIGHT, 215), P(BEEHIVE_STIRS, 230), P(BEES_RELEASED, 231),
    P(DURUR_CHASES_WUMBELIN, 232), P(CUBBY_SCROLL, 240), P(EASTER_EGG_START, 241), P(EASTER_EGG_END, 242),
    P(STONES_CONNECT, 250), P(STONES_DISCONNECT, 251), P(REFRESH_SOLUTION, 260),
    P(OBJECT_PLACED_IN_CORRECT_LOCATION, 270), P(OBJECT_RECOVERED, 271), P(WUMBELIN_HOP_ON_TOAD, 280),
    P(TOAD_TURN_LEFT, 281), P(TOAD_TURN_RIGHT, 282), P(TOAD_TURN_180, 283), P(TOAD_SWIM_BACK, 284),
    P(TOAD_SWIM_AWAY, 285), P(CRAB_START, 286), P(CRAB_EXIT, 287), P(CRAB_TURN_LEFT, 288), P(CRAB_TURN_RIGHT, 289),
    P(CRAB_TURN_180, 290), P(TOAD_CRAB_COLLISION, 291), P(CRAB_CRAB_COLLISION, 292), P(WAND_ON, 293),
    P(WAND_OFF, 294), P(WAND_SELECT_FIRST_LILYPAD, 295), P(WAND_SELECT_SECOND_LILYPAD, 296),
    P(ACHIEVEMENT_OTHER, 300), P(SHOW_ACHIEVEMENTS, 301), P(HIDE_ACHIEVEMENTS, 302),
    P(SCROLL_LEFT_WUMBELINVILLE, 303), P(SCROLL_RIGHT_WUMBELINVILLE, 304), P(NEW_BUILDING_APPEARS, 305),
    P(ANIMATION_END, 306), P(RECOVERED_FROM_ERROR_DIALOG, 307),
};
#undef P

#define P(name, number) Pin<WBNLogLocation>{WBNLogLocation::name, #name, number}
// After GRID the numbers run without a gap from 170 to 241, so a member inserted in the middle
// cannot take a fresh number without shifting others. New ones fit only outside that run.
const Pin<WBNLogLocation> kLocations[] = {
    P(GRID, 1), P(PUZZLE_START_AREA, 170), P(PUZZLE_EXIT_AREA, 171), P(PUZZLE_TRANSITION, 172), P(WUMBELIN_ISLE, 173),
    P(WUMBELIN_ISLE_CAVE_DOOR, 174), P(ZIROVUZ_ARAD, 175), P(ZIZAD_ADAR, 176), P(WUMBELINVILLE, 177), P(PATH1, 178),
    P(PATH2, 179), P(PATH3, 180), P(PATH4, 181), P(PATH1_HOLDING_AREA, 182), P(PATH2_HOLDING_AREA, 183),
    P(PATH3_HOLDING_AREA, 184), P(PATH4_HOLDING_AREA, 185), P(PIZZA_MACHINE, 186), P(MEAL_DELIVERY, 187),
    P(REZU_ROCK, 188), P(ZUDOZ_ROCK, 189), P(VUZOVE_ROCK, 190), P(MEAL_PIT, 191), P(REZU_HANDS, 192),
    P(ZUDOZ_HANDS, 193), P(VUZOVE_HANDS, 194), P(MUDBALL_MACHINE, 195), P(WALL_OF_FILTERS, 196),
    P(FILTER_LOCATION_1, 197), P(FILTER_LOCATION_2, 198), P(FILTER_LOCATION_3, 199), P(FILTER_LOCATION_4, 200),
    P(FILTER_LOCATION_5, 201), P(FILTER_LOCATION_6, 202), P(LEVER, 203), P(IMAGE1_LOCATION, 204),
    P(IMAGE2_LOCATION, 205), P(WUMBELIN1_HOLDING_AREA, 206), P(WUMBELIN2_HOLDING_AREA, 207),
    P(WALL_OF_WUMBELINS, 208), P(WUMBELINS_WAIT_AREA1, 209), P(WUMBELINS_WAIT_AREA2, 210), P(BUBBLE_LAUNCH1, 211),
    P(BUBBLE_LAUNCH2, 212), P(BUBBLE_LAUNCH3, 213), P(BUBBLE_LAUNCH4, 214), P(BRANCH, 215), P(MATCHING_SPOT, 216),
    P(BEEHIVE, 217), P(GROUND_IN_RAVEZU, 218), P(BARRED_DOOR, 219), P(OFF_THE_LEDGE, 220), P(WAND, 221),
    P(CLOCKTOWER, 222), P(WINDMILL, 223), P(SCHOOLHOUSE, 224), P(BOWLING_ALLEY, 225), P(SWIMMING_POOL, 226),
    P(BAND_SHELL, 227), P(GENERAL_STORE, 228), P(FIREHOUSE, 229), P(CITY_HALL, 230), P(LIBRARY, 231),
    P(COURTHOUSE, 232), P(PAPERCLIP_MUSEUM, 233), P(OBSERVATORY, 234), P(PLAYGROUND, 235), P(OPERA_HOUSE, 236),
    P(MONUMENT, 237), P(WUMBELINVILLE_NORTH, 238), P(WUMBELINVILLE_EAST, 239), P(WUMBELINVILLE_SOUTH, 240),
    P(WUMBELINVILLE_WEST, 241),
};
#undef P

#define P(name, number) Pin<WBNLogPuzzle>{WBNLogPuzzle::name, #name, number}
// These are the numbers that GenerateLevelString prints in two digits, so a change here also
// changes the level codes checked above.
const Pin<WBNLogPuzzle> kPuzzles[] = {
    P(MAP, 1), P(WUMBELIN_ISLE, 2), P(ZIROVUZ_ARAD, 3), P(ZIZAD_ADAR, 4), P(WUMBELINVILLE, 5), P(ZODIDIVO_ZAVIDI, 6),
    P(RAVEZU, 7), P(DEZUVUR_AZER, 8), P(DOVAV_OZAV, 9), P(FERRYBOAT, 10), P(VIVIRE_DIRODIZ, 11),
    P(ZOZUZIDIVURE_REDID, 12), P(RUVAZ_UZUZ, 13), P(RIZUD_EZER_ARIRA, 14), P(VIVUR_IZUDIVUR, 15), P(ZERUR_AVED, 16),
    P(TOADS, 17),
};
#undef P

#define P(name, number) Pin<WBNLogExitReason>{WBNLogExitReason::name, #name, number}
// Numbering starts at 0, so a zeroed value reads as SUCCESSFULLY_MOVED_ALL and not as "no reason".
// The event data of PUZZLE_EXIT carries the name, not the number.
const Pin<WBNLogExitReason> kExitReasons[] = {
    P(SUCCESSFULLY_MOVED_ALL, 0), P(SUCCESSFULLY_MOVED_SOME, 1), P(RAN_OUT_OF_TURNS_MOVED_SOME, 2),
    P(RAN_OUT_OF_TURNS_MOVED_NONE, 3), P(ALL_EJECTED, 4), P(QUIT_TO_MAP, 5), P(RETURNED_TO_MAP, 6), P(QUIT_GAME, 7),
    P(ABORTED, 8),
};
#undef P

// Each pinned member has its number and its name, and the code's table holds no member
// beyond the pinned ones.
template <typename E, std::size_t N>
void ExpectPinned(const Pin<E> (&pins)[N], std::string (*nameOf)(E),
                  const std::set<std::pair<std::string, int>>& code) {
    // Pairs of name and number go into a set, so the order of the two tables does not matter, only
    // their content.
    std::set<std::pair<std::string, int>> pinned;
    for (const Pin<E>& p : pins) {
        EXPECT_EQ(static_cast<int>(p.member), p.number) << p.name;
        // Going from number to name checks the opposite direction. If two members shared a number,
        // the lookup could give only one of the names, and the other row would fail.
        EXPECT_EQ(nameOf(static_cast<E>(p.number)), p.name) << p.number;
        pinned.insert({p.name, p.number});
    }
    // A pin entered twice would collapse in the set and leave fewer than N entries, so this check
    // guards the pinned table itself against a copied row.
    EXPECT_EQ(pinned.size(), N);
    // Equality works both ways: it fails for a member that is pinned but absent from the code's
    // table, and for one that is in the code but not pinned. A new member must be added in both
    // places.
    EXPECT_EQ(code, pinned);
}

// Passed to the table macros, this turns each entry into a braced pair followed by a comma. The
// comma after the last pair is allowed in an initializer list, so the expansion can stand directly
// between the braces of the set argument.
#define WBN_TEST_COLLECT(name, number) {#name, number},

TEST(WBNLogDataTest, EventCodesAreTheServicesNumbers) {
    ExpectPinned(kEventTypes, WBNLogEventTypeName, {WBN_LOG_EVENT_TYPES(WBN_TEST_COLLECT)});
    EXPECT_EQ(std::size(kEventTypes), 102u);
    // A number with no member is written as its digits, so an unknown code still leaves something
    // readable in the log instead of an empty name.
    EXPECT_EQ(WBNLogEventTypeName(static_cast<WBNLogEventType>(500)), "500");
}

TEST(WBNLogDataTest, LocationsAreTheServicesNumbers) {
    ExpectPinned(kLocations, WBNLogLocationName, {WBN_LOG_LOCATIONS(WBN_TEST_COLLECT)});
    EXPECT_EQ(std::size(kLocations), 73u);
    // Building n of the town is location 221 + n.
    EXPECT_EQ(WBNLogLocationName(static_cast<WBNLogLocation>(221 + 1)), "CLOCKTOWER");
    // The sixteen buildings take 222 to 237, from CLOCKTOWER to MONUMENT. Reordering them would
    // make a location computed as 221 + n name the wrong building, and n = 17 would already be
    // WUMBELINVILLE_NORTH.
    EXPECT_EQ(WBNLogLocationName(static_cast<WBNLogLocation>(221 + 16)), "MONUMENT");
    // The number 2 lies in the gap between GRID at 1 and PUZZLE_START_AREA at 170, so it has no
    // name and comes back as digits.
    EXPECT_EQ(WBNLogLocationName(static_cast<WBNLogLocation>(2)), "2");
}

TEST(WBNLogDataTest, PuzzlesAndExitReasonsAreTheServicesNumbers) {
    ExpectPinned(kPuzzles, WBNLogPuzzleName, {WBN_LOG_PUZZLES(WBN_TEST_COLLECT)});
    ExpectPinned(kExitReasons, WBNLogExitReasonName, {WBN_LOG_EXIT_REASONS(WBN_TEST_COLLECT)});
    // One past ABORTED, the last reason, falls back to digits as in the other tables.
    EXPECT_EQ(WBNLogExitReasonName(static_cast<WBNLogExitReason>(9)), "9");
}

#undef WBN_TEST_COLLECT

}  // namespace
}  // namespace wbn
