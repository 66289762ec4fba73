#pragma once
// The hotel's door rules, apart from the scene that shows them: the grid's
// shape per level, the draw of the hidden attributes, the admission test and
// what an acceptance fixes, the barred cells of level 2, and the texts the
// research records carry (mismatches, door locations, solutions).
//
// The grid is seen as spots [row][column] (row 0 at the bottom, column 0 on
// the left), each holding its doors' criteria in hallway order; one door per
// spot without hallways, five with. Nothing is chosen in advance: the first
// creature through a door fixes its column's value of the column attribute
// (H), its row's of the row attribute (V) and, with hallways, its hallway's of
// the hallway attribute (W), and no other column, row or hallway may then take
// those values.
//
// Contracts:
// - DoorCriteria keeps entries in the order attributes were first set; a later
//   set of the same attribute replaces the value in place; -1 for none.
// - TestAdmission changes nothing; its mismatches list the door's own
//   mismatches first (in criteria order), then the conflicts in scan order,
//   each attribute once. An unset criterion (-1) never conflicts.
// - FixCriteria is only for a door without occupants that admitted the
//   creature; criteria only grow.
// - ShapeForLevel and DrawAttributes answer none for a level outside 0 to 3;
//   DrawAttributes draws at most kMaxDraws times (a level 0 to 2 party always
//   has a passing draw, see the .cpp), then takes the first passing pair in
//   attribute order, and logs that it did.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/records/Wumbelin.h"
#include "puzzles/frame/PuzzleRecord.h"

namespace wbn {

enum class HotelAxis { COL = 0, ROW = 1, CELL = 2 };

class DoorCriteria {
public:
    using Entry = std::pair<WumbelinAttributes, int>;

    void Set(WumbelinAttributes attribute, int trait);
    int Get(WumbelinAttributes attribute) const;
    bool Empty() const { return entries_.empty(); }
    void Clear() { entries_.clear(); }
    const std::vector<Entry>& Entries() const { return entries_; }
    // The attributes whose trait differs from the creature's, in criteria order.
    std::vector<WumbelinAttributes> Mismatches(const Wumbelin& w) const;

private:
    std::vector<Entry> entries_;
};

namespace vivur {

constexpr int kSpotSize = 5;   // columns, rows, traits and hallway doors alike
constexpr int kMaxDraws = 1000;
constexpr int kMaxBarredDoors = 8;

struct HotelShape {
    int rows = 5;
    int columns = 5;
    bool useHallways = false;
    bool useBarriers = false;
};

// The hidden attributes: columns (H), rows (V), hallways (W); NONE for an axis the level lacks.
struct HotelAttributes {
    WumbelinAttributes horizontal = WumbelinAttributes::NONE;
    WumbelinAttributes vertical = WumbelinAttributes::NONE;
    WumbelinAttributes hallway = WumbelinAttributes::NONE;
};

// [row][column][hallway] -> a door's criteria.
using DoorSpots = std::vector<std::vector<std::vector<DoorCriteria*>>>;

// How many distinct traits of each attribute (HAIR, EYES, NOSE, FEET) the party shows.
using TraitCounts = std::array<int, 4>;

struct Admission {
    bool admitted = false;
    std::vector<WumbelinAttributes> mismatches;
};

// The place of the door a creature was dropped on; hallway is its position in the spot's list.
struct DoorPlace {
    int row = 0;
    int column = 0;
    int hallway = 0;
};

std::optional<HotelShape> ShapeForLevel(int level);

TraitCounts CountTraitRepresentation(const PartyRecords& party);
// Whether a draw of H and V (NONE below level 1) is kept at this level.
bool DrawAccepted(int level, const TraitCounts& counts, WumbelinAttributes horizontal, WumbelinAttributes vertical);
// Draws with ListEx's generator until the level accepts (at most kMaxDraws draws).
std::optional<HotelAttributes> DrawAttributes(int level, const TraitCounts& counts);
// The developer overlay's lines for the drawn attributes.
std::vector<std::string> DescribeAttributes(const HotelAttributes& axes);

Admission TestAdmission(const DoorSpots& spots, const HotelAttributes& axes, const Wumbelin& creature,
                        const DoorPlace& door, bool doorHasOccupants);
void FixCriteria(const DoorSpots& spots, const HotelAttributes& axes, const Wumbelin& creature, const DoorPlace& door);

// "Mismatch", "Mismatch_NOSE_ONLY", "Mismatch_HAIR_AND_FEET".
std::string MismatchString(const std::vector<WumbelinAttributes>& mismatches);
// 1 to rows x columns counted from the top row down, left to right; with hallways x 5 (1 to 125).
int LocationForDoor(const HotelShape& shape, int row, int column, int hallway);
// "COL_HAIR_03000": the axis, its attribute and one digit per place (the fixed trait + 1, 0 unfixed).
std::string SolutionForAxis(const DoorSpots& spots, const HotelAttributes& axes, HotelAxis axis);

// The barred cells of level 2: the orders the cells were counted in, and the cells (row, column).
struct BarredDraw {
    std::vector<int> columnOrder;  // traits of H, left to right
    std::vector<int> rowOrder;     // traits of V, bottom to top
    std::vector<std::pair<int, int>> cells;
};
// Shuffles both orders (ListEx), counts the party into the 5 x 5 cells, and bars 1 to 8 of the
// empty ones (how many from the engine's generator, which from ListEx's shuffle).
BarredDraw DrawBarredCells(const PartyRecords& party, WumbelinAttributes horizontal, WumbelinAttributes vertical);
std::vector<std::string> DescribeBarredOrders(const BarredDraw& draw, WumbelinAttributes horizontal,
                                              WumbelinAttributes vertical);
// "BARRED_DOORS_NONE", or "BARRED_DOORS_" and the numbers joined by "_".
std::string BarredDoorsText(const std::vector<int>& barredDoorNumbers);

}  // namespace vivur
}  // namespace wbn
