// The cubby wall's scrolls: by one column (sliding the creatures halfway, then
// moving them one cell) and by a page of five (rebuilding the window), each
// with its gears, sound and research record.
#include <utility>

#include "actors/WumbelinController.h"
#include "core/progress/CubbyData.h"
#include "core/records/WBNLogData.h"
#include "journey/reststop/CubbyController.h"
#include "journey/reststop/RestStopController.h"
#include "shell/MainController.h"

namespace wbn {

using namespace platform;

// Without a parent the wall refuses every scroll. With one, the flag is read anew at each press,
// so the rest stop can stop scrolling at any moment.
bool CubbyController::ScrollAllowed() const { return _parentController && _parentController->scrollingAllowed; }

// The press asks only for the parent's permission; a press during a running scroll is refused
// inside the routine, by _isScrolling.
void CubbyController::OnPageLeft() {
    if (ScrollAllowed()) StartCoroutine(PageScroll(-1));
}
void CubbyController::OnColumnLeft() {
    if (ScrollAllowed()) StartCoroutine(ColumnScrollLeft());
}
void CubbyController::OnPageRight() {
    if (ScrollAllowed()) StartCoroutine(PageScroll(1));
}
void CubbyController::OnColumnRight() {
    if (ScrollAllowed()) StartCoroutine(ColumnScrollRight());
}

// The two shadow sets are exchanged, so a caller that shows the scroll frame must hide it again
// after its wait to bring the normal shadows back.
void CubbyController::ShowScrollFrame(bool show) {
    for (auto& row : _rowContainers)
        if (row) row->ShowScrollingBackground(show);
    if (_scrollingShadows) _scrollingShadows->SetActive(show);
    if (_normalShadows) _normalShadows->SetActive(!show);
}

void CubbyController::StartLeftGearAnimation() {
    for (auto& g : _leftGears)
        if (g) g->BeginGearAnimation();
}

void CubbyController::StartRightGearAnimation() {
    for (auto& g : _rightGears)
        if (g) g->BeginGearAnimation();
}

// Both sides are stopped, so the scroll routines need not remember which gears they started.
void CubbyController::StopAllGearAnimations() {
    for (auto* gears : {&_leftGears, &_rightGears})
        for (auto& g : *gears)
            if (g) g->EndGearAnimation();
}

// Puts each creature midway between its own spot and the neighbouring one: spots at x 100 and 200
// give 150. Only x and y change, so the drawing depth stays. The caller leaves out the column that
// has no neighbour, 0 for direction -1 and 6 for direction 1.
void CubbyController::SlideHalfway(int fromColumn, int toColumn, int direction) {
    for (int c = fromColumn; c <= toColumn; ++c)
        for (int r = 0; r < NUM_ROWS; ++r) {
            WumbelinController* w = _wumbelins[c][r].get();
            if (!w) continue;
            CubbySpotMarker* here = Spot(c, r);
            CubbySpotMarker* next = Spot(c + direction, r);
            if (here && next) {
                const Vector3 a = here->transform()->position();
                const Vector3 b = next->transform()->position();
                w->transform()->SetPosition({(a.x + b.x) / 2, (a.y + b.y) / 2, w->transform()->position().z});
            }
            // A creature between two cells must not be picked up while the scroll waits.
            w->Draggable(false);
        }
}

// Moves the views one cell, starting at the column that leaves the window. For direction -1 column
// 0 is released, then 1 goes to 0, 2 to 1, and so on to 6 to 5, which leaves 6 empty. Walking the
// other way would put creatures into cells not yet emptied.
void CubbyController::ShiftViews(int direction) {
    const int first = direction < 0 ? 0 : NUM_COLS - 1;
    for (int step = 0; step < NUM_COLS; ++step) {
        const int c = direction < 0 ? step : NUM_COLS - 1 - step;
        for (int r = 0; r < NUM_ROWS; ++r) {
            WumbelinController* w = _wumbelins[c][r].get();
            _wumbelins[c][r] = nullptr;
            if (!w) continue;
            if (c == first) {
                if (_parentController) _parentController->ReleaseCubbyWumbelin(w);
            } else {
                AddWumbelinToSpot(c + direction, r, w, false);
            }
        }
    }
}

void CubbyController::LogScroll(const std::string& direction, int columnCount, const std::string& removed,
                                const std::string& unchanged, const std::string& added) const {
    WBNLogData record(WBNLogEventType::CUBBY_SCROLL);
    record.eventData.Set("scrollDirection", direction);
    record.eventData.Set("columnCount", columnCount);
    record.eventData.Set("removed", removed);
    // A page scroll replaces all five visible columns, so only a one-column record carries
    // "unchanged".
    if (columnCount == 1) record.eventData.Set("unchanged", unchanged);
    record.eventData.Set("added", added);
    if (MainController* shell = MainController::Instance()) shell->TraceHavenLog(record);
}

Routine CubbyController::ColumnScrollRight() {
    if (_isScrolling || !_cubbyData) co_return;
    const int start = _dataStartColumnIndex;
    // Display column 6 would lie past the grid's end, so the grid must grow first: with 10 data
    // columns that happens from start 4, as 4 + 6 = 10. An empty last column blocks this, which
    // keeps the wall from growing without end.
    if (start + NUM_COLS - 1 >= _cubbyData->ColumnCount()) {
        if (_cubbyData->ColumnIsEmpty(_cubbyData->ColumnCount() - 1)) co_return;
        _cubbyData->AddNewColumn();
    }
    // Read before anything moves: visible column 1 is the one about to leave.
    const std::string removed = TH_GetWumbelinsInColumn(1);
    // Set before the wait, so that a second press during it ends at the check above.
    _isScrolling = true;
    DataStartColumnIndex(start + 1);
    UpdateButtonStates();
    StartRightGearAnimation();
    if (MainController* shell = MainController::Instance()) shell->PlayUI_SFX(kScrollSound);
    ShowScrollFrame(true);
    SlideHalfway(1, NUM_COLS - 1, -1);
    co_await Seconds(kScrollTime);
    ShowScrollFrame(false);
    ShiftViews(-1);
    // The shift has emptied only this column, and the data start already stands at the new window.
    FillColumn(NUM_COLS - 1);
    UpdateSpotTargets();
    StopAllGearAnimations();
    _isScrolling = false;
    // The former columns 2 to 5 now stand in 1 to 4, and column 5 is the one that came into view.
    LogScroll("right", 1, removed, TH_GetWumbelinsInColumns({1, 2, 3, 4}), TH_GetWumbelinsInColumn(5));
}

Routine CubbyController::ColumnScrollLeft() {
    if (_isScrolling || !_cubbyData) co_return;
    int start = _dataStartColumnIndex;
    // At start -1 visible column 1 shows data column 0, the grid's first. Going further left needs
    // a new column there, unless the first is still empty.
    if (start <= -1) {
        if (_cubbyData->ColumnIsEmpty(0)) co_return;
        // The grid grows on the left; the window keeps showing the same creatures.
        _cubbyData->AddNewColumnAtBeginning();
        // The new column pushes the others up by one, so start goes from -1 to 0 here and back to
        // -1 for the scroll itself.
        DataStartColumnIndex(++start);
    }
    const std::string removed = TH_GetWumbelinsInColumn(5);
    _isScrolling = true;
    DataStartColumnIndex(start - 1);
    UpdateButtonStates();
    StartLeftGearAnimation();
    if (MainController* shell = MainController::Instance()) shell->PlayUI_SFX(kScrollSound);
    ShowScrollFrame(true);
    SlideHalfway(0, NUM_COLS - 2, 1);
    co_await Seconds(kScrollTime);
    ShowScrollFrame(false);
    ShiftViews(1);
    FillColumn(0);
    UpdateSpotTargets();
    StopAllGearAnimations();
    _isScrolling = false;
    LogScroll("left", 1, removed, TH_GetWumbelinsInColumns({2, 3, 4, 5}), TH_GetWumbelinsInColumn(1));
}

Routine CubbyController::PageScroll(int direction) {
    if (_isScrolling || !_cubbyData) co_return;
    const int start = _dataStartColumnIndex;
    // A page turns only when five full columns wait on that side. To the right the last visible
    // one becomes data column start + 10, which must exist; to the left start 4 is the least,
    // since 4 - 5 = -1 is the window's leftmost place.
    const bool wholePage = direction > 0 ? start + 10 < _cubbyData->ColumnCount() : start >= 4;
    if (!wholePage) co_return;
    // Must be read before the display is rebuilt for the new page.
    const std::string removed = TH_GetVisibleWumbelins();
    DataStartColumnIndex(start + direction * NUM_VISIBLE_COLS);
    _isScrolling = true;
    if (direction > 0)
        StartRightGearAnimation();
    else
        StartLeftGearAnimation();
    if (MainController* shell = MainController::Instance()) shell->PlayUI_SFX(kScrollSound);
    // Unlike a column scroll, the window is rebuilt before the wait; the new creatures stay hidden
    // until it ends.
    UpdateDisplayForCurrentStartColumn();
    UpdateButtonStates();
    HideWumbelins();
    TurnWumbelinsToSide();
    co_await Seconds(kScrollTime);
    ShowWumbelins();
    StopAllGearAnimations();
    _isScrolling = false;
    LogScroll(direction > 0 ? "right" : "left", NUM_VISIBLE_COLS, removed, "", TH_GetVisibleWumbelins());
}

}  // namespace wbn
