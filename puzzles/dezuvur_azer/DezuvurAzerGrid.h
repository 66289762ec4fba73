#pragma once
// The Dezuvur Azer wall as a scene hierarchy: a grid of rows, each row a list
// of panel cells (its index is the panel number), each cell a list of tiles
// (its index is the column number). Tile (r, c, p) is rows[r].columns[p].tiles[c].
// The large-tile wall has one panel cell per row; the small-tile wall five.
//
// Contracts:
// - Each part gathers its children (in child order) in its start step, or when
//   first asked (Gather), so a wall built by code can be used at once.
// - A tile shows no picture of its combination: its image (the renderer on its
//   own object) shows its dots or the flicker's glow, or nothing.
// - The grid's lookup maps a (colour, shape, fill colour) key to one tile; a
//   second tile under a key already taken is refused with the error "Tile
//   lookup key already exists - this is bad." and the first keeps it.
// - Random tiles are drawn among the tiles whose image is off, uniformly, from
//   the engine's shared generator; none when every image is on. (Drawing any
//   tile and trying again until one is off picks with the same chances, but
//   would never end on a full wall.)
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/object/Object.h"
#include "puzzles/dezuvur_azer/DezuvurAzerTypes.h"

namespace wbn::platform {
class SpriteRenderer;
}

namespace wbn {

class DezuvurAzerTile : public platform::Component {
public:
    int _value = 0;  // dots, 0 to 3
    bool _hit = false;
    DezuvurAzerColors _color = DezuvurAzerColors::None;
    DezuvurAzerShapes _shape = DezuvurAzerShapes::None;
    DezuvurAzerColors _fillColor = DezuvurAzerColors::None;
    platform::Ref<platform::SpriteRenderer> _image;
    int _hatch = 0;
    bool _hasBeenTargeted = false;
    int TraceHavenLocation = 0;
    std::string TraceHavenID;

    void Start() override;
    // Takes the image from its own object and clears its combination (the start step's work).
    void Prepare();
    bool ImageEnabled() const;
    void ImageEnabled(bool enabled);
    // Sets the attribute's value (Color, Shape or FillColor; any other changes nothing).
    void SetTile(MudballAttributes attribute, int value);
    // Shows the picture, at its own size.
    void SetImage(const std::string& sprite);
    void SetValue(int value) { _value = value; }
    // Its combination as the lookup keys it.
    std::tuple<int, int, int> Key() const;

private:
    bool prepared_ = false;
};

class DezuvurAzerGridColumn : public platform::Component {
public:
    std::vector<platform::Ref<DezuvurAzerTile>> _tiles;

    void Start() override { Gather(); }
    void Gather();
    DezuvurAzerTile* GetTile(int column);
    // A tile of this cell whose image is off; none when all are on.
    DezuvurAzerTile* GetRandomTile();
    void HideColumn();

private:
    bool gathered_ = false;
};

class DezuvurAzerGridRow : public platform::Component {
public:
    std::vector<platform::Ref<DezuvurAzerGridColumn>> _columns;

    void Start() override { Gather(); }
    void Gather();
    DezuvurAzerTile* GetTile(int column, int panel);
    // A tile of this row whose image is off; none when all are on.
    DezuvurAzerTile* GetRandomTile();
    void HideRow();

private:
    bool gathered_ = false;
};

class DezuvurAzerGrid : public platform::Component {
public:
    using Key = std::tuple<int, int, int>;  // colour, shape, fill colour (5: none)

    std::vector<platform::Ref<DezuvurAzerGridRow>> _rows;
    std::map<Key, platform::Ref<DezuvurAzerTile>> _tileLookup;

    void Start() override { Gather(); }
    // Gathers the rows, their cells and tiles (once), and empties the lookup.
    void Gather();

    int Rows();
    int Panels();
    int Columns();
    // None outside the wall.
    DezuvurAzerTile* GetTile(int row, int column, int panel);
    // The lookup: the tile of a combination (fill None on the easy wall); none when no tile has it.
    DezuvurAzerTile* GetTile(DezuvurAzerColors color, DezuvurAzerShapes shape, DezuvurAzerColors fillColor) const;
    // Registers the tile under the values of the pairs whose attribute is Color, Shape or
    // FillColor (the rest are skipped); unnamed attributes stay None.
    void SetTile(DezuvurAzerTile* tile, const std::vector<std::pair<MudballAttributes, int>>& pairs);
    void SetTile(DezuvurAzerTile* tile, int color, int shape, int fillColor);
    DezuvurAzerTile* GetRandomTile();
    void HideGrid();
    // Every tile, row by row, then cell by cell, then column by column.
    std::vector<DezuvurAzerTile*> AllTiles();

private:
    bool gathered_ = false;
};

}  // namespace wbn
