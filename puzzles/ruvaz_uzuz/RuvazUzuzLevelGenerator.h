#pragma once
// The Ruvaz Uzuz level generator: cuts the party into groups of creatures that
// share traits (pairs and trios, found with the similarity map) and lays each
// group out on the board as a run of stones that a root powers: creature stones
// for the group's creatures with glyph stones between them showing an attribute
// the neighbours share. Level 0 lays pairs in rows; level 1 trios in rows; level
// 2 up to three diamonds whose two branches meet again; level 3 one shape about
// the board's centre with single stones grown outward from it. Levels 1 to 3
// take the level 0 layout for a party of fewer than 6.
//
// Contracts:
// - Every creature of a party of 1 to 16 gets exactly one stone at every level,
//   and with each creature on its own stone every creature is powered. Where the
//   rows of a layout would run off the board it grows to fit: level 1 lays 7 or
//   more groups on every row rather than every other one, level 2 lays the
//   groups its three diamonds cannot hold as runs of their own on the free rows
//   between the diamonds, and level 3 grows a stone from any creature stone that
//   has room (or from a root of its own) once the outward growth has no creature
//   left to grow from.
// - Random draws use the engine's shared generator, so a seeded engine gives
//   the same layout for the same party.
// - The generator writes no records, plays nothing and changes no creature.
#include <vector>

#include "puzzles/ruvaz_uzuz/RuvazUzuzPlan.h"
#include "puzzles/ruvaz_uzuz/WumbelinSimilarityMap.h"

namespace wbn {

class RuvazUzuzLevelGenerator {
public:
    static constexpr int VALID_ROWS = RuvazUzuzBoard::VALID_ROWS;
    static constexpr int EVEN_ROW_TILES = RuvazUzuzBoard::EVEN_ROW_TILES;
    static constexpr int ODD_ROW_TILES = RuvazUzuzBoard::ODD_ROW_TILES;
    static constexpr int LEVEL_THREE_ROOTS[3] = {2, 6, 10};
    static constexpr int LEVEL_FOUR_ROW = 6;
    static constexpr int LEVEL_FOUR_CENTER_A_COLUMN = 5;
    static constexpr int LEVEL_FOUR_CENTER_B_COLUMN = 3;
    // Smaller parties take the level 0 layout at every level.
    static constexpr int MIN_GROUPED_PARTY = 6;

    // A group as the groupings give it: a trio (hub _pairA._wumbelinA, sharing _pairA's attribute
    // with _pairA._wumbelinB and _pairB's with _pairB._wumbelinB), a pair, or a leftover.
    struct Group {
        enum class Kind { None, Trio, Pair, Leftover };
        Kind kind = Kind::None;
        WumbelinSimilarityTrio trio;
        WumbelinSimilarityPair pair;
        SimilarCreature leftover = nullptr;
    };
    struct PairGroups {
        std::vector<WumbelinSimilarityPair> pairs;
        std::vector<SimilarCreature> leftovers;
    };
    struct TrioGroups {
        std::vector<WumbelinSimilarityTrio> trios;
        std::vector<WumbelinSimilarityPair> pairs;
        std::vector<SimilarCreature> leftovers;
        int Count() const { return static_cast<int>(trios.size() + pairs.size() + leftovers.size()); }
    };

    // The party's records in party order; the order decides ties.
    explicit RuvazUzuzLevelGenerator(std::vector<SimilarCreature> wumbelins);

    // The layout of a level: 0 to 3, any other value as 0.
    RuvazUzuzPlan SetupLevel(int level);
    RuvazUzuzPlan SetupLevelOne();
    RuvazUzuzPlan SetupLevelTwo();
    RuvazUzuzPlan SetupLevelThree();
    RuvazUzuzPlan SetupLevelFour();

    PairGroups GroupInPairs() const;
    TrioGroups GroupInTrios() const;

    // (9, row) on odd rows, else (8, row).
    static GridPoint GetRightMostGridPoint(int row);
    // -1 below the centre row, else +1.
    static int GetLevelFourLeafYDirection(int yPosition);
    static RuvazUzuzConnection GetConnectionDirection(int yDirection);
    // One attribute on which the two share a trait, drawn uniformly; NONE when none.
    static WumbelinAttributes FindAttributeInCommon(SimilarCreature wumbelin1, SimilarCreature wumbelin2);

private:
    struct Placed {
        SimilarCreature creature;
        GridPoint position;
    };

    int Index(SimilarCreature wumbelin) const;
    int CreatureStone(GridPoint at, SimilarCreature wumbelin) { return plan_.Creature(at, Index(wumbelin)); }
    int GlyphStone(GridPoint at, WumbelinAttributes attribute);
    int AlwaysOnPlain(GridPoint at);
    // A glyph at traitCoord linked from baseNode, and the creature's stone at connectorCoord
    // linked from the glyph, both in that direction; the creature stone.
    int CreateTraitConnectorChain(int baseNode, GridPoint traitCoord, GridPoint connectorCoord,
                                  WumbelinAttributes attribute, RuvazUzuzConnection direction,
                                  SimilarCreature wumbelin);

    // Level 0 and 1 rows; a run of a group from a root toward lower x.
    void LayPairRow(int row, const WumbelinSimilarityPair& pair);
    void LayRun(GridPoint root, const Group& group);
    static int RunLength(const Group& group);
    // Level 2.
    static Group TakeNext(TrioGroups& groups);
    void LayDiamond(int y, TrioGroups& groups);
    void LayFirstHalf(int y, int root, const Group& group, int& upper, int& lower, SimilarCreature& u,
                      SimilarCreature& d);
    void LaySecondHalf(int y, int upper, int lower, SimilarCreature u, SimilarCreature d, TrioGroups& groups);
    void LayOverflowRuns(TrioGroups& groups);
    // Level 3.
    void LayCentre(WumbelinSimilarityMap& map, std::vector<Placed>& placed, int& a, int& b, SimilarCreature& zc1,
                   SimilarCreature& zc2);
    SimilarCreature LayRightSide(WumbelinSimilarityMap& map, std::vector<Placed>& placed, int a, SimilarCreature zc1,
                                 SimilarCreature zc2);
    void LayBranches(WumbelinSimilarityMap& map, std::vector<Placed>& placed, int b, SimilarCreature zc1,
                     SimilarCreature zc2);
    void GrowLeaves(std::vector<Placed>& placed, SimilarCreature zc1, SimilarCreature zc2, SimilarCreature zc3);
    bool GrowAnywhere(SimilarCreature wumbelin);

    std::vector<SimilarCreature> _wumbelins;
    RuvazUzuzPlan plan_;
};

}  // namespace wbn
