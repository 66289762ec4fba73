// Vivur Izudivur's door rules: the grid's shape per level, the draw of the hidden attributes, the
// admission test and what the first guest fixes, the barred cells, and the record texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/util/ListEx.h"
#include "platform/object/Random.h"
#include "puzzles/vivur_izudivur/DoorRules.h"
#include "support/TestSupport.h"
#include "tests/puzzles/PracticeParty.h"

using namespace wbn;
using namespace wbn::vivur;
using wbn::testing::PracticeParty;

namespace {

// Exercises the free functions of the door rules on a small in-memory grid, so no scene is needed.
// Hotel builds the grid for a level, TestAdmission judges a guest, and FixCriteria writes an
// accepted guest's traits to the doors that share its column, row or hallway. Later admissions
// therefore depend on earlier ones, and each test builds its own Hotel. The tests that draw at
// random seed ListEx just before the draw, which ties every result to the seed named in the
// failure message.
constexpr WumbelinAttributes HAIR = WumbelinAttributes::HAIR;
constexpr WumbelinAttributes EYES = WumbelinAttributes::EYES;
constexpr WumbelinAttributes NOSE = WumbelinAttributes::NOSE;
constexpr WumbelinAttributes FEET = WumbelinAttributes::FEET;
constexpr WumbelinAttributes NONE = WumbelinAttributes::NONE;

// Packs the four traits as base-5 digits, hair highest, so each must lie in 0 to 4 or it would
// spill into its neighbour. Make(2, 4, 1, 0) decodes 2 * 125 + 4 * 25 + 1 * 5 + 0 = 355.
Wumbelin Make(int hair, int eyes, int nose, int feet) {
    return Wumbelin::DecodeAppearance(hair * 125 + eyes * 25 + nose * 5 + feet);
}

// A grid of criteria the rules see as the scene's doors.
struct Hotel {
    HotelShape shape;
    // Owns the criteria. The spots hold plain pointers to them, which stay valid while this vector
    // grows because each object is allocated separately.
    std::vector<std::unique_ptr<DoorCriteria>> doors;
    // Indexed by row, then column, then hallway, the same order as the fields of DoorPlace.
    DoorSpots spots;

    // The level must be one that has a shape, 0 to 3, because the optional is dereferenced without
    // a check.
    explicit Hotel(int level) : shape(*ShapeForLevel(level)) {
        // Without hallways a spot still holds one door, at hallway index 0, so the same three-part
        // indexing serves every level.
        const int perSpot = shape.useHallways ? kSpotSize : 1;
        for (int r = 0; r < shape.rows; ++r) {
            spots.emplace_back();
            for (int c = 0; c < shape.columns; ++c) {
                spots.back().emplace_back();
                for (int k = 0; k < perSpot; ++k) {
                    doors.push_back(std::make_unique<DoorCriteria>());
                    spots.back().back().push_back(doors.back().get());
                }
            }
        }
    }
    // Indices are not range-checked. The default hallway suits the levels with a single door per
    // spot.
    DoorCriteria& At(int row, int column, int hallway = 0) {
        return *spots[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)][static_cast<std::size_t>(hallway)];
    }
    // The admission test, with the acceptance's fixing, as the door grid runs it.
    Admission Enter(const HotelAttributes& axes, const Wumbelin& w, DoorPlace door, bool occupied = false) {
        const Admission a = TestAdmission(spots, axes, w, door, occupied);
        // Only the first guest of a door fixes anything. An occupied door already carries its
        // criteria, and a refused guest must leave the grid as it was.
        if (a.admitted && !occupied) FixCriteria(spots, axes, w, door);
        return a;
    }
};

// ---- The grid's shape ----

TEST(VivurIzudivurShape, EachLevelHasItsGridAndNoOtherLevelHasOne) {
    struct Case {
        int level;
        int rows, columns;
        bool hallways, barriers;
    };
    for (const Case& c : {Case{0, 1, 5, false, false}, Case{1, 5, 5, false, false}, Case{2, 5, 5, false, true},
                          Case{3, 5, 5, true, false}}) {
        const auto shape = ShapeForLevel(c.level);
        ASSERT_TRUE(shape.has_value()) << c.level;
        EXPECT_EQ(shape->rows, c.rows) << c.level;
        EXPECT_EQ(shape->columns, c.columns) << c.level;
        EXPECT_EQ(shape->useHallways, c.hallways) << c.level;
        EXPECT_EQ(shape->useBarriers, c.barriers) << c.level;
    }
    for (int level : {-1, 4, 99}) {
        EXPECT_FALSE(ShapeForLevel(level).has_value()) << level;
        // The counts are full, five of each attribute, so it can only be the level that makes the
        // draw come back empty.
        EXPECT_FALSE(DrawAttributes(level, TraitCounts{5, 5, 5, 5}).has_value()) << level;
    }
}

// ---- Drawing the attributes ----

TEST(VivurIzudivurDraw, TraitRepresentationCountsTheDistinctTraitsOfEachAttribute) {
    PartyRecords party;
    for (const Wumbelin& w : {Make(0, 1, 2, 3), Make(0, 2, 2, 3), Make(4, 3, 2, 1), Make(1, 1, 2, 0)})
        party.push_back(std::make_shared<Wumbelin>(w));
    // The counts come in the order hair, eyes, nose, feet. The hair values 0, 0, 4, 1 hold three
    // distinct traits, while the nose is 2 for all four guests and counts once.
    EXPECT_EQ(CountTraitRepresentation(party), (TraitCounts{3, 3, 1, 3}));
    EXPECT_EQ(CountTraitRepresentation({}), (TraitCounts{0, 0, 0, 0}));
}

// Checks the rule that keeps or rejects a single draw. Each level asks for enough traits on the
// drawn axes, but waives this when three attributes are too poorly represented to choose from.
TEST(VivurIzudivurDraw, ADrawIsKeptByTheLevelsRule) {
    struct Case {
        const char* name;
        int level;
        TraitCounts counts;
        WumbelinAttributes h, v;
        bool kept;
    };
    // Counts are hair, eyes, nose, feet. With {5, 4, 3, 2} at level 0, feet shows only two traits
    // but is kept, since eyes, nose and feet all miss one. With {5, 5, 3, 4} only nose and feet
    // do, so nose with its three is rejected.
    const Case cases[] = {
        {"level 0: three attributes miss a trait", 0, {5, 4, 3, 2}, FEET, NONE, true},
        {"level 0: the column shows four traits", 0, {5, 5, 4, 3}, NOSE, NONE, true},
        {"level 0: the column shows three traits", 0, {5, 5, 3, 4}, NOSE, NONE, false},
        {"level 1: both show four or more", 1, {5, 5, 4, 4}, NOSE, FEET, true},
        {"level 1: the row shows three", 1, {5, 5, 4, 3}, NOSE, FEET, false},
        {"level 1: three attributes miss a trait", 1, {5, 4, 3, 2}, FEET, NOSE, true},
        {"level 2: three attributes show three or fewer", 2, {5, 3, 3, 3}, EYES, NOSE, true},
        {"level 2: only two show three or fewer", 2, {5, 5, 3, 3}, NOSE, HAIR, false},
        {"level 2: both show four", 2, {4, 4, 3, 3}, HAIR, EYES, true},
        {"level 3: always", 3, {2, 2, 2, 2}, HAIR, EYES, true},
    };
    for (const Case& c : cases) EXPECT_EQ(DrawAccepted(c.level, c.counts, c.h, c.v), c.kept) << c.name;
}

TEST(VivurIzudivurDraw, EveryDrawnSetHasDistinctAttributesForItsLevelsAxes) {
    for (int level = 0; level <= 3; ++level) {
        for (std::uint32_t seed = 1; seed <= 100; ++seed) {
            const PartyRecords party = PracticeParty(seed);
            // Seeded after the party is made, so the draw starts from the same state however the
            // party was produced.
            ListEx::Seed(seed);
            const TraitCounts counts = CountTraitRepresentation(party);
            const auto axes = DrawAttributes(level, counts);
            ASSERT_TRUE(axes.has_value());
            EXPECT_NE(axes->horizontal, NONE);
            // Level 0 uses only the horizontal axis, levels 1 and 2 add the vertical one, and
            // level 3 adds the hallway. An unused axis is NONE.
            EXPECT_EQ(axes->vertical == NONE, level == 0) << "level " << level << " seed " << seed;
            EXPECT_EQ(axes->hallway == NONE, level != 3) << "level " << level << " seed " << seed;
            EXPECT_NE(axes->horizontal, axes->vertical) << "level " << level << " seed " << seed;
            EXPECT_NE(axes->horizontal, axes->hallway) << "level " << level << " seed " << seed;
            // Compared at level 3 alone, because at level 0 both axes are NONE and would count as
            // equal.
            if (level == 3) {
                EXPECT_NE(axes->vertical, axes->hallway) << "seed " << seed;
            }
            // The draw must satisfy the acceptance rule for the very counts it was given, which
            // ties the two functions together.
            EXPECT_TRUE(DrawAccepted(level, counts, axes->horizontal, axes->vertical));
        }
    }
}

TEST(VivurIzudivurDraw, ARepeatedDrawEndsOnTheOnlyAttributesTheLevelKeeps) {
    struct Case {
        const char* name;
        int level;
        TraitCounts counts;
        std::set<WumbelinAttributes> kept;
    };
    // Each row of counts leaves exactly two attributes that can pass and does not reach the
    // waiver. At level 2, {4, 3, 2, 4} has only eyes and nose at three or fewer, so hair and feet
    // remain, although no attribute shows all five traits.
    const Case cases[] = {
        {"level 0: only hair and eyes show four", 0, {5, 5, 3, 3}, {HAIR, EYES}},
        {"level 1: only nose and feet show all", 1, {3, 2, 5, 5}, {NOSE, FEET}},
        {"level 2: only hair and feet show four", 2, {4, 3, 2, 4}, {HAIR, FEET}},
    };
    for (const Case& c : cases)
        for (std::uint32_t seed = 1; seed <= 60; ++seed) {
            ListEx::Seed(seed);
            const auto axes = DrawAttributes(c.level, c.counts);
            ASSERT_TRUE(axes.has_value()) << c.name;
            // The set has no order: either attribute may land on either axis.
            EXPECT_TRUE(c.kept.count(axes->horizontal)) << c.name << " seed " << seed;
            // At level 0 the vertical axis is NONE, which is not among the kept attributes.
            if (c.level > 0) {
                EXPECT_TRUE(c.kept.count(axes->vertical)) << c.name << " seed " << seed;
            }
        }
}

TEST(VivurIzudivurDraw, TheOverlayNamesEachDrawnAxis) {
    // Axes that are not given produce no line, so one attribute yields just the column sentence.
    EXPECT_EQ(DescribeAttributes({HAIR}), (std::vector<std::string>{"Each column must have the same HAIR"}));
    EXPECT_EQ(DescribeAttributes({NOSE, FEET, EYES}),
              (std::vector<std::string>{"Each column must have the same NOSE", "Each row must have the same FEET",
                                        "Each hallway must have the same EYES"}));
}

// ---- Admission and what the first guest fixes ----

TEST(VivurIzudivurAdmission, TheFirstGuestOfAnEmptyGridFixesItsColumnRowAndHallway) {
    Hotel hotel(3);
    // The fields run horizontal, vertical, hallway: hair decides the column, eyes the row and nose
    // the hallway. Feet play no part here.
    const HotelAttributes axes{HAIR, EYES, NOSE};
    const Wumbelin guest = Make(2, 4, 1, 0);
    const Admission a = hotel.Enter(axes, guest, {1, 3, 2});
    EXPECT_TRUE(a.admitted);
    EXPECT_TRUE(a.mismatches.empty());
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            for (int k = 0; k < 5; ++k) {
                // A fixed trait spreads along its whole axis. Hair 2 reaches all 25 doors of
                // column 3, whatever their row and hallway, and the doors off that axis still read
                // -1, the unset value.
                const DoorCriteria& d = hotel.At(r, c, k);
                EXPECT_EQ(d.Get(HAIR), c == 3 ? 2 : -1) << r << c << k;
                EXPECT_EQ(d.Get(EYES), r == 1 ? 4 : -1) << r << c << k;
                EXPECT_EQ(d.Get(NOSE), k == 2 ? 1 : -1) << r << c << k;
            }
    // The door's criteria keep the order in which they were first set.
    const auto& entries = hotel.At(1, 3, 2).Entries();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].first, HAIR);
    EXPECT_EQ(entries[1].first, EYES);
    EXPECT_EQ(entries[2].first, NOSE);
}

TEST(VivurIzudivurAdmission, RefusalsNameEveryReasonOwnMismatchesFirst) {
    struct Case {
        const char* name;
        int level;
        HotelAttributes axes;
        // These enter through Enter in the order listed, so they also decide the order in which a
        // door's criteria are set.
        std::vector<std::pair<Wumbelin, DoorPlace>> admitted;  // guests let in first
        Wumbelin creature;
        DoorPlace door;
        std::string text;
    };
    // In the two-reason case the first guest gives row 2 eyes 1, and the second gives column 4
    // hair 3. Door (2, 4) thus got its eyes criterion before its hair, and the text for a guest
    // with hair 1 and eyes 4 names them in that order. Hair appears once, although column 0 also
    // holds hair 1.
    const Case cases[] = {
        {"a column's value is taken elsewhere", 0, {HAIR}, {{Make(2, 0, 0, 0), {0, 1, 0}}}, Make(2, 3, 3, 3), {0, 4, 0},
         "Mismatch_HAIR_ONLY"},
        {"a column takes one value", 0, {FEET}, {{Make(0, 0, 0, 1), {0, 2, 0}}}, Make(0, 0, 0, 3), {0, 2, 0},
         "Mismatch_FEET_ONLY"},
        {"a row's value is taken elsewhere", 1, {HAIR, EYES}, {{Make(0, 3, 0, 0), {4, 0, 0}}}, Make(1, 3, 0, 0),
         {2, 1, 0}, "Mismatch_EYES_ONLY"},
        {"its own row's value differs, and its hair belongs to another column", 1, {HAIR, EYES},
         {{Make(1, 1, 0, 0), {2, 0, 0}}, {Make(3, 2, 0, 0), {0, 4, 0}}}, Make(1, 4, 0, 0), {2, 4, 0},
         "Mismatch_EYES_AND_HAIR"},
        {"hallway k is refused when its value is fixed on another hallway", 3, {HAIR, EYES, FEET},
         {{Make(0, 0, 0, 4), {0, 0, 1}}}, Make(3, 3, 3, 4), {4, 4, 3}, "Mismatch_FEET_ONLY"},
    };
    for (const Case& c : cases) {
        Hotel hotel(c.level);
        // A setup guest turned away would fix nothing and the refusal below would test a different
        // grid, so the test stops here.
        for (const auto& [w, place] : c.admitted) ASSERT_TRUE(hotel.Enter(c.axes, w, place).admitted) << c.name;
        // Has to be a copy: a reference would follow the door and the comparison after the refusal
        // could not fail.
        const DoorCriteria before = hotel.At(c.door.row, c.door.column, c.door.hallway);
        const Admission a = hotel.Enter(c.axes, c.creature, c.door);
        EXPECT_FALSE(a.admitted) << c.name;
        EXPECT_EQ(MismatchString(a.mismatches), c.text) << c.name;
        EXPECT_EQ(hotel.At(c.door.row, c.door.column, c.door.hallway).Entries(), before.Entries())
            << c.name << ": a refusal changes nothing";
    }
}

TEST(VivurIzudivurAdmission, NoTwoColumnsRowsOrHallwaysShareAValue) {
    // Guests of every mix of hair, eyes and nose tried at every door, one door after another: each value
    // ends in exactly one column, row and hallway.
    Hotel hotel(3);
    // At each door the first admitted code wins and the rest are skipped. Door (0, 0, 0) takes
    // code 0. Door (0, 1, 0) refuses codes 0 to 24, whose hair 0 belongs to column 0, and takes
    // 25, which is hair 1, eyes 0, nose 0.
    const HotelAttributes axes{HAIR, EYES, NOSE};
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 5; ++c)
            for (int k = 0; k < 5; ++k)
                for (int code = 0; code < 125; ++code)
                    if (hotel.Enter(axes, Make(code / 25, (code / 5) % 5, code % 5, 0), {r, c, k}).admitted) break;
    // One door per column, row and hallway is enough to read, since a fixed value is shared along
    // the whole axis. Sets drop duplicates, so a value used twice would leave fewer than five
    // entries.
    std::set<int> columns, rows, hallways;
    for (int c = 0; c < 5; ++c) columns.insert(hotel.At(0, c, 0).Get(HAIR));
    for (int r = 0; r < 5; ++r) rows.insert(hotel.At(r, 0, 0).Get(EYES));
    for (int k = 0; k < 5; ++k) hallways.insert(hotel.At(0, 0, k).Get(NOSE));
    for (const auto* taken : {&columns, &rows, &hallways}) {
        EXPECT_EQ(taken->count(-1), 0u) << "every place got a value";
        EXPECT_EQ(taken->size(), 5u) << "no value twice";
    }
}

TEST(VivurIzudivurAdmission, AGuestMatchingAnOccupiedDoorIsAdmittedWithoutTheScan) {
    Hotel hotel(1);
    const HotelAttributes axes{HAIR, EYES};
    ASSERT_TRUE(hotel.Enter(axes, Make(2, 1, 0, 0), {0, 0, 0}).admitted);
    // Another door carries the guest's hair too (no acceptance could have made this): only an
    // occupied door's own criteria are looked at.
    hotel.At(0, 4).Set(HAIR, 2);
    // The guest fits this door's own hair and eyes, but for an empty door the scan of the others
    // finds hair 2 on column 4 and refuses. TestAdmission is called directly so that neither try
    // fixes anything.
    EXPECT_FALSE(TestAdmission(hotel.spots, axes, Make(2, 1, 4, 4), {0, 0, 0}, false).admitted);
    const Admission a = TestAdmission(hotel.spots, axes, Make(2, 1, 4, 4), {0, 0, 0}, true);
    EXPECT_TRUE(a.admitted);
    EXPECT_TRUE(a.mismatches.empty());
}

TEST(VivurIzudivurAdmission, AnUnsetTraitNeverConflictsWithAnUnsetCriterion) {
    Hotel hotel(1);
    const HotelAttributes axes{HAIR, EYES};
    // Only hair is given a value. The eyes stay unset, as they are on every door, and two unset
    // values must not be read as a trait already taken by another row.
    Wumbelin partial;
    partial.SetAttributeValue(HAIR, 1);
    EXPECT_TRUE(TestAdmission(hotel.spots, axes, partial, {0, 0, 0}, false).admitted);
}

// ---- Texts ----

TEST(VivurIzudivurTexts, MismatchTextsNameTheirAttributes) {
    struct Case {
        std::vector<WumbelinAttributes> mismatches;
        std::string text;
    };
    // No mismatch gives the bare word, a single one gets the ONLY ending, and several are joined
    // by AND in the order given, not sorted by attribute.
    for (const Case& c : {Case{{}, "Mismatch"}, Case{{NOSE}, "Mismatch_NOSE_ONLY"},
                          Case{{HAIR, FEET}, "Mismatch_HAIR_AND_FEET"},
                          Case{{EYES, HAIR, NOSE}, "Mismatch_EYES_AND_HAIR_AND_NOSE"}})
        EXPECT_EQ(MismatchString(c.mismatches), c.text);
}

TEST(VivurIzudivurTexts, DoorsAreNumberedFromTheTopRowDown) {
    struct Case {
        int level, row, column, hallway, location;
    };
    // Numbering starts at 1 on the highest row index and runs towards row 0, with hallways counted
    // fastest, then columns. For level 3, door (1, 2, 3) is (4 - 1) * 25 + 2 * 5 + 3 + 1 = 89.
    // Level 0 has one row, so its number is simply the column plus 1.
    for (const Case& c : {Case{0, 0, 0, 0, 1}, Case{0, 0, 4, 0, 5}, Case{1, 4, 0, 0, 1}, Case{1, 4, 4, 0, 5},
                          Case{2, 0, 0, 0, 21}, Case{2, 0, 4, 0, 25}, Case{1, 2, 3, 0, 14}, Case{3, 4, 0, 0, 1},
                          Case{3, 4, 0, 4, 5}, Case{3, 0, 4, 4, 125}, Case{3, 1, 2, 3, 89}})
        EXPECT_EQ(LocationForDoor(*ShapeForLevel(c.level), c.row, c.column, c.hallway), c.location)
            << "level " << c.level << " (" << c.row << ", " << c.column << ", " << c.hallway << ")";
}

TEST(VivurIzudivurTexts, SolutionsShowTheFixedTraitsAndZeroForUnfixedPlaces) {
    Hotel hotel(3);
    const HotelAttributes axes{HAIR, EYES, FEET};
    EXPECT_EQ(SolutionForAxis(hotel.spots, axes, HotelAxis::COL), "COL_HAIR_00000");
    EXPECT_EQ(SolutionForAxis(hotel.spots, axes, HotelAxis::ROW), "ROW_EYES_00000");
    EXPECT_EQ(SolutionForAxis(hotel.spots, axes, HotelAxis::CELL), "CELL_FEET_00000");
    ASSERT_TRUE(hotel.Enter(axes, Make(2, 4, 0, 0), {3, 1, 4}).admitted);
    // Each digit is the trait plus 1, which keeps trait 0 apart from an unfixed place. Hair 2 in
    // column 1 shows as 3 in the second digit.
    EXPECT_EQ(SolutionForAxis(hotel.spots, axes, HotelAxis::COL), "COL_HAIR_03000");
    // Rows are written from the highest index down, so row 3 is the second digit, and eyes 4 shows
    // as 5.
    EXPECT_EQ(SolutionForAxis(hotel.spots, axes, HotelAxis::ROW), "ROW_EYES_05000");
    // Feet 0 shows as 1, in the last digit for hallway 4.
    EXPECT_EQ(SolutionForAxis(hotel.spots, axes, HotelAxis::CELL), "CELL_FEET_00001");
}

// ---- Barred doors ----

TEST(VivurIzudivurBarred, OneToEightEmptyCellsAreBarredSoThePartyStillFits) {
    // Collects the different sizes met over all seeds, to show at the end that the number of
    // barred cells is not constant.
    std::set<std::size_t> counts;
    for (std::uint32_t seed = 1; seed <= 150; ++seed) {
        const PartyRecords party = PracticeParty(seed);
        ListEx::Seed(seed);
        const BarredDraw draw = DrawBarredCells(party, HAIR, NOSE);
        ASSERT_GE(draw.cells.size(), 1u) << "seed " << seed;
        ASSERT_LE(draw.cells.size(), 8u) << "seed " << seed;
        counts.insert(draw.cells.size());
        // Cells are pairs of row and column, in that order. A cell barred twice would make the set
        // smaller than the list.
        std::set<std::pair<int, int>> distinct(draw.cells.begin(), draw.cells.end());
        EXPECT_EQ(distinct.size(), draw.cells.size()) << "seed " << seed;
        // Under the draw's own orders nobody of the party belongs to a barred cell.
        for (const auto& w : party) {
            // A trait's position in the order is the column it belongs to: with the order {4, 3,
            // 2, 1, 0}, hair 4 goes to column 0. The nose finds its row the same way.
            const auto col = std::find(draw.columnOrder.begin(), draw.columnOrder.end(), w->hair()) -
                             draw.columnOrder.begin();
            const auto row = std::find(draw.rowOrder.begin(), draw.rowOrder.end(), w->nose()) - draw.rowOrder.begin();
            EXPECT_EQ(distinct.count({static_cast<int>(row), static_cast<int>(col)}), 0u) << "seed " << seed;
        }
    }
    EXPECT_GT(counts.size(), 3u) << "how many cells are barred varies";
}

TEST(VivurIzudivurBarred, TheBarredDoorsTextListsTheNumbersInOrder) {
    EXPECT_EQ(BarredDoorsText({}), "BARRED_DOORS_NONE");
    // Door numbers are joined by underscores as they come; the list here is already ascending.
    EXPECT_EQ(BarredDoorsText({4, 11, 23}), "BARRED_DOORS_4_11_23");
}

TEST(VivurIzudivurBarred, TheOverlayShowsBothOrdersByTraitName) {
    BarredDraw draw;
    // The hair order runs backwards while the nose order runs forwards, so a line that ignored the
    // draw and listed traits by number would fail. Hair 4 stands first and is named hat; nose 0
    // stands first and is named yellow.
    draw.columnOrder = {4, 3, 2, 1, 0};
    draw.rowOrder = {0, 1, 2, 3, 4};
    const auto lines = DescribeBarredOrders(draw, HAIR, NOSE);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "HAIR order (left to right): hat, flattop, tuft, ponytail, shaggy");
    EXPECT_EQ(lines[1], "NOSE order (bottom to top): yellow, pink, red, green, blue");
}

}  // namespace
