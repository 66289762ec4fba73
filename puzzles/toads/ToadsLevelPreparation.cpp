// A fresh pond for every visit: one authored grid of each feature, mirrored
// and turned at random, the paths the party does not need broken, the crabs'
// grid at levels 2 and 3, a few pads scrambled, the wand's budget, the toads'
// features dealt, and the level started (after the fairy's demonstration from
// level 1 on).
#include <algorithm>
#include <sstream>

#include "core/util/ListEx.h"
#include "platform/object/Log.h"
#include "platform/object/Time.h"
#include "puzzles/toads/CrabController.h"
#include "puzzles/toads/ToadController.h"
#include "puzzles/toads/ToadsController.h"
#include "puzzles/toads/ToadsData.h"
#include "puzzles/toads/ToadsFairyModeController.h"
#include "puzzles/toads/ToadsTileGrid.h"
#include "puzzles/toads/ToadsTileGridView.h"
#include "shell/DebugText.h"
#include "shell/ModuleControllerBase.h"

namespace wbn {

using namespace platform;

namespace {

// ChooseWorkingGrids pairs this order with its own array and also casts the index to a
// ToadsFeature, so the order here must follow the enum's values.
constexpr ToadsFeature kFeatures[] = {ToadsFeature::Lily, ToadsFeature::Flower, ToadsFeature::Color};

std::vector<int> AllTileTypes() {
    std::vector<int> types(kTileTypeCount);
    for (int t = 0; t < kTileTypeCount; ++t) types[static_cast<std::size_t>(t)] = t;
    return types;
}

}  // namespace

// The pointer stays owned by the controller. ChooseWorkingGrids replaces the grids, so a pointer
// fetched before it must not be used afterwards.
ToadsTileGrid* ToadsController::WorkingGrid(ToadsFeature feature) const {
    switch (feature) {
        case ToadsFeature::Flower: return _workingFlowerGrid.get();
        case ToadsFeature::Color: return _workingColorGrid.get();
        case ToadsFeature::Lily: break;
    }
    return _workingLilyGrid.get();
}

// The order matters: grids are copied and mirrored first, then the crabs' grid is picked and
// turned, then paths are broken, then pads are swapped. Instance numbers, the start record and the
// view are taken from that result, so a new step that changes pads belongs before
// CreateLilypadInstanceIDs.
void ToadsController::PrepareLevel() {
    const int n = static_cast<int>(_wumbelins.size());
    const int level = CurrentLevel();
    const int removed = RemovedPathCount(n);
    ChooseWorkingGrids();
    // G: the preparation's own draws, seeded from the engine's generator so that a seeded run
    // repeats.
    RandomGenerator g(Random::Shared().Next());
    FlipWorkingGrids(g);
    _toadPaths = AllTileTypes();
    _nonToadPaths.clear();
    _crabGrid = nullptr;
    _crabStartLocations.clear();
    _availableCrabs.clear();
    std::string gridString;
    if (level != 2 && level != 3) {
        // Taking the front of a shuffled list draws distinct types, so no path is broken twice.
        // `removed` must not exceed the number of types.
        ListEx::Randomize(_toadPaths);
        _nonToadPaths.assign(_toadPaths.begin(), _toadPaths.begin() + removed);
        for (int t : _nonToadPaths) ScrambleType(t);
    } else {
        gridString = ChooseCrabGrid(g, removed);
        TurnCrabGrid(g);
        ListEx::Randomize(_toadPaths);
        ListEx::Randomize(_nonToadPaths);
        const int kinds = static_cast<int>(_nonToadPaths.size());
        // Leaves as many entry cells as the level uses, 2 or 3, when row 0 has one flag per kind.
        // A colour grid (5 kinds) loses 3 flags at level 2, and a flower grid (3 kinds) loses none
        // at level 3.
        ClearCrabFlags(g, kinds - (level == 2 ? 2 : 3));
        for (int x = 0; x < kPondSize; ++x)
            if (_crabGrid->CrabFlag(x, 0) == 1) _crabStartLocations.push_back({x, 0});
        // The crab feature's kinds already count towards `removed`, so just the rest is broken
        // here: 6 removed with a lily grid (4 kinds) leaves 2 more. ChooseCrabGrid took the crab
        // feature's types out of _toadPaths, which keeps the crabs' own paths whole.
        _nonToadPaths.assign(_toadPaths.begin(), _toadPaths.begin() + std::max(0, removed - kinds));
        for (int t : _nonToadPaths) ScrambleType(t);
        // Shuffled because AddCrabToGrid walks this list in order; otherwise the crabs would come
        // up from left to right.
        ListEx::Randomize(_crabStartLocations);
        PrepareCrabs(gridString);
    }
    // All three grids swap the same cells, so a pad moves as a whole with its lily, flower and
    // colour.
    if (level == 1) ScrambleSwaps(g, TILE_SWAP_COUNT_LVL_1, {_workingLilyGrid.get(), _workingColorGrid.get(), _workingFlowerGrid.get()});
    if (level == 2 || level == 3) {
        // The crabs' grid is left out, since swapping its pads would cut the paths the crabs
        // follow.
        std::vector<ToadsTileGrid*> others;
        for (ToadsFeature f : kFeatures)
            if (WorkingGrid(f) != _crabGrid) others.push_back(WorkingGrid(f));
        ScrambleSwaps(g, level == 2 ? TILE_SWAP_COUNT_LVL_2 : TILE_SWAP_COUNT_LVL_3, others);
    }
    CreateLilypadInstanceIDs();
    _remainingWandTurns = level == 3 ? LVL_4_WAND_USES : LVL_23_WAND_USES;
    // The total leaves out the demonstration's turns, while the remaining count still includes
    // them here.
    _totalWandTurns = _remainingWandTurns - kDemonstrationWandTurns;
    // The record lists the pond as prepared; the fairy's demonstration swaps pads and back.
    startData_ = PondData();
    StartLevel();
    WriteDiagnostics(removed, gridString);
    PrepareToads();
    ReloadGridView();
}

// Fills all three working grids together. Each is a clone, because the later flips, turns and
// scrambles change the grid in place and would otherwise alter the authored collection.
void ToadsController::ChooseWorkingGrids() {
    std::shared_ptr<ToadsTileGridCollection> collection =
        _gridDataFile ? _gridDataFile->gridCollection : std::make_shared<ToadsTileGridCollection>();
    std::shared_ptr<ToadsTileGrid>* working[] = {&_workingLilyGrid, &_workingFlowerGrid, &_workingColorGrid};
    for (int f = 0; f < 3; ++f) {
        const auto& list = collection->List(kFeatures[f]);
        std::shared_ptr<ToadsTileGrid> authored = list ? ListEx::GetRandomElement(*list) : nullptr;
        if (!authored) {
            Log::Error("The pond has no authored grid of this feature; it is drawn at random");
            authored = std::make_shared<ToadsTileGrid>();
        }
        *working[f] = authored->Clone();
        PrepareGridForDisplay(**working[f], f);
    }
}

// Turns authored values (0 for any kind, else counted from 1) into kinds counted from 0. In a
// flower grid a 3 becomes 2, and a 0 first becomes a random 1 to 3, then 0 to 2. It must run once
// per clone: a second run would take kind 0 for "any" and shift the others.
void ToadsController::PrepareGridForDisplay(ToadsTileGrid& grid, int gridType) {
    const int kinds = KindCount(static_cast<ToadsFeature>(gridType));
    for (auto& v : grid._tiles)
        if (v == 0) v = Random::Range(1, kinds + 1);
    for (auto& v : grid._tiles) v -= 1;
}

// Mirrored left to right with chance 1/2, a half turn 1/4, unchanged 1/4.
void ToadsController::FlipWorkingGrids(RandomGenerator& g) {
    for (ToadsFeature f : kFeatures) {
        ToadsTileGrid* grid = WorkingGrid(f);
        // Drawn anew for each feature, so the three grids are oriented independently: 60 may
        // mirror the lilies while 30 gives the flowers a half turn. No outcome trades rows for
        // columns; that is left to TurnCrabGrid.
        const int d = g.Range(0, 100);
        if (d < 25) {
            grid->FlipHorizontal();
        } else if (d < 50) {
            grid->FlipVertical();
            grid->FlipHorizontal();
        } else if (d < 75) {
            grid->FlipHorizontal();
        }
    }
}

// With 6 or more paths to remove any feature may be drawn, with 5 lily or flower, and with fewer
// it is lily. This keeps the feature's kind count within `removed` from 4 up. The returned letter
// is not empty, which is how WriteDiagnostics recognises a pond with crabs.
std::string ToadsController::ChooseCrabGrid(RandomGenerator& g, int removed) {
    ToadsFeature feature = ToadsFeature::Lily;
    if (removed >= 6) {
        const int c = g.Range(0, 3);
        feature = c == 2 ? ToadsFeature::Color : c == 1 ? ToadsFeature::Flower : ToadsFeature::Lily;
    } else if (removed == 5) {
        feature = g.Range(0, 2) == 1 ? ToadsFeature::Flower : ToadsFeature::Lily;
    }
    _crabGrid = WorkingGrid(feature);
    _nonToadPaths.clear();
    // A feature's tile types are consecutive, starting at FirstTileType. They leave the toads'
    // list because the coming quarter turn makes these paths run across the toads' way.
    for (int k = 0; k < KindCount(feature); ++k) {
        const int t = FirstTileType(feature) + k;
        _toadPaths.erase(std::remove(_toadPaths.begin(), _toadPaths.end(), t), _toadPaths.end());
        _nonToadPaths.push_back(t);
    }
    return feature == ToadsFeature::Color ? "c" : feature == ToadsFeature::Flower ? "f" : "l";
}

// A quarter turn clockwise (row 0 then holds the former column 0), or three (column 11).
void ToadsController::TurnCrabGrid(RandomGenerator& g) {
    const int d = g.Range(0, 100);
    _crabGrid->Rotate90();
    if (d >= 50) {
        _crabGrid->Rotate90();
        _crabGrid->Rotate90();
    }
}

// Clears `count` of the crab flags of row 0, each drawn among the flagged cells, so the draw
// ends whatever the grid holds; a row with too few flags loses all of them, with a warning.
void ToadsController::ClearCrabFlags(RandomGenerator& g, int count) {
    // Drawing from the list of flagged columns avoids repeats. With columns 1, 4, 7 and 9 flagged,
    // a pick of 1 clears column 4 and leaves 1, 7 and 9 for the next draw. A count of 0 changes
    // nothing.
    std::vector<int> flagged;
    for (int x = 0; x < kPondSize; ++x)
        if (_crabGrid->CrabFlag(x, 0) == 1) flagged.push_back(x);
    for (int i = 0; i < count; ++i) {
        if (flagged.empty()) {
            Log::Warning("The crabs' grid has too few entry flags in its top row: " + std::to_string(count - i) +
                         " could not be cleared");
            return;
        }
        const int pick = g.Range(0, static_cast<int>(flagged.size()));
        _crabGrid->SetCrabFlag(flagged[static_cast<std::size_t>(pick)], 0, 0);
        flagged.erase(flagged.begin() + pick);
    }
}

// Splits the overall type into its feature's grid and its kind there. Kinds count from 0, so the
// grid must have been through PrepareGridForDisplay.
void ToadsController::ScrambleType(int t) {
    const ToadsTileType type = static_cast<ToadsTileType>(t);
    const ToadsFeature feature = FeatureOf(type);
    WorkingGrid(feature)->RandomizeTilesOfType(KindOf(type), 0, KindCount(feature));
}

void ToadsController::ScrambleSwaps(RandomGenerator& g, int count, const std::vector<ToadsTileGrid*>& grids) {
    for (int i = 0; i < count; ++i) {
        // Separate declarators fix the order of the draws, which a seeded run needs in order to
        // repeat. Both cells may turn out to be the same, and that swap then changes nothing.
        const int x1 = g.Range(0, kPondSize), x2 = g.Range(0, kPondSize);
        const int y1 = g.Range(0, kPondSize), y2 = g.Range(0, kPondSize);
        for (ToadsTileGrid* grid : grids) grid->SwapTiles(x1, y1, x2, y2);
    }
}

// Refills the queue AddCrabToGrid takes from. An empty slot is skipped but still uses up its layer
// index, so a crab's layer follows its slot. The first crab is due up to two seconds before or
// after the level's delay.
void ToadsController::PrepareCrabs(const std::string& gridString) {
    using CrabGrid = ToadsTileMovementEntity::CrabGridType;
    const CrabGrid type = gridString == "l" ? CrabGrid::LILY : gridString == "c" ? CrabGrid::COLOR : CrabGrid::FLOWER;
    _availableCrabs.clear();
    for (std::size_t i = 0; i < _crabControllers.size(); ++i) {
        CrabController* crab = _crabControllers[i].get();
        if (!crab) continue;
        crab->SetLayerIndex(static_cast<int>(i));
        crab->TileType(ToadsTileType::NONE);
        crab->_crabGridType = type;
        _availableCrabs.push_back(crab);
    }
    const float delay = CurrentLevel() == 3 ? CRAB_ADD_DELAY_LVL_3 : CRAB_ADD_DELAY_LVL_2;
    _nextCrabTime = Time::time + delay + Random::Range(-2.0f, 2.0f);
}

// Numbers the pads that share an object ID from 1, row by row: the same ID at (2,0), (5,0) and
// (0,1) gets 1, 2 and 3. A missing map entry starts at 0, hence the increment before use.
void ToadsController::CreateLilypadInstanceIDs() {
    _lilypadInstanceIDs = std::make_shared<ToadsTileGrid>();
    std::map<std::string, int> seen;
    for (int y = 0; y < kPondSize; ++y)
        for (int x = 0; x < kPondSize; ++x) _lilypadInstanceIDs->SetValue(x, y, ++seen[GetLilypadObjectID(x, y)]);
}

// Level 0 opens at once; the others open when the demonstration calls back. Until _isLevelStarted
// is true, OnToadDropped sends toads home.
void ToadsController::StartLevel() {
    if (CurrentLevel() == 0) {
        PlaySecondaryAudioResource("audio/sfx/EnterEQ", nullptr);
        _isLevelStarted = true;
        SetToadsDraggable(true);
        return;
    }
    ToadsFairyModeController::PlaybackZovozAnimation([this] { OnDemonstrationEnded(); });
}

void ToadsController::OnDemonstrationEnded() {
    SetToadsDraggable(true);
    _isLevelStarted = true;
    AnimationEndRecord().Send();
}

// One entry per tile type in type order: the prefix, then the cell codes joined by "_". A type
// without pads still gets its entry, holding just the prefix.
std::vector<std::string> ToadsController::PondData() const {
    std::vector<std::string> data;
    for (int t = 0; t < kTileTypeCount; ++t) {
        const ToadsTileType type = static_cast<ToadsTileType>(t);
        std::string entry = TileTypeLogPrefix(type);
        const std::vector<std::string> codes = WorkingGrid(FeatureOf(type))->FindAllTraceHavenIndicesOf(KindOf(type));
        for (std::size_t i = 0; i < codes.size(); ++i) entry += (i ? "_" : "") + codes[i];
        data.push_back(entry);
    }
    return data;
}

void ToadsController::WriteDiagnostics(int removed, const std::string& gridString) {
    std::ostringstream text;
    if (gridString.empty()) {
        Log::Info("Paths To Remove For Wumbelin Count = " + std::to_string(removed));
        text << "Randomized Path: \n"
             << "Randomizing " << removed << " paths for " << _wumbelins.size() << " wumbelin count\n";
    } else {
        text << (gridString == "l" ? "Crabs on Lily Grid" : gridString == "f" ? "Crabs on Flower Grid" : "Crabs on Color Grid")
             << "\n";
        // Sorted as a copy, since the order of _crabStartLocations itself decides where the next
        // crab comes up.
        std::vector<GridCell> entries = _crabStartLocations;
        std::sort(entries.begin(), entries.end(), [](const GridCell& a, const GridCell& b) { return a.x < b.x; });
        for (const GridCell& c : entries) text << "Crab Start: " << c.ToString() << "\n";
        text << "\nRandomized Paths\n";
    }
    // With crabs this lists the paths broken in addition to the crab feature's own.
    for (int t : _nonToadPaths) text << TileTypeName(static_cast<ToadsTileType>(t)) << "\n";
    if (DebugText* debug = DebugText::Instance()) debug->AppendText(text.str());
    Log::Info(text.str());
}

// Deals from all types again, broken paths included, so a toad's feature does not reveal which
// paths are whole. Handing out a shuffled list by index gives no two toads the same type.
void ToadsController::PrepareToads() {
    _toadPaths = AllTileTypes();
    ListEx::Randomize(_toadPaths);
    for (std::size_t i = 0; i < _toadControllers.size() && i < _toadPaths.size(); ++i) {
        ToadController* toad = _toadControllers[i].get();
        if (!toad) continue;
        toad->SetLayerIndex(static_cast<int>(i));
        toad->SwitchToLandLayer();
        toad->TileType(static_cast<ToadsTileType>(_toadPaths[i]));
        toad->ToadPickedUp.Add([this](ToadController* t) { OnToadPickedUp(t); });
        toad->ToadDropped.Add([this](ToadController* t, ToadsDropTarget* target) { OnToadDropped(t, target); });
    }
}

void ToadsController::ReloadGridView() {
    ToadsTileGridView* view = _gridView.get();
    // Testing the lily grid is enough, because ChooseWorkingGrids sets all three together.
    if (!view || !_workingLilyGrid) return;
    view->SetLilies(*_workingLilyGrid);
    view->SetFlowers(*_workingFlowerGrid, *_workingColorGrid);
}

}  // namespace wbn
