#pragma once
// The Dezuvur Azer wall's controller: it chooses the wall for the level, draws
// the hidden layout onto its tiles, flickers the wall for 4 seconds while the
// puzzle gets ready, then places the dotted tiles and raises initComplete once.
// It also writes the start record's texts and answers the near-miss question
// that explains a hit on a plain tile.
//
// Contracts:
// - SetupWall(config, level) picks the small-tile wall at levels 2 and 3 and the
//   large-tile wall below (the other wall's object is destroyed), and takes the
//   row's dot counts. RandomizeWall draws the layout (InitializeGrid) and starts
//   the flicker; both run once per visit.
// - Every tile gets a different (colour, shape, fill) key, and every combination
//   of the bound attributes belongs to exactly one tile (the fill colour is None
//   on the large wall). A tile's hatch is its column index, or on the small wall
//   its panel index.
// - Dots go on distinct tiles; when the wall has no free tile left for one
//   (a configuration that asks for too many), the rest are left out with an
//   error, never searched for without end.
// - A dotted tile's image is drawn over the splats while its dots can still
//   launch (MarkLaunched puts it back under them), so a ball that landed there
//   before the dots appeared cannot hide them.
#include <array>
#include <string>
#include <vector>

#include "platform/object/Event.h"
#include "platform/object/Object.h"
#include "platform/object/Routine.h"
#include "puzzles/dezuvur_azer/DezuvurAzerAttributeMap.h"
#include "puzzles/dezuvur_azer/DezuvurAzerConfig.h"
#include "puzzles/dezuvur_azer/DezuvurAzerTypes.h"

namespace wbn::platform {
class SpriteRenderer;
}

namespace wbn {

class DezuvurAzerGrid;
class DezuvurAzerTile;

class DezuvurAzerGridController : public platform::Component {
public:
    static constexpr double RANDOMIZE_DURATION = 4;
    static constexpr double RANDOMIZE_STEP = 0.1;
    static constexpr int EASY_RANDOMIZE_TILE_COUNT = 1;
    static constexpr int HARD_RANDOMIZE_TILE_COUNT = 8;
    static constexpr int EASY_SHIFT_LEVEL = 1;
    static constexpr int EASY_SHIFT_DIMENSIONS = 2;
    static constexpr int HARD_SHIFT_LEVEL = 3;
    static constexpr int HARD_SHIFT_DIMENSIONS = 3;
    static constexpr int SHIFT_MAX_DISTANCE = 4;
    static constexpr int GRID_ROWS = dezuvur::GRID_ROWS;
    static constexpr int GRID_COLUMNS = dezuvur::GRID_COLUMNS;
    static constexpr int GRID_PANELS = dezuvur::GRID_PANELS;

    platform::Event<> initComplete;

    // Editor-set: the dot and glow pictures (resource paths), the two walls, the hard wall's picture.
    std::string _small1, _small2, _small3, _smallGlow;
    std::string _large1, _large2, _large3, _largeGlow;
    platform::Ref<DezuvurAzerGrid> _smallGrid;
    platform::Ref<DezuvurAzerGrid> _largeGrid;
    platform::Ref<platform::SpriteRenderer> _hardWallImage;
    // The tile images' order among the splats (1 and 2) while plain, and while their dots can launch.
    int _imageSortingOrder = 0;
    int _liveDotsSortingOrder = 3;

    void SetupWall(const DezuvurAzerConfig& config, int level);
    void RandomizeWall();
    // The layout alone (the first step of RandomizeWall).
    void InitializeGrid();
    // The dots alone (the flicker's end).
    void PopulateGrid();

    const DezuvurAzerAttributeMap& AttributeMap() const { return _attributeMap; }
    const DezuvurAzerShift& Shift() const { return _shift; }
    DezuvurAzerGrid* Grid() const { return _grid.get(); }
    bool HardMode() const { return dezuvur::IsHardLevel(level_); }
    int GlowTilesPerStep() const { return _randomizedGlowTilesCount; }
    bool Randomizing() const { return randomizing_; }
    bool Populated() const { return populated_; }

    std::string GetTraceHavenShiftString() const { return _shift.TraceHavenText(); }
    // "2TILES_4_17": the n-dot tiles' locations in ascending order (the list is kept sorted).
    std::string GetTileLocationsWithDots(int numDots);
    // Would changing only this attribute of the ball (its three-digit id) have reached a dotted
    // tile that can still launch?
    bool AxisContainsValidTargets(MudballAttributes attribute, const std::string& ballID) const;
    DezuvurAzerTile* GetTileToShootAt(int color, int shape, int fillColor) const;
    void PrintDebugTileInfo(const DezuvurAzerTile& tile) const;
    // A dotted tile has launched: its image goes back under the splats.
    void MarkLaunched(DezuvurAzerTile& tile) const;

private:
    platform::Routine RandomizeGrid();
    void Flicker();
    void PlaceDots(int count, const std::string& image, int value);
    void LayTile(DezuvurAzerTile& tile, int r, int c, int p);

    platform::Ref<DezuvurAzerGrid> _grid;
    std::string _oneDot, _twoDot, _threeDot, _glow;
    int _randomizedGlowTilesCount = EASY_RANDOMIZE_TILE_COUNT;
    DezuvurAzerShift _shift;
    int _threeDotTiles = 0, _twoDotTiles = 0, _oneDotTiles = 0;
    DezuvurAzerAttributeMap _attributeMap;
    std::array<std::vector<int>, 3> _traceHavenDotTileLocations;
    int level_ = 0;
    bool randomizing_ = false;
    bool populated_ = false;
};

}  // namespace wbn
