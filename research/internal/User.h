#pragma once
// A read-only view on the login answer: who is logged in, their team and
// group. It holds a pointer to the answer, which the client keeps for exactly
// as long as it keeps the view.
#include <string>
#include <vector>

#include "research/internal/ResponseRecords.h"

namespace wbn::TraceHavenSDK::Internal {

class User {
public:
    explicit User(LoginResponse& login) : login_(&login) {}

    int Id() const { return login_->user_id; }
    const std::string& Name() const { return login_->username; }
    int TeamId() const { return login_->team_id; }
    bool HasTeam() const { return login_->team_id > 0; }
    // The entry of `teams` whose id is `team_id`, looked up once; none without a team or a match.
    const Team* GetTeam() const;
    const std::vector<Team>& Teams() const { return login_->teams; }
    const Group* GetGroup() const { return login_->group ? &*login_->group : nullptr; }
    bool HasGroup() const { return login_->group && login_->group->id > 0; }
    // Replaces the member list of the one team with that id (nothing when there is none).
    void UpdateTeam(int teamId, std::vector<TeamMember> members);

private:
    LoginResponse* login_;
};

}  // namespace wbn::TraceHavenSDK::Internal
