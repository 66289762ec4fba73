#pragma once
// The journey map's achievements panel: every achievement the current player
// has earned, in the order earned, each as an entry made from the template
// "Map/SingleAchievement" (SingleAchievementController) in the player's
// language; a line saying there are none when there are none. Showing it
// again rebuilds the list, so each achievement shows once.
#include <string>

#include "platform/object/Object.h"
#include "platform/ui/Graphic.h"

namespace wbn {

class DataManager;

class AchievementsPanel : public platform::Component {
public:
    static constexpr const char* CELL_TEMPLATE = "Map/SingleAchievement";

    // Set in the scene builder. The list carries a vertical layout whose spacing is one entry's pitch.
    platform::Ref<platform::GameObject> _scrollContainer;
    // The entry template's path; empty takes CELL_TEMPLATE.
    std::string _cell;
    platform::Ref<platform::Text> _title;
    platform::Ref<platform::Text> _noAchievements;

    void Init();
    void Show();
    void Hide();
    bool IsVisible() const;
    // The dismiss button.
    void OnDismiss();
    void ClearAchievements();
    void DisplayAchievements();

private:
    DataManager* _dm = nullptr;
};

}  // namespace wbn
