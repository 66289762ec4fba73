// Zozuzidivure Redid's controller: waking, the creatures' set-up, the level's set-up with its rule
// template, the entry cue and music, and the start record.
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidController.h"

#include <algorithm>

#include "actors/CustomWumbelinAnimations.h"
#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "core/util/ListEx.h"
#include "platform/object/Log.h"
#include "platform/object/Random.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidAnimations.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidGrid.h"
#include "shell/DataManager.h"
#include "shell/MusicController.h"

namespace wbn {

using namespace platform;

// Set in Awake and cleared in OnDestroy. The static launch and collision handlers reach the live
// controller through it and test it for null first.
ZozuzidivureRedidController* ZozuzidivureRedidController::_instance = nullptr;

namespace {

PuzzleFrameTable Table() {
    PuzzleFrameTable t;
    t.module = Module::ZozuzidivureRedid;
    t.introWalkingWumbelins = ZozuzidivureRedidController::INTRO_WALKING_WUMBELINS;
    t.restrictsDrag = false;  // each creature's drag area is the one of where it waits
    t.baseStepFirst = true;
    return t;
}

// Also the order of the start record: PuzzleStartData sends one entry per key in this order and
// then the roles, so moving a key moves its entry.
const char* const kStartDataKeys[] = {"WORMHOLES",      "STATIC_ARROWS", "CHANGING_ARROWS",
                                      "SPARKLING_LIGHTS", "COLORED_TRIGGER_GRIDS", "HAIR_ARROWS",
                                      "FEET_ARROWS",    "NOSE_ARROWS",   "EYES_ARROWS"};

}  // namespace

ZozuzidivureRedidController::ZozuzidivureRedidController() : PuzzleController(Table()) {}

ZozuzidivureRedidController* ZozuzidivureRedidController::Instance() { return _instance; }

// Returns a reference to the one stored loader, so assigning to it replaces the source for later
// calls. SetupLevel copies it into each rule set it tries.
ZozuzidivureRedidRules::AssetLoader& ZozuzidivureRedidController::AssetSource() {
    static ZozuzidivureRedidRules::AssetLoader source = [](const std::string& folder) {
        return ZozuzidivureRedidGridData::LoadFolder(folder);
    };
    return source;
}

const PartyRecords& ZozuzidivureRedidController::NoParty() {
    static const PartyRecords none;
    return none;
}

// The lists and the rules are emptied before the frame's Awake runs, so nothing the frame does
// there can meet entries from an earlier use.
void ZozuzidivureRedidController::Awake() {
    _instance = this;
    _wumbelinViews.clear();
    _wumbelinViewRecords.clear();
    _floatingWumbelins.clear();
    _wumbelinsCollided.clear();
    _floatingWumbelinDestinations.clear();
    _wumbelinLocation.clear();
    rules_ = ZozuzidivureRedidRules();
    PuzzleController::Awake();
}

void ZozuzidivureRedidController::OnDestroy() {
    // Cleared only while it still points here; if another controller has woken since, its
    // registration must survive this one's end.
    if (_instance == this) _instance = nullptr;
    StopAllCoroutines();
    PuzzleController::OnDestroy();
}

// ---- The creatures ----

void ZozuzidivureRedidController::SetUpView(WumbelinController& view) {
    view.Draggable(true);
    view.transform()->localScale = {wumbelinScale, wumbelinScale, 1};
    // The view and its record are appended together, so the two lists match index for index at
    // set-up.
    _wumbelinViews.emplace_back(&view);
    _wumbelinViewRecords.push_back(view.Data());
    _wumbelinLocation.emplace_back(&view, WumbelinLocation::Start);
}

// The attribute pool must be filled before SetupLevel, whose DrawRoles call draws from it. The
// in-play count starts at the party's size and is what FinishCheck compares with the creatures at
// the exit.
void ZozuzidivureRedidController::OnStarted() {
    PoolCreatures creatures(_wumbelins.begin(), _wumbelins.end());
    _wumbelinAttributePool = WumbelinAttributePool(creatures);
    _wumbelinsInPlay = _wumbelinCount;
}

// ---- The level ----

Routine ZozuzidivureRedidController::SetUpBeforeWalkIn() {
    // SetupLevel has already abandoned the set-up when it returns false; what is left is to stop
    // the dragging and skip the power-up clips.
    if (!SetupLevel()) {
        StopEverything();
        co_return;
    }
    if (ZozuzidivureRedidGrid* grid = _grid.get()) grid->PlayPowerupAnimation();
    if (auto* machine = _bubbleMachine.get()) machine->PlayPowerUp();
}

// Builds the order in which SetupLevel tries assets. With five assets and a draw of 2, the
// rotation gives 2, 3, 4, 0, 1; asset 2 keeps its place and the other four are shuffled behind it.
std::vector<std::shared_ptr<ZozuzidivureRedidGridData>> ZozuzidivureRedidController::Candidates() const {
    const auto& source = AssetSource();
    std::vector<std::shared_ptr<ZozuzidivureRedidGridData>> out = source(ZozuzidivureRedidRules::LevelFolder(CurrentLevel()));
    // An empty folder ends the search here, and SetupLevel then reports its initial "no level
    // assets" message. The exit also keeps out.begin() + 1 below from passing the end.
    if (out.empty()) return out;
    // The level's own draw first, as the levels are made to be played; the rest of the level in a
    // random order after it, then the other levels from the easiest.
    const int first = Random::Range(0, static_cast<int>(out.size()));
    std::rotate(out.begin(), out.begin() + first, out.end());
    std::vector<std::shared_ptr<ZozuzidivureRedidGridData>> rest(out.begin() + 1, out.end());
    ListEx::Randomize(rest);
    std::copy(rest.begin(), rest.end(), out.begin() + 1);
    for (int level = 0; level < 4; ++level) {
        // Compares folders, not level numbers, so a level that shares the current level's folder
        // does not add the same assets twice.
        if (ZozuzidivureRedidRules::LevelFolder(level) == ZozuzidivureRedidRules::LevelFolder(CurrentLevel())) continue;
        for (auto& asset : source(ZozuzidivureRedidRules::LevelFolder(level))) out.push_back(asset);
    }
    return out;
}

// Works in two stages: first it finds a candidate that validates and whose roles can be drawn,
// without touching the board, then it loads that one. Each false return comes after AbandonSetUp,
// so the caller need not call it again.
bool ZozuzidivureRedidController::SetupLevel() {
    ZozuzidivureRedidGrid* grid = _grid.get();
    if (!grid) {
        AbandonSetUp(std::string(FAILURE_PREFIX) + "the scene has no board");
        return false;
    }
    std::string lastError = "no level assets under " + std::string(ZozuzidivureRedidRules::LevelFolder(CurrentLevel()));
    for (const auto& candidate : Candidates()) {
        if (std::string fault = candidate->Validate(); !fault.empty()) {
            Log::Error("Level asset refused: " + fault);
            lastError = fault;
            continue;
        }
        // A fresh rule set for each candidate: a draw that throws halfway leaves nothing behind,
        // and rules_ is replaced only once the asset to load has validated as well.
        ZozuzidivureRedidRules rules;
        rules.loadAssets = AssetSource();
        try {
            auto toLoad = rules.DrawRoles(candidate, _wumbelinAttributePool);
            // Thrown rather than handled here so that a failed check and a failed draw share the
            // catch below, which notes the reason and moves on to the next candidate.
            if (std::string fault = toLoad->ValidateFor(candidate->_solutionAlgorithm); !fault.empty())
                throw std::runtime_error("refused: " + fault);
            rules_ = std::move(rules);
            // Both are kept: the drawn asset supplies the solution algorithm for ApplyRoles, the
            // loaded one is what goes onto the board.
            drawnAsset_ = candidate;
            loadedAsset_ = toLoad;
            break;
        } catch (const std::exception& e) {
            lastError = candidate->name + " does not fit this party: " + e.what();
            Log::Warning("ZozuzidivureRedid: " + lastError + "; drawing another level");
        }
    }
    if (!loadedAsset_) {
        AbandonSetUp(FAILURE_PREFIX + lastError);
        return false;
    }
    // A failure from here on abandons the set-up instead of trying another candidate, because
    // LoadGrid may already have changed the board.
    try {
        grid->LoadGrid(*loadedAsset_);
        rules_.ApplyRoles(drawnAsset_->_solutionAlgorithm, [](ZozuzidivureRedidRole role, const AttributeInfo& value) {
            ZozuzidivureRedidGrid::SetRole(role, value.Attribute(), value.traitValue);
        });
    } catch (const std::exception& e) {
        AbandonSetUp(FAILURE_PREFIX + std::string(e.what()));
        return false;
    }
    // The developer's view of the answer, for scenario scripts; a child never sees it.
    if (DataManager* dm = DataManager::Instance(); dm && dm->ShowDebugContent)
        for (const std::string& role : rules_._extraSolutionAttributes) Log::Info("ZozuzidivureRedid role " + role);
    return true;
}

// Nothing may act on a board that was not set up: nobody is dragged, no pad takes a creature.
void ZozuzidivureRedidController::StopEverything() {
    for (const auto& view : _wumbelinViews)
        if (WumbelinController* wc = view.get()) wc->Draggable(false);
}

void ZozuzidivureRedidController::BeforeReady() {
    if (SetUpAbandoned()) return;
    // The music is started from the cue's callback, so the two do not begin together.
    PlaySecondaryAudioResource(ENTER_CUE, [this] { PlayLevelMusic(); });
}

void ZozuzidivureRedidController::PlayLevelMusic() {
    // Checked again because this runs from the cue's callback, by which time the child may have
    // left the puzzle.
    if (SetUpAbandoned() || Exited()) return;
    if (MusicController* music = MusicController::Instance()) music->PlayMusic(MusicFor(CurrentLevel()));
}

std::vector<std::string> ZozuzidivureRedidController::PuzzleStartData() {
    // Taken as the puzzle starts, as the base for QuitEjectedCount: six arrived and four in play
    // gives two ejected.
    _arrivalCount = static_cast<int>(_wumbelinViews.size());
    std::vector<std::string> data;
    ZozuzidivureRedidGrid* grid = _grid.get();
    // Sorted before the strings are read, since the loop below reads them from the grid.
    if (grid) grid->SortArrowsForTraceHaven();
    // Without a board the key itself stands in for its string, so the record still has ten
    // entries: nine keys and the roles.
    for (const char* key : kStartDataKeys) data.push_back(grid ? grid->GetTraceHavenSolutionString(key) : key);
    std::string roles;
    for (const std::string& r : rules_._extraSolutionAttributes) roles += (roles.empty() ? "" : ",") + r;
    data.push_back(roles);
    return data;
}

// ---- Services to the tiles and clips ----

void ZozuzidivureRedidController::PlayTileSound(const std::string& path) { PlaySecondaryAudioResource(path, nullptr); }

GameObject* ZozuzidivureRedidController::SpawnBubblePrefab(Transform* parent) {
    return ZozuzidivureRedidGrid::Spawn(_bubblePrefab, parent);
}

std::shared_ptr<const CustomWumbelinAnimations> ZozuzidivureRedidController::GetCustomWumbelinAnimationSet() const {
    // The board's own animation set takes precedence; the frame's set is used when none was wired.
    if (_customVarizizuveroWumbelinAnimations) return _customVarizizuveroWumbelinAnimations;
    return CustomAnimationData;
}

WumbelinLocation ZozuzidivureRedidController::LocationOf(const WumbelinController* wc) const {
    for (const auto& [view, where] : _wumbelinLocation)
        if (view.get() == wc) return where;
    return WumbelinLocation::Start;
}

}  // namespace wbn
