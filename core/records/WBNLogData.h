#pragma once
// The research log record: one event code with its named values, and the
// code tables that records use (events, places, puzzles, exit reasons). The
// record's text forms are what a deployment would hand to the research client.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/records/Module.h"

// The code tables, member and number, in the order of their numbers.
#define WBN_LOG_EVENT_TYPES(X) \
    X(UNLOCK_CONTENT, 12) \
    X(START_CONTENT, 13) \
    X(END_CONTENT, 14) \
    X(CREATE_NEW_GAME, 101) \
    X(SELECT_ANOTHER_GAME, 102) \
    X(ACHIEVEMENT_WUMBELINVILLE_BUILDING, 103) \
    X(ACHIEVEMENT_NEW_LEVEL_UNLOCKED, 104) \
    X(GAME_SESSION_START, 105) \
    X(GAME_SESSION_END, 106) \
    X(SELECT_PUZZLE, 107) \
    X(SELECT_PUZZLE_LEVEL, 108) \
    X(SELECT_MAP, 109) \
    X(SELECT_HELP, 110) \
    X(PRACTICE_MODE_ON, 111) \
    X(PRACTICE_MODE_OFF, 112) \
    X(PAUSE_GAME, 113) \
    X(RESUME_GAME, 114) \
    X(ABANDON_JOURNEY_DIALOG, 115) \
    X(DELETE_GAME, 116) \
    X(CHANGE_LANGUAGE, 117) \
    X(CAPTIONS_ON, 118) \
    X(CAPTIONS_OFF, 119) \
    X(PUZZLE_START, 124) \
    X(PUZZLE_EXIT, 128) \
    X(LIFT_OBJECT, 140) \
    X(DROP_OBJECT, 141) \
    X(OBJECT_MOVE_ACCEPTED, 142) \
    X(OBJECT_MOVE_REJECTED, 143) \
    X(OBJECT_STUCK, 144) \
    X(WUMBELIN_EJECTED, 145) \
    X(OBJECT_UNSTUCK, 146) \
    X(ROLL_DICE_ALL_WUMBELINS, 150) \
    X(ROLL_DICE_ONE_WUMBELIN, 151) \
    X(SELECT_WUMBELIN_ATTRIBUTE, 152) \
    X(RETURN_WUMBELIN_CAVE, 153) \
    X(SPAWN_WUMBELIN, 154) \
    X(REJECTED_NOT_UNIQUE, 155) \
    X(REJECTED_TOO_MANY, 156) \
    X(SELECT_PIZZA_TOPPING, 160) \
    X(SELECT_ICE_CREAM_TOPPING, 161) \
    X(REMOVE_PIZZA_TOPPING, 162) \
    X(REMOVE_ICE_CREAM_TOPPING, 163) \
    X(DELIVER_PIZZA_ICE_CREAM, 164) \
    X(TROLL_ACCEPTS, 165) \
    X(TROLL_WANTS_MORE, 166) \
    X(TROLL_DISLIKES_SOMETHING, 167) \
    X(TROLL_REJECTS_DELIVERY, 168) \
    X(SELECT_MUDBALL_ATTRIBUTE, 180) \
    X(LAUNCH_MUDBALL, 183) \
    X(HIT_EMPTY_TILE, 184) \
    X(HIT_DOTS_TILE, 185) \
    X(HIT_REPEAT_TILE, 188) \
    X(PULL_LEVER, 200) \
    X(RELEASE_LEVER, 201) \
    X(MIRROR_IMAGE_ACCEPTED, 202) \
    X(MIRROR_IMAGE_REJECTED, 203) \
    X(LIFT_FILTER, 204) \
    X(DROP_FILTER, 205) \
    X(FILTER_MOVED, 206) \
    X(REFRESH_WALL, 207) \
    X(HIT_TARGET_GRID, 210) \
    X(RELEASE_BUBBLE_FROM_SPARKLE_GRID, 211) \
    X(BUBBLE_COLLISION, 212) \
    X(CHANGE_ARROW_DIRECTION, 213) \
    X(TURN_LEFT, 214) \
    X(TURN_RIGHT, 215) \
    X(BEEHIVE_STIRS, 230) \
    X(BEES_RELEASED, 231) \
    X(DURUR_CHASES_WUMBELIN, 232) \
    X(CUBBY_SCROLL, 240) \
    X(EASTER_EGG_START, 241) \
    X(EASTER_EGG_END, 242) \
    X(STONES_CONNECT, 250) \
    X(STONES_DISCONNECT, 251) \
    X(REFRESH_SOLUTION, 260) \
    X(OBJECT_PLACED_IN_CORRECT_LOCATION, 270) \
    X(OBJECT_RECOVERED, 271) \
    X(WUMBELIN_HOP_ON_TOAD, 280) \
    X(TOAD_TURN_LEFT, 281) \
    X(TOAD_TURN_RIGHT, 282) \
    X(TOAD_TURN_180, 283) \
    X(TOAD_SWIM_BACK, 284) \
    X(TOAD_SWIM_AWAY, 285) \
    X(CRAB_START, 286) \
    X(CRAB_EXIT, 287) \
    X(CRAB_TURN_LEFT, 288) \
    X(CRAB_TURN_RIGHT, 289) \
    X(CRAB_TURN_180, 290) \
    X(TOAD_CRAB_COLLISION, 291) \
    X(CRAB_CRAB_COLLISION, 292) \
    X(WAND_ON, 293) \
    X(WAND_OFF, 294) \
    X(WAND_SELECT_FIRST_LILYPAD, 295) \
    X(WAND_SELECT_SECOND_LILYPAD, 296) \
    X(ACHIEVEMENT_OTHER, 300) \
    X(SHOW_ACHIEVEMENTS, 301) \
    X(HIDE_ACHIEVEMENTS, 302) \
    X(SCROLL_LEFT_WUMBELINVILLE, 303) \
    X(SCROLL_RIGHT_WUMBELINVILLE, 304) \
    X(NEW_BUILDING_APPEARS, 305) \
    X(ANIMATION_END, 306) \
    X(RECOVERED_FROM_ERROR_DIALOG, 307)

#define WBN_LOG_LOCATIONS(X) \
    X(GRID, 1) \
    X(PUZZLE_START_AREA, 170) \
    X(PUZZLE_EXIT_AREA, 171) \
    X(PUZZLE_TRANSITION, 172) \
    X(WUMBELIN_ISLE, 173) \
    X(WUMBELIN_ISLE_CAVE_DOOR, 174) \
    X(ZIROVUZ_ARAD, 175) \
    X(ZIZAD_ADAR, 176) \
    X(WUMBELINVILLE, 177) \
    X(PATH1, 178) \
    X(PATH2, 179) \
    X(PATH3, 180) \
    X(PATH4, 181) \
    X(PATH1_HOLDING_AREA, 182) \
    X(PATH2_HOLDING_AREA, 183) \
    X(PATH3_HOLDING_AREA, 184) \
    X(PATH4_HOLDING_AREA, 185) \
    X(PIZZA_MACHINE, 186) \
    X(MEAL_DELIVERY, 187) \
    X(REZU_ROCK, 188) \
    X(ZUDOZ_ROCK, 189) \
    X(VUZOVE_ROCK, 190) \
    X(MEAL_PIT, 191) \
    X(REZU_HANDS, 192) \
    X(ZUDOZ_HANDS, 193) \
    X(VUZOVE_HANDS, 194) \
    X(MUDBALL_MACHINE, 195) \
    X(WALL_OF_FILTERS, 196) \
    X(FILTER_LOCATION_1, 197) \
    X(FILTER_LOCATION_2, 198) \
    X(FILTER_LOCATION_3, 199) \
    X(FILTER_LOCATION_4, 200) \
    X(FILTER_LOCATION_5, 201) \
    X(FILTER_LOCATION_6, 202) \
    X(LEVER, 203) \
    X(IMAGE1_LOCATION, 204) \
    X(IMAGE2_LOCATION, 205) \
    X(WUMBELIN1_HOLDING_AREA, 206) \
    X(WUMBELIN2_HOLDING_AREA, 207) \
    X(WALL_OF_WUMBELINS, 208) \
    X(WUMBELINS_WAIT_AREA1, 209) \
    X(WUMBELINS_WAIT_AREA2, 210) \
    X(BUBBLE_LAUNCH1, 211) \
    X(BUBBLE_LAUNCH2, 212) \
    X(BUBBLE_LAUNCH3, 213) \
    X(BUBBLE_LAUNCH4, 214) \
    X(BRANCH, 215) \
    X(MATCHING_SPOT, 216) \
    X(BEEHIVE, 217) \
    X(GROUND_IN_RAVEZU, 218) \
    X(BARRED_DOOR, 219) \
    X(OFF_THE_LEDGE, 220) \
    X(WAND, 221) \
    X(CLOCKTOWER, 222) \
    X(WINDMILL, 223) \
    X(SCHOOLHOUSE, 224) \
    X(BOWLING_ALLEY, 225) \
    X(SWIMMING_POOL, 226) \
    X(BAND_SHELL, 227) \
    X(GENERAL_STORE, 228) \
    X(FIREHOUSE, 229) \
    X(CITY_HALL, 230) \
    X(LIBRARY, 231) \
    X(COURTHOUSE, 232) \
    X(PAPERCLIP_MUSEUM, 233) \
    X(OBSERVATORY, 234) \
    X(PLAYGROUND, 235) \
    X(OPERA_HOUSE, 236) \
    X(MONUMENT, 237) \
    X(WUMBELINVILLE_NORTH, 238) \
    X(WUMBELINVILLE_EAST, 239) \
    X(WUMBELINVILLE_SOUTH, 240) \
    X(WUMBELINVILLE_WEST, 241)

#define WBN_LOG_PUZZLES(X) \
    X(MAP, 1) \
    X(WUMBELIN_ISLE, 2) \
    X(ZIROVUZ_ARAD, 3) \
    X(ZIZAD_ADAR, 4) \
    X(WUMBELINVILLE, 5) \
    X(ZODIDIVO_ZAVIDI, 6) \
    X(RAVEZU, 7) \
    X(DEZUVUR_AZER, 8) \
    X(DOVAV_OZAV, 9) \
    X(FERRYBOAT, 10) \
    X(VIVIRE_DIRODIZ, 11) \
    X(ZOZUZIDIVURE_REDID, 12) \
    X(RUVAZ_UZUZ, 13) \
    X(RIZUD_EZER_ARIRA, 14) \
    X(VIVUR_IZUDIVUR, 15) \
    X(ZERUR_AVED, 16) \
    X(TOADS, 17)

#define WBN_LOG_EXIT_REASONS(X) \
    X(SUCCESSFULLY_MOVED_ALL, 0) \
    X(SUCCESSFULLY_MOVED_SOME, 1) \
    X(RAN_OUT_OF_TURNS_MOVED_SOME, 2) \
    X(RAN_OUT_OF_TURNS_MOVED_NONE, 3) \
    X(ALL_EJECTED, 4) \
    X(QUIT_TO_MAP, 5) \
    X(RETURNED_TO_MAP, 6) \
    X(QUIT_GAME, 7) \
    X(ABORTED, 8)

namespace wbn {

#define WBN_LOG_ENUM_MEMBER(name, number) name = number,

enum class WBNLogEventType : std::int32_t { WBN_LOG_EVENT_TYPES(WBN_LOG_ENUM_MEMBER) };
enum class WBNLogLocation : std::int32_t { WBN_LOG_LOCATIONS(WBN_LOG_ENUM_MEMBER) };
enum class WBNLogPuzzle : std::int32_t { WBN_LOG_PUZZLES(WBN_LOG_ENUM_MEMBER) };
enum class WBNLogExitReason : std::int32_t { WBN_LOG_EXIT_REASONS(WBN_LOG_ENUM_MEMBER) };

#undef WBN_LOG_ENUM_MEMBER

// Member names as records write them ("PUZZLE_EXIT", "QUIT_TO_MAP"); the decimal number for a
// value that is no member.
std::string WBNLogEventTypeName(WBNLogEventType value);
std::string WBNLogLocationName(WBNLogLocation value);
std::string WBNLogPuzzleName(WBNLogPuzzle value);
std::string WBNLogExitReasonName(WBNLogExitReason value);

// One value of a record, held as its text: texts as they are, integers in decimal, floats as
// the shortest decimal text that reads back the same, flags as "True" and "False".
struct WBNLogValue {
    std::string text;

    WBNLogValue(std::string value) : text(std::move(value)) {}
    WBNLogValue(const char* value) : text(value ? value : "") {}
    WBNLogValue(std::string_view value) : text(value) {}
    template <typename T>
        requires std::is_integral_v<T>
    WBNLogValue(T value) : text(IntegerText(value)) {}
    WBNLogValue(float value);
    WBNLogValue(double value);

private:
    template <typename T>
    static std::string IntegerText(T value) {
        if constexpr (std::is_same_v<T, bool>)
            return value ? "True" : "False";
        else
            return std::to_string(value);
    }
};

// The named values of a record, in the order they were first set.
class WBNLogEventData {
public:
    using Entry = std::pair<std::string, std::string>;

    WBNLogEventData() = default;
    WBNLogEventData(std::initializer_list<std::pair<std::string, WBNLogValue>> entries);

    // Replaces the value of a key already present and keeps its place.
    void Set(const std::string& key, WBNLogValue value);
    // The value of the key, or none.
    const std::string* Get(const std::string& key) const;
    bool Contains(const std::string& key) const { return Get(key) != nullptr; }
    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    std::vector<Entry>::const_iterator begin() const { return _entries.begin(); }
    std::vector<Entry>::const_iterator end() const { return _entries.end(); }

private:
    std::vector<Entry> _entries;
};

class WBNLogData {
public:
    WBNLogEventType eventType;
    WBNLogEventData eventData;
    double puzzleTime = 0;
    std::optional<std::string> level;

    explicit WBNLogData(WBNLogEventType type, WBNLogEventData data = {});

    // event_id, level_time (rounded to 4 places), level (null when unset), data.
    nlohmann::ordered_json ToDictionary() const;
    // {"key":"value", "key2":"value2"} with every key and value escaped as JSON strings.
    std::string EventDataToJSONString() const;
    // The dictionary plus "timestamp", as one compact JSON object.
    std::string ToString(double timestamp) const;

    // Two-digit puzzle code of a module ("06" for Zodidivo Zavidi, "01" for the map and every
    // scene that is no puzzle or camp); the level is not used.
    static std::string GenerateLevelString(Module m, int level);
};

}  // namespace wbn
