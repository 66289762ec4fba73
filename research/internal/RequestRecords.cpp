/*
 * Turns the client's request records into JSON text and reads two of them back. Each ToJson chains
 * Field calls on a temporary JsonObjectWriter, so the order of the calls is the order of the keys.
 * The Read functions parse under the kMaxDepth limit, then take the known keys into the caller's
 * record.
 */
#include "research/internal/RequestRecords.h"

#include <nlohmann/json.hpp>

#include "research/internal/JsonReading.h"
#include "research/internal/JsonWriter.h"
#include "research/internal/ResponseRecords.h"

namespace wbn::TraceHavenSDK::Internal {

std::string PreLoginRequest::ToJson() const {
    return JsonObjectWriter().Field("username", username).Field("password", password).Finish();
}

std::string LoginRequest::ToJson() const {
    return JsonObjectWriter()
        .Field("username", username)
        .Field("password", password)
        .Field("group", group)
        .Field("universal_id", universal_id)
        .Field("embedded", embedded)
        .Finish();
}

std::string GetGameTeamDataRequest::ToJson() const { return JsonObjectWriter().Field("team_id", team_id).Finish(); }

std::string SetGameTeamDataRequest::ToJson() const {
    // The data text is escaped as a string, not embedded as JSON: team 7 with {"a":1} gives
    // {"team_id":7,"data":"{\"a\":1}"}.
    return JsonObjectWriter().Field("team_id", team_id).Field("data", data).Finish();
}

std::string DeleteGameTeamDataRequest::ToJson() const {
    return JsonObjectWriter().Field("team_id", team_id).Finish();
}

bool GetGameTeamDataRequest::Read(std::string_view json, GetGameTeamDataRequest& out) {
    nlohmann::json o;
    std::string error;
    // On failure the record is left untouched and the parser's message is dropped.
    if (!json_reading::ParseObject(json, o, error, kMaxDepth)) return false;
    json_reading::Take(o, "team_id", out.team_id);
    return true;
}

bool SetGameTeamDataRequest::Read(std::string_view json, SetGameTeamDataRequest& out) {
    nlohmann::json o;
    std::string error;
    if (!json_reading::ParseObject(json, o, error, kMaxDepth)) return false;
    json_reading::Take(o, "team_id", out.team_id);
    json_reading::Take(o, "data", out.data);
    return true;
}

}  // namespace wbn::TraceHavenSDK::Internal
