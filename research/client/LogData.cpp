/*
 * Collects a record's values and writes them as JSON text. The setters fill m_fields while event
 * values gather apart in m_data, and ToString nests the second inside the first. Both kinds of
 * record submit themselves by reference to the client, and without a client the submission does
 * nothing.
 */
#include "research/client/LogData.h"

#include "research/client/TraceHaven.h"
#include "research/internal/JsonWriter.h"

namespace wbn::TraceHavenSDK {

using Internal::JsonValue;
using Internal::JsonWriter;

namespace {

// A field read back as a number (0 when absent or not a number).
template <typename T>
T NumberOf(const JsonValue* v) {
    if (!v) return T{};
    // The value may be held as any of three number types, so each is tried in turn; a double read
    // as int loses its fraction, 3.9 giving 3.
    if (auto* n = std::get_if<long long>(&v->storage())) return static_cast<T>(*n);
    if (auto* u = std::get_if<unsigned long long>(&v->storage())) return static_cast<T>(*u);
    if (auto* d = std::get_if<double>(&v->storage())) return static_cast<T>(*d);
    return T{};
}

}  // namespace

int LogData::EventId() const { return NumberOf<int>(m_fields.Find(LogFields::EventId)); }
int LogData::Level() const { return NumberOf<int>(m_fields.Find(LogFields::Level)); }
double LogData::LevelTime() const { return NumberOf<double>(m_fields.Find(LogFields::LevelTime)); }

void LogData::StoreEventData(const EventData& eventData) {
    for (auto& [name, value] : eventData) m_data.Set(name, value);
}

std::string LogData::ToString(double timestamp) {
    std::string out;
    if (!m_data.empty()) {
        out.reserve(128);
        JsonWriter::AppendObject(out, m_data);
        m_fields.Set(LogFields::Data, std::move(out));
        // The string was moved from, so its content is unspecified until cleared; without this the
        // record's text could begin with leftovers.
        out.clear();
    }
    m_fields.Set(LogFields::Timestamp, timestamp);
    out.reserve(256);
    JsonWriter::AppendObject(out, m_fields);
    return out;
}

void GameLogData::Submit(int eventId, int level, double levelTime) {
    SetEventId(eventId);
    SetLevel(level);
    SetLevelTime(levelTime);
    if (TraceHaven* client = TraceHaven::Instance()) client->LogData(*this);
}

void GameLogData::Submit(int eventId, int level, double levelTime, const EventData& eventData) {
    // The values must be in m_data before the other overload hands the record over.
    StoreEventData(eventData);
    Submit(eventId, level, levelTime);
}

void DeviceLogData::Submit() {
    if (TraceHaven* client = TraceHaven::Instance()) client->LogLSLData(*this);
}

}  // namespace wbn::TraceHavenSDK
