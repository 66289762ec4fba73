/*
 * Turns game events into JSON text records. Set gathers keys and values as text,
 * EventDataToJSONString joins them into a JSON object, and the finished record carries that object
 * as a quoted string. ToString writes most records by hand and leaves the rest to the JSON library
 * by way of ToDictionary, so the fields, their order and the rounding must stay the same in both.
 */
#include "core/records/WBNLogData.h"

#include "core/util/TextUtil.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace wbn {

namespace {

// Makes one switch case per list entry, with the entry's name as the returned text. Two entries
// with the same number in one list would not compile. A number without an entry falls out of the
// switch and is returned as decimal text.
#define WBN_LOG_NAME_CASE(name, number) \
    case number: return #name;

std::string EventTypeName(int v) {
    switch (v) { WBN_LOG_EVENT_TYPES(WBN_LOG_NAME_CASE) }
    return std::to_string(v);
}
std::string LocationName(int v) {
    switch (v) { WBN_LOG_LOCATIONS(WBN_LOG_NAME_CASE) }
    return std::to_string(v);
}
std::string PuzzleName(int v) {
    switch (v) { WBN_LOG_PUZZLES(WBN_LOG_NAME_CASE) }
    return std::to_string(v);
}
std::string ExitReasonName(int v) {
    switch (v) { WBN_LOG_EXIT_REASONS(WBN_LOG_NAME_CASE) }
    return std::to_string(v);
}

#undef WBN_LOG_NAME_CASE

// Gives the fewest digits that read back as the same value. It is a template so that a float is
// not widened first: 0.1f gives "0.1", but as a double it would give "0.10000000149011612".
template <typename T>
std::string ShortestText(T value) {
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return std::to_string(value);
    return std::string(buf, ptr);
}

WBNLogPuzzle PuzzleOf(Module m) {
    switch (m) {
        case Module::WumbelinIsle: return WBNLogPuzzle::WUMBELIN_ISLE;
        case Module::ZirovuzArad: return WBNLogPuzzle::ZIROVUZ_ARAD;
        case Module::ZizadAdar: return WBNLogPuzzle::ZIZAD_ADAR;
        case Module::Wumbelinville: return WBNLogPuzzle::WUMBELINVILLE;
        case Module::ZodidivoZavidi: return WBNLogPuzzle::ZODIDIVO_ZAVIDI;
        case Module::Ravezu: return WBNLogPuzzle::RAVEZU;
        case Module::DezuvurAzer: return WBNLogPuzzle::DEZUVUR_AZER;
        case Module::DovavOzav: return WBNLogPuzzle::DOVAV_OZAV;
        case Module::Ferryboat: return WBNLogPuzzle::FERRYBOAT;
        case Module::VivireDirodiz: return WBNLogPuzzle::VIVIRE_DIRODIZ;
        case Module::ZozuzidivureRedid: return WBNLogPuzzle::ZOZUZIDIVURE_REDID;
        case Module::RuvazUzuz: return WBNLogPuzzle::RUVAZ_UZUZ;
        case Module::RizudEzerArira: return WBNLogPuzzle::RIZUD_EZER_ARIRA;
        case Module::VivurIzudivur: return WBNLogPuzzle::VIVUR_IZUDIVUR;
        case Module::ZerurAved: return WBNLogPuzzle::ZERUR_AVED;
        case Module::Toads: return WBNLogPuzzle::TOADS;
        // Map, MapInterstitial, CliffScene, Intro and RoadToWumbelinville end here. A scene added
        // to Module without a case of its own would also be logged as MAP, with no compile error.
        default: return WBNLogPuzzle::MAP;
    }
}

}  // namespace

std::string WBNLogEventTypeName(WBNLogEventType value) { return EventTypeName(static_cast<int>(value)); }
std::string WBNLogLocationName(WBNLogLocation value) { return LocationName(static_cast<int>(value)); }
std::string WBNLogPuzzleName(WBNLogPuzzle value) { return PuzzleName(static_cast<int>(value)); }
std::string WBNLogExitReasonName(WBNLogExitReason value) { return ExitReasonName(static_cast<int>(value)); }

WBNLogValue::WBNLogValue(float value) : text(ShortestText(value)) {}
WBNLogValue::WBNLogValue(double value) : text(ShortestText(value)) {}

WBNLogEventData::WBNLogEventData(std::initializer_list<std::pair<std::string, WBNLogValue>> entries) {
    // Goes through Set, so a key listed twice keeps its first place and its last value.
    for (const auto& [key, value] : entries) Set(key, value);
}

void WBNLogEventData::Set(const std::string& key, WBNLogValue value) {
    for (auto& entry : _entries) {
        if (entry.first == key) {
            // A known key gets the new text but keeps its place, so the output order is that of
            // first insertion.
            entry.second = std::move(value.text);
            return;
        }
    }
    _entries.emplace_back(key, std::move(value.text));
}

const std::string* WBNLogEventData::Get(const std::string& key) const {
    // The result points at the stored text itself, so a later Set of the same key changes what the
    // caller sees.
    for (const auto& entry : _entries)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

WBNLogData::WBNLogData(WBNLogEventType type, WBNLogEventData data) : eventType(type), eventData(std::move(data)) {}

nlohmann::ordered_json WBNLogData::ToDictionary() const {
    // Halves round away from zero, as std::round does.
    double rounded = std::round(puzzleTime * 10000.0) / 10000.0;
    // A tiny negative time such as -0.00001 rounds to -0.0, which compares equal to 0.0; the
    // assignment drops its sign.
    if (rounded == 0.0) rounded = 0.0;  // no "-0"
    nlohmann::ordered_json d = nlohmann::ordered_json::object();
    d["event_id"] = std::to_string(static_cast<int>(eventType));
    d["level_time"] = ShortestText(rounded);
    d["level"] = level ? nlohmann::ordered_json(*level) : nlohmann::ordered_json(nullptr);
    // Stored as a string and not as a nested object, so a reader has to parse it a second time.
    d["data"] = EventDataToJSONString();
    return d;
}

// Values are quoted even when they are numbers. Entries a = 1 and b = 2 give {"a":"1", "b":"2"},
// with a space after the comma but none after the colon.
std::string WBNLogData::EventDataToJSONString() const {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : eventData) {
        if (!first) out += ", ";
        out += JsonQuote(key);
        out += ':';
        out += JsonQuote(value);
        first = false;
    }
    out += '}';
    return out;
}

namespace {

// Plain printable ASCII: what the record writes itself; anything else goes through the JSON
// library, which mends text that is not UTF-8.
bool PlainAscii(const std::string& s) {
    for (const char ch : s) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c >= 0x80) return false;
    }
    return true;
}

}  // namespace

std::string WBNLogData::ToString(double timestamp) const {
    // The record is written straight, as the JSON library would write its dictionary (the data is
    // already JSON text of printable characters, quoted once more): a puzzle's start record is
    // written in the frame the puzzle is first shown, and the library's way costs several times as much.
    if (!level || PlainAscii(*level)) {
        // The same rounding as in ToDictionary, to four decimals: 12.34567 becomes 12.3457. A
        // change to one must be made in the other, or the time would depend on the characters in
        // the level text.
        double rounded = std::round(puzzleTime * 10000.0) / 10000.0;
        if (rounded == 0.0) rounded = 0.0;  // no "-0"
        std::string out = "{\"event_id\":\"" + std::to_string(static_cast<int>(eventType)) + "\",\"level_time\":";
        out += JsonQuote(ShortestText(rounded));
        out += ",\"level\":";
        out += level ? JsonQuote(*level) : std::string("null");
        out += ",\"data\":";
        out += JsonQuote(EventDataToJSONString());
        out += ",\"timestamp\":";
        out += JsonQuote(ShortestText(timestamp));
        out += '}';
        return out;
    }
    // Reached just for a level text with control characters or bytes from 0x80 up. The timestamp
    // is added last, to match the order written above.
    nlohmann::ordered_json d = ToDictionary();
    d["timestamp"] = ShortestText(timestamp);
    // A level text that is not UTF-8 is mended rather than thrown on.
    return d.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// The level number is ignored, so all levels of a puzzle share one string. Codes below 10 are
// padded to two digits: 7 gives "07" and 12 stays "12".
std::string WBNLogData::GenerateLevelString(Module m, int /*level*/) {
    const int code = static_cast<int>(PuzzleOf(m));
    std::string text = std::to_string(code);
    return code < 10 ? "0" + text : text;
}

}  // namespace wbn
