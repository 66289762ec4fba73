/*
 * Decides which creature may pass which door and records what each acceptance settles, on criteria
 * lists alone, without touching the scene. Counts of the party's traits steer the draw of the
 * hidden attributes, and the same axes must then go into every test and every fixing. FixCriteria
 * may run only after TestAdmission has admitted at an empty door. It writes a value to every door
 * of a column, row or hallway, which is why the test and SolutionForAxis can read one door for a
 * whole line. The pointers in DoorSpots are borrowed and may be null.
 */
#include "puzzles/vivur_izudivur/DoorRules.h"

#include <algorithm>

#include "core/util/ListEx.h"
#include "platform/object/Log.h"
#include "platform/object/Random.h"

namespace wbn {

using namespace platform;

// ---- A door's criteria ----

void DoorCriteria::Set(WumbelinAttributes attribute, int trait) {
    // Searching first keeps one entry per attribute, so Get can stop at its first hit and
    // Mismatches cannot name an attribute twice.
    for (Entry& e : entries_)
        if (e.first == attribute) {
            e.second = trait;
            return;
        }
    entries_.emplace_back(attribute, trait);
}

int DoorCriteria::Get(WumbelinAttributes attribute) const {
    for (const Entry& e : entries_)
        if (e.first == attribute) return e.second;
    return -1;
}

std::vector<WumbelinAttributes> DoorCriteria::Mismatches(const Wumbelin& w) const {
    std::vector<WumbelinAttributes> out;
    for (const Entry& e : entries_)
        if (w.GetTraitValue(e.first) != e.second) out.push_back(e.first);
    return out;
}

namespace vivur {

namespace {

constexpr WumbelinAttributes kAttributes[] = {WumbelinAttributes::HAIR, WumbelinAttributes::EYES,
                                              WumbelinAttributes::NOSE, WumbelinAttributes::FEET};

bool Drawn(WumbelinAttributes a) { return a != WumbelinAttributes::NONE; }

// The counts are filled by position in kAttributes and read here by enum value, so both orders
// must agree; a value outside 0 to 3 counts as 0 traits.
int CountOf(const TraitCounts& counts, WumbelinAttributes a) {
    const int i = static_cast<int>(a);
    return i >= 0 && i < 4 ? counts[static_cast<std::size_t>(i)] : 0;
}

void AddOnce(std::vector<WumbelinAttributes>& list, WumbelinAttributes a) {
    if (std::find(list.begin(), list.end(), a) == list.end()) list.push_back(a);
}

// A set criterion that equals the creature's trait: the value is taken elsewhere.
bool Taken(const DoorCriteria* door, WumbelinAttributes a, const Wumbelin& creature) {
    if (!door) return false;
    const int fixed = door->Get(a);
    return fixed != -1 && fixed == creature.GetTraitValue(a);
}

const DoorCriteria* DoorAt(const DoorSpots& spots, int row, int column, int hallway) {
    if (row < 0 || row >= static_cast<int>(spots.size())) return nullptr;
    const auto& line = spots[static_cast<std::size_t>(row)];
    if (column < 0 || column >= static_cast<int>(line.size())) return nullptr;
    const auto& doors = line[static_cast<std::size_t>(column)];
    if (hallway < 0 || hallway >= static_cast<int>(doors.size())) return nullptr;
    return doors[static_cast<std::size_t>(hallway)];
}

std::string Digit(const DoorCriteria* door, WumbelinAttributes a) {
    const int trait = door ? door->Get(a) : -1;
    // Adding 1 keeps trait 0 apart from an unfixed door: trait 0 gives "1", trait 4 gives "5",
    // unset gives "0".
    return std::to_string(trait < 0 ? 0 : trait + 1);
}

std::string TraitNames(WumbelinAttributes a, const std::vector<int>& traits) {
    std::string out;
    for (std::size_t i = 0; i < traits.size(); ++i) out += (i ? ", " : "") + Wumbelin::GetTraitName(a, traits[i]);
    return out;
}

// The first pair in attribute order that the level keeps; levels 0 to 2 always have one, since
// accepting fails only while at most two attributes miss a trait (two at 4), so two show them all.
std::optional<HotelAttributes> FirstPassingDraw(int level, const TraitCounts& counts) {
    // Level 0 has no row attribute, so H is tried alone. DrawAttributes does not come here at
    // level 3, where its first draw is always accepted, so no hallway attribute needs filling in.
    for (WumbelinAttributes h : kAttributes) {
        if (level == 0) {
            if (DrawAccepted(level, counts, h, WumbelinAttributes::NONE)) return HotelAttributes{h};
            continue;
        }
        for (WumbelinAttributes v : kAttributes)
            if (v != h && DrawAccepted(level, counts, h, v)) return HotelAttributes{h, v};
    }
    return std::nullopt;
}

}  // namespace

std::optional<HotelShape> ShapeForLevel(int level) {
    switch (level) {
        case 0: return HotelShape{1, 5, false, false};
        case 1: return HotelShape{5, 5, false, false};
        case 2: return HotelShape{5, 5, false, true};
        case 3: return HotelShape{5, 5, true, false};
        default: return std::nullopt;
    }
}

// Each trait is counted once however many creatures show it: hair values 0, 0 and 3 give 2.
// Missing creatures and values outside 0 to 4 add nothing.
TraitCounts CountTraitRepresentation(const PartyRecords& party) {
    TraitCounts counts{};
    for (std::size_t a = 0; a < 4; ++a) {
        bool seen[kSpotSize] = {};
        for (const auto& w : party) {
            const int trait = w ? w->GetTraitValue(kAttributes[a]) : -1;
            if (trait >= 0 && trait < kSpotSize) seen[trait] = true;
        }
        counts[a] = static_cast<int>(std::count(std::begin(seen), std::end(seen), true));
    }
    return counts;
}

bool DrawAccepted(int level, const TraitCounts& counts, WumbelinAttributes horizontal, WumbelinAttributes vertical) {
    const auto below = [&counts](int n) {
        return static_cast<int>(std::count_if(counts.begin(), counts.end(), [n](int c) { return c < n; }));
    };
    const bool bothWide = CountOf(counts, horizontal) >= 4 && CountOf(counts, vertical) >= 4;
    // With counts {4, 4, 3, 5} three attributes miss a trait, so level 1 keeps any pair, even one
    // with NOSE. Only one count is below 4, so level 2 keeps a pair only when both have 4 or more,
    // which rules NOSE out. The first test at levels 0 to 2 lets a party through that is too
    // uniform to offer enough wide attributes.
    switch (level) {
        case 0: return below(5) > 2 || CountOf(counts, horizontal) >= 4;
        case 1: return below(5) > 2 || bothWide;
        case 2: return below(4) > 2 || bothWide;
        case 3: return true;
        default: return false;
    }
}

std::optional<HotelAttributes> DrawAttributes(int level, const TraitCounts& counts) {
    if (!ShapeForLevel(level)) return std::nullopt;
    HotelAttributes axes;
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        std::vector<WumbelinAttributes> left(std::begin(kAttributes), std::end(kAttributes));
        axes = HotelAttributes{ListEx::GetRandomElement(left)};
        if (level >= 1) {
            // H leaves the list before V is drawn, and V before W, so no attribute rules two axes.
            left.erase(std::find(left.begin(), left.end(), axes.horizontal));
            axes.vertical = ListEx::GetRandomElement(left);
        }
        if (level == 3) {
            left.erase(std::find(left.begin(), left.end(), axes.vertical));
            axes.hallway = ListEx::GetRandomElement(left);
        }
        if (DrawAccepted(level, counts, axes.horizontal, axes.vertical)) return axes;
    }
    Log::Warning("No draw of the hotel's attributes passed in " + std::to_string(kMaxDraws) +
                 " tries; the first pair that passes is taken");
    if (auto first = FirstPassingDraw(level, counts)) return first;
    // Reached only when neither the tries nor the ordered search found a pair: the last draw is
    // returned although it was not accepted, so the caller still gets axes.
    return axes;
}

std::vector<std::string> DescribeAttributes(const HotelAttributes& axes) {
    // The horizontal attribute varies from left to right, so it is the one all doors of a column
    // share; the vertical one is shared along a row.
    std::vector<std::string> lines{"Each column must have the same " + WumbelinAttributesName(axes.horizontal)};
    if (Drawn(axes.vertical)) lines.push_back("Each row must have the same " + WumbelinAttributesName(axes.vertical));
    if (Drawn(axes.hallway))
        lines.push_back("Each hallway must have the same " + WumbelinAttributesName(axes.hallway));
    return lines;
}

// ---- Admission ----

Admission TestAdmission(const DoorSpots& spots, const HotelAttributes& axes, const Wumbelin& creature,
                        const DoorPlace& door, bool doorHasOccupants) {
    Admission result;
    // The hallway has to be the position in the spot's list, 0 for a lone door: an index that
    // finds no door leaves the mismatches empty, and the creature then counts as fitting.
    const DoorCriteria* tested = DoorAt(spots, door.row, door.column, door.hallway);
    if (tested) result.mismatches = tested->Mismatches(creature);
    const bool ownMatch = result.mismatches.empty();
    // An occupied door had its values fixed by its first guest, after a check against the other
    // lines, so a match is enough and the scan is skipped.
    if (ownMatch && doorHasOccupants) {
        result.admitted = true;
        return result;
    }
    bool conflict = false;
    for (int r = 0; r < static_cast<int>(spots.size()); ++r) {
        const auto& line = spots[static_cast<std::size_t>(r)];
        for (int c = 0; c < static_cast<int>(line.size()); ++c) {
            const auto& doors = line[static_cast<std::size_t>(c)];
            const DoorCriteria* first = doors.empty() ? nullptr : doors[0];
            if (r == door.row && c != door.column && Taken(first, axes.horizontal, creature)) {
                // The attribute may already be listed as the door's own mismatch: hair 2 at a door
                // fixed to 1, while another column holds 2, still lists HAIR once.
                AddOnce(result.mismatches, axes.horizontal);
                conflict = true;
                // This ends the current row only; the other rows are still scanned, so a creature
                // that clashes on both column and row can have both listed.
                break;
            }
            if (Drawn(axes.vertical) && c == door.column && r != door.row && Taken(first, axes.vertical, creature)) {
                AddOnce(result.mismatches, axes.vertical);
                conflict = true;
                break;
            }
            if (!Drawn(axes.hallway)) continue;
            for (int k = 0; k < static_cast<int>(doors.size()); ++k)
                if (k != door.hallway && Taken(doors[static_cast<std::size_t>(k)], axes.hallway, creature)) {
                    AddOnce(result.mismatches, axes.hallway);
                    conflict = true;
                }
        }
    }
    result.admitted = ownMatch && !conflict;
    return result;
}

// With 5 x 5 spots of five doors, a guest at row 1, column 2, hallway 3 sets H on the 25 doors of
// column 2, V on the 25 of row 1 and W on the fourth door of all 25 spots. Set replaces, so a
// repeated call with the same creature changes nothing.
void FixCriteria(const DoorSpots& spots, const HotelAttributes& axes, const Wumbelin& creature, const DoorPlace& door) {
    for (int r = 0; r < static_cast<int>(spots.size()); ++r) {
        const auto& line = spots[static_cast<std::size_t>(r)];
        for (int c = 0; c < static_cast<int>(line.size()); ++c) {
            const auto& doors = line[static_cast<std::size_t>(c)];
            for (DoorCriteria* d : doors) {
                if (!d) continue;
                if (c == door.column) d->Set(axes.horizontal, creature.GetTraitValue(axes.horizontal));
                if (Drawn(axes.vertical) && r == door.row) d->Set(axes.vertical, creature.GetTraitValue(axes.vertical));
            }
            if (Drawn(axes.hallway) && door.hallway >= 0 && door.hallway < static_cast<int>(doors.size()))
                if (DoorCriteria* d = doors[static_cast<std::size_t>(door.hallway)])
                    d->Set(axes.hallway, creature.GetTraitValue(axes.hallway));
        }
    }
}

// ---- Texts ----

std::string MismatchString(const std::vector<WumbelinAttributes>& mismatches) {
    if (mismatches.empty()) return "Mismatch";
    if (mismatches.size() == 1) return "Mismatch_" + WumbelinAttributesName(mismatches[0]) + "_ONLY";
    std::string out = "Mismatch";
    for (std::size_t i = 0; i < mismatches.size(); ++i)
        out += (i ? "_AND_" : "_") + WumbelinAttributesName(mismatches[i]);
    return out;
}

int LocationForDoor(const HotelShape& shape, int row, int column, int hallway) {
    // Rows count up from the bottom while the numbers run from the top, hence the flip: with 5 x
    // 5, row 3, column 2 is cell (5 - 1 - 3) * 5 + 2 = 7, so location 8, or with hallway 1, 7 * 5
    // + 1 + 1 = 37.
    const int cell = (shape.rows - 1 - row) * shape.columns + column;
    return shape.useHallways ? cell * kSpotSize + hallway + 1 : cell + 1;
}

std::string SolutionForAxis(const DoorSpots& spots, const HotelAttributes& axes, HotelAxis axis) {
    std::string digits;
    WumbelinAttributes attribute = axes.horizontal;
    const char* name = "COL";
    if (axis == HotelAxis::COL) {
        const int columns = spots.empty() ? 0 : static_cast<int>(spots[0].size());
        for (int c = 0; c < columns; ++c) digits += Digit(DoorAt(spots, 0, c, 0), attribute);
    } else if (axis == HotelAxis::ROW) {
        name = "ROW";
        attribute = axes.vertical;
        // The top row comes first, as in LocationForDoor; column 0 stands for its row because each
        // door there carries the row's value.
        for (int r = static_cast<int>(spots.size()) - 1; r >= 0; --r) digits += Digit(DoorAt(spots, r, 0, 0), attribute);
    } else {
        name = "CELL";
        attribute = axes.hallway;
        const int doors = spots.empty() || spots[0].empty() ? 0 : static_cast<int>(spots[0][0].size());
        for (int k = 0; k < doors; ++k) digits += Digit(DoorAt(spots, 0, 0, k), attribute);
    }
    return std::string(name) + "_" + WumbelinAttributesName(attribute) + "_" + digits;
}

// ---- Barred doors ----

BarredDraw DrawBarredCells(const PartyRecords& party, WumbelinAttributes horizontal, WumbelinAttributes vertical) {
    BarredDraw draw;
    draw.columnOrder = {0, 1, 2, 3, 4};
    draw.rowOrder = {0, 1, 2, 3, 4};
    ListEx::Randomize(draw.columnOrder);
    ListEx::Randomize(draw.rowOrder);
    int counts[kSpotSize][kSpotSize] = {};
    // With columnOrder {3, 0, 4, 1, 2} a creature whose trait is 4 falls in column 2. One whose
    // trait is outside 0 to 4 has no position and is left out of the counts.
    const auto position = [](const std::vector<int>& order, int trait) {
        const auto it = std::find(order.begin(), order.end(), trait);
        return it == order.end() ? -1 : static_cast<int>(it - order.begin());
    };
    for (const auto& w : party) {
        if (!w) continue;
        const int column = position(draw.columnOrder, w->GetTraitValue(horizontal));
        const int row = position(draw.rowOrder, w->GetTraitValue(vertical));
        if (column >= 0 && row >= 0) ++counts[row][column];
    }
    // Only cells nobody falls in may be barred, so every counted creature still has an open door
    // when the lines take the shuffled orders.
    std::vector<std::pair<int, int>> empty;
    for (int r = 0; r < kSpotSize; ++r)
        for (int c = 0; c < kSpotSize; ++c)
            if (counts[r][c] == 0) empty.emplace_back(r, c);
    if (empty.empty()) return draw;
    // At most 16 creatures on 25 cells leave 9 or more empty; a larger party may leave fewer.
    const int n = std::min(Random::Range(1, static_cast<int>(empty.size())), kMaxBarredDoors);
    ListEx::Randomize(empty);
    // The lower bound of 1 bars at least one cell whatever the range gives, and the size keeps the
    // copy within the list.
    draw.cells.assign(empty.begin(), empty.begin() + std::max(1, std::min(n, static_cast<int>(empty.size()))));
    return draw;
}

std::vector<std::string> DescribeBarredOrders(const BarredDraw& draw, WumbelinAttributes horizontal,
                                              WumbelinAttributes vertical) {
    return {WumbelinAttributesName(horizontal) + " order (left to right): " + TraitNames(horizontal, draw.columnOrder),
            WumbelinAttributesName(vertical) + " order (bottom to top): " + TraitNames(vertical, draw.rowOrder)};
}

std::string BarredDoorsText(const std::vector<int>& barredDoorNumbers) {
    if (barredDoorNumbers.empty()) return "BARRED_DOORS_NONE";
    std::string out = "BARRED_DOORS";
    // The caller's order is kept: {3, 12} gives "BARRED_DOORS_3_12".
    for (int n : barredDoorNumbers) out += "_" + std::to_string(n);
    return out;
}

}  // namespace vivur
}  // namespace wbn
