// Ruvaz Uzuz's end: the powered stones rise with their creatures, who walk out
// along the stones to the high ground; the others stay behind.
#include "actors/WumbelinController.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzController.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzGrid.h"

namespace wbn {

using namespace platform;

namespace {

// Runs the end of a puzzle and supplies the figures reported for it. BeginExitSequence splits the
// creatures by the grid's powered set, raises the powered stones and starts Exit, which waits,
// asks CalculateExitPaths for the routes and hands them to WalkWumbelinsOut. After the split
// _wumbelinViews no longer holds those who leave, so CollectLostIds gives the ids left behind only
// once BeginExitSequence has run. The walkers are found through _wumbelinTileMap instead, and
// CountPoweredWumbelins asks the grid afresh.
constexpr const char* kWalkOutRoutine = "WalkOut";
constexpr const char* kStayingLayer = "Midground";
constexpr int kStayingOnStoneOrder = 4;

}  // namespace

void RuvazUzuzController::BeginExitSequence() {
    for (const auto& view : _wumbelinViews)
        if (view) view->Draggable(false);
    RuvazUzuzGrid* grid = Grid();
    const std::vector<WumbelinController*> powered = grid ? grid->GetPoweredWumbelins() : std::vector<WumbelinController*>();
    // Without a grid the powered list is empty, so nobody is erased and the whole party counts as
    // left behind.
    std::erase_if(_wumbelinViews, [&powered](const Ref<WumbelinController>& v) {
        return std::find(powered.begin(), powered.end(), v.get()) != powered.end();
    });
    for (const auto& ref : _wumbelinViews) {
        WumbelinController* wc = ref.get();
        if (!wc) continue;
        wc->SetSortingLayer(kStayingLayer, false);
        wc->SetSortingOrder(StoneOf(wc) ? kStayingOnStoneOrder : 0, false);
    }
    PlaySecondaryAudioResource(ELEVATOR_SOUND_PATH, nullptr);
    if (grid) grid->RaisePoweredNodes();
    StartExitRoutine(Exit());
}

Routine RuvazUzuzController::Exit() {
    co_await Seconds(kRiseWait);
    StartCoroutine(kWalkOutRoutine, WalkWumbelinsOut(CalculateExitPaths()));
}

std::vector<std::pair<Ref<WumbelinController>, std::vector<Vector3>>> RuvazUzuzController::CalculateExitPaths() const {
    std::vector<std::pair<Ref<WumbelinController>, std::vector<Vector3>>> paths;
    RuvazUzuzGrid* grid = Grid();
    if (!grid) return paths;
    for (const Placements::Entry& entry : _wumbelinTileMap.Entries()) {
        if (!entry.stone->Powered() || !entry.view) continue;
        std::vector<Vector3> path = grid->CalculateExit(entry.stone);
        // The fallback covers a creature for which the grid gives no points. The added points are
        // all measured from this one spot, a copy because push_back may move the vector's storage:
        // from x = 2 they lie at 2 + kExitStepLength, 2 + 2 * kExitStepLength and so on.
        const Vector3 from = path.empty() ? entry.view->transform()->position() : path.back();
        for (int k = 1; k <= kExitSteps; ++k) path.push_back({from.x + kExitStepLength * static_cast<float>(k), from.y, from.z});
        paths.emplace_back(entry.view, std::move(path));
    }
    return paths;
}

// The list is taken by value so the coroutine keeps it across its waits; a reference to the
// caller's temporary would dangle. Shortest path leaves first, and the strict comparison keeps the
// earlier of equals: lengths 7, 5, 5 go in the order index 1, 2, 0.
Routine RuvazUzuzController::WalkWumbelinsOut(std::vector<std::pair<Ref<WumbelinController>, std::vector<Vector3>>> paths) {
    while (!paths.empty()) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < paths.size(); ++i)
            if (paths[i].second.size() < paths[best].second.size()) best = i;
        if (WumbelinController* wc = paths[best].first.get()) wc->TweenAlongPath(paths[best].second, -1, -1);
        paths.erase(paths.begin() + static_cast<std::ptrdiff_t>(best));
        co_await Seconds(kWalkOutSpacing);
    }
}

int RuvazUzuzController::CountPoweredWumbelins() const {
    RuvazUzuzGrid* grid = Grid();
    return grid ? static_cast<int>(grid->GetPoweredWumbelins().size()) : 0;
}

std::vector<int> RuvazUzuzController::CollectLostIds() {
    std::vector<int> lost;
    for (const auto& ref : _wumbelinViews)
        if (WumbelinController* wc = ref.get())
            if (wc->Data()) lost.push_back(wc->Data()->id());
    return lost;
}

PuzzleExitValues RuvazUzuzController::ExitValues(const std::vector<int>& lostIds) {
    PuzzleExitValues v;
    // With three creatures powered and lost ids {4, 9}, this reports SUCCESSFULLY_MOVED_SOME,
    // three departing and two left behind.
    v.reason = lostIds.empty() ? WBNLogExitReason::SUCCESSFULLY_MOVED_ALL : WBNLogExitReason::SUCCESSFULLY_MOVED_SOME;
    v.numWumbelinsDeparting = CountPoweredWumbelins();
    v.leftBehindCount = static_cast<int>(lostIds.size());
    return v;
}

bool RuvazUzuzController::PuzzleOver() const {
    // Nobody powered out of nobody is no finished run.
    return _wumbelinCount > 0 && CountPoweredWumbelins() >= _wumbelinCount;
}

PuzzleExitValues RuvazUzuzController::PracticeEndValues(bool) {
    PuzzleExitValues v;
    v.reason = WBNLogExitReason::SUCCESSFULLY_MOVED_ALL;
    v.numWumbelinsDeparting = _wumbelinCount;
    return v;
}

}  // namespace wbn
