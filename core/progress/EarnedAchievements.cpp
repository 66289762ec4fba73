#include "core/progress/EarnedAchievements.h"

#include <algorithm>

namespace wbn {

JSONNode EarnedAchievements::ToJSON() {
    JSONNode root = JSONNode::MakeObject();
    JSONNode earned = JSONNode::MakeArray();
    for (auto& id : _earned) earned.Append(JSONNode::MakeScalar(id));
    root.Set("earned", std::move(earned));
    return root;
}

void EarnedAchievements::FromJSON(const JSONNode& node) {
    std::vector<std::string> earned;
    for (auto& e : node.Get("earned").ExpectArray("The achievements' \"earned\"")) earned.push_back(e.TextOrEmpty());
    _earned = std::move(earned);
}

bool EarnedAchievements::SetAchievementAsEarned(const std::string& id) {
    if (IsAchievementEarned(id)) return false;
    _earned.push_back(id);
    return true;
}

bool EarnedAchievements::IsAchievementEarned(const std::string& id) const {
    return std::find(_earned.begin(), _earned.end(), id) != _earned.end();
}

}  // namespace wbn
