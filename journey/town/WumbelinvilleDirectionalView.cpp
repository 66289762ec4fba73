/*
 * Runs one directional view of the town from set-up to hiding. Init comes first: it keeps the
 * state pointer, switches buildings and houses on or off, gathers the buildings whose awards are
 * unseen and subscribes to the creatures' drag events. The first Show settles the creatures and
 * works through the gathered buildings, while a Show and Hide pair makes and destroys one
 * background. Drag events come back through the pick-up and drop handlers, which change the
 * creature's layer and animation and send a log record to the shell.
 */
#include "journey/town/WumbelinvilleDirectionalView.h"

#include <algorithm>

#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "core/progress/WumbelinvilleState.h"
#include "core/records/WBNLogData.h"
#include "core/util/ListEx.h"
#include "journey/town/WumbelinvilleBuildingController.h"
#include "journey/town/WumbelinvilleController.h"
#include "platform/object/Resources.h"
#include "shell/MainController.h"

namespace wbn {

using namespace platform;

namespace {

constexpr int kTownLocation = static_cast<int>(WBNLogLocation::WUMBELINVILLE);

// Drops the record when no shell exists, so callers need no check of their own.
void HandToLogHook(const WBNLogData& record) {
    if (MainController* shell = MainController::Instance()) shell->TraceHavenLog(record);
}

bool Listed(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

const char* DirectionName(Wumbelinville_Direction d) {
    switch (d) {
        case Wumbelinville_Direction::NORTH: return "NORTH";
        case Wumbelinville_Direction::EAST: return "EAST";
        case Wumbelinville_Direction::SOUTH: return "SOUTH";
        case Wumbelinville_Direction::WEST: return "WEST";
    }
    // Reached only by a value outside the four directions, which a cast from an int can produce.
    return "NORTH";
}

std::string WumbelinvilleDirectionalView::BackgroundTemplatePath(Wumbelinville_Direction d) {
    return std::string("Wumbelinville/Wumbelinville_") + DirectionName(d) + "_BG";
}

bool WumbelinvilleDirectionalView::Init(WumbelinvilleState* state, const std::vector<int>& housesToShow,
                                        const std::vector<WumbelinController*>& wumbelins) {
    _state = state;
    // A null state counts as zero awards. The scene builder numbers buildings from 1, so
    // InitBuildings then skips them all before it would read _state.
    InitBuildings(state ? state->BuildingAwardCount() : 0);
    for (auto& house : _houses)
        if (house) house->gameObject()->SetActive(Listed(housesToShow, house->ID()));
    for (auto& house : _offscreenHouses)
        if (house) house->gameObject()->SetActive(Listed(housesToShow, house->ID()));
    for (WumbelinController* wc : wumbelins) {
        if (!wc) continue;
        if (_destinationGroup) _destinationGroup->AddToNextAvailable(wc);
        wc->wumbelinPickedUp.Add([this](WumbelinController* w) { OnWumbelinPickedUp(w); });
        wc->wumbelinDropped.Add([this](WumbelinController* w, DropTargetController* t) { OnWumbelinDropped(w, t); });
    }
    return !_newBuildings.empty();
}

// The award count doubles as the highest building id earned: with 3 awards, buildings 1 to 3 show
// and 4 upwards stay hidden.
void WumbelinvilleDirectionalView::InitBuildings(int awards) {
    if (_noBuildingsIndicator) _noBuildingsIndicator->SetActive(awards == 0);
    // Rebuilt on each set-up, so a repeated Init cannot list a building twice.
    _newBuildings.clear();
    for (auto& building : _buildings) {
        if (!building) continue;
        building->gameObject()->SetActive(building->ID() <= awards);
        if (building->ID() > awards) continue;
        const WumbelinvilleAward* award = _state->GetAwardForBuilding(building->ID());
        if (award && !award->has_been_seen) _newBuildings.push_back(building);
        // Once per building, however often the view is set up.
        if (std::find(buildingTokens_.begin(), buildingTokens_.end(), building->ID()) != buildingTokens_.end())
            continue;
        // The list holds the ids of buildings already subscribed; a second subscription would pass
        // one tap on twice.
        buildingTokens_.push_back(building->ID());
        building->buildingClick.Add([this](WumbelinvilleBuildingController* b) { buildingInViewClicked.Raise(b); });
    }
    for (auto& building : _offscreenBuildings)
        if (building) building->gameObject()->SetActive(building->ID() <= awards);
}

// Needs a Hide between two calls, because _background holds one object and Hide destroys only that
// one.
bool WumbelinvilleDirectionalView::Show() {
    gameObject()->SetActive(true);
    _background = Instantiate(BackgroundTemplatePath(_direction), transform());
    if (_background) _background->transform()->SetAsFirstSibling();
    if (_hasBeenShown) return false;
    _hasBeenShown = true;
    if (_destinationGroup)
        for (MultipartBodyController* body : _destinationGroup->GetControllersForAll()) {
            _destinationGroup->SnapIntoPosition(body);
            body->transform()->SetParent(transform());
        }
    // Read before RevealNewBuildings empties the list. DisplayDirectionalView uses the answer to
    // hold the fireworks back longer.
    const bool revealed = !_newBuildings.empty();
    RevealNewBuildings();
    return revealed;
}

void WumbelinvilleDirectionalView::RevealNewBuildings() {
    for (auto& building : _newBuildings) {
        if (!building) continue;
        // Sets the flag on the state's own award, so a later Init does not gather this building
        // again.
        if (WumbelinvilleAward* award = _state ? _state->GetAwardForBuilding(building->ID()) : nullptr)
            award->has_been_seen = true;
        building->DisplayNewState();
        const int location = building->ID() + WumbelinvilleState::BUILDING_LOCATION_BASE;
        WBNLogData record(WBNLogEventType::NEW_BUILDING_APPEARS);
        record.eventData.Set("objectID", location);
        record.eventData.Set("achievementObjectID", "2");
        record.eventData.Set("achievementName", WBNLogLocationName(static_cast<WBNLogLocation>(location)));
        // This is the town's total, not the building's number: if buildings 4 and 5 are revealed
        // together with five awards, both records carry 5.
        record.eventData.Set("achievementInstanceID", _state ? _state->BuildingAwardCount() : 0);
        HandToLogHook(record);
    }
    _newBuildings.clear();
}

void WumbelinvilleDirectionalView::Hide() {
    // Hide also reaches views that were never shown. Only a view that really had a background pays
    // for the unload pass.
    if (_background) {
        Destroy(_background.get());
        _background.reset();
        Resources::UnloadUnusedAssets();
    }
    gameObject()->SetActive(false);
}

// Includes houses that are still hidden, since CalculateHousesToShow needs the full stock of each
// view before it chooses.
std::vector<int> WumbelinvilleDirectionalView::GetHouseIDs() const {
    std::vector<int> ids;
    for (auto& house : _houses)
        if (house) ids.push_back(house->ID());
    return ids;
}

void WumbelinvilleDirectionalView::MakeOneWumbelinCelebrate() {
    if (!_destinationGroup) return;
    // One pick and no second try: if the creature is being dragged, or is not a
    // WumbelinController, nobody jumps this time.
    auto* body = ListEx::GetRandomElement(_destinationGroup->GetControllersForAll());
    auto* wc = dynamic_cast<WumbelinController*>(body);
    if (wc && !wc->Dragging()) wc->PlayAnimation(WumbelinAnimations::JUMP, false);
}

void WumbelinvilleDirectionalView::OnWumbelinPickedUp(WumbelinController* wc) {
    wc->MoveToDragLayer(true);
    wc->PlayAnimation(WumbelinAnimations::DANGLE, true);
    LogCreature(wc, true);
}

void WumbelinvilleDirectionalView::OnWumbelinDropped(WumbelinController* wc, DropTargetController* target) {
    // A null target means the creature was let go outside every drop target, so it goes home and
    // gets back its default layer, order and facing.
    if (target) {
        wc->SetSortingLayer(WumbelinController::NORMAL_LAYER_NAME, true);
    } else {
        wc->SendBackHome();
        wc->ReturnToDefaultSortLayer();
        wc->ReturnToDefaultSortOrder();
        wc->SetOrientation(Orient::RIGHT);
    }
    wc->PlayAnimation(WumbelinAnimations::FRONT34, false);
    // Sorted after both branches, once the creature has left the drag layer.
    if (_destinationGroup) _destinationGroup->DepthSortOccupants();
    LogCreature(wc, false);
}

void WumbelinvilleDirectionalView::LogCreature(WumbelinController* wc, bool lifted) const {
    WBNLogData record(lifted ? WBNLogEventType::LIFT_OBJECT : WBNLogEventType::DROP_OBJECT);
    // A creature without data is still logged, but without the three fields that identify it.
    // Duplicates are counted among the newest party on screen.
    if (const Wumbelin* w = wc->Data().get()) {
        record.eventData.Set("objectID", w->ToTraceHavenString());
        record.eventData.Set("instanceID", Wumbelin::CountDuplicates(*w, WumbelinvilleController::WumbelinControllers()));
        record.eventData.Set("cohortID", w->GetCohortID());
    }
    if (!lifted) record.eventData.Set("previousLocation", kTownLocation);
    record.eventData.Set("location", kTownLocation);
    const Vector2 at = wc->GetPreciseLocation();
    // The cast cuts towards zero: 12.9 becomes 12 and -12.9 becomes -12.
    record.eventData.Set("Wumbelin_X", static_cast<int>(at.x));
    record.eventData.Set("Wumbelin_Y", static_cast<int>(at.y));
    HandToLogHook(record);
}

}  // namespace wbn
