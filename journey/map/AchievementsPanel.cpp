/*
 * Shows the player's earned achievements as a scrolling list. Each Show() throws the old entries
 * away and builds new ones by looking up the ids from the save in the achievement table, while
 * Hide() only switches the panel off. The data manager is fetched on the first Show() if Init()
 * has not run.
 */
#include "journey/map/AchievementsPanel.h"

#include "core/content/GameStringKeys.h"
#include "core/records/WBNLogData.h"
#include "core/save/UserData.h"
#include "platform/object/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "shell/AchievementPopup.h"
#include "shell/DataManager.h"
#include "shell/MainController.h"

namespace wbn {

using namespace platform;

void AchievementsPanel::Init() { _dm = DataManager::Instance(); }

void AchievementsPanel::Show() {
    gameObject()->SetActive(true);
    if (!_dm) Init();
    // Clearing comes first, or each opening would add the whole list again.
    ClearAchievements();
    DisplayAchievements();
    if (MainController* shell = MainController::Instance()) shell->TraceHavenLog(WBNLogEventType::SHOW_ACHIEVEMENTS);
}

void AchievementsPanel::Hide() { gameObject()->SetActive(false); }

bool AchievementsPanel::IsVisible() const { return gameObject()->activeSelf(); }

// Closing by the player adds the click sound and the log entry; Hide() by itself does neither.
void AchievementsPanel::OnDismiss() {
    MainController* shell = MainController::Instance();
    if (shell) shell->PlayUIClick();
    Hide();
    if (shell) shell->TraceHavenLog(WBNLogEventType::HIDE_ACHIEVEMENTS);
}

void AchievementsPanel::ClearAchievements() {
    if (!_scrollContainer) return;
    // Switched off at once, so that this frame's layout and drawing already leave them out.
    for (Transform* child : _scrollContainer->transform()->children()) {
        child->gameObject()->SetActive(false);
        platform::Destroy(child->gameObject());
    }
}

void AchievementsPanel::DisplayAchievements() {
    if (!_dm) return;
    if (_title) _title->text = _dm->GetGameStringUpper(GameStringKeys::Achievements_Title);
    if (_noAchievements) _noAchievements->text = _dm->GetGameString(GameStringKeys::Achievements_None);
    const UserData* ud = _dm->CurrentUserData();
    const Achievements* table = _dm->AchievementData();
    const std::string cell = _cell.empty() ? CELL_TEMPLATE : _cell;
    int shown = 0;
    if (ud && _scrollContainer) {
        for (const std::string& id : ud->earnedAchievements.GetEarnedAchievementIds()) {
            // Without a table every id comes out as null and is skipped with a warning.
            const Achievement* a = table ? table->GetAchievement(id) : nullptr;
            if (!a) {
                // An id from an older table: the list goes on without it.
                Log::Warning("Achievement " + id + " is not in the achievement table; it is left out of the list");
                continue;
            }
            GameObject* entry = Instantiate(cell, _scrollContainer->transform());
            auto* display = entry ? entry->GetComponentInChildren<SingleAchievementController>(true) : nullptr;
            if (!display) {
                Log::Error("The achievement entry template " + cell + " has no SingleAchievementController");
                if (entry) platform::Destroy(entry);
                // All entries use the same template, so the remaining ids would fail in the same
                // way.
                break;
            }
            display->DisplayAchievement(*a, _dm->CurrentLanguage());
            ++shown;
        }
    }
    // Goes by the save and not by the entries shown, so an id skipped above still counts as
    // earned.
    const bool none = !ud || ud->earnedAchievements.CountEarnedAchievements() == 0;
    if (_noAchievements) _noAchievements->gameObject()->SetActive(none);
    if (!_scrollContainer) return;
    auto* layout = _scrollContainer->GetComponent<VerticalLayoutGroup>();
    auto* rect = _scrollContainer->GetComponent<RectTransform>();
    // The layout's spacing serves as the full height of one entry: at 120, three entries give 360.
    // Counting the shown ones leaves out the old children that were just cleared.
    if (layout && rect) rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, layout->spacing * shown);
}

}  // namespace wbn
