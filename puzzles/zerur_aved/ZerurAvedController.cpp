/*
 * Prepares a round of the puzzle and answers the questions its play asks. OnStarted reads the
 * level, draws the rule for it, gives the waiting creatures their tiles as PossibleTiles
 * components and shows part of the rule in the hieroglyph rows. From then on _rule and those
 * components are the shared state: a drop is judged by the component, and the text for a wrong one
 * is worked out from the rule. The level has to be read first and the rule drawn second, since the
 * later steps build on both.
 */
#include "puzzles/zerur_aved/ZerurAvedController.h"

#include "actors/DestinationGroup.h"
#include "actors/SortedEntityAnimationController.h"
#include "actors/WumbelinController.h"
#include "core/save/UserData.h"
#include "platform/object/Log.h"
#include "puzzles/zerur_aved/GateAnimationController.h"
#include "puzzles/zerur_aved/HieroglyphRowController.h"
#include "puzzles/zerur_aved/PossibleTiles.h"
#include "puzzles/zerur_aved/TileMarker.h"
#include "shell/DataManager.h"
#include "shell/DebugText.h"
#include "shell/MusicController.h"

namespace wbn {

using namespace platform;

namespace {

PuzzleFrameTable Table() {
    PuzzleFrameTable t;
    t.module = Module::ZerurAved;
    t.introWalkingWumbelins = ZerurAvedController::INTRO_WALKING_WUMBELINS;
    return t;
}

// Without a DataManager this is false, so the answer stays out of the log.
bool DeveloperContent() {
    DataManager* dm = DataManager::Instance();
    return dm && dm->ShowDebugContent;
}

}  // namespace

ZerurAvedController::ZerurAvedController() : PuzzleController(Table()) {}

// ---- Setting up ----

void ZerurAvedController::SetUpView(WumbelinController& view) {
    view.ReturnToDefaultSortLayer();
    view.transform()->localScale = {wumbelinScale, wumbelinScale, 1};
}

void ZerurAvedController::OnStarted() {
    // The rule, the peg count, the hieroglyphs and the music track all depend on this member, so
    // it is set before any of them.
    _puzzleLevel = CurrentLevel();
    RandomlySelectPartsAndTypes();
    AssignPossibleSpotsToWumbelins();
    if (SortedEntityAnimationController* fire = _fireAnimation.get())
        if (MovieClip* clip = fire->Clip()) fire->GoToAndPlayByIndex(1, clip->totalFrames(), true);
    // Level 0 gives 4 pegs and level 2 gives 6. GateCrashed compares _mistakeCount with this
    // number, so the gate has to be told the same one.
    _maxMistakes = _puzzleLevel + BASE_PEG_COUNT;
    _mistakeCount = 0;
    if (GateAnimationController* gate = _gateAnimation.get()) gate->MaxPegCount(_maxMistakes);
    ShowHieroglyphs();
}

void ZerurAvedController::RandomlySelectPartsAndTypes() {
    DataManager* dm = DataManager::Instance();
    UserData* ud = dm ? dm->CurrentUserData() : nullptr;
    // With no user the count is 0, and the rule is drawn as for a first visit.
    const int visits = ud ? ud->visitedModules.CountTotalVisits(Module::ZerurAved) : 0;
    _rule = ZerurAvedRule::Draw(_puzzleLevel, visits);
    _solutionAttributes.clear();
    const std::vector<std::string> solutions = _rule.SolutionTexts();
    for (std::size_t r = 0; r < solutions.size(); ++r) _solutionAttributes["Data" + std::to_string(r + 1)] = solutions[r];
    // The developer's view of the answer; never shown to a child (the overlay and the log line are
    // both developer content only).
    const std::vector<std::string> lines = _rule.DebugLines();
    if (DebugText* overlay = DebugText::Instance())
        for (std::size_t i = 0; i < lines.size(); ++i) {
            // The loop counts on four debug lines per row, the first being a header. With two
            // rows, i = 4 is the second header and is logged with lines[5] and solutions[1];
            // another number of lines per row would have to change both 4s.
            const bool rowHeader = i % 4 == 0;
            if (i == 0)
                overlay->SetText(lines[i]);
            else
                overlay->AppendText(lines[i]);
            if (rowHeader && DeveloperContent())
                Log::Info("ZerurAved " + lines[i] + ": " + lines[i + 1] + " (" + solutions[i / 4] + ")");
        }
}

void ZerurAvedController::AssignPossibleSpotsToWumbelins() {
    DestinationGroup* intro = _introDestinationGroup.get();
    if (!intro) return;
    std::vector<WumbelinController*> views;
    std::vector<const Wumbelin*> records;
    for (const auto& ref : intro->Occupants()) {
        auto* wc = dynamic_cast<WumbelinController*>(ref.get());
        // Skipping happens before either push, so views[i] and records[i] stay the same creature;
        // tiles[i] below relies on that.
        if (!wc || !wc->Data()) continue;
        views.push_back(wc);
        records.push_back(wc->Data().get());
    }
    const std::vector<std::vector<int>> tiles = _rule.AssignTiles(records);
    for (std::size_t i = 0; i < views.size(); ++i) {
        auto* possible = views[i]->gameObject()->AddComponent<PossibleTiles>();
        possible->tiles = tiles[i];
        if (!DeveloperContent()) continue;
        std::string list;
        for (int t : tiles[i]) list += " " + std::to_string(t + 1);
        Log::Info("ZerurAved tiles for the creature in slot " + std::to_string(intro->GetIndexOfController(views[i])) +
                  " (" + records[i]->ToTraceHavenString() + "):" + list);
    }
}

void ZerurAvedController::ShowHieroglyphs() {
    HieroglyphRowController* top = _hieroglyphRowTop.get();
    HieroglyphRowController* bottom = _hieroglyphRowBottom.get();
    const std::vector<std::vector<int>> shown = _rule.Revealed(_puzzleLevel);
    if (top && _rule.Rows() > 0) {
        top->Attribute(_rule.bodyParts[0]);
        top->TraitValues(shown[0]);
    }
    if (bottom && _rule.Rows() > 1) {
        bottom->Attribute(_rule.bodyParts[1]);
        bottom->TraitValues(shown[1]);
    }
    // Both rows are refreshed, even the bottom one when the rule has a single row and nothing was
    // set on it above.
    if (top) top->UpdateDisplay();
    if (bottom) bottom->UpdateDisplay();
    if (top && _puzzleLevel == 0) top->StartCoroutine(top->BlinkSequence());
}

Routine ZerurAvedController::SetUpBeforeWalkIn() {
    // The music hangs on the roar's callback, while the empty routine returned here does not wait
    // for it. IntroSFXComplete adds 1 to the level, so level 0 plays the track ending in L1.
    PlaySecondaryAudioResource(ROAR, [this] { IntroSFXComplete(); });
    return {};
}

void ZerurAvedController::IntroSFXComplete() {
    if (MusicController* music = MusicController::Instance())
        music->PlayMusic(MUSIC_PATH + std::to_string(_puzzleLevel + 1));
}

// ---- Queries ----

TileMarker* ZerurAvedController::Tile(int index) const {
    DestinationGroup* tiles = _tileDestinationGroup.get();
    if (!tiles) return nullptr;
    // Goes by the marker's own index, not the child's place in the group, so the children may
    // stand in any order.
    for (Transform* child : tiles->transform()->children())
        if (TileMarker* marker = child->gameObject()->GetComponent<TileMarker>())
            if (marker->index == index) return marker;
    return nullptr;
}

std::vector<int> ZerurAvedController::TilesOf(const WumbelinController& wc) const {
    const PossibleTiles* possible = wc.GetComponent<PossibleTiles>();
    return possible ? possible->tiles : std::vector<int>{};
}

// A missing ledge counts as empty, which PuzzleOver takes to mean that nobody is waiting.
int ZerurAvedController::WaitingCount() const {
    DestinationGroup* intro = _introDestinationGroup.get();
    return intro ? intro->CountFilledSlots() : 0;
}

bool ZerurAvedController::DraggingAllowed() const {
    return !_sequenceRunning && !GateCrashed() && !_exitAnimationInProgress;
}

// Reaches only creatures in the intro group. One already moved to a tile is passed over, so
// DropOnTile turns that one off itself.
void ZerurAvedController::EnableDragging(bool enable) {
    DestinationGroup* intro = _introDestinationGroup.get();
    if (!intro) return;
    // A creature still walking in gets dragging back from the frame when it arrives.
    for (MultipartBodyController* body : intro->GetControllersForAll()) body->Draggable(enable && !body->Walking());
}

// Explains a wrong drop by comparison: it looks for a waiting creature whose tiles include this
// one and lists how the dropped creature differs from it. The first such owner is enough, as the
// run belongs to its whole group. When no owner is left on the ledge, or the dropped creature has
// no data, the text is that of an empty list of differences.
std::string ZerurAvedController::GetMismatchStringForTile(const TileMarker& tile, const WumbelinController& wc) const {
    DestinationGroup* intro = _introDestinationGroup.get();
    const Wumbelin* dropped = wc.Data().get();
    if (!intro || !dropped) return MismatchText({});
    for (MultipartBodyController* body : intro->GetControllersForAll()) {
        auto* owner = dynamic_cast<WumbelinController*>(body);
        if (!owner || !owner->Data()) continue;
        const PossibleTiles* possible = owner->GetComponent<PossibleTiles>();
        if (possible && possible->Holds(tile.index)) return MismatchText(_rule.Differences(*dropped, *owner->Data()));
    }
    return MismatchText({});
}

// ---- Picking up ----

void ZerurAvedController::OnWumbelinPickedUp(WumbelinController* wc) {
    LiftView(*wc, PICKUP_SORTING_ORDER);
    Record(WBNLogEventType::LIFT_OBJECT)
        .Creature(*wc)
        .Cohort(*wc)
        .Position(*wc)
        .Location(WBNLogLocation::PUZZLE_START_AREA)
        .Send();
}

// Returned unsent because the landing place is not settled yet: each drop path adds its own
// Location and sends the record once.
PuzzleRecord ZerurAvedController::StartDropRecord(const WumbelinController& wc) const {
    PuzzleRecord record = Record(WBNLogEventType::DROP_OBJECT);
    record.Creature(wc).Cohort(wc).Position(wc).PreviousLocation(WBNLogLocation::PUZZLE_START_AREA);
    return record;
}

}  // namespace wbn
