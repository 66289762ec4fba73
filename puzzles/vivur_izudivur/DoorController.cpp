/*
 * Ties the parts of one door together: guests go to the slot group of its room, while falls and
 * platform moves go to its clip along with doorIsOpen, which picks the opened or closed look. The
 * indices and the bar must be set before InitAppearance, which reads them for the bars, the look
 * and the draw order. A click runs an inspection coroutine; the guest on show and the next slot
 * are kept in fields, so a click can break off one showing and carry on from the following slot.
 */
#include "puzzles/vivur_izudivur/DoorController.h"

#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "platform/input/Physics2D.h"
#include "platform/object/Random.h"
#include "puzzles/vivur_izudivur/DoorAnimationController.h"

namespace wbn {

using namespace platform;

namespace {

void SetShown(const Ref<GameObject>& go, bool shown) {
    if (GameObject* g = go.get()) g->SetActive(shown);
}

}  // namespace

void DoorController::Start() {
    // Criteria set or an interior shown before the start step would be undone here.
    _criteria.Clear();
    SetShown(_sideMask, false);
    SetShown(_lowerMask, false);
    for (const auto& interior : _interiors) SetShown(interior, false);
}

// The removal goes one way: a later call with false clears the flag but does not bring the pointer
// area back.
void DoorController::DoorIsBarred(bool barred) {
    _doorIsBarred = barred;
    if (!barred) return;
    // A barred door takes no clicks: nothing can be shown behind it.
    if (Collider2D* area = gameObject()->GetComponent<Collider2D>()) Destroy(area);
}

void DoorController::InitAppearance() {
    // At most one bar is shown, picked at random; -1 matches no index, so an unbarred door hides
    // them all.
    const int shownBar = _doorIsBarred && !_bars.empty() ? Random::Range(0, static_cast<int>(_bars.size())) : -1;
    for (std::size_t i = 0; i < _bars.size(); ++i) SetShown(_bars[i], static_cast<int>(i) == shownBar);
    DoorAnimationController* clip = _doorAnimation.get();
    if (!clip) return;
    // Only a door alone on its spot gets a random look; doors along a hallway all take look 1.
    clip->InitAppearance(rowIndex, hallwayIndex == -1);
    if (hallwayIndex == -1) {
        // Gives each door its own order, higher rows in front, as long as columns stay within 0 to
        // 4: row 2, column 3 gets 3 + 2 * 5 = 13.
        clip->_orderInLayer = columnIndex + rowIndex * 5;
        clip->UpdateLayerSorting();
    }
}

void DoorController::ShowInterior() {
    if (_interiors.empty()) return;
    // The other interiors are left as they are, so a second call may leave two on show.
    SetShown(_interiors[static_cast<std::size_t>(Random::Range(0, static_cast<int>(_interiors.size())))], true);
}

// ---- Guests ----

Vector2 DoorController::GetDoormatPosition() const {
    return _doormatMarker ? _doormatMarker->transform()->position().xy() : Vector2(0, 0);
}

void DoorController::AddWumbelinToDoor(WumbelinController* view) {
    if (DestinationGroup* room = _destinationGroup.get()) room->AddToNextAvailable(view);
}

int DoorController::CountOccupants() const {
    const DestinationGroup* room = _destinationGroup.get();
    return room ? room->CountFilledSlots() : 0;
}

int DoorController::GetIndexOfWumbelin(const WumbelinController* view) const {
    const DestinationGroup* room = _destinationGroup.get();
    return room ? room->GetIndexOfController(view) : -1;
}

Vector3 DoorController::GetTargetPositionOfWumbelin(const WumbelinController* view) const {
    const DestinationGroup* room = _destinationGroup.get();
    return room ? room->GetSlotPosition(room->GetIndexOfController(view)) : Vector3(0, 0, 0);
}

int DoorController::GetSortingOrderOfWumbelin(const WumbelinController* view) const {
    const DestinationGroup* room = _destinationGroup.get();
    return room ? room->SortOrderOfSlotIndex(room->GetIndexOfController(view)) : 0;
}

// ---- The clip ----

void DoorController::PlayWumbelinFallDown(WumbelinController* view, ClipCallback callback) {
    // With no clip the callback runs at once, so a caller waiting for the end of the fall still
    // moves on.
    if (DoorAnimationController* clip = _doorAnimation.get())
        clip->PlayWumbelinFallDown(view, doorIsOpen, std::move(callback));
    else if (callback)
        callback();
}

void DoorController::RetractPlatform() {
    if (DoorAnimationController* clip = _doorAnimation.get()) clip->RetractPlatform(doorIsOpen);
}

void DoorController::ReextendPlatform() {
    if (DoorAnimationController* clip = _doorAnimation.get()) clip->ReextendPlatform(doorIsOpen);
}

// ---- Masks ----

void DoorController::MakeSideMaskActive(bool active) { SetShown(_sideMask, active); }

void DoorController::MakeLowerMaskActive(bool active) { SetShown(_lowerMask, active); }

float DoorController::GetSideMaskZ() const { return _sideMask ? _sideMask->transform()->position().z : 0; }

float DoorController::GetLowerMaskZ() const { return _lowerMask ? _lowerMask->transform()->position().z : 0; }

// ---- Inspection ----

void DoorController::OnPointerClick(const PointerEventData&) {
    if (!_inspectionEnabled || !doorIsOpen || CountOccupants() < 1) return;
    // The running showing must be stopped before a new one starts. Otherwise a click 2 s into a
    // showing would leave the old 2.5 s wait running, and it would put the new guest back after
    // only half a second.
    PutBackWumbelins();
    StartCoroutine(INSPECTION_ROUTINE, InspectNextWumbelin());
}

void DoorController::PutBackWumbelins() {
    WumbelinController* shown = _wumbelinBeingInspected.get();
    if (!shown) return;
    StopCoroutine(INSPECTION_ROUTINE);
    shown->ReturnToDefaultSortLayer();
    shown->PlayAnimation(WumbelinAnimations::FRONT34, false);
    _wumbelinBeingInspected.reset();
}

Routine DoorController::InspectNextWumbelin() {
    DestinationGroup* room = _destinationGroup.get();
    if (!room || room->CountFilledSlots() < 1) co_return;
    const int slots = static_cast<int>(room->Occupants().size());
    WumbelinController* next = nullptr;
    // Looks at each slot at most once, starting where the last showing left off and wrapping
    // round. With 4 slots, guests in 0 and 2 and the index at 1, it passes the empty slot 1, shows
    // the guest in 2 and leaves the index at 3; the next call passes 3 and shows 0.
    for (int tries = 0; !next && tries < slots; ++tries) {
        next = dynamic_cast<WumbelinController*>(room->GetControllerAtIndex(_nextWumbelinToInspect));
        ++_nextWumbelinToInspect;
        if (_nextWumbelinToInspect >= slots) _nextWumbelinToInspect = 0;
    }
    if (!next) co_return;
    _wumbelinBeingInspected = next;
    next->SetSortingLayer(WumbelinController::NORMAL_LAYER_NAME, false);
    next->PlayAnimation(WumbelinAnimations::DANGLE, true);
    co_await Seconds(INSPECTION_TIME);
    // The guest is read again through the Ref and checked, not taken from the raw pointer found
    // before the wait.
    Ref<WumbelinController> shown = _wumbelinBeingInspected;
    if (WumbelinController* w = shown.get()) {
        w->ReturnToDefaultSortLayer();
        w->PlayAnimation(WumbelinAnimations::FRONT34, false);
    }
    _wumbelinBeingInspected.reset();
}

}  // namespace wbn
