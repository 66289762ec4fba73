#pragma once
// A rest stop's cubby wall: a window of five columns onto the rest stop's cubby
// grid (CubbyData), which holds the creatures that stay behind. The wall
// places creature views in its cells, keeps the grid in step with every
// addition and removal, scrolls by one column or by a page of five, grows the
// grid by an empty column when the player scrolls past an edge column that
// holds a creature, and writes a research record for every scroll. The rest
// stop handles the drags; the wall takes its views from the rest stop and
// hands them back.
//
// Contracts:
// - Display column c (0 to 6) shows grid column DataStartColumnIndex() + c;
//   columns 0 and 6 lie just outside the view, behind the wall's posts, and
//   hold the neighbouring grid columns for a column scroll to slide in. Only
//   creatures in columns 1 to 5 can be dragged. A grid column outside the grid
//   shows as empty.
// - A creature in cell (c, r) stands on spot c of row r, is drawn with the
//   default order c + 100 r + 101 and has research cell number c - 5 r + 20.
// - The window start is -1 at the least (grid column 0 is then the first
//   visible column) and at most the grid's column count - 6 (its last column
//   is then the last visible one); a saved start outside that range is
//   clamped when the wall opens. Every change of the start is written into
//   the rest stop's saved state (in memory) at once.
// - Scroll presses are ignored while a scroll runs and while the rest stop
//   forbids scrolling. A scroll that has nothing to show changes nothing and
//   writes no record.
#include <array>
#include <string>
#include <vector>

#include "core/records/Module.h"
#include "journey/reststop/CubbyParts.h"
#include "platform/object/Object.h"
#include "platform/object/Routine.h"

namespace wbn::platform {
class Button;
}

namespace wbn {

class CubbyData;
class RestStopController;
class WumbelinController;

class CubbyController : public platform::Component {
public:
    static constexpr int NUM_COLS = 7;
    static constexpr int NUM_ROWS = 5;
    static constexpr int NUM_VISIBLE_COLS = 5;
    static constexpr float kScrollTime = 0.1f;
    static constexpr float kPageOffset = 5000;
    static constexpr const char* kScrollSound = "BC1PICKS";

    // Set in the scene builder.
    std::vector<platform::Ref<CubbyRowContainer>> _rowContainers;  // row 0 first
    float wumbelinScale = 1;  // creatures sit smaller in the cubbies than they stand on the ground
    platform::Ref<platform::GameObject> _normalShadows;
    platform::Ref<platform::GameObject> _scrollingShadows;
    platform::Ref<platform::Button> _pageLeft;
    platform::Ref<platform::Button> _pageRight;
    platform::Ref<platform::Button> _columnLeft;
    platform::Ref<platform::Button> _columnRight;
    std::vector<platform::Ref<GearAnimationController>> _leftGears;
    std::vector<platform::Ref<GearAnimationController>> _rightGears;

    void Awake() override;

    void InitWithCubbyData(CubbyData* data, RestStopController* parentController, Module whichRestStop);

    // The window start; writing it also writes the rest stop's saved scroll position.
    int DataStartColumnIndex() const { return _dataStartColumnIndex; }
    void DataStartColumnIndex(int value);
    bool IsScrolling() const { return _isScrolling; }

    // ---- Creatures on the wall ----
    // Places the creature in display cell (c, r); with newAddition also stores its id in the grid,
    // turns it three-quarter front and updates the buttons. False, and nothing placed, when the
    // grid cannot take it there.
    bool AddWumbelinToSpot(int columnIndex, int rowIndex, WumbelinController* wumbelin, bool newAddition);
    // Empties the creature's entry and grid cell; the view itself stays (it is moving elsewhere).
    void Remove(WumbelinController* wumbelin);
    bool Contains(const WumbelinController* wumbelin) const;
    bool SpotIsOccupied(int columnIndex, int rowIndex) const;
    // A drop may put a creature into the cell: a free cell of a visible column whose grid cell
    // is free too (or lies past the grid's end, which grows to take it).
    bool CanTake(int columnIndex, int rowIndex) const;
    WumbelinController* WumbelinAt(int columnIndex, int rowIndex) const;
    // 0 when the creature is not on the wall.
    int GetTraceHavenCellNumberForWumbelin(const WumbelinController* wumbelin) const;
    static int ConvertColumnAndRowToIndex(int columnIndex, int rowIndex) { return columnIndex - 5 * rowIndex + 20; }
    static int SortingOrderForSpot(int columnIndex, int rowIndex) { return columnIndex + 100 * rowIndex + 101; }
    void TurnWumbelinsToSide();
    void DisableAllWumbelinDragging();
    void ShowOffscreenWumbelins(bool show);
    void ShowWumbelins();
    void HideWumbelins();
    std::vector<WumbelinController*> AllWumbelins() const;
    // Sets the creature's size, keeping the way it faces.
    static void Resize(WumbelinController* wumbelin, float scale);

    // ---- Scrolling ----
    void OnPageLeft();
    void OnColumnLeft();
    void OnPageRight();
    void OnColumnRight();
    void ShowScrollFrame(bool show);
    void StartLeftGearAnimation();
    void StartRightGearAnimation();
    void StopAllGearAnimations();
    void UpdateButtonStates();
    // Releases every view and shows the window's grid columns afresh.
    void UpdateDisplayForCurrentStartColumn();

    // ---- Log forms ----
    // One text per row, row 4 first: the creature's four-digit form or "0000".
    std::vector<std::string> TH_GetListFromColumn(int columnIndex) const;
    std::string TH_GetWumbelinsInColumn(int columnIndex) const;
    std::string TH_GetWumbelinsInColumns(const std::vector<int>& columns) const;
    std::string TH_GetVisibleWumbelins() const;

private:
    platform::Routine ColumnScrollRight();
    platform::Routine ColumnScrollLeft();
    platform::Routine PageScroll(int direction);
    bool ScrollAllowed() const;
    CubbySpotMarker* Spot(int columnIndex, int rowIndex) const;
    // Every creature of the given display columns moves halfway to the next column that way.
    void SlideHalfway(int fromColumn, int toColumn, int direction);
    // Moves every view one column that way; those pushed off the display go back to the rest stop.
    void ShiftViews(int direction);
    void FillColumn(int columnIndex);
    void LogScroll(const std::string& direction, int columnCount, const std::string& removed,
                   const std::string& unchanged, const std::string& added) const;
    void SetInteractable(const platform::Ref<platform::Button>& button, bool on);
    // A spot takes drops only while a creature could go there: a free cell of a visible column.
    void UpdateSpotTargets();

    Module _thisRestStop = Module::ZirovuzArad;
    int _dataStartColumnIndex = -1;
    std::array<std::array<platform::Ref<WumbelinController>, NUM_ROWS>, NUM_COLS> _wumbelins;
    CubbyData* _cubbyData = nullptr;
    platform::Ref<RestStopController> _parentController;
    bool _isScrolling = false;
    // The spots by display column and row, found once.
    mutable std::array<std::array<platform::Ref<CubbySpotMarker>, NUM_ROWS>, NUM_COLS> spots_;
    mutable bool spotsFound_ = false;
};

}  // namespace wbn
