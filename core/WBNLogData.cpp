/*
 * Turns a logged event into one JSON record and gives the logging enums their names. Values become
 * text as soon as they enter the event data, so the data is a list of key and text pairs, which
 * EventDataToJSONString writes by hand. ToDictionary puts that finished JSON text into the record
 * as a plain string, and ToString adds the timestamp and serialises the whole. Numbers in the
 * data, the level time and the timestamp share one shortest-form formatter.
 */
#include "core/WBNLogData.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace wbn {

namespace {

// Each WBN_LOG_ list applies this macro to its entries, so a switch below is made wholly of
// returning cases. A value the list lacks drops past the switch and comes back as its decimal
// number.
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

template <typename T>
std::string ShortestText(T value) {
    // Without a format or precision, to_chars writes the shortest text that reads back as the same
    // value, whatever the locale. It takes scientific form when that is shorter: 0.5 gives 0.5,
    // but 100000 gives 1e+05.
    char buf[64];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc()) return std::to_string(value);
    return std::string(buf, ptr);
}

// Length of the well-formed UTF-8 sequence at s[i], or 0 when the bytes there are not one.
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char b0 = byte(i);
    // The bounds test comes before the read, so a sequence cut off by the end of the text counts
    // as malformed.
    const auto cont = [&](std::size_t k) { return k < s.size() && (byte(k) & 0xC0) == 0x80; };
    if (b0 < 0x80) return 1;
    // C0 and C1 are left out because they could only begin overlong forms; they and stray
    // continuation bytes reach the final return 0.
    if (b0 >= 0xC2 && b0 <= 0xDF) return cont(i + 1) ? 2 : 0;
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        if (!cont(i + 1) || !cont(i + 2)) return 0;
        const unsigned char b1 = byte(i + 1);
        if (b0 == 0xE0 && b1 < 0xA0) return 0;  // overlong
        if (b0 == 0xED && b1 > 0x9F) return 0;  // surrogate halves
        return 3;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        if (!cont(i + 1) || !cont(i + 2) || !cont(i + 3)) return 0;
        const unsigned char b1 = byte(i + 1);
        if (b0 == 0xF0 && b1 < 0x90) return 0;  // overlong
        if (b0 == 0xF4 && b1 > 0x8F) return 0;  // beyond U+10FFFF
        return 4;
    }
    return 0;
}

// A JSON string (RFC 8259): quotes, backslashes and control characters escaped, and any byte
// that is not well-formed UTF-8 replaced by U+FFFD so that the record stays readable.
std::string Quote(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out += '"';
    for (std::size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            const std::size_t n = Utf8SequenceLength(s, i);
            if (n == 0) {
                out += "\xEF\xBF\xBD";
                // Only the one bad byte is skipped, so whatever follows is examined afresh: E2 82
                // 41 gives two replacement characters and then A.
                i += 1;
            } else {
                out.append(s.substr(i, n));
                i += n;
            }
            continue;
        }
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
        ++i;
    }
    out += '"';
    return out;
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
        // Modules without a case of their own are logged under the map's number.
        default: return WBNLogPuzzle::MAP;
    }
}

}  // namespace

std::string WBNLogEventTypeName(WBNLogEventType value) { return EventTypeName(static_cast<int>(value)); }
std::string WBNLogLocationName(WBNLogLocation value) { return LocationName(static_cast<int>(value)); }
std::string WBNLogPuzzleName(WBNLogPuzzle value) { return PuzzleName(static_cast<int>(value)); }
std::string WBNLogExitReasonName(WBNLogExitReason value) { return ExitReasonName(static_cast<int>(value)); }

// Formatting as float matters: 0.1f gives 0.1, while widened to double first it would give
// 0.10000000149011612.
WBNLogValue::WBNLogValue(float value) : text(ShortestText(value)) {}
WBNLogValue::WBNLogValue(double value) : text(ShortestText(value)) {}

WBNLogEventData::WBNLogEventData(std::initializer_list<std::pair<std::string, WBNLogValue>> entries) {
    // Going through Set means a key repeated in the list keeps its first place but takes its last
    // value.
    for (const auto& [key, value] : entries) Set(key, value);
}

void WBNLogEventData::Set(const std::string& key, WBNLogValue value) {
    // A linear search keeps the keys unique and in the order they were first set; replacing a
    // value does not move its entry.
    for (auto& entry : _entries) {
        if (entry.first == key) {
            entry.second = std::move(value.text);
            return;
        }
    }
    _entries.emplace_back(key, std::move(value.text));
}

const std::string* WBNLogEventData::Get(const std::string& key) const {
    // The result points at the stored text itself, so setting the same key again changes what the
    // caller sees through it.
    for (const auto& entry : _entries)
        if (entry.first == key) return &entry.second;
    return nullptr;
}

WBNLogData::WBNLogData(WBNLogEventType type, WBNLogEventData data) : eventType(type), eventData(std::move(data)) {}

nlohmann::ordered_json WBNLogData::ToDictionary() const {
    // Halves round away from zero, as std::round does.
    double rounded = std::round(puzzleTime * 10000.0) / 10000.0;
    // A tiny negative time such as -0.00001 rounds to -0.0, which compares equal to 0.0 and is
    // replaced by the positive zero.
    if (rounded == 0.0) rounded = 0.0;  // no "-0"
    nlohmann::ordered_json d = nlohmann::ordered_json::object();
    d["event_id"] = std::to_string(static_cast<int>(eventType));
    // The time is sent as text with at most four decimals: 12.34567 is scaled to 123456.7, rounded
    // to 123457 and written as 12.3457.
    d["level_time"] = ShortestText(rounded);
    d["level"] = level ? nlohmann::ordered_json(*level) : nlohmann::ordered_json(nullptr);
    // This is a string that itself holds JSON, so a reader has to parse it a second time.
    d["data"] = EventDataToJSONString();
    return d;
}

std::string WBNLogData::EventDataToJSONString() const {
    std::string out = "{";
    bool first = true;
    for (const auto& [key, value] : eventData) {
        if (!first) out += ", ";
        out += Quote(key);
        out += ':';
        // Values are quoted even when they began as numbers, giving for example {"a":"1",
        // "b":"2"}; no entries give {}.
        out += Quote(value);
        first = false;
    }
    out += '}';
    return out;
}

std::string WBNLogData::ToString(double timestamp) const {
    nlohmann::ordered_json d = ToDictionary();
    d["timestamp"] = ShortestText(timestamp);
    // A level text that is not UTF-8 is mended rather than thrown on.
    return d.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string WBNLogData::GenerateLevelString(Module m, int /*level*/) {
    // The level plays no part in the result; only the module's puzzle number does, padded to two
    // digits, so 7 gives 07 and 12 stays 12.
    const int code = static_cast<int>(PuzzleOf(m));
    std::string text = std::to_string(code);
    return code < 10 ? "0" + text : text;
}

}  // namespace wbn
