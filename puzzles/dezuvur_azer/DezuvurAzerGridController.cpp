/*
 * Lays a hidden combination of attributes on the wall's tiles, plays a flicker over them and then
 * spreads the dots. SetupWall has to come first, because the level it stores decides HardMode and
 * so the shape of the layout. RandomizeWall fills the grid's lookup through InitializeGrid and
 * LayTile, then starts the coroutine that ends in PopulateGrid. Shots and near-miss questions
 * later read that same lookup, while the dot values and hit marks kept on the tiles tell which of
 * them can still launch.
 */
#include "puzzles/dezuvur_azer/DezuvurAzerGridController.h"

#include <algorithm>

#include "platform/draw/SpriteRenderer.h"
#include "platform/object/Log.h"
#include "platform/object/Time.h"
#include "puzzles/dezuvur_azer/DezuvurAzerGrid.h"
#include "shell/DebugText.h"

namespace wbn {

using namespace platform;

void DezuvurAzerGridController::SetupWall(const DezuvurAzerConfig& config, int level) {
    level_ = level;
    _oneDotTiles = config._1dotTiles;
    _twoDotTiles = config._2dotTiles;
    _threeDotTiles = config._3dotTiles;
    const bool hard = dezuvur::IsHardLevel(level);
    _grid = hard ? _smallGrid : _largeGrid;
    _oneDot = hard ? _small1 : _large1;
    _twoDot = hard ? _small2 : _large2;
    _threeDot = hard ? _small3 : _large3;
    _glow = hard ? _smallGlow : _largeGlow;
    _randomizedGlowTilesCount = hard ? HARD_RANDOMIZE_TILE_COUNT : EASY_RANDOMIZE_TILE_COUNT;
    if (DezuvurAzerGrid* other = (hard ? _largeGrid : _smallGrid).get()) Destroy(other->gameObject());
    if (!hard)
        if (SpriteRenderer* picture = _hardWallImage.get()) picture->SetEnabled(false);
    // Without a grid the steps that need one return early, but RandomizeGrid still runs its full
    // time and raises initComplete, so whoever waits for it is not left hanging.
    if (!_grid) Log::Error("Dezuvur Azer has no wall for level " + std::to_string(level));
}

void DezuvurAzerGridController::RandomizeWall() {
    InitializeGrid();
    // Set before the coroutine starts, so Randomizing() already answers true when this call
    // returns.
    randomizing_ = true;
    StartCoroutine(RandomizeGrid());
}

void DezuvurAzerGridController::InitializeGrid() {
    // A fresh map drops any earlier binding before the new one is drawn. Map and shift must both
    // be ready before LayTile reads them.
    _attributeMap = DezuvurAzerAttributeMap();
    _shift = DezuvurAzerShift::Draw(level_);
    _attributeMap.DrawBinding(HardMode());
    DezuvurAzerGrid* grid = _grid.get();
    if (!grid) return;
    grid->Gather();
    // Gather empties the lookup just once, so a repeated layout has to clear it here; otherwise
    // the old keys would still be taken and the new tiles refused.
    grid->_tileLookup.clear();
    const int panels = HardMode() ? GRID_PANELS : 1;
    for (int p = 0; p < panels; ++p)
        for (int c = 0; c < GRID_COLUMNS; ++c)
            for (int r = 0; r < GRID_ROWS; ++r) {
                DezuvurAzerTile* tile = grid->GetTile(r, c, p);
                if (!tile) {
                    Log::Error("The Dezuvur Azer wall lacks tile (" + std::to_string(r) + ", " + std::to_string(c) +
                               ", " + std::to_string(p) + ")");
                    // A missing tile costs its own combination and nothing else: a ball of that
                    // combination later finds no tile.
                    continue;
                }
                LayTile(*tile, r, c, p);
            }
}

// Turns a position into attribute values: the shift gives an index per dimension, and the map
// turns that index into a value of the attribute bound to the dimension. The values go both onto
// the tile and into the lookup, and the two must agree.
void DezuvurAzerGridController::LayTile(DezuvurAzerTile& tile, int r, int c, int p) {
    using D = MudballDimensions;
    const MudballAttributes rowAttribute = _attributeMap.GetAttribute(D::Row);
    const int rowValue = _attributeMap.GetAttributeAtIndex(D::Row, _shift.RowIndex(r, c, p));
    tile.SetTile(rowAttribute, rowValue);
    const int columnIndex = _shift.ColumnIndex(r, c, p);
    const MudballAttributes columnAttribute = _attributeMap.GetAttribute(D::Column);
    const int columnValue = _attributeMap.GetAttributeAtIndex(D::Column, columnIndex);
    tile.SetTile(columnAttribute, columnValue);
    tile._hatch = columnIndex;
    // This pair stays Invalid when no attribute is bound to the panel dimension; the grid skips
    // it, which leaves the unnamed attribute at None in the key.
    std::pair<MudballAttributes, int> panel{MudballAttributes::Invalid, -1};
    if (_attributeMap.GetAttributeMapping(D::Panel)) {
        const int panelIndex = _shift.PanelIndex(r, c, p);
        panel = {_attributeMap.GetAttribute(D::Panel), _attributeMap.GetAttributeAtIndex(D::Panel, panelIndex)};
        tile.SetTile(panel.first, panel.second);
        // Replaces the column index stored above, so with a panel binding the hatch follows the
        // panel.
        tile._hatch = panelIndex;
    }
    _grid->SetTile(&tile, {{rowAttribute, rowValue}, {columnAttribute, columnValue}, panel});
    if (HardMode()) {
        tile.TraceHavenID = std::to_string(r + 1) + std::to_string(c + 1) + std::to_string(p + 1);
        // Locations count from 1, along the columns, then the panels, then the rows. For r = 2, c
        // = 3, p = 1 the ID is "342" and the location is 50 + 5 + 3 + 1 = 59; on the large wall
        // the same row and column give "340" and 10 + 3 + 1 = 14.
        tile.TraceHavenLocation = 25 * r + 5 * p + c + 1;
    } else {
        tile.TraceHavenID = std::to_string(r + 1) + std::to_string(c + 1) + "0";
        tile.TraceHavenLocation = 5 * r + c + 1;
    }
}

Routine DezuvurAzerGridController::RandomizeGrid() {
    // The time is checked before each flicker, so 4 seconds in steps of 0.1 give about 40
    // flickers, fewer when frames are slow.
    const double start = Time::time;
    while (Time::time - start < RANDOMIZE_DURATION) {
        Flicker();
        co_await Seconds(RANDOMIZE_STEP);
    }
    PopulateGrid();
    randomizing_ = false;
    // Raised last, so listeners find the dots placed, Randomizing() false and Populated() true.
    initComplete.Raise();
}

void DezuvurAzerGridController::Flicker() {
    DezuvurAzerGrid* grid = _grid.get();
    if (!grid) return;
    // Hiding the previous glow first puts the whole wall back into the draw. Tiles lit in this
    // pass drop out of it, so the glows of one step fall on different tiles.
    grid->HideGrid();
    for (int i = 0; i < _randomizedGlowTilesCount; ++i) {
        DezuvurAzerTile* tile = grid->GetRandomTile();
        if (!tile) break;
        tile->SetImage(_glow);
        if (tile->_image) tile->_image->sortingOrder = _imageSortingOrder;
    }
}

void DezuvurAzerGridController::PopulateGrid() {
    for (auto& list : _traceHavenDotTileLocations) list.clear();
    // The last flicker's glow is still on; left there, its tiles would count as taken and could
    // get no dots.
    if (DezuvurAzerGrid* grid = _grid.get()) grid->HideGrid();
    PlaceDots(_oneDotTiles, _oneDot, 1);
    PlaceDots(_twoDotTiles, _twoDot, 2);
    PlaceDots(_threeDotTiles, _threeDot, 3);
    populated_ = true;
}

void DezuvurAzerGridController::PlaceDots(int count, const std::string& image, int value) {
    DezuvurAzerGrid* grid = _grid.get();
    if (!grid) return;
    for (int i = 0; i < count; ++i) {
        // Showing the image is what reserves a tile: the draw takes tiles whose image is off, so
        // the three calls from PopulateGrid never share one.
        DezuvurAzerTile* tile = grid->GetRandomTile();
        if (!tile) {
            // With 5 tiles wanted and 2 free, the loop stops at i = 2 and reports 3 left out.
            Log::Error("The Dezuvur Azer wall has no free tile left for " + std::to_string(count - i) +
                       " more tiles of " + std::to_string(value) + " dots; they are left out");
            return;
        }
        tile->SetImage(image);
        if (tile->_image) tile->_image->sortingOrder = _liveDotsSortingOrder;
        tile->SetValue(value);
        PrintDebugTileInfo(*tile);
        _traceHavenDotTileLocations[static_cast<std::size_t>(value - 1)].push_back(tile->TraceHavenLocation);
    }
}

std::string DezuvurAzerGridController::GetTileLocationsWithDots(int numDots) {
    std::string text = std::to_string(numDots) + "TILES_";
    // A count outside 1 to 3 gives the bare prefix, such as "4TILES_", as does a count with no
    // tiles.
    if (numDots < 1 || numDots > 3) return text;
    auto& list = _traceHavenDotTileLocations[static_cast<std::size_t>(numDots - 1)];
    std::sort(list.begin(), list.end());
    for (std::size_t i = 0; i < list.size(); ++i) text += (i ? "_" : "") + std::to_string(list[i]);
    return text;
}

bool DezuvurAzerGridController::AxisContainsValidTargets(MudballAttributes attribute, const std::string& ballID) const {
    const DezuvurAzerGrid* grid = _grid.get();
    if (!grid || ballID.size() != 3 ||
        !std::all_of(ballID.begin(), ballID.end(), [](char ch) { return ch >= '0' && ch <= '6'; }))
        return false;
    // The id's digits count from 1 and the enums from 0: "230" is colour 1, shape 2 and no fill. A
    // '0' stands for none in the fill place alone.
    const int color = ballID[0] - '1', shape = ballID[1] - '1';
    const int fill = ballID[2] == '0' ? dezuvur::kNone : ballID[2] - '1';
    for (int value = 0; value < dezuvur::kValues; ++value) {
        int c = color, s = shape, f = fill;
        if (attribute == MudballAttributes::Color) {
            // The ball's own value is skipped, since the question is whether a different one would
            // have reached a target.
            if (value == color) continue;
            c = value;
        } else if (attribute == MudballAttributes::Shape) {
            if (value == shape) continue;
            s = value;
        } else if (attribute == MudballAttributes::FillColor) {
            if (value == fill) continue;
            f = value;
        } else {
            return false;
        }
        const DezuvurAzerTile* tile = grid->GetTile(
            static_cast<DezuvurAzerColors>(c), static_cast<DezuvurAzerShapes>(s), static_cast<DezuvurAzerColors>(f));
        // A dotted tile that has already launched is no longer a target and does not count as a
        // near miss.
        if (tile && tile->_value > 0 && !tile->_hit) return true;
    }
    return false;
}

DezuvurAzerTile* DezuvurAzerGridController::GetTileToShootAt(int color, int shape, int fillColor) const {
    const DezuvurAzerGrid* grid = _grid.get();
    return grid ? grid->GetTile(static_cast<DezuvurAzerColors>(color), static_cast<DezuvurAzerShapes>(shape),
                                static_cast<DezuvurAzerColors>(fillColor))
                : nullptr;
}

void DezuvurAzerGridController::PrintDebugTileInfo(const DezuvurAzerTile& tile) const {
    DebugText* debug = DebugText::Instance();
    if (!debug) return;
    std::string text = std::to_string(tile._value) + " tile: " + dezuvur::ColorName(static_cast<int>(tile._color)) +
                       " , " + dezuvur::ShapeName(static_cast<int>(tile._shape));
    // On the large wall the fill is None, so that part of the text is left out.
    if (tile._fillColor != DezuvurAzerColors::None)
        text += " , " + dezuvur::ColorName(static_cast<int>(tile._fillColor)) + " fill";
    debug->AppendText(text);
}

void DezuvurAzerGridController::MarkLaunched(DezuvurAzerTile& tile) const {
    if (tile._image) tile._image->sortingOrder = _imageSortingOrder;
}

}  // namespace wbn
