// The rest stop's easter eggs: their records, the found eggs and the rest
// stop's egg achievement, and the cloud egg that holds the wall still; and
// the rest-area box the rest stop only ever hides.
#include "actors/EasterEggAnimation.h"
#include "core/progress/RestStopState.h"
#include "core/save/UserData.h"
#include "journey/reststop/CubbyController.h"
#include "journey/reststop/RestStopController.h"
#include "platform/draw/SpriteRenderer.h"
#include "shell/DataManager.h"
#include "shell/DialogBoxController.h"
#include "shell/HUDController.h"

namespace wbn {

using namespace platform;

namespace {
constexpr const char* kZirovuzAradEggs = "ZIROVUZ_ARAD_EASTER_EGGS";
constexpr const char* kZizadAdarEggs = "ZIZAD_ADAR_EASTER_EGGS";
}  // namespace

// Logs the egg's start only; finds, counts and the achievement wait for OnEasterEggCompleted.
void RestStopController::OnEasterEggBegun(int id) {
    Log(WBNLogData(WBNLogEventType::EASTER_EGG_START, {{"objectID", EggNumber(id)}, {"location", LocationText()}}));
}

void RestStopController::OnEasterEggCompleted(int id) {
    UserData* user = _dm ? _dm->CurrentUserData() : nullptr;
    // The find is reported to the state before the count is read, and a false answer skips the
    // whole achievement part. With three eggs in _easterEggs, the test passes once the state
    // counts three.
    if (user && _state && _state->UserFoundEasterEgg(id) &&
        _state->GetFoundEasterEggCount() >= static_cast<int>(_easterEggs.size())) {
        const char* name = _thisRestStop == Module::ZirovuzArad ? kZirovuzAradEggs : kZizadAdarEggs;
        // The popup, the save and the achievement record all hang on this answer; the end record
        // below is logged either way.
        if (user->earnedAchievements.SetAchievementAsEarned(name)) {
            const Achievement* a = _dm->AchievementData() ? _dm->AchievementData()->GetAchievement(name) : nullptr;
            if (a)
                if (HUDController* hud = HUDController::Instance()) hud->ShowAchievementPopup(*a);
            _dm->SaveCurrentUserData();
            // Counted after the achievement above was set, over both rest stops' keys, so the
            // number can go up to 2.
            int eggAchievements = 0;
            for (const char* egg : {kZirovuzAradEggs, kZizadAdarEggs})
                if (user->earnedAchievements.IsAchievementEarned(egg)) ++eggAchievements;
            // Without an achievement entry the record falls back to the key as the name.
            Log(WBNLogData(WBNLogEventType::ACHIEVEMENT_OTHER, {{"achievementCount", user->GetAchievementCount()},
                                                                 {"objectID", "3"},
                                                                 {"location", LocationText()},
                                                                 {"achievementName", a ? a->name_en : name},
                                                                 {"instanceID", eggAchievements}}));
        }
    }
    Log(WBNLogData(WBNLogEventType::EASTER_EGG_END, {{"objectID", EggNumber(id)}, {"location", LocationText()}}));
}

// Calls must alternate, starting with true: the false call puts back the layer and order that the
// true call stored, and a second true in a row would store "Below" and 0 instead.
void RestStopController::OnCloudEasterEggPlaying(bool playing) {
    SpriteRenderer* cloud = _cloudBackground.get();
    if (playing) {
        if (cloud) {
            _cloudBackgroundSortingLayer = cloud->sortingLayerName;
            _cloudBackgroundSortingOrder = cloud->sortingOrder;
            cloud->sortingLayerName = "Below";
            cloud->sortingOrder = 0;
        }
        scrollingAllowed = false;
        if (_cubbyController) _cubbyController->ShowOffscreenWumbelins(false);
        return;
    }
    if (cloud) {
        cloud->sortingLayerName = _cloudBackgroundSortingLayer;
        cloud->sortingOrder = _cloudBackgroundSortingOrder;
    }
    if (_cubbyController) _cubbyController->ShowOffscreenWumbelins(true);
    // During an exit the wall stays still, so no creature can reach the ground and join the party.
    scrollingAllowed = !_exitInProcess;
}

// Button 0 alone closes the box. The handler removes itself by its token before the reference is
// dropped, since the box is needed for that; afterwards a further call, or HideRestAreaBox,
// returns at its first test.
void RestStopController::OnRestAreaBoxButton(int index) {
    if (index != 0 || !_restAreaBox) return;
    if (HUDController* hud = HUDController::Instance()) hud->HideRestAreaBox();
    _restAreaBox->dialogBoxButtonEvent.Remove(restAreaBoxToken_);
    _restAreaBox.reset();
}

}  // namespace wbn
