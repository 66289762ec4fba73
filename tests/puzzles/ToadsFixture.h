#pragma once
// What the Toads scene tests share: the running puzzle, its toads by the feature they follow, drags
// of a toad onto a row start through the toad's own pointer handling, ponds painted to order, and
// the pond's held cells, and a search for a way across.
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "core/util/ListEx.h"
#include "platform/object/Random.h"
#include "platform/draw/Camera.h"
#include "puzzles/toads/CrabController.h"
#include "puzzles/toads/ToadController.h"
#include "puzzles/toads/ToadsController.h"
#include "puzzles/toads/ToadsDropTarget.h"
#include "puzzles/toads/ToadsFairyModeController.h"
#include "puzzles/toads/ToadsTileGrid.h"
#include "puzzles/toads/ToadsTileGridView.h"
#include "puzzles/toads/ToadsTileMovementController.h"
#include "tests/puzzles/PuzzleFixture.h"

namespace wbn::testing {

// Can a walker stepping right, up, down or left onto passable cells get from one of the starts to the far
// column?
inline bool ReachesFarShore(const std::vector<GridCell>& starts, const std::function<bool(GridCell)>& passable) {
    std::deque<GridCell> open;
    std::set<std::pair<int, int>> seen;
    for (const GridCell& s : starts)
        if (passable(s) && seen.insert({s.x, s.y}).second) open.push_back(s);
    while (!open.empty()) {
        const GridCell c = open.front();
        open.pop_front();
        if (c.x == kPondSize - 1) return true;
        for (JumpDirection d : {JumpDirection::RIGHT, JumpDirection::UP, JumpDirection::DOWN, JumpDirection::LEFT}) {
            const GridCell n{c.x + StepOf(d).x, c.y + StepOf(d).y};
            if (InPond(n) && passable(n) && seen.insert({n.x, n.y}).second) open.push_back(n);
        }
    }
    return false;
}

class ToadsTest : public PuzzleTest {
protected:
    ToadsController& toads() { return *ToadsController::Instance(); }

    // Starts practice at the level and runs until the toads may be moved (after the fairy).
    void StartToads(int level, std::uint32_t seed) {
        StartPractice(Module::Toads, level, seed);
        ASSERT_TRUE(RunUntil([] { return ToadsController::IsLevelStarted(); }, 900)) << logs().Dump();
    }

    // Loads the puzzle again (every generator seeded first), as the shell does for the next visit.
    void ReloadToads(std::uint32_t seed) {
        platform::Random::InitState(seed);
        ListEx::Seed(seed);
        shell().LoadModule(Module::Toads);
        RunFrames(1);
        WaitUntilShown();
    }

    ToadController* ToadOf(ToadsTileType type) {
        for (auto& t : toads()._toadControllers)
            if (t && t->TileType() == type) return t.get();
        return nullptr;
    }
    ToadsDropTarget* RowStart(int row) {
        return ToadsDropTargetController::Instance()->_dropTargetCollection[static_cast<std::size_t>(row)].get();
    }

    // The toad picked up, carried so that it hangs over the point, and let go there, as a finger does.
    void DragToad(ToadController* toad, platform::Vector2 world) {
        platform::Camera* cam = shell().ModuleCamera();
        platform::PointerEventData e;
        e.screenPosition = cam->WorldToScreenPoint({world.x, world.y - ToadController::kGameDragHeightOffset, 0}).xy();
        toad->OnPointerDown(e);
        toad->OnPointerDrag(e);
        toad->OnPointerUp(e);
    }
    void DragToRow(ToadController* toad, int row) { DragToad(toad, RowStart(row)->transform()->position().xy()); }

    // Every cell of the feature's working grid takes kind(x, y); the pond is drawn again.
    void Paint(ToadsFeature feature, const std::function<int(int, int)>& kind) {
        ToadsTileGrid* g = feature == ToadsFeature::Lily     ? ToadsController::LilyGrid()
                           : feature == ToadsFeature::Flower ? ToadsController::FlowerGrid()
                                                             : ToadsController::ColorGrid();
        for (int y = 0; y < kPondSize; ++y)
            for (int x = 0; x < kPondSize; ++x) g->SetValue(x, y, kind(x, y));
        toads().ReloadGridView();
    }
    // A pond where only row `row` carries lily kind 0 (LILY1), straight across; nothing else does.
    void PaintStraightRow(int row) {
        Paint(ToadsFeature::Lily, [row](int, int y) { return y == row ? 0 : 1; });
    }

    // Rows 4 and 6 straight across: one creature is taken over row 4 and stands on the far shore;
    // another toad is made to follow the same pads, ready for row 6. None when the first never arrives.
    ToadController* OneAcrossAndASecondToad() {
        Paint(ToadsFeature::Lily, [](int, int y) { return y == 4 || y == 6 ? 0 : 1; });
        ToadController* first = ToadOf(ToadsTileType::LILY1);
        DragToRow(first, 4);
        if (!RunUntil([this] { return ExitGroup().CountFilledSlots() == 1; }, 900)) return nullptr;
        ToadController* second = toads()._toadControllers[first->LayerIndex() == 0 ? 1 : 0].get();
        second->TileType(ToadsTileType::LILY1);
        return second;
    }

    static std::set<std::pair<int, int>> HeldCells() {
        std::set<std::pair<int, int>> held;
        for (int y = 0; y < kPondSize; ++y)
            for (int x = 0; x < kPondSize; ++x)
                if (ToadsTileMovementController::IsGridTileOccupied(x, y)) held.insert({x, y});
        return held;
    }

    DestinationGroup& ExitGroup() { return *toads()._wbnExitDestinationGroup; }
    DestinationGroup& OffScreenGroup() { return *toads()._wbnOffScreenDestinationGroup; }
    DestinationGroup& IntroGroup() { return *toads().IntroGroup(); }

    // Runs until no toad crosses or leaves any more (every mover off the pond's list of movers).
    bool RunUntilPondQuiet(int maxFrames = 3000) {
        return RunUntil([] { return ToadsTileMovementController::ActiveCount() == 0; }, maxFrames);
    }
};

}  // namespace wbn::testing
