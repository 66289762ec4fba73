/*
 * Parses the service's answer texts into typed records, and writes one answer shape back as text.
 * Each Read overload hands ReadWith a lambda that takes the keys of its own record from the parsed
 * object. Fill functions such as ReadGroup and ReadTeam are shared between the overloads, passed
 * to TakeRecord for one nested object or to TakeRecords for a list. One text can be read by
 * several overloads, since each looks only at the keys it names.
 */
#include "research/internal/ResponseRecords.h"

#include <nlohmann/json.hpp>

#include "research/internal/JsonReading.h"
#include "research/internal/JsonWriter.h"

namespace wbn::TraceHavenSDK::Internal {

namespace {

using namespace json_reading;
using nlohmann::json;

void ReadGroup(const json& o, Group& g) {
    Take(o, "id", g.id);
    Take(o, "unique_id", g.unique_id);
    Take(o, "owner_id", g.owner_id);
    Take(o, "name", g.name);
}

void ReadMember(const json& o, TeamMember& m) {
    Take(o, "id", m.id);
    Take(o, "username", m.username);
}

// Used for the envelope's single team and for each entry of the login's team list, so a key added
// here is read in both.
void ReadTeam(const json& o, Team& t) {
    Take(o, "id", t.id);
    Take(o, "name", t.name);
    TakeRecord(o, "group", t.group, ReadGroup);
    TakeRecords(o, "members", t.members, ReadMember);
}

void ReadLsl(const json& o, LSLResponse& l) {
    TakeStrings(o, "optional_devices", l.optional_devices);
    TakeStrings(o, "required_devices", l.required_devices);
}

void ReadTeamData(const json& o, TeamData& t) {
    Take(o, "id", t.id);
    Take(o, "data", t.data);
}

// Parses the text and fills the record with `fill`.
template <typename T, typename F>
bool ReadWith(std::string_view text, T& out, std::string& error, F fill) {
    json o;
    // A failed parse returns before the fill, leaving the record as it was and the message in
    // error.
    if (!ParseObject(text, o, error, kMaxDepth)) return false;
    // The record is not cleared first, so callers should pass a fresh one. The fill reports
    // nothing back: an object with none of the expected keys still counts as read.
    fill(o, out);
    return true;
}

}  // namespace

// True means only that the text was a readable object; whether the operation succeeded is told by
// the codes in the record. The error parameter carries the parser's message, r.error the
// service's.
bool Read(std::string_view text, ResponseData& out, std::string& error) {
    return ReadWith(text, out, error, [](const json& o, ResponseData& r) {
        Take(o, "http_code", r.http_code);
        Take(o, "error_code", r.error_code);
        Take(o, "error", r.error);
        TakeRecord(o, "team", r.team, ReadTeam);
        TakeRecord(o, "lsl", r.lsl, ReadLsl);
    });
}

bool Read(std::string_view text, PreLoginResponse& out, std::string& error) {
    return ReadWith(text, out, error,
                    [](const json& o, PreLoginResponse& r) { TakeRecords(o, "groups", r.groups, ReadGroup); });
}

bool Read(std::string_view text, LoginResponse& out, std::string& error) {
    return ReadWith(text, out, error, [](const json& o, LoginResponse& r) {
        Take(o, "api_key", r.api_key);
        Take(o, "user_id", r.user_id);
        Take(o, "username", r.username);
        TakeRecord(o, "group", r.group, ReadGroup);
        // team_id and teams are taken independently; nothing here checks that the id occurs in the
        // list.
        Take(o, "team_id", r.team_id);
        TakeRecords(o, "teams", r.teams, ReadTeam);
        Take(o, "universal_id", r.universal_id);
        Take(o, "continued", r.continued);
        Take(o, "inactivity_limit", r.inactivity_limit);
        Take(o, "disable_logging", r.disable_logging);
        TakeRecord(o, "lsl", r.lsl, ReadLsl);
    });
}

bool Read(std::string_view text, GetGameDataResponse& out, std::string& error) {
    return ReadWith(text, out, error, [](const json& o, GetGameDataResponse& r) { Take(o, "data", r.data); });
}

bool Read(std::string_view text, GetTeamDataResponse& out, std::string& error) {
    return ReadWith(text, out, error, [](const json& o, GetTeamDataResponse& r) {
        Take(o, "data", r.data);
        TakeRecords(o, "members", r.members, ReadMember);
    });
}

bool Read(std::string_view text, GetTeamsDataResponse& out, std::string& error) {
    return ReadWith(text, out, error,
                    [](const json& o, GetTeamsDataResponse& r) { TakeRecords(o, "teams", r.teams, ReadTeamData); });
}

// The outer object and array are written by hand, as JsonObjectWriter has no array field. An empty
// list gives {"teams":[]}, and team 3 holding {} gives {"teams":[{"id":3,"data":"{}"}]}.
std::string WriteTeamsData(const std::vector<TeamData>& teams) {
    std::string out = "{\"teams\":[";
    for (std::size_t i = 0; i < teams.size(); ++i) {
        if (i) out.push_back(',');
        out += JsonObjectWriter().Field("id", teams[i].id).Field("data", teams[i].data).Finish();
    }
    out += "]}";
    return out;
}

}  // namespace wbn::TraceHavenSDK::Internal
