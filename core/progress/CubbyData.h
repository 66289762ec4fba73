#pragma once
// A rest stop's wall of cubbies: columns of five cells, each holding a
// creature id or EMPTY_VALUE. The wall scrolls, so the grid grows at both
// ends; it shrinks only when written, and not while a rest stop is open.
#include <span>
#include <vector>

#include "core/save/ISaveable.h"

namespace wbn {

struct CubbyDataLocation {
    int column = 0;
    int row = 0;
    bool operator==(const CubbyDataLocation&) const = default;
};

class CubbyData : public ISaveable {
public:
    static constexpr int NUM_ROWS = 5;
    static constexpr int EMPTY_VALUE = -1;
    static constexpr int INITIAL_COLUMNS = 5;

    CubbyData();
    explicit CubbyData(const JSONNode& node);

    // Trims (see TrimEmptyColumns), then writes the cells column after column.
    JSONNode ToJSON() override;
    void FromJSON(const JSONNode& node) override;

    int ColumnCount() const { return static_cast<int>(_columns.size()); }
    // The live column's cells; for an index outside the grid an empty column of its own, which
    // no later call changes and which is not part of the grid.
    std::span<int> GetColumn(int index);
    std::span<const int> GetColumn(int index) const;
    // True for an index outside the grid.
    bool ColumnIsEmpty(int columnIndex) const;
    // Grows the grid to reach the column; false for an occupied cell or a cell outside the rows.
    bool PutWumbelinInCubby(int columnIndex, int rowIndex, int wumbelinId);
    void RemoveWumbelinFromCubby(int columnIndex, int rowIndex);
    void AddNewColumnAtBeginning();
    void AddNewColumn();
    // Outside a rest stop: keeps at least one column and at most one empty column at either end.
    void TrimEmptyColumns();
    int CountWumbelins() const;
    // The first empty cell, columns from the left and rows from the top; a new column when full.
    CubbyDataLocation FindFirstAvailableLocation();
    std::vector<int> GetAllWumbelinIds() const;

    bool operator==(const CubbyData& o) const { return _columns == o._columns; }

private:
    static std::vector<int> EmptyColumn() { return std::vector<int>(NUM_ROWS, EMPTY_VALUE); }

    std::vector<std::vector<int>> _columns;
};

}  // namespace wbn
