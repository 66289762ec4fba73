// The creator's party grid: making a Wumbelin, the dice party arriving one by
// one, walking, dragging, and dropping a Wumbelin back into the cave.
#include <algorithm>

#include "actors/DestinationGroup.h"
#include "actors/DropTargetController.h"
#include "actors/WumbelinController.h"
#include "actors/WumbelinPool.h"
#include "core/save/UserData.h"
#include "journey/CreatorController.h"
#include "platform/object/Log.h"
#include "shell/DataManager.h"

namespace wbn {

using namespace platform;

namespace {

constexpr int kIsle = static_cast<int>(WBNLogLocation::WUMBELIN_ISLE);
constexpr int kCaveDoor = static_cast<int>(WBNLogLocation::WUMBELIN_ISLE_CAVE_DOOR);

// A controller without data still gets a cohortID in its log entry: the text is then ".".
std::string CohortOf(const WumbelinController* wc) { return wc->Data() ? wc->Data()->GetCohortID() : "."; }
// Without data, a default-made Wumbelin supplies the text, so objectID is filled in either way.
std::string LogTextOf(const WumbelinController* wc) {
    return wc->Data() ? wc->Data()->ToTraceHavenString() : Wumbelin().ToTraceHavenString();
}

// Compares the pointers, not the looks: of two Wumbelins with the same traits only the very object
// passed goes. One that is not in the list leaves it as it was.
void Erase(std::vector<std::shared_ptr<Wumbelin>>& list, const std::shared_ptr<Wumbelin>& w) {
    list.erase(std::remove(list.begin(), list.end(), w), list.end());
}

}  // namespace

// ---- The party ----

std::vector<WumbelinController*> CreatorController::GridWumbelins() const {
    std::vector<WumbelinController*> out;
    if (!_destinationGroup) return out;
    // The group hands out its controllers by their base type, so the cast picks out the Wumbelins
    // and passes over anything else.
    for (MultipartBodyController* body : _destinationGroup->GetControllersForAll())
        if (auto* wc = dynamic_cast<WumbelinController*>(body)) out.push_back(wc);
    return out;
}

// Joins three groups: those on the grid, those made and still on their way, and those rolled but
// not yet out. The spawn routines take a Wumbelin off its waiting list just before they put it on
// the grid, so it is not listed twice.
std::vector<std::shared_ptr<Wumbelin>> CreatorController::PartyMembers() const {
    std::vector<std::shared_ptr<Wumbelin>> out;
    for (WumbelinController* wc : GridWumbelins())
        if (wc->Data()) out.push_back(wc->Data());
    out.insert(out.end(), madeOnTheWay_.begin(), madeOnTheWay_.end());
    out.insert(out.end(), _pendingRandomWumbelins.begin(), _pendingRandomWumbelins.end());
    return out;
}

// Counts those still to arrive as if they already stood on the grid: 3 filled slots, 1 on its way
// and 2 rolled make 6. The make and roll handlers use this count to hold places back for them.
int CreatorController::PartyCount() const {
    const int grid = _destinationGroup ? _destinationGroup->CountFilledSlots() : 0;
    return grid + static_cast<int>(madeOnTheWay_.size() + _pendingRandomWumbelins.size());
}

// One more than the count in the save: 4 there gives 5, and no user data gives 1. The count is
// only read, so Wumbelins stamped before it changes share one number.
int CreatorController::NextCohortNumber() const {
    const UserData* ud = _dm ? _dm->CurrentUserData() : nullptr;
    return (ud ? ud->cohortCounts.GetCohortCount(Module::WumbelinIsle, false) : 0) + 1;
}

void CreatorController::StampForTheIsle(Wumbelin& z) const {
    z.Cohort_Module(Module::WumbelinIsle);
    z.Cohort_Number(NextCohortNumber());
}

// ---- Putting Wumbelins on the grid ----

WumbelinController* CreatorController::CreateWumbelin(const std::shared_ptr<Wumbelin>& z) {
    // Callers must expect nullptr, for a missing or full grid as well as for an empty pool. Only
    // filled slots count here; the ones on their way are covered by the PartyCount() checks in the
    // click handlers.
    if (!_destinationGroup || _destinationGroup->CountFilledSlots() >= MAX_GROUP_SIZE) return nullptr;
    WumbelinController* wc = _wumbelinPool ? _wumbelinPool->GetWumbelin() : nullptr;
    if (!wc) {
        Log::Error("The isle has no Wumbelin left in its pool");
        return nullptr;
    }
    wc->InitWithData(z, true);
    // Pairs with Unsubscribe() in RemoveWumbelin(), since the pool can hand out the same
    // controller again.
    Subscribe(wc);
    return wc;
}

void CreatorController::AddCreationToGrid(WumbelinController* wc, bool isFullRandomSet, bool snapToPosition) {
    if (!wc || !_destinationGroup) return;
    // The start position must be set before the move into the grid below, so that the walk begins
    // at the spawn point.
    if (GameObject* spawn = _spawnPoint.get()) wc->transform()->SetPosition(spawn->transform()->position());
    wc->ReturnToDefaultSortLayer();
    // A Wumbelin that has to walk cannot be dragged yet; OnWumbelinWalking() turns dragging on
    // again when the last walker stops.
    if (!snapToPosition) wc->Draggable(false);
    _destinationGroup->AddToNextAvailable(wc);
    // A rolled Wumbelin moves alone, a snapped one is put in place without a walk, and otherwise
    // the whole group is told to move. The first flag wins if both are set.
    if (isFullRandomSet)
        _destinationGroup->OneWumbelinMoveIntoPosition(wc, -1);
    else if (snapToPosition)
        _destinationGroup->SnapIntoPosition(wc);
    else
        _destinationGroup->AllWumbelinsMoveIntoPosition();
    UpdateUIElements();
}

void CreatorController::AddPreviousWumbelinsToGrid() {
    // Each one is snapped into its slot before the next is created, so the full-grid check in
    // CreateWumbelin() sees it. Those that get no controller are kept in waitingOffGrid_ instead
    // of being lost.
    for (const auto& w : _previousWaitingWumbelins) {
        if (WumbelinController* wc = CreateWumbelin(w)) {
            AddCreationToGrid(wc, false, true);
        } else {
            Log::Info("null case");
            waitingOffGrid_.push_back(w);
        }
    }
}

// ---- Making and rolling ----

void CreatorController::OnArrowClick() {
    // The make arrow is off while a Wumbelin is on its way, but a press may come in the same frame.
    if (!IsWumbelinCompleteAndUnique() || PartyCount() >= MAX_GROUP_SIZE || leaving_) {
        Log::Info("The make arrow was pressed while this Wumbelin cannot be made; nothing is made");
        return;
    }
    if (_arrowButton) _arrowButton->SetInteractable(false);
    if (_cannotCreateButton) _cannotCreateButton->gameObject()->SetActive(false);
    // The party gets its own object, because _currentWumbelinData stays on the panel and goes on
    // changing. Only the four traits and the name are copied; the cohort is stamped on the new
    // object alone.
    auto z = std::make_shared<Wumbelin>();
    for (int a = 0; a < 4; ++a) {
        const auto attribute = static_cast<WumbelinAttributes>(a);
        z->SetAttributeValue(attribute, _currentWumbelinData.GetTraitValue(attribute));
    }
    z->name_id(_currentWumbelinData.name_id());
    StampForTheIsle(*z);
    StartCoroutine(SpawnWumbelin(z));
    // Must come after the name was copied to z above, or the Wumbelin being made would walk out
    // under the new name.
    _currentWumbelinData.name_id(GetRandomUntakenName());
    RedrawCreation(true);
    UpdateNameDisplay(false);
    PlaySound("ROCoutEcho");
    Hook(WBNLogData(WBNLogEventType::SPAWN_WUMBELIN, {{"objectID", z->ToTraceHavenString()},
                                                      {"instanceID", "1"},
                                                      {"cohortID", z->GetCohortID()},
                                                      {"location", kCaveDoor}}));
}

// The pointer is taken by value so that the coroutine itself keeps the Wumbelin alive across the
// wait; a reference could outlast the caller's variable.
Routine CreatorController::SpawnWumbelin(std::shared_ptr<Wumbelin> z) {
    Ref<WumbelinController> wc = CreateWumbelin(z);
    if (!wc) co_return;
    // Through the wait the Wumbelin has no slot, so this list is what makes PartyCount() include
    // it. Without it, further makes or rolls could promise more places than the grid has.
    madeOnTheWay_.push_back(z);
    co_await Seconds(kSpawnWait);
    // Taken off right before it gets its slot, with no wait between; left on, it would count
    // twice.
    Erase(madeOnTheWay_, z);
    AddCreationToGrid(wc.get(), false, false);
}

void CreatorController::OnRandomAllClick() {
    // One roll at a time: a second one would start another routine on the same pending list.
    if (randomSpawning_.IsRunning() || !_pendingRandomWumbelins.empty() || leaving_) {
        Log::Info("The dice are still rolling a party; this roll is refused");
        return;
    }
    // Rolls only as many as there are free places, so the Wumbelins already in the party stay.
    // With 2 in the party, k is MAX_GROUP_SIZE - 2.
    const int k = MAX_GROUP_SIZE - PartyCount();
    if (k > 0) {
        _pendingRandomWumbelins.clear();
        for (Wumbelin& w : Wumbelin::GenerateRandomSet(k, PartyRecords()))
            _pendingRandomWumbelins.push_back(std::make_shared<Wumbelin>(std::move(w)));
        PlaySound("SNRDICE");
        // The handle is kept for the check at the top, which refuses another roll while this
        // routine runs.
        randomSpawning_ = StartCoroutine(SpawnRandomWumbelinsOverTime());
        // The rolled party counts from the roll on: the dice and the make arrow are off now.
        UpdateUIElements();
    }
    // Also logged when the party is full and nothing was rolled; a refused roll returns earlier
    // and is not.
    Hook(WBNLogData(WBNLogEventType::ROLL_DICE_ALL_WUMBELINS));
}

// Works from the back of the pending list, so the last one rolled comes out first. Each stays on
// the list through its first wait and so keeps its place in PartyCount().
Routine CreatorController::SpawnRandomWumbelinsOverTime() {
    while (!_pendingRandomWumbelins.empty()) {
        std::shared_ptr<Wumbelin> next = _pendingRandomWumbelins.back();
        // Name and cohort are set before CreateWumbelin() passes the Wumbelin to its controller.
        next->name_id(GetRandomUntakenName());
        StampForTheIsle(*next);
        Ref<WumbelinController> wc = CreateWumbelin(next);
        co_await Seconds(kSpawnWait);
        // Done even when no controller was found: the loop ends only when the list is empty, and a
        // Wumbelin left at the back would be tried forever.
        Erase(_pendingRandomWumbelins, next);
        if (WumbelinController* shown = wc.get()) {
            AddCreationToGrid(shown, true, false);
            Hook(WBNLogData(WBNLogEventType::SPAWN_WUMBELIN, {{"objectID", next->ToTraceHavenString()},
                                                              {"instanceID", "1"},
                                                              {"cohortID", next->GetCohortID()},
                                                              {"location", kCaveDoor}}));
        } else {
            Log::Warning("A rolled Wumbelin found no place on the grid and is left out");
        }
        // This pause follows the last Wumbelin too, so a new roll is still refused until it is
        // over.
        co_await Seconds(kSpawnPause);
    }
}

// ---- Walking and dragging ----

void CreatorController::Subscribe(WumbelinController* wc) {
    GridSubscription s;
    s.wc = wc;
    s.pickedUp = wc->wumbelinPickedUp.Add([this](WumbelinController* w) { OnWumbelinPickedUp(w); });
    s.dropped = wc->wumbelinDropped.Add(
        [this](WumbelinController* w, DropTargetController* dt) { OnWumbelinDropped(w, dt); });
    s.walking = wc->wumbelinWalking.Add([this](WumbelinController* w, bool on) { OnWumbelinWalking(w, on); });
    gridSubscriptions_.push_back(s);
}

void CreatorController::Unsubscribe(WumbelinController* wc) {
    for (auto it = gridSubscriptions_.begin(); it != gridSubscriptions_.end(); ++it) {
        if (it->wc != wc) continue;
        wc->wumbelinPickedUp.Remove(it->pickedUp);
        wc->wumbelinDropped.Remove(it->dropped);
        wc->wumbelinWalking.Remove(it->walking);
        // Erasing invalidates the iterator, so the loop has to be left at once.
        gridSubscriptions_.erase(it);
        return;
    }
}

void CreatorController::UnsubscribeAll() {
    for (const GridSubscription& s : gridSubscriptions_) {
        // A controller that no longer exists is skipped; its entry goes with the clear below.
        if (WumbelinController* wc = s.wc.get()) {
            wc->wumbelinPickedUp.Remove(s.pickedUp);
            wc->wumbelinDropped.Remove(s.dropped);
            wc->wumbelinWalking.Remove(s.walking);
        }
    }
    gridSubscriptions_.clear();
}

// Dragging goes off with the first walker and comes back with the last. With two walkers the count
// runs 1, 2, 1, 0, and only the step to 0 gets past the early return.
void CreatorController::OnWumbelinWalking(WumbelinController* wc, bool isWalking) {
    if (isWalking) {
        if (_walkingCount == 0 && _destinationGroup) _destinationGroup->SetAllDraggable(false);
        ++_walkingCount;
        return;
    }
    // Kept from going below zero by a stop without a start; at -1 the next start would miss the
    // test for 0 and leave dragging on.
    _walkingCount = std::max(0, _walkingCount - 1);
    wc->SetOrientation(Orient::RIGHT);
    if (_walkingCount > 0) return;
    // Once the arrow is pressed, dragging stays off. With sound effects off the set continues from
    // here, as soon as the last walker stands.
    if (!_arrowPressed) {
        if (_destinationGroup) _destinationGroup->SetAllDraggable(true);
    } else if (!SoundEffectsOn()) {
        ContinueWithCurrentSet();
    }
}

void CreatorController::OnWumbelinPickedUp(WumbelinController* wc) {
    wc->MoveToDragLayer(true);
    wc->PlayAnimation(WumbelinAnimations::DANGLE, true);
    Hook(WBNLogEventType::LIFT_OBJECT, {{"objectID", LogTextOf(wc)},
                                        {"instanceID", "1"},
                                        {"previousLocation", kIsle},
                                        {"location", kIsle},
                                        {"cohortID", CohortOf(wc)}});
}

void CreatorController::OnWumbelinDropped(WumbelinController* wc, DropTargetController* dt) {
    // Read first, because both ways out of this method move the Wumbelin. The log gets whole
    // numbers, cut toward zero: 812.7 becomes 812.
    const Vector2 at = wc->GetPreciseLocation();
    Hook(WBNLogData(WBNLogEventType::DROP_OBJECT, {{"objectID", LogTextOf(wc)},
                                                   {"instanceID", "1"},
                                                   {"previousLocation", kIsle},
                                                   {"location", dt ? kCaveDoor : kIsle},
                                                   {"cohortID", CohortOf(wc)},
                                                   {"Wumbelin_X", static_cast<int>(at.x)},
                                                   {"Wumbelin_Y", static_cast<int>(at.y)}}));
    // Any drop target counts as the cave; null means it was let go elsewhere and walks back to its
    // place.
    if (dt) {
        RemoveWumbelin(wc);
        PlaySound("ROCinEcho");
        return;
    }
    wc->SendBackHome();
    wc->MoveToDragLayer(false);
    wc->PlayAnimation(WumbelinAnimations::FRONT34, false);
}

// ---- Back into the cave ----

void CreatorController::RemoveWumbelin(WumbelinController* wc) {
    if (_destinationGroup) {
        _destinationGroup->RemoveAndCloseGap(wc);
        _destinationGroup->AllWumbelinsMoveIntoPosition();
    }
    // This copy of the pointer keeps the record alive to the end of the method, whatever the
    // controller does with its own.
    const std::shared_ptr<Wumbelin> data = wc->Data();
    // Only traits and name go back to the panel, without id or cohort, so the next make produces a
    // new Wumbelin. A controller without data puts a default one there.
    Wumbelin returned;
    if (data) {
        for (int a = 0; a < 4; ++a) {
            const auto attribute = static_cast<WumbelinAttributes>(a);
            returned.SetAttributeValue(attribute, data->GetTraitValue(attribute));
        }
        returned.name_id(data->name_id());
    }
    _currentWumbelinData = returned;
    ShowCreationOnPickers();
    Hook(WBNLogData(WBNLogEventType::RETURN_WUMBELIN_CAVE, {{"objectID", LogTextOf(wc)},
                                                           {"instanceID", "1"},
                                                           {"location", kIsle},
                                                           {"cohortID", CohortOf(wc)}}));
    UserData* ud = _dm ? _dm->CurrentUserData() : nullptr;
    if (data && data->id() >= 0 && ud) {
        // A Wumbelin of the creator party: its name and look are free again.
        ud->createdWumbelins.RemoveWumbelin(data->id());
        ud->creatorParty.RemoveFromParty(data->id());
    }
    RedrawCreation(false);
    // Listeners come off before the controller returns to the pool. Otherwise its next use would
    // subscribe again and each event would be handled twice.
    Unsubscribe(wc);
    if (_wumbelinPool) _wumbelinPool->ReleaseWumbelin(wc, true);
}

}  // namespace wbn
