#pragma once
// A small graph over the creatures of a party: two creatures are linked when
// they share the trait of at least one attribute. The Ruvaz Uzuz level
// generator cuts the party into pairs and trios with it and picks creatures that
// match two others at once.
//
// A creature is named by its record (`const Wumbelin*`): two records with the
// same traits are two creatures, and each view on screen holds its own record.
//
// Contracts:
// - The map keeps one record (WumbelinSimilarityInfo) per creature, listed from
//   the least connected to the most connected as built (ties: the creature that
//   came later in the input first); MatchCount counts shared traits, so a match
//   sharing two traits adds 2. Only the two prioritising operations reorder it.
// - Records are shared: a copy holds the same record objects as its source.
//   Removing a creature through either map drops it from the match lists of the
//   shared records; each map's own list and lookup change only for the map asked.
// - Random draws (an attribute in common, a random match) use the engine's
//   shared generator, an integer in [0, count).
// - Queries about a creature the map does not hold answer "no match"; the map's
//   first and last records are asked for only while it holds enough of them.
#include <memory>
#include <unordered_map>
#include <vector>

#include "core/records/Wumbelin.h"

namespace wbn {

using SimilarCreature = const Wumbelin*;

class WumbelinSimilarityInfo {
public:
    WumbelinSimilarityInfo(SimilarCreature wumbelin, const std::vector<SimilarCreature>& potentialMatches);

    // Counts each attribute the two share; a creature sharing any joins the matches.
    void CheckMatch(SimilarCreature potentialMatch);
    void RemoveWumbelin(SimilarCreature wumbelin);

    SimilarCreature Wumbelin() const { return _wumbelin; }
    int MatchCount() const { return _hairMatches + _eyeMatches + _noseMatches + _feetMatches; }
    bool HasMatch() const { return !_matches.empty(); }
    const std::vector<SimilarCreature>& GetMatches() const { return _matches; }
    // None without matches.
    SimilarCreature GetRandomMatch() const;
    // One of the attributes (HAIR, EYES, NOSE, FEET order) this creature and the match share,
    // drawn uniformly; NONE when they share none.
    WumbelinAttributes GetRandomAttributeInCommon(SimilarCreature match) const;

    int HairMatches() const { return _hairMatches; }
    int EyeMatches() const { return _eyeMatches; }
    int NoseMatches() const { return _noseMatches; }
    int FeetMatches() const { return _feetMatches; }

private:
    SimilarCreature _wumbelin;
    std::vector<SimilarCreature> _matches;
    int _hairMatches = 0;
    int _eyeMatches = 0;
    int _noseMatches = 0;
    int _feetMatches = 0;
};

// A creature and the match chosen for it (none, with NONE, when there is none).
struct WumbelinSimilarityPair {
    SimilarCreature _wumbelinA = nullptr;
    SimilarCreature _wumbelinB = nullptr;
    WumbelinAttributes _commonAttribute = WumbelinAttributes::NONE;

    WumbelinSimilarityPair() = default;
    WumbelinSimilarityPair(SimilarCreature a, SimilarCreature b, WumbelinAttributes common)
        : _wumbelinA(a), _wumbelinB(b), _commonAttribute(common) {}
};

// One creature (B of both pairs) linked to two others (A of each pair).
struct WumbelinSimilarityTrio {
    WumbelinSimilarityPair _pairA;
    WumbelinSimilarityPair _pairB;

    WumbelinSimilarityTrio() = default;
    WumbelinSimilarityTrio(WumbelinSimilarityPair a, WumbelinSimilarityPair b) : _pairA(a), _pairB(b) {}
};

class WumbelinSimilarityMap {
public:
    explicit WumbelinSimilarityMap(const std::vector<SimilarCreature>& wumbelins);
    WumbelinSimilarityMap(const WumbelinSimilarityMap& toCopy) = default;
    WumbelinSimilarityMap& operator=(const WumbelinSimilarityMap&) = default;

    bool HasWumbelinsRemaining() const { return !_matches.empty(); }
    int Matches() const { return static_cast<int>(_matches.size()); }
    std::vector<SimilarCreature> GetWumbelinControllers() const;
    bool MoreSimilaritiesExist() const;
    // The creature of the last record, and of the one before it (none when there is none).
    SimilarCreature GetMostConnectedWumbelin() const;
    SimilarCreature GetSecondMostConnectedWumbelin() const;
    // Each given creature's record to the front (least) or the back (most), in the given order.
    void PrioritizeWumbelinsAsLeastConnected(const std::vector<SimilarCreature>& wumbelins);
    void PrioritizeWumbelinsAsMostConnected(const std::vector<SimilarCreature>& wumbelins);
    void RemoveWumbelin(SimilarCreature wumbelin);

    // Pairs the first record's creature with its least connected match and takes both out.
    WumbelinSimilarityPair GetLeastConnectedPair();
    // A match of the creature other than `ignore`, the least (most) connected one, the first on
    // a tie; the map is not changed.
    WumbelinSimilarityPair GetMatchWithLeastConnections(SimilarCreature wumbelin, SimilarCreature ignore) const;
    WumbelinSimilarityPair GetMatchWithMostConnections(SimilarCreature wumbelin, SimilarCreature ignore) const;
    // The first creature's matches (in its order) that also match the second.
    std::vector<SimilarCreature> FindMatchesInCommon(SimilarCreature wumbelin1, SimilarCreature wumbelin2) const;
    // The least connected of `matches` (the first on a tie), linked to both creatures.
    WumbelinSimilarityTrio DetermineBestMatchInCommon(SimilarCreature wumbelin1, SimilarCreature wumbelin2,
                                                      const std::vector<SimilarCreature>& matches) const;

    // The record of a creature the map holds; none otherwise.
    const WumbelinSimilarityInfo* Info(SimilarCreature wumbelin) const;

private:
    using Record = std::shared_ptr<WumbelinSimilarityInfo>;
    WumbelinSimilarityInfo* Find(SimilarCreature wumbelin) const;
    WumbelinSimilarityPair ChooseMatch(SimilarCreature wumbelin, SimilarCreature ignore, bool most) const;
    void MoveRecord(SimilarCreature wumbelin, bool toFront);

    std::vector<Record> _matches;
    std::unordered_map<SimilarCreature, Record> _matchMap;
};

}  // namespace wbn
