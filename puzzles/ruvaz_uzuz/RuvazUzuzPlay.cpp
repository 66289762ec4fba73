// Ruvaz Uzuz's play: picking creatures up, putting them on stones or sending
// them flying back, and the mismatch reasons of a placement.
#include <algorithm>

#include "actors/CustomAnimationUpdate.h"
#include "actors/CustomWumbelinAnimationSync.h"
#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "platform/input/Physics2D.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzController.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzGrid.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzTile.h"

namespace wbn {

using namespace platform;

namespace {

constexpr int kStartArea = static_cast<int>(WBNLogLocation::PUZZLE_START_AREA);

// The casts cut off fractions, so 2.9 would become 2; tile positions are expected to be whole
// numbers.
GridPoint PositionOf(const RuvazUzuzTile& tile) {
    const Vector2 p = tile.GetTilePosition();
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

void EnableDrops(RuvazUzuzTile& tile, bool enabled) {
    if (auto* target = tile.gameObject()->GetComponent<RuvazUzuzTileDropTarget>()) target->DropEnabled(enabled);
}

}  // namespace

// Views that no longer exist are skipped, and every 2D collider on a creature is switched, not
// just the first.
void RuvazUzuzController::SetCollidersEnabled(bool enabled) {
    for (const auto& ref : _wumbelinViews)
        if (WumbelinController* wc = ref.get())
            for (Collider2D* c : wc->gameObject()->GetComponents<Collider2D>()) c->SetEnabled(enabled);
}

// ---- Pick-up ----

void RuvazUzuzController::OnWumbelinPickedUp(WumbelinController* wc) {
    // Filled in while the creature is still where it was lifted, but sent only once its starting
    // location is known.
    PuzzleRecord lift = Record(WBNLogEventType::LIFT_OBJECT);
    lift.Creature(*wc).Cohort(*wc).Position(*wc);
    // Default for a creature that stood on no stone; the branch below replaces it with the stone's
    // number.
    _traceHavenPickupLocation = kStartArea;
    wc->SetSortingOrder(PICKUP_SORTING_ORDER, false);
    wc->PlayAnimation(WumbelinAnimations::DANGLE, true);
    // Only the stone under the creature may answer its release.
    SetCollidersEnabled(false);
    wc->StopTweening();
    if (RuvazUzuzConnectionNode* stone = StoneOf(wc)) {
        RuvazUzuzTile* tile = stone->Tile();
        _traceHavenPickupLocation = tile ? tile->TraceHavenID() : kStartArea;
        lift.Location(_traceHavenPickupLocation).Send();
        // Clears the stone and the map together, as both say where the creature stands. This also
        // leaves the stone free if the creature is dropped straight back on it.
        stone->RemoveWumbelin();
        _wumbelinTileMap.Remove(wc);
        // PlaceOnStone closed the target when the creature arrived, so it has to open again now
        // that the stone is empty.
        if (tile) EnableDrops(*tile, true);
    }
    RefreshGrid();
    UpdateArrowState();
    // Covers creatures lifted from elsewhere; a lift from a stone has already been sent above, and
    // sent() prevents a second entry.
    if (!lift.sent()) lift.Location(_traceHavenPickupLocation).Send();
}

// ---- Release ----

void RuvazUzuzController::OnWumbelinDropped(WumbelinController* wc, DropTargetController* target) {
    PuzzleRecord drop = Record(WBNLogEventType::DROP_OBJECT);
    drop.Creature(*wc).Cohort(*wc).PreviousLocation(_traceHavenPickupLocation).Position(*wc);
    RuvazUzuzTile* tile = target ? target->gameObject()->GetComponent<RuvazUzuzTile>() : nullptr;
    // A release over nothing puts the creature back in the intro group. A target without a stone
    // tile skips both branches and gets only the shared ending below.
    if (!target) {
        if (DestinationGroup* intro = _introDestinationGroup.get()) intro->SnapIntoPosition(wc);
    } else if (tile) {
        RuvazUzuzNode* node = Grid() ? Grid()->GetNodeAt(PositionOf(*tile)) : nullptr;
        // Sent before the placement is judged, so the log shows the drop ahead of its accepted or
        // rejected entry.
        drop.Location(tile->TraceHavenID()).Send();
        if (auto* stone = dynamic_cast<RuvazUzuzConnectionNode*>(node)) {
            if (!stone->HasWumbelin())
                PlaceOnStone(wc, tile, stone);
            else
                FlyBack(wc, tile, "Stone_Occupied");
        } else if (dynamic_cast<RuvazUzuzTraitNode*>(node)) {
            FlyBack(wc, tile, "Placed_Stone_Connection");
        } else {
            FlyBack(wc, tile, "Inactive_Stone");
        }
    }
    wc->PlayAnimation(WumbelinAnimations::FRONT34, false);
    wc->SetOrientation(Orient::RIGHT);
    wc->ReturnToDefaultSortOrder();
    // Undoes the switch-off from the pick-up; without it no creature could be picked up through
    // its collider again.
    SetCollidersEnabled(true);
    // Follows the placement, so the grid is refreshed with the stone's new creature in place.
    RefreshGrid();
    UpdateArrowState();
    if (!drop.sent()) drop.Location(kStartArea).Send();
    // Cleared last, because PlaceOnStone and FlyBack still put the pick-up location in their
    // records.
    _traceHavenPickupLocation = 0;
}

void RuvazUzuzController::SetStandingDepth(WumbelinController& wc, const RuvazUzuzTile& tile) const {
    // In front of its own stone and behind the stones (and creatures) of the rows nearer the player.
    const Vector3 stone = tile.transform()->position();
    wc.transform()->SetPosition({stone.x, stone.y - kStoneStandOffset, stone.z + RuvazUzuzGrid::kStandingDepth});
}

void RuvazUzuzController::PlaceOnStone(WumbelinController* wc, RuvazUzuzTile* tile, RuvazUzuzConnectionNode* stone) {
    // Closes the stone to further drops while it is taken; the next pick-up from it opens it
    // again.
    EnableDrops(*tile, false);
    SetStandingDepth(*wc, *tile);
    stone->AssignWumbelin(wc);
    _wumbelinTileMap.Add(wc, stone);
    // The creature must already be assigned here. On an empty stone the trait would read -1, and
    // every occupied neighbour across a glyph would count as a mismatch.
    const std::string reason = GetRejectReason(*stone);
    // A mismatch changes only the kind of log entry and its reason; the creature stays on the
    // stone where it was put.
    PuzzleRecord record =
        Record(reason.empty() ? WBNLogEventType::OBJECT_MOVE_ACCEPTED : WBNLogEventType::OBJECT_MOVE_REJECTED);
    record.Creature(*wc).PreviousLocation(_traceHavenPickupLocation).Location(tile->TraceHavenID()).Cohort(*wc);
    if (!reason.empty()) record.Reason(reason);
    record.Send();
}

void RuvazUzuzController::FlyBack(WumbelinController* wc, RuvazUzuzTile* tile, const std::string& reason) {
    tile->PlayTileRejectAnimation();
    PlaySecondaryAudioResource(TILE_REJECT_SOUND_PATH, nullptr);
    const Vector3 at = tile->transform()->position();
    // Starts the flight from the refusing stone, at the same offset as a standing creature, but
    // keeps the creature's own depth.
    wc->transform()->SetPosition({at.x, at.y - kStoneStandOffset, wc->transform()->position().z});
    // Stays off for the whole flight, so the creature can't be grabbed in mid-air; Landed decides
    // whether it comes back on.
    wc->Draggable(false);
    PlayWumbelinRejectAnimation(wc);
    Record(WBNLogEventType::OBJECT_MOVE_REJECTED)
        .Creature(*wc)
        .Cohort(*wc)
        .PreviousLocation(_traceHavenPickupLocation)
        .Location(tile->TraceHavenID())
        .Reason(reason)
        .Send();
}

// ---- The fly-back: up and off the screen, then down onto its intro slot ----

void RuvazUzuzController::PlayWumbelinRejectAnimation(WumbelinController* wc) {
    auto sync = CustomWumbelinAnimationSync::Create();
    sync->SetSyncedWumbelinController(wc);
    sync->LoadDataForAnimation(GetAnimationSetFromFoot(wc->Data()->feet()), "fly_up", true, nullptr);
    Ref<WumbelinController> ref = wc;
    // First link of the chain: the end of "fly_up" calls Land, and the end of "land" calls Landed.
    // Each one checks again that the creature still exists.
    CustomAnimationUpdate::StartCustomAnimationUpdateObject(sync, kFlyBackFramesPerSecond, [this, ref] { Land(ref); });
}

void RuvazUzuzController::Land(Ref<WumbelinController> ref) {
    WumbelinController* wc = ref.get();
    if (!wc) return;
    wc->ReturnToDefaultSortLayer();
    if (DestinationGroup* intro = _introDestinationGroup.get()) {
        const Vector3 slot = intro->GetSlotPosition(intro->GetIndexOfController(wc));
        // Moved above its slot while out of sight, so the second animation can bring it down.
        // Without an intro group it lands from where it is.
        wc->transform()->SetPosition({slot.x, slot.y + kLandingHeight, wc->transform()->position().z});
    }
    auto sync = CustomWumbelinAnimationSync::Create();
    sync->SetSyncedWumbelinController(wc);
    sync->LoadDataForAnimation(GetAnimationSetFromFoot(wc->Data()->feet()), "land", true, nullptr);
    CustomAnimationUpdate::StartCustomAnimationUpdateObject(sync, kFlyBackFramesPerSecond, [this, ref] { Landed(ref); });
}

void RuvazUzuzController::Landed(Ref<WumbelinController> ref) {
    WumbelinController* wc = ref.get();
    if (!wc) return;
    wc->PlayAnimation(WumbelinAnimations::FRONT34, false);
    wc->SetOrientation(Orient::RIGHT);
    // Asked at the end of the flight, since the answer may have changed while the creature was in
    // the air.
    wc->Draggable(DraggingAllowed());
}

// ---- Mismatches ----

bool RuvazUzuzController::CheckForBadMatches(const RuvazUzuzTraitNode& glyph, const RuvazUzuzConnectionNode& stone) {
    const int v = stone.GetWumbelinTraitValue(glyph.Symbol());
    std::vector<RuvazUzuzNode*> neighbours = glyph.Children();
    neighbours.insert(neighbours.end(), glyph.Parents().begin(), glyph.Parents().end());
    // The stone under test is among these neighbours too, but its trait equals v, so it never
    // counts against itself.
    for (const RuvazUzuzNode* n : neighbours) {
        const auto* other = dynamic_cast<const RuvazUzuzConnectionNode*>(n);
        // With v at 2, a neighbour's creature with 3 is a bad match, while an empty neighbour is
        // passed over, as nothing contradicts it yet.
        if (other && other->HasWumbelin() && other->GetWumbelinTraitValue(glyph.Symbol()) != v) return true;
    }
    return false;
}

std::string RuvazUzuzController::GetRejectReason(const RuvazUzuzConnectionNode& stone) const {
    std::vector<RuvazUzuzNode*> candidates = stone.Children();
    candidates.insert(candidates.end(), stone.Parents().begin(), stone.Parents().end());
    std::vector<RuvazUzuzSymbols> symbols;
    for (const RuvazUzuzNode* c : candidates) {
        const auto* glyph = dynamic_cast<const RuvazUzuzTraitNode*>(c);
        if (!glyph || !CheckForBadMatches(*glyph, stone)) continue;
        // Two glyphs with the same symbol name it once. The order is that of discovery, children
        // before parents.
        if (std::find(symbols.begin(), symbols.end(), glyph->Symbol()) == symbols.end()) symbols.push_back(glyph->Symbol());
    }
    // Empty means accepted; PlaceOnStone relies on this to choose the kind of record.
    if (symbols.empty()) return "";
    std::string reason = "Mismatch";
    // Each symbol adds an underscore and its name, so two mismatched symbols give "Mismatch", then
    // "_" and the first name, then "_" and the second.
    for (RuvazUzuzSymbols s : symbols) {
        reason += "_";
        reason += RuvazUzuzSymbolName(s);
    }
    return reason;
}

}  // namespace wbn
