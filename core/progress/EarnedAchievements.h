#pragma once
// The achievement ids a player has earned, in the order earned.
#include <string>
#include <vector>

#include "core/content/Achievements.h"
#include "core/save/ISaveable.h"

namespace wbn {

class EarnedAchievements : public ISaveable {
public:
    EarnedAchievements() = default;
    explicit EarnedAchievements(const JSONNode& node) {
        if (node.IsPresent()) FromJSON(node);
    }

    JSONNode ToJSON() override;
    void FromJSON(const JSONNode& node) override;

    // False when the id was earned before; otherwise records it.
    bool SetAchievementAsEarned(const std::string& id);
    bool SetAchievementAsEarned(const Achievement& achievement) { return SetAchievementAsEarned(achievement.id); }
    std::vector<std::string>& GetEarnedAchievementIds() { return _earned; }
    const std::vector<std::string>& GetEarnedAchievementIds() const { return _earned; }
    bool IsAchievementEarned(const std::string& id) const;
    int CountEarnedAchievements() const { return static_cast<int>(_earned.size()); }

    bool operator==(const EarnedAchievements&) const = default;

private:
    std::vector<std::string> _earned;
};

}  // namespace wbn
