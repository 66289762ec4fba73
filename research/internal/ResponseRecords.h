#pragma once
// The records the client reads from the research service's answers. Every
// answer is one JSON object holding the envelope (`ResponseData`) and the
// operation's own keys side by side; it is read once as the envelope and, on
// success, again as the operation's record.
//
// Reading matches keys to fields by name: unknown keys are ignored, missing
// keys (and keys holding a value of another kind) leave 0, false, "" or none.
// A `data` field that holds JSON rather than a text is taken as its JSON text.
// A text that is not a JSON object, or nests deeper than kMaxDepth, is not an
// answer: Read returns false with the reader's message.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wbn::TraceHavenSDK {

// One team's stored value, as an all-teams team-data answer lists it.
struct TeamData {
    int id = 0;
    std::string data;
};

}  // namespace wbn::TraceHavenSDK

namespace wbn::TraceHavenSDK::Internal {

inline constexpr int kMaxDepth = 64;

struct Group {
    int id = 0;
    std::string unique_id;
    int owner_id = 0;
    std::string name;
};

struct TeamMember {
    int id = 0;
    std::string username;
};

struct Team {
    int id = 0;
    std::string name;
    std::optional<Group> group;
    std::vector<TeamMember> members;
};

struct LSLResponse {
    std::vector<std::string> optional_devices;
    std::vector<std::string> required_devices;
};

struct ResponseData {
    int http_code = 0;
    int error_code = 0;  // an ErrorCodes value
    std::string error;   // the service's message
    std::optional<Team> team;
    std::optional<LSLResponse> lsl;
};

struct PreLoginResponse {
    std::vector<Group> groups;
};

struct LoginResponse {
    std::string api_key;
    int user_id = 0;
    std::string username;
    std::optional<Group> group;
    int team_id = 0;  // 0 or less: no team
    std::vector<Team> teams;
    std::string universal_id;
    bool continued = false;
    int inactivity_limit = 0;  // minutes
    bool disable_logging = false;
    std::optional<LSLResponse> lsl;
    // The entry of `teams` that is the user's own, looked up on first use (not part of the JSON).
    mutable std::optional<int> cachedTeamIndex;
};

struct GetGameDataResponse {
    std::string data;
};

struct GetTeamDataResponse {
    std::string data;
    std::vector<TeamMember> members;
};

struct GetTeamsDataResponse {
    std::vector<TeamData> teams;
};

[[nodiscard]] bool Read(std::string_view json, ResponseData& out, std::string& error);
[[nodiscard]] bool Read(std::string_view json, PreLoginResponse& out, std::string& error);
[[nodiscard]] bool Read(std::string_view json, LoginResponse& out, std::string& error);
[[nodiscard]] bool Read(std::string_view json, GetGameDataResponse& out, std::string& error);
[[nodiscard]] bool Read(std::string_view json, GetTeamDataResponse& out, std::string& error);
[[nodiscard]] bool Read(std::string_view json, GetTeamsDataResponse& out, std::string& error);

// Writes an all-teams answer in the service's shape: {"teams":[{"id":1,"data":"..."},...]}.
std::string WriteTeamsData(const std::vector<TeamData>& teams);

}  // namespace wbn::TraceHavenSDK::Internal
