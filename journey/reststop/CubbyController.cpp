// The cubby wall's cells: placing, removing and finding creatures, the
// buttons' states and the log forms. The scroll routines are in CubbyScroll.cpp.
#include "journey/reststop/CubbyController.h"

#include <algorithm>

#include "actors/DropTargetController.h"
#include "actors/WumbelinController.h"
#include "core/progress/CubbyData.h"
#include "core/progress/RestStopState.h"
#include "core/save/UserData.h"
#include "journey/reststop/RestStopController.h"
#include "platform/object/Log.h"
#include "platform/ui/Button.h"
#include "shell/DataManager.h"

namespace wbn {

using namespace platform;

// Keeps a window of creature views in step with a grid of creature ids, the two joined by one
// offset: grid column = window start + display column. InitWithCubbyData settles that start and
// then fills the window, asking the rest stop for a view of each stored id. After that,
// AddWumbelinToSpot and Remove change view and grid together, and the drop targets are recomputed
// from the view table whenever a cell changes. The button states and log forms are read from the
// same tables.
void CubbyController::Awake() {
    for (auto& column : _wumbelins) column.fill(nullptr);
    _dataStartColumnIndex = -1;
    ShowScrollFrame(false);
}

// Moves only the number: views and buttons stay as they were until the caller refreshes them.
// Without a current user the window still moves, but nothing is saved.
void CubbyController::DataStartColumnIndex(int value) {
    _dataStartColumnIndex = value;
    DataManager* dm = DataManager::Instance();
    UserData* user = dm ? dm->CurrentUserData() : nullptr;
    if (!user) return;
    RestStopState& state = _thisRestStop == Module::ZirovuzArad ? user->zirovuzAradState : user->zizadAdarState;
    state.scrollPosition = value;
}

void CubbyController::InitWithCubbyData(CubbyData* data, RestStopController* parentController, Module whichRestStop) {
    _cubbyData = data;
    _parentController = parentController;
    _thisRestStop = whichRestStop;
    DataManager* dm = DataManager::Instance();
    UserData* user = dm ? dm->CurrentUserData() : nullptr;
    // Without a user the wall opens at -1, which puts grid column 0 in the first visible column.
    int start = -1;
    if (user) start = (whichRestStop == Module::ZirovuzArad ? user->zirovuzAradState : user->zizadAdarState).scrollPosition;
    // A grid that shrank since the position was saved, or an edited record: the window must stay
    // on the grid, or a drop would store a creature where no column can be (or grow the grid far).
    const int columns = data ? data->ColumnCount() : 0;
    // With 12 columns the last start is 12 - 6 = 6, so display column 5 shows grid column 11. With
    // 3 columns the sum gives -3, which the max raises to -1; std::clamp needs its upper bound no
    // lower than its lower one.
    const int last = std::max(-1, columns - (NUM_COLS - 1));
    const int clamped = std::clamp(start, -1, last);
    if (clamped != start) {
        Log::Warning("The cubby wall of " + ModuleName(whichRestStop) + " was saved at column " +
                     std::to_string(start) + ", outside its " + std::to_string(columns) +
                     " columns; it opens at column " + std::to_string(clamped));
        // Goes through the setter so that the corrected start also replaces the saved one; an
        // unchanged start needs no write.
        DataStartColumnIndex(clamped);
    } else {
        _dataStartColumnIndex = start;
    }
    // Must follow the choice of the start, because both the filling and the button tests read it.
    UpdateDisplayForCurrentStartColumn();
    UpdateButtonStates();
    Log::Info("The cubby wall of " + ModuleName(whichRestStop) + " holds " +
              std::to_string(data ? data->CountWumbelins() : 0) + " in " + std::to_string(columns) +
              " columns, shown from column " + std::to_string(_dataStartColumnIndex + 1));
}

// ---- Cells ----

// Spot c of row r is the c-th spot marker under row container r.
CubbySpotMarker* CubbyController::Spot(int columnIndex, int rowIndex) const {
    // The lookup runs once, on the first request, so the row containers must be set by then. A
    // missing container or marker leaves its entry null for good.
    if (!spotsFound_) {
        spotsFound_ = true;
        for (int r = 0; r < NUM_ROWS && r < static_cast<int>(_rowContainers.size()); ++r) {
            if (!_rowContainers[r]) continue;
            auto spots = _rowContainers[r]->gameObject()->GetComponentsInChildren<CubbySpotMarker>(true);
            for (int c = 0; c < NUM_COLS && c < static_cast<int>(spots.size()); ++c) spots_[c][r] = spots[static_cast<size_t>(c)];
        }
    }
    if (columnIndex < 0 || columnIndex >= NUM_COLS || rowIndex < 0 || rowIndex >= NUM_ROWS) return nullptr;
    return spots_[columnIndex][rowIndex].get();
}

bool CubbyController::AddWumbelinToSpot(int columnIndex, int rowIndex, WumbelinController* wumbelin, bool newAddition) {
    if (!wumbelin || columnIndex < 0 || columnIndex >= NUM_COLS || rowIndex < 0 || rowIndex >= NUM_ROWS) return false;
    if (newAddition) {
        const auto record = wumbelin->Data();
        // The grid is asked first, so a refusal leaves the view and the wall untouched. With start
        // 3, display column 2 is stored in grid column 5.
        if (!_cubbyData || !record ||
            !_cubbyData->PutWumbelinInCubby(_dataStartColumnIndex + columnIndex, rowIndex, record->id())) {
            Log::Warning("The cubby grid cannot take " + wumbelin->gameObject()->name + " at display column " +
                         std::to_string(columnIndex) + ", row " + std::to_string(rowIndex));
            return false;
        }
    }
    // A missing spot is not a refusal: the creature keeps its position but is still entered in the
    // cell. Its own z is kept in either case.
    if (CubbySpotMarker* spot = Spot(columnIndex, rowIndex)) {
        const Vector3 at = spot->transform()->position();
        wumbelin->transform()->SetPosition({at.x, at.y, wumbelin->transform()->position().z});
    } else {
        Log::Warning("The cubby wall has no spot for display column " + std::to_string(columnIndex) + ", row " +
                     std::to_string(rowIndex));
    }
    Resize(wumbelin, wumbelinScale);
    // Cell (2, 1) gets 2 + 100 + 101 = 203. Columns add at most 6, so the orders of two rows never
    // overlap.
    wumbelin->SetSortingOrder(SortingOrderForSpot(columnIndex, rowIndex), true);
    wumbelin->Draggable(columnIndex >= 1 && columnIndex <= NUM_VISIBLE_COLS);
    _wumbelins[columnIndex][rowIndex] = wumbelin;
    // Has to come after the cell entry, which decides whether the spot still takes drops.
    UpdateSpotTargets();
    if (newAddition) {
        wumbelin->PlayAnimation(WumbelinAnimations::FRONT34, true);
        UpdateButtonStates();
    }
    return true;
}

void CubbyController::Remove(WumbelinController* wumbelin) {
    if (!wumbelin) return;
    for (int c = 0; c < NUM_COLS; ++c)
        for (int r = 0; r < NUM_ROWS; ++r)
            if (_wumbelins[c][r] == wumbelin) {
                _wumbelins[c][r] = nullptr;
                // The grid cell is worked out from the current start, so the start must not move
                // ahead of the views before a removal.
                if (_cubbyData) _cubbyData->RemoveWumbelinFromCubby(_dataStartColumnIndex + c, r);
                UpdateSpotTargets();
                return;
            }
}

bool CubbyController::Contains(const WumbelinController* wumbelin) const {
    if (!wumbelin) return false;
    for (const auto& column : _wumbelins)
        for (const auto& w : column)
            if (w == wumbelin) return true;
    return false;
}

bool CubbyController::SpotIsOccupied(int columnIndex, int rowIndex) const { return WumbelinAt(columnIndex, rowIndex); }

// Checks the view table and the grid separately, because they can differ: an id for which the rest
// stop gave no view leaves the cell looking free while its grid cell is taken.
bool CubbyController::CanTake(int columnIndex, int rowIndex) const {
    if (columnIndex < 1 || columnIndex > NUM_VISIBLE_COLS || rowIndex < 0 || rowIndex >= NUM_ROWS) return false;
    if (SpotIsOccupied(columnIndex, rowIndex) || !_cubbyData) return false;
    const int gridColumn = _dataStartColumnIndex + columnIndex;
    if (gridColumn < 0) return false;
    const auto cells = _cubbyData->GetColumn(gridColumn);
    if (cells.empty()) return true;
    return rowIndex < static_cast<int>(cells.size()) && cells[static_cast<size_t>(rowIndex)] == CubbyData::EMPTY_VALUE;
}

WumbelinController* CubbyController::WumbelinAt(int columnIndex, int rowIndex) const {
    if (columnIndex < 0 || columnIndex >= NUM_COLS || rowIndex < 0 || rowIndex >= NUM_ROWS) return nullptr;
    return _wumbelins[columnIndex][rowIndex].get();
}

// Visible cells run from 1 at (1, 4) to 25 at (5, 0), so 0 never stands for a visible creature.
int CubbyController::GetTraceHavenCellNumberForWumbelin(const WumbelinController* wumbelin) const {
    if (!wumbelin) return 0;
    for (int c = 0; c < NUM_COLS; ++c)
        for (int r = 0; r < NUM_ROWS; ++r)
            if (_wumbelins[c][r] == wumbelin) return ConvertColumnAndRowToIndex(c, r);
    return 0;
}

std::vector<WumbelinController*> CubbyController::AllWumbelins() const {
    std::vector<WumbelinController*> all;
    for (const auto& column : _wumbelins)
        for (const auto& w : column)
            if (w) all.push_back(w.get());
    return all;
}

void CubbyController::Resize(WumbelinController* wumbelin, float scale) {
    if (!wumbelin) return;
    wumbelin->transform()->localScale = {scale, scale, 1};
    // The line above overwrites the x and y scale outright, so the facing is applied again
    // afterwards.
    wumbelin->SetOrientation(wumbelin->CurrentOrientation());
}

// Judges by the views alone; CanTake adds the grid's answer. Call it after any change to the
// cells.
void CubbyController::UpdateSpotTargets() {
    for (int r = 0; r < NUM_ROWS; ++r)
        for (int c = 0; c < NUM_COLS; ++c)
            if (CubbySpotMarker* spot = Spot(c, r))
                if (auto* target = spot->GetComponent<DropTargetController>())
                    target->DropEnabled(c >= 1 && c <= NUM_VISIBLE_COLS && !_wumbelins[c][r]);
}

void CubbyController::TurnWumbelinsToSide() {
    for (WumbelinController* w : AllWumbelins()) w->PlayAnimation(WumbelinAnimations::FRONT34, true);
}

void CubbyController::DisableAllWumbelinDragging() {
    for (WumbelinController* w : AllWumbelins()) w->Draggable(false);
}

void CubbyController::ShowOffscreenWumbelins(bool show) {
    for (int c : {0, NUM_COLS - 1})
        for (const auto& w : _wumbelins[c])
            if (w) w->gameObject()->SetActive(show);
}

// A relative move that undoes one HideWumbelins, so the two must be called in pairs; hiding twice
// would put the views 10000 away. The creatures stay active and keep their cells.
void CubbyController::ShowWumbelins() {
    for (WumbelinController* w : AllWumbelins()) w->transform()->Translate({kPageOffset, 0, 0});
}

void CubbyController::HideWumbelins() {
    for (WumbelinController* w : AllWumbelins()) w->transform()->Translate({-kPageOffset, 0, 0});
}

// Hands back all the old views before asking for new ones, and leaves the grid as it is. The final
// target update also covers a window in which no creature was placed.
void CubbyController::UpdateDisplayForCurrentStartColumn() {
    for (auto& column : _wumbelins)
        for (auto& w : column) {
            if (w && _parentController) _parentController->ReleaseCubbyWumbelin(w.get());
            w = nullptr;
        }
    for (int c = 0; c < NUM_COLS; ++c) FillColumn(c);
    UpdateSpotTargets();
}

// Every id of the display column's grid column gets a view of its own.
void CubbyController::FillColumn(int columnIndex) {
    if (!_cubbyData || !_parentController) return;
    const auto cells = _cubbyData->GetColumn(_dataStartColumnIndex + columnIndex);
    for (int r = 0; r < NUM_ROWS && r < static_cast<int>(cells.size()); ++r) {
        // A negative entry is an empty cell.
        if (cells[static_cast<size_t>(r)] < 0) continue;
        WumbelinController* view = _parentController->CreateWumbelinForCubby(cells[static_cast<size_t>(r)]);
        if (!view) continue;
        // Passes false because the id came from the grid and must not be stored again.
        AddWumbelinToSpot(columnIndex, r, view, false);
        view->PlayAnimation(WumbelinAnimations::FRONT34, true);
    }
}

// ---- Buttons ----

void CubbyController::SetInteractable(const Ref<Button>& button, bool on) {
    if (button) button->SetInteractable(on);
}

void CubbyController::UpdateButtonStates() {
    const int start = _dataStartColumnIndex;
    const int count = _cubbyData ? _cubbyData->ColumnCount() : 0;
    const bool lastEmpty = !_cubbyData || _cubbyData->ColumnIsEmpty(count - 1);
    const bool firstEmpty = !_cubbyData || _cubbyData->ColumnIsEmpty(0);
    // A page right shows grid columns start + 6 to start + 10, so the last of these must exist:
    // from start -1 that takes at least 10 columns.
    SetInteractable(_pageRight, start + 10 < count);
    // A page left subtracts 5, and 4 is the lowest start that stays at -1 or above.
    SetInteractable(_pageLeft, start >= 4);
    // At the right end the button stays on only while the last column holds a creature, since
    // scrolling then adds an empty one. With 12 columns that end is start 6, where 6 + 6 >= 12.
    SetInteractable(_columnRight, !(start + 6 >= count && lastEmpty));
    // The same rule at the left end, where start -1 already shows grid column 0.
    SetInteractable(_columnLeft, !(start <= -1 && firstEmpty));
}

// ---- Log forms ----

std::vector<std::string> CubbyController::TH_GetListFromColumn(int columnIndex) const {
    if (columnIndex < 0 || columnIndex >= NUM_COLS) return {};
    std::vector<std::string> texts;
    // Going down from row 4 lists the cells by rising research number: column 1 gives 1, 6, 11,
    // 16, 21.
    for (int r = NUM_ROWS - 1; r >= 0; --r) {
        const WumbelinController* w = _wumbelins[columnIndex][r].get();
        // A creature without a record is written like an empty cell, so each valid column yields
        // five texts.
        texts.push_back(w && w->Data() ? w->Data()->ToTraceHavenString() : "0000");
    }
    return texts;
}

std::string CubbyController::TH_GetWumbelinsInColumn(int columnIndex) const {
    return TH_GetWumbelinsInColumns({columnIndex});
}

// Joins column after column in the order given; a column out of range adds nothing, not even a
// comma.
std::string CubbyController::TH_GetWumbelinsInColumns(const std::vector<int>& columns) const {
    std::string out;
    for (int c : columns)
        for (const std::string& text : TH_GetListFromColumn(c)) {
            if (!out.empty()) out += ",";
            out += text;
        }
    return out;
}

std::string CubbyController::TH_GetVisibleWumbelins() const { return TH_GetWumbelinsInColumns({1, 2, 3, 4, 5}); }

}  // namespace wbn
