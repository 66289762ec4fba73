#pragma once
// The records the client sends to the research service's logs: game-log
// records (a game event with its level, time in level and data) to
// "game_log", and device records (readings of a device stream) to "lsl_data".
// Each turns itself into one JSON text by the client's own writer, stamped
// with the time it was submitted.
//
// A game-log record reads {"event_id":12,"level":2,"level_time":3.5,
// "data":"{\"a\":1}","timestamp":12.25}: the top-level fields in the order
// each was first set, "data" (left out without event data) holding the event
// data's own JSON text as a string, and "timestamp" last.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "research/internal/JsonValue.h"

namespace wbn::TraceHavenSDK {

class ILogData {
public:
    virtual ~ILogData() = default;
    // The record's JSON text, stamped with `timestamp` (Unix seconds).
    virtual std::string ToString(double timestamp) = 0;
};

struct LogFields {
    static constexpr const char* EventId = "event_id";
    static constexpr const char* LevelTime = "level_time";
    static constexpr const char* Level = "level";
    static constexpr const char* Data = "data";
    static constexpr const char* Timestamp = "timestamp";
};

class LogData : public ILogData {
public:
    using Value = Internal::JsonValue;
    // Named values of an event, in the order they are to be written.
    using EventData = std::vector<std::pair<std::string, Value>>;

    int EventId() const;
    void SetEventId(int id) { m_fields.Set(LogFields::EventId, id); }
    int Level() const;
    void SetLevel(int level) { m_fields.Set(LogFields::Level, level); }
    double LevelTime() const;
    void SetLevelTime(double seconds) { m_fields.Set(LogFields::LevelTime, seconds); }

    // An entry of the event data (none when absent); setting one keeps the order of first setting.
    const Value* Get(std::string_view key) const { return m_data.Find(key); }
    void Set(std::string_view key, Value value) { m_data.Set(key, std::move(value)); }

    // Copies every named value into the event data.
    void StoreEventData(const EventData& eventData);

    std::string ToString(double timestamp) override;

protected:
    Internal::JsonObject m_fields;
    Internal::JsonObject m_data;
};

// A game event, submitted to "game_log".
class GameLogData : public LogData {
public:
    // Sets the event, level and time in level, then hands the record to the client without handlers.
    void Submit(int eventId, int level, double levelTime);
    void Submit(int eventId, int level, double levelTime, const EventData& eventData);
};

// A chunk of device-stream readings, submitted to "lsl_data" (fire and forget).
class DeviceLogData : public LogData {
public:
    void Submit();
};

}  // namespace wbn::TraceHavenSDK
