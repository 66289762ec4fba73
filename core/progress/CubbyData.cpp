#include "core/progress/CubbyData.h"

#include <algorithm>

#include "core/save/SavedGameContext.h"

namespace wbn {

CubbyData::CubbyData() : _columns(INITIAL_COLUMNS, EmptyColumn()) {}

CubbyData::CubbyData(const JSONNode& node) : CubbyData() {
    if (node.IsPresent()) FromJSON(node);
}

JSONNode CubbyData::ToJSON() {
    TrimEmptyColumns();
    JSONNode a = JSONNode::MakeArray();
    for (auto& column : _columns)
        for (int cell : column) a.Append(JSONNode::MakeInt(cell));
    return a;
}

void CubbyData::FromJSON(const JSONNode& node) {
    const auto& cells = node.ExpectArray("A cubby grid");
    std::vector<std::vector<int>> columns;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i % NUM_ROWS == 0) columns.push_back(EmptyColumn());
        columns.back()[i % NUM_ROWS] = cells[i].AsLenientInt();
    }
    _columns = std::move(columns);
}

std::span<int> CubbyData::GetColumn(int index) {
    if (index < 0 || index >= ColumnCount()) return {};
    return _columns[index];
}

std::span<const int> CubbyData::GetColumn(int index) const {
    if (index < 0 || index >= ColumnCount()) return {};
    return _columns[index];
}

bool CubbyData::ColumnIsEmpty(int columnIndex) const {
    if (columnIndex < 0 || columnIndex >= ColumnCount()) return true;
    const auto& c = _columns[columnIndex];
    return std::all_of(c.begin(), c.end(), [](int v) { return v == EMPTY_VALUE; });
}

bool CubbyData::PutWumbelinInCubby(int columnIndex, int rowIndex, int wumbelinId) {
    if (columnIndex < 0) return false;
    while (columnIndex >= ColumnCount()) AddNewColumn();
    auto& column = _columns[columnIndex];
    if (static_cast<int>(column.size()) != NUM_ROWS || rowIndex < 0 || rowIndex >= NUM_ROWS) return false;
    if (column[rowIndex] != EMPTY_VALUE) return false;
    column[rowIndex] = wumbelinId;
    return true;
}

void CubbyData::RemoveWumbelinFromCubby(int columnIndex, int rowIndex) {
    if (columnIndex < 0 || columnIndex >= ColumnCount()) return;
    auto& column = _columns[columnIndex];
    if (rowIndex < 0 || rowIndex >= static_cast<int>(column.size())) return;
    column[rowIndex] = EMPTY_VALUE;
}

void CubbyData::AddNewColumnAtBeginning() { _columns.insert(_columns.begin(), EmptyColumn()); }

void CubbyData::AddNewColumn() { _columns.push_back(EmptyColumn()); }

void CubbyData::TrimEmptyColumns() {
    // The wall on screen addresses columns by index.
    auto active = SavedGameContext::ActiveModule();
    if (active == Module::ZirovuzArad || active == Module::ZizadAdar) return;
    while (ColumnCount() > 1 && ColumnIsEmpty(0) && ColumnIsEmpty(1)) _columns.erase(_columns.begin());
    while (ColumnCount() > 1 && ColumnIsEmpty(ColumnCount() - 1) && ColumnIsEmpty(ColumnCount() - 2))
        _columns.pop_back();
}

int CubbyData::CountWumbelins() const {
    int n = 0;
    for (auto& c : _columns)
        for (int v : c)
            if (v >= 0) ++n;
    return n;
}

CubbyDataLocation CubbyData::FindFirstAvailableLocation() {
    for (int c = 0; c < ColumnCount(); ++c)
        for (int r = 0; r < static_cast<int>(_columns[c].size()); ++r)
            if (_columns[c][r] == EMPTY_VALUE) return {c, r};
    AddNewColumn();
    return {ColumnCount() - 1, 0};
}

std::vector<int> CubbyData::GetAllWumbelinIds() const {
    std::vector<int> ids;
    for (auto& c : _columns)
        for (int v : c)
            if (v >= 0) ids.push_back(v);
    return ids;
}

}  // namespace wbn
