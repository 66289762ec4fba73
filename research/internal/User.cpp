/*
 * Reads and edits the team data inside one shared login answer, remembering where the user's own
 * team sits in the list.
 */
#include "research/internal/User.h"

namespace wbn::TraceHavenSDK::Internal {

const Team* User::GetTeam() const {
    if (login_->team_id < 1) return nullptr;
    if (!login_->cachedTeamIndex) {
        // Storing -1 before the search records a miss too, so a user whose team is not in the list
        // costs one scan, not one per call.
        login_->cachedTeamIndex = -1;
        for (std::size_t i = 0; i < login_->teams.size(); ++i) {
            if (login_->teams[i].id == login_->team_id) {
                login_->cachedTeamIndex = static_cast<int>(i);
                break;
            }
        }
    }
    const int index = *login_->cachedTeamIndex;
    return index < 0 ? nullptr : &login_->teams[static_cast<std::size_t>(index)];
}

void User::UpdateTeam(int teamId, std::vector<TeamMember> members) {
    for (auto& team : login_->teams) {
        if (team.id == teamId) {
            // Only the members change and the team keeps its place, so the cached index stays
            // valid.
            team.members = std::move(members);
            return;
        }
    }
}

}  // namespace wbn::TraceHavenSDK::Internal
