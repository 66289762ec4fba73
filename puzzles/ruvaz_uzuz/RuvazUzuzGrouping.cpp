// The level generator's groupings of a party (pairs for level 0, trios for
// levels 1 and 2) and its small helpers.
#include <algorithm>

#include "platform/object/Random.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzLevelGenerator.h"

namespace wbn {

using platform::Random;

namespace {

// Upper limit on tries for both groupings. The fifth result is returned as it stands, leftovers
// included.
constexpr int kGroupingAttempts = 5;

}  // namespace

RuvazUzuzLevelGenerator::RuvazUzuzLevelGenerator(std::vector<SimilarCreature> wumbelins)
    : _wumbelins(std::move(wumbelins)) {}

// Gives the place in the party as passed to the constructor, or -1 for a creature that is not in
// it.
int RuvazUzuzLevelGenerator::Index(SimilarCreature wumbelin) const {
    auto it = std::find(_wumbelins.begin(), _wumbelins.end(), wumbelin);
    return it == _wumbelins.end() ? -1 : static_cast<int>(it - _wumbelins.begin());
}

// Row 3 leaves remainder 1 and takes the odd width; row -3 leaves -1, not 1, and takes the even
// one.
GridPoint RuvazUzuzLevelGenerator::GetRightMostGridPoint(int row) {
    // The remainder keeps the row's sign, as the layouts expect: negative rows count as even.
    return {row % 2 == 1 ? ODD_ROW_TILES : EVEN_ROW_TILES, row};
}

// Never gives 0: LEVEL_FOUR_ROW itself counts as 1, so GetConnectionDirection turns the result
// into one of the diagonals.
int RuvazUzuzLevelGenerator::GetLevelFourLeafYDirection(int yPosition) { return yPosition < LEVEL_FOUR_ROW ? -1 : 1; }

RuvazUzuzConnection RuvazUzuzLevelGenerator::GetConnectionDirection(int yDirection) {
    if (yDirection < 0) return RuvazUzuzConnection::DiagonalLeft;
    if (yDirection == 0) return RuvazUzuzConnection::Horizontal;
    return RuvazUzuzConnection::DiagonalRight;
}

// Gives NONE if either creature is null or nothing matches, without drawing a random number. If
// hair and feet match, count is 2 and the draw picks entry 0 or 1; entries from count on are never
// filled.
WumbelinAttributes RuvazUzuzLevelGenerator::FindAttributeInCommon(SimilarCreature wumbelin1,
                                                                  SimilarCreature wumbelin2) {
    WumbelinAttributes shared[4];
    int count = 0;
    for (WumbelinAttributes a : {WumbelinAttributes::HAIR, WumbelinAttributes::EYES, WumbelinAttributes::NOSE,
                                 WumbelinAttributes::FEET})
        if (wumbelin1 && wumbelin2 && wumbelin1->GetTraitValue(a) == wumbelin2->GetTraitValue(a)) shared[count++] = a;
    if (count == 0) return WumbelinAttributes::NONE;
    return shared[Random::Range(0, count)];
}

// ---- Pairs (level 0) ----

RuvazUzuzLevelGenerator::PairGroups RuvazUzuzLevelGenerator::GroupInPairs() const {
    // The pairing loop below removes nothing itself, so it relies on GetLeastConnectedPair taking
    // the creatures it returns out of the map.
    WumbelinSimilarityMap map(_wumbelins);
    PairGroups groups;
    const bool oddParty = _wumbelins.size() % 2 == 1;
    for (int attempt = 0; attempt < kGroupingAttempts; ++attempt) {
        if (!groups.leftovers.empty()) {
            // Another try with the creatures left over last time paired off first.
            map = WumbelinSimilarityMap(_wumbelins);
            // Must read the leftovers before the next line empties the groups.
            map.PrioritizeWumbelinsAsLeastConnected(groups.leftovers);
            groups = PairGroups();
        }
        while (map.MoreSimilaritiesExist()) {
            // A pair without a second creature means the first found no partner, so it joins the
            // leftovers.
            const WumbelinSimilarityPair pair = map.GetLeastConnectedPair();
            if (pair._wumbelinB)
                groups.pairs.push_back(pair);
            else
                groups.leftovers.push_back(pair._wumbelinA);
        }
        // Another try is made only while creatures remain in the map.
        if (!map.HasWumbelinsRemaining()) break;
        const std::vector<SimilarCreature> rest = map.GetWumbelinControllers();
        groups.leftovers.insert(groups.leftovers.end(), rest.begin(), rest.end());
        // An odd party cannot pair off completely: seven creatures make three pairs and one over,
        // so a single one remaining is accepted. In an even party it leads to another try.
        if (rest.size() == 1 && oddParty) break;
    }
    return groups;
}

// ---- Trios (levels 1 and 2) ----

RuvazUzuzLevelGenerator::TrioGroups RuvazUzuzLevelGenerator::GroupInTrios() const {
    WumbelinSimilarityMap map(_wumbelins);
    TrioGroups groups;
    for (int attempt = 0; attempt < kGroupingAttempts; ++attempt) {
        if (!groups.leftovers.empty()) {
            map = WumbelinSimilarityMap(_wumbelins);
            // Marked as most connected, the opposite of the pairing, because this loop starts each
            // group from the most connected creature; last time's leftovers are thus put forward
            // to choose partners early.
            map.PrioritizeWumbelinsAsMostConnected(groups.leftovers);
            groups = TrioGroups();
        }
        while (map.MoreSimilaritiesExist()) {
            // z becomes the middle of a group: up to two partners are sought for it, and all of
            // them leave the map before the next round.
            const SimilarCreature z = map.GetMostConnectedWumbelin();
            const WumbelinSimilarityPair p1 = map.GetMatchWithLeastConnections(z, nullptr);
            if (!p1._wumbelinB) {
                groups.leftovers.push_back(z);
                // Without this removal z would stay in the map and could be chosen again without
                // end.
                map.RemoveWumbelin(z);
                continue;
            }
            // The first partner has to go before the second search, or it could be matched with z
            // twice.
            map.RemoveWumbelin(p1._wumbelinB);
            const WumbelinSimilarityPair p2 = map.GetMatchWithLeastConnections(z, nullptr);
            // With one partner only, the two become a pair instead of a trio.
            if (!p2._wumbelinB) {
                map.RemoveWumbelin(z);
                groups.pairs.push_back(p1);
                continue;
            }
            map.RemoveWumbelin(p2._wumbelinB);
            map.RemoveWumbelin(z);
            // Both pairs were matched from z, so the trio holds three creatures, not four.
            groups.trios.emplace_back(p1, p2);
        }
        if (!map.HasWumbelinsRemaining()) break;
        const std::vector<SimilarCreature> rest = map.GetWumbelinControllers();
        groups.leftovers.insert(groups.leftovers.end(), rest.begin(), rest.end());
        // One creature over is accepted whatever the party's size, unlike in the pairing: four may
        // end as a trio and one.
        if (rest.size() == 1) break;
    }
    return groups;
}

// ---- Stones the layouts share ----

int RuvazUzuzLevelGenerator::GlyphStone(GridPoint at, WumbelinAttributes attribute) {
    return plan_.Glyph(at, GetWumbelinSymbolFromAttribute(attribute));
}

int RuvazUzuzLevelGenerator::AlwaysOnPlain(GridPoint at) {
    const int stone = plan_.Plain(at);
    // Adds only the look step; no AlwaysActive step is written here, so this helper does not
    // itself make the stone a power source.
    plan_.AlwaysOnLook(stone);
    return stone;
}

// Extends the layout from baseNode to a glyph and on to a creature stone, both links in the same
// direction. Each stone is made before the link that names it, as Build requires. The creature
// stone's index is returned, so a caller can use it as the next base.
int RuvazUzuzLevelGenerator::CreateTraitConnectorChain(int baseNode, GridPoint traitCoord, GridPoint connectorCoord,
                                                       WumbelinAttributes attribute, RuvazUzuzConnection direction,
                                                       SimilarCreature wumbelin) {
    const int glyph = GlyphStone(traitCoord, attribute);
    plan_.Link(baseNode, direction, glyph);
    const int stone = CreatureStone(connectorCoord, wumbelin);
    plan_.Link(glyph, direction, stone);
    return stone;
}

}  // namespace wbn
