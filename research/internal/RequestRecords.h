#pragma once
// The records the client sends in a request's `data` field. Each turns into
// one compact JSON object with its fields in the order below, texts with the
// standard escaping (an absent text is ""), integers as numbers, bools as
// true or false. The service reads these shapes: keep them as they are.
#include <string>
#include <string_view>

namespace wbn::TraceHavenSDK::Internal {

struct PreLoginRequest {
    std::string username;
    std::string password;
    std::string ToJson() const;
};

struct LoginRequest {
    std::string username;
    std::string password;
    int group = 0;             // the chosen group's id
    std::string universal_id;  // the stored universal id, or ""
    bool embedded = false;     // the client never runs embedded in a hosting page
    std::string ToJson() const;
};

struct GetGameTeamDataRequest {
    int team_id = 0;
    std::string ToJson() const;
    // Reads a request body back (the offline stub answers from it); false when it is not such a record.
    [[nodiscard]] static bool Read(std::string_view json, GetGameTeamDataRequest& out);
};

struct SetGameTeamDataRequest {
    int team_id = 0;
    std::string data;  // the caller's JSON text, carried as a JSON string
    std::string ToJson() const;
    [[nodiscard]] static bool Read(std::string_view json, SetGameTeamDataRequest& out);
};

struct DeleteGameTeamDataRequest {
    int team_id = 0;
    std::string ToJson() const;
};

}  // namespace wbn::TraceHavenSDK::Internal
