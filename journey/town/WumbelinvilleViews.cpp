// The town's views: which houses show, which view is on screen, turning, the
// fireworks that go with a view, and the plaque of a tapped building.
#include <algorithm>

#include "core/content/MapPaths.h"
#include "core/progress/WumbelinvilleState.h"
#include "core/records/Wumbelin.h"
#include "journey/town/PlaqueController.h"
#include "journey/town/TownRules.h"
#include "journey/town/WumbelinvilleBuildingController.h"
#include "journey/town/WumbelinvilleController.h"
#include "platform/object/Log.h"
#include "platform/object/Random.h"
#include "shell/DataManager.h"
#include "shell/HUDController.h"
#include "shell/MainController.h"

namespace wbn {

using namespace platform;

// ---- Houses ----

std::vector<int> WumbelinvilleController::CalculateHousesToShow() {
    // Being overfull only causes a warning; the number of houses earned is used either way.
    bool overfull = false;
    const int occupants = _state->CountOccupants();
    const int h = town::HousesEarned(occupants, _state->CountParties(), _dm->MAX_WUMBELINS, NUM_HOUSES, &overfull);
    if (overfull)
        Log::Warning("The town holds " + std::to_string(occupants) + " Wumbelins, more than the " +
                     std::to_string(_dm->MAX_WUMBELINS) + " it can show; every house shows");
    // An empty list makes each view's Init hide all its houses.
    if (h <= 0) return {};
    // Where the houses start follows the first Wumbelin ever to arrive.
    const Wumbelin* first = _dm->GetWumbelinByID(_state->GetFirstWumbelinArrived());
    // If the record of that first arrival cannot be found, its bare id serves as the start
    // instead.
    const int start = first ? first->name_id() : _state->GetFirstWumbelinArrived();
    std::vector<std::vector<int>> lists;
    // A null view still adds an empty list, so each list keeps the index of its view.
    for (auto& view : _views) lists.push_back(view ? view->GetHouseIDs() : std::vector<int>{});
    int shortfall = 0;
    std::vector<int> houses = town::ChooseHouses(h, start, _houseAwardOrder, std::move(lists), &shortfall);
    if (shortfall > 0)
        Log::Warning("The town's views hold too few houses: " + std::to_string(shortfall) + " of " +
                     std::to_string(h) + " earned houses cannot show");
    return houses;
}

// ---- Showing a view, and its fireworks ----

void WumbelinvilleController::DisplayDirectionalView() {
    // The show is stopped before the wait is cancelled, so that a wait started by the show's end
    // would be caught by the next line.
    if (_fireworks) _fireworks->StopFireworks();
    if (_fireworksRoutine.IsRunning()) StopCoroutine(_fireworksRoutine);
    bool revealed = false;
    const Wumbelinville_Direction shown = _directions[static_cast<size_t>(_currentDirectionIndex)];
    // Views are handled in list order, so the new one may show before the old one hides; the rule
    // of a single background holds again when the loop ends.
    for (auto& view : _views) {
        if (!view) continue;
        if (view->Direction() == shown) {
            revealed = view->Show();
            _currentView = view;
        } else {
            view->Hide();
        }
    }
    // The long delay applies only to the first show after a reveal; repeats take their wait from
    // FireworksDelay. With NONE no cycle starts at all.
    if (_fireworksSize != FireworksSize::NONE) StartFireworks(revealed ? kRevealFireworksDelay : FireworksDelay());
}

float WumbelinvilleController::FireworksDelay() const {
    // The bigger the show, the shorter the wait: BIG waits at most about 2 seconds, MEDIUM 2 to 4,
    // and the rest 3 to 6.
    switch (_fireworksSize) {
        case FireworksSize::MEDIUM: return Random::Range(2.0f, 4.0f);
        case FireworksSize::BIG: return Random::Range(0.5f, 2.0f);
        default: return Random::Range(3.0f, 6.0f);
    }
}

// Overwrites the only handle, so no wait may be pending here. DisplayDirectionalView cancels
// first, and the callback in FireworksRoutine comes only after its own wait has passed.
void WumbelinvilleController::StartFireworks(float delay) { _fireworksRoutine = StartCoroutine(FireworksRoutine(delay)); }

Routine WumbelinvilleController::FireworksRoutine(float delay) {
    // The routine covers just the wait and ends once the show is started, so FireworksPending is
    // false while fireworks play. Without a fireworks object the cycle ends here.
    co_await Seconds(delay);
    // The next show is timed from the end of this one.
    if (_fireworks) _fireworks->PlayFireworksOnce(_fireworksSize, [this] { StartFireworks(FireworksDelay()); });
}

// ---- Turning ----

int WumbelinvilleController::ConvertDirectionIndexToLocation(int directionIndex) const {
    if (directionIndex < 0 || directionIndex >= static_cast<int>(_directions.size())) return 0;
    // Relies on the log's four town locations standing in the same order as the directions: east
    // has value 1, so it gives the north location plus 1.
    return static_cast<int>(WBNLogLocation::WUMBELINVILLE_NORTH) +
           static_cast<int>(_directions[static_cast<size_t>(directionIndex)]);
}

void WumbelinvilleController::Turn(int step, WBNLogEventType type) {
    WBNLogData record(type);
    // Taken before the index changes; the new location is added after the turn and the record is
    // sent last.
    record.eventData.Set("previousLocation", ConvertDirectionIndexToLocation(_currentDirectionIndex));
    const int n = static_cast<int>(_directions.size());
    // The remainder of a negative number is negative in C++, hence the added n. Turning left from
    // index 0 gives -1, then 3, so north leads to west.
    _currentDirectionIndex = ((_currentDirectionIndex + step) % n + n) % n;
    DisplayDirectionalView();
    if (MainController* shell = MainController::Instance()) shell->PlayUIClick();
    record.eventData.Set("location", ConvertDirectionIndexToLocation(_currentDirectionIndex));
    if (MainController* shell = MainController::Instance()) shell->TraceHavenLog(record);
}

void WumbelinvilleController::OnRightArrow() { Turn(1, WBNLogEventType::SCROLL_RIGHT_WUMBELINVILLE); }
void WumbelinvilleController::OnLeftArrow() { Turn(-1, WBNLogEventType::SCROLL_LEFT_WUMBELINVILLE); }

// ---- Plaques ----

void WumbelinvilleController::BuildingSelected(WumbelinvilleBuildingController* building) {
    HUDController* hud = HUDController::Instance();
    // A tap is ignored while the end banner exists or help is open, so a plaque never opens over
    // either.
    if (!building || _banner || (hud && hud->IsHelpVisible()) || !_plaque) return;
    const int id = building->ID();
    const WumbelinvilleAward* award = _state->GetAwardForBuilding(id);
    if (!award) {
        Log::Warning("Town building " + std::to_string(id) + " has no award; its plaque stays shut");
        return;
    }
    // Ids count from 1. An id outside the list leaves the header empty, but the plaque still
    // opens.
    const bool known = id >= 1 && id <= static_cast<int>(_plaqueIntros.size());
    const std::string header = known ? GameString(_plaqueIntros[static_cast<size_t>(id - 1)]) : "";
    const MapPath* path = _dm->mapPaths ? _dm->mapPaths->GetPathByID(award->for_path) : nullptr;
    std::string body;
    // The level is a zero-based index here and also part of the key below: level 2 reads
    // plaqueText[2] and "Level_2". When the path or its text is missing, the body stays empty and
    // the plaque opens all the same.
    if (path && award->for_level >= 0 && award->for_level < static_cast<int>(path->plaqueText.size()))
        body = GameString(path->plaqueText[static_cast<size_t>(award->for_level)]);
    else
        Log::Warning("The journey layout has no plaque text for path " + std::to_string(award->for_path) +
                     " at level " + std::to_string(award->for_level));
    const std::string level = GameString("Plaque_Level_Intro") + " " + GameString("Level_" + std::to_string(award->for_level));
    _plaque->Show(header, body, level, award->on_date);
    Log::Info("Plaque of building " + std::to_string(id) + " opened");
    if (MainController* shell = MainController::Instance()) shell->PlayUIClick();
}

}  // namespace wbn
