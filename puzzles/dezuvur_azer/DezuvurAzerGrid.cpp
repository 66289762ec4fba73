/*
 * Finds the wall's tiles in the scene tree and hands them out by position, by attribute
 * combination or at random. A grid holds rows, a row holds one cell per panel and a cell holds
 * tiles; the first use gathers the whole tree from the top down, once. Look-up by attributes works
 * apart from that tree, through a table filled by the grid's SetTile. A tile's image doubles as
 * its state: while it is off, the tile counts as free for the random picks, and hiding makes it
 * free again.
 */
#include "puzzles/dezuvur_azer/DezuvurAzerGrid.h"

#include "platform/draw/SpriteRenderer.h"
#include "platform/object/Log.h"
#include "platform/object/Random.h"

namespace wbn {

using namespace platform;

namespace {

// Looks at direct children only and keeps their order, which becomes the row, panel or column
// index. A child without the component is skipped and takes up no index.
template <typename T>
std::vector<Ref<T>> ChildrenWith(const Transform* parent) {
    std::vector<Ref<T>> out;
    for (Transform* child : parent->children())
        if (T* c = child->gameObject()->GetComponent<T>()) out.emplace_back(c);
    return out;
}

// A uniform pick among the tiles whose image is off; none when there is none.
DezuvurAzerTile* PickFree(const std::vector<DezuvurAzerTile*>& tiles) {
    // A tile without a SpriteRenderer reports its image as off, so it counts as free too.
    std::vector<DezuvurAzerTile*> free;
    for (DezuvurAzerTile* t : tiles)
        if (t && !t->ImageEnabled()) free.push_back(t);
    if (free.empty()) return nullptr;
    // The upper bound is the list's size, so the index stays valid only as long as Range leaves
    // that bound out.
    return free[static_cast<std::size_t>(Random::Range(0, static_cast<int>(free.size())))];
}

}  // namespace

// ---- Tile ----

void DezuvurAzerTile::Start() { Prepare(); }

void DezuvurAzerTile::Prepare() {
    // Called by the column's Gather and again by Start, whichever comes first. Without this guard
    // a late Start would reset attributes that had already been set to None.
    if (prepared_) return;
    prepared_ = true;
    _image = gameObject()->GetComponent<SpriteRenderer>();
    _color = DezuvurAzerColors::None;
    _shape = DezuvurAzerShapes::None;
    _fillColor = DezuvurAzerColors::None;
}

bool DezuvurAzerTile::ImageEnabled() const {
    const SpriteRenderer* image = _image.get();
    return image && image->enabled();
}

void DezuvurAzerTile::ImageEnabled(bool enabled) {
    if (SpriteRenderer* image = _image.get()) image->SetEnabled(enabled);
}

// Changes the tile's own attributes only; the grid's look-up table is filled separately and does
// not follow.
void DezuvurAzerTile::SetTile(MudballAttributes attribute, int value) {
    switch (attribute) {
        case MudballAttributes::Color: _color = static_cast<DezuvurAzerColors>(value); break;
        case MudballAttributes::Shape: _shape = static_cast<DezuvurAzerShapes>(value); break;
        case MudballAttributes::FillColor: _fillColor = static_cast<DezuvurAzerColors>(value); break;
        default: break;
    }
}

void DezuvurAzerTile::SetImage(const std::string& sprite) {
    SpriteRenderer* image = _image.get();
    if (!image) return;
    // Showing a picture also takes the tile out of the random picks, which look for images that
    // are off.
    image->SetEnabled(true);
    image->SetSprite(sprite);
    image->size = {0, 0};  // the picture's own size
}

// The order colour, shape, fill colour is the one the grid's table uses for its keys.
std::tuple<int, int, int> DezuvurAzerTile::Key() const {
    return {static_cast<int>(_color), static_cast<int>(_shape), static_cast<int>(_fillColor)};
}

// ---- Column (a panel cell of a row) ----

void DezuvurAzerGridColumn::Gather() {
    // Children are collected once; tiles added to the scene afterwards are not noticed.
    if (gathered_) return;
    gathered_ = true;
    _tiles = ChildrenWith<DezuvurAzerTile>(transform());
    // Prepared here because the tiles may be used before their own Start has run, and without
    // _image they could neither be shown nor hidden.
    for (auto& t : _tiles) t->Prepare();
}

DezuvurAzerTile* DezuvurAzerGridColumn::GetTile(int column) {
    Gather();
    if (column < 0 || column >= static_cast<int>(_tiles.size())) return nullptr;
    return _tiles[static_cast<std::size_t>(column)].get();
}

DezuvurAzerTile* DezuvurAzerGridColumn::GetRandomTile() {
    Gather();
    std::vector<DezuvurAzerTile*> tiles;
    for (auto& t : _tiles) tiles.push_back(t.get());
    return PickFree(tiles);
}

// Only the images go off; the tiles keep their attributes and their entries in the grid's table.
void DezuvurAzerGridColumn::HideColumn() {
    Gather();
    for (auto& t : _tiles)
        if (t) t->ImageEnabled(false);
}

// ---- Row ----

void DezuvurAzerGridRow::Gather() {
    if (gathered_) return;
    gathered_ = true;
    _columns = ChildrenWith<DezuvurAzerGridColumn>(transform());
    for (auto& c : _columns) c->Gather();
}

// The panel picks the cell and the column counts within it: column 2 of panel 1 is the third tile
// of the second cell.
DezuvurAzerTile* DezuvurAzerGridRow::GetTile(int column, int panel) {
    Gather();
    if (panel < 0 || panel >= static_cast<int>(_columns.size()) || !_columns[static_cast<std::size_t>(panel)])
        return nullptr;
    return _columns[static_cast<std::size_t>(panel)]->GetTile(column);
}

DezuvurAzerTile* DezuvurAzerGridRow::GetRandomTile() {
    Gather();
    // All panels go into one list, so each free tile of the row has the same chance however the
    // free tiles are spread. The cells' _tiles are read directly, which relies on the row's Gather
    // having filled them.
    std::vector<DezuvurAzerTile*> tiles;
    for (auto& c : _columns)
        if (c)
            for (auto& t : c->_tiles) tiles.push_back(t.get());
    return PickFree(tiles);
}

void DezuvurAzerGridRow::HideRow() {
    Gather();
    for (auto& c : _columns)
        if (c) c->HideColumn();
}

// ---- Grid ----

void DezuvurAzerGrid::Gather() {
    if (gathered_) return;
    gathered_ = true;
    _rows = ChildrenWith<DezuvurAzerGridRow>(transform());
    for (auto& r : _rows) r->Gather();
    // Gathering empties the table, so it has to happen before the first SetTile; that method does
    // not gather by itself, and a later first Gather would wipe its entries.
    _tileLookup.clear();
}

int DezuvurAzerGrid::Rows() {
    Gather();
    return static_cast<int>(_rows.size());
}

// Measured on the first row alone, so the rows are expected to be alike.
int DezuvurAzerGrid::Panels() {
    Gather();
    return _rows.empty() || !_rows[0] ? 0 : static_cast<int>(_rows[0]->_columns.size());
}

// Counts the tiles of one panel cell, not of the whole row: with 2 panels of 5 tiles this is 5,
// while the row holds 10.
int DezuvurAzerGrid::Columns() {
    Gather();
    if (_rows.empty() || !_rows[0] || _rows[0]->_columns.empty() || !_rows[0]->_columns[0]) return 0;
    return static_cast<int>(_rows[0]->_columns[0]->_tiles.size());
}

DezuvurAzerTile* DezuvurAzerGrid::GetTile(int row, int column, int panel) {
    Gather();
    if (row < 0 || row >= static_cast<int>(_rows.size()) || !_rows[static_cast<std::size_t>(row)]) return nullptr;
    return _rows[static_cast<std::size_t>(row)]->GetTile(column, panel);
}

DezuvurAzerTile* DezuvurAzerGrid::GetTile(DezuvurAzerColors color, DezuvurAzerShapes shape,
                                          DezuvurAzerColors fillColor) const {
    // Knows only tiles entered through SetTile and does not gather; an unknown combination gives
    // null.
    const auto it = _tileLookup.find({static_cast<int>(color), static_cast<int>(shape), static_cast<int>(fillColor)});
    return it == _tileLookup.end() ? nullptr : it->second.get();
}

void DezuvurAzerGrid::SetTile(DezuvurAzerTile* tile, const std::vector<std::pair<MudballAttributes, int>>& pairs) {
    // Attributes missing from the pairs stay kNone in the key, and a repeated attribute takes its
    // last value. Colour 2 and shape 1 alone give the key 2, 1, kNone.
    int color = dezuvur::kNone, shape = dezuvur::kNone, fill = dezuvur::kNone;
    for (const auto& [attribute, value] : pairs) {
        if (attribute == MudballAttributes::Color) color = value;
        if (attribute == MudballAttributes::Shape) shape = value;
        if (attribute == MudballAttributes::FillColor) fill = value;
    }
    SetTile(tile, color, shape, fill);
}

void DezuvurAzerGrid::SetTile(DezuvurAzerTile* tile, int color, int shape, int fillColor) {
    const Key key{color, shape, fillColor};
    // A combination belongs to one tile: the first keeps it, and a second is reported and left out
    // of the table.
    if (_tileLookup.count(key)) {
        Log::Error("Tile lookup key already exists - this is bad.");
        return;
    }
    _tileLookup[key] = tile;
}

DezuvurAzerTile* DezuvurAzerGrid::GetRandomTile() { return PickFree(AllTiles()); }

void DezuvurAzerGrid::HideGrid() {
    Gather();
    for (auto& r : _rows)
        if (r) r->HideRow();
}

// Lists row by row, then panel by panel, then by column. With 2 panels of 5 tiles, row 1, panel 0,
// column 3 comes at index 13, provided no tile is missing before it.
std::vector<DezuvurAzerTile*> DezuvurAzerGrid::AllTiles() {
    Gather();
    std::vector<DezuvurAzerTile*> out;
    for (auto& r : _rows)
        if (r)
            for (auto& c : r->_columns)
                if (c)
                    for (auto& t : c->_tiles)
                        if (t) out.push_back(t.get());
    return out;
}

}  // namespace wbn
