/*
 * Scores how much creatures resemble each other and hands out pairs and trios from those scores.
 * Building the map makes one record per creature, which compares it with the whole list, and
 * inserts the record by its score. Removing a creature lowers the scores of the records left but
 * does not sort the list again, so the list order tells of the scores at build time or of a later
 * reprioritising. Choices among a creature's matches compare the current scores instead. The map
 * stores plain pointers to creatures and reads their traits again on removal, so the creatures
 * must outlive it with their traits unchanged.
 */
#include "puzzles/ruvaz_uzuz/WumbelinSimilarityMap.h"

#include <algorithm>

#include "platform/object/Random.h"

namespace wbn {

using platform::Random;

namespace {

// The order must agree with the `counters` arrays in CheckMatch and RemoveWumbelin, which are read
// with the same index; otherwise a shared trait would be credited to the wrong counter.
constexpr WumbelinAttributes kAttributes[] = {WumbelinAttributes::HAIR, WumbelinAttributes::EYES,
                                              WumbelinAttributes::NOSE, WumbelinAttributes::FEET};

bool Same(SimilarCreature a, SimilarCreature b, WumbelinAttributes attribute) {
    return a->GetTraitValue(attribute) == b->GetTraitValue(attribute);
}

}  // namespace

// ---- WumbelinSimilarityInfo ----

WumbelinSimilarityInfo::WumbelinSimilarityInfo(SimilarCreature wumbelin,
                                               const std::vector<SimilarCreature>& potentialMatches)
    : _wumbelin(wumbelin) {
    // The list normally includes the creature itself, which would match on all four attributes and
    // add 4 to its own score. The comparison is by address, so a twin with equal traits still
    // counts.
    for (SimilarCreature other : potentialMatches)
        if (other != wumbelin) CheckMatch(other);
}

// Expects a creature not yet listed: there is no check for duplicates, and RemoveWumbelin takes
// back just one entry.
void WumbelinSimilarityInfo::CheckMatch(SimilarCreature potentialMatch) {
    int* counters[] = {&_hairMatches, &_eyeMatches, &_noseMatches, &_feetMatches};
    bool any = false;
    for (int a = 0; a < 4; ++a) {
        if (!Same(_wumbelin, potentialMatch, kAttributes[a])) continue;
        ++*counters[a];
        any = true;
    }
    if (any) _matches.push_back(potentialMatch);
}

void WumbelinSimilarityInfo::RemoveWumbelin(SimilarCreature wumbelin) {
    auto it = std::find(_matches.begin(), _matches.end(), wumbelin);
    // Makes a repeated removal harmless. Two maps may share this record, and when both remove the
    // same creature, the second call must not lower the counters again.
    if (it == _matches.end()) return;
    _matches.erase(it);
    int* counters[] = {&_hairMatches, &_eyeMatches, &_noseMatches, &_feetMatches};
    for (int a = 0; a < 4; ++a)
        if (Same(_wumbelin, wumbelin, kAttributes[a])) --*counters[a];
}

SimilarCreature WumbelinSimilarityInfo::GetRandomMatch() const {
    if (_matches.empty()) return nullptr;
    return _matches[static_cast<std::size_t>(Random::Range(0, static_cast<int>(_matches.size())))];
}

// A pair sharing hair and feet fills two slots, so the draw is between 0 and 1. A null match fills
// none and gives NONE.
WumbelinAttributes WumbelinSimilarityInfo::GetRandomAttributeInCommon(SimilarCreature match) const {
    WumbelinAttributes shared[4];
    int count = 0;
    for (WumbelinAttributes a : kAttributes)
        if (match && Same(_wumbelin, match, a)) shared[count++] = a;
    if (count == 0) return WumbelinAttributes::NONE;
    return shared[Random::Range(0, count)];
}

// ---- WumbelinSimilarityMap ----

WumbelinSimilarityMap::WumbelinSimilarityMap(const std::vector<SimilarCreature>& wumbelins) {
    _matches.reserve(wumbelins.size());
    for (SimilarCreature w : wumbelins) {
        auto record = std::make_shared<WumbelinSimilarityInfo>(w, wumbelins);
        const int count = record->MatchCount();
        // Inserting before the first record with an equal or higher score keeps the list
        // ascending. With scores 3, 5 and 3 for A, B and C in input order, the list grows from A
        // to A, B and then to C, A, B.
        auto at = std::find_if(_matches.begin(), _matches.end(),
                               [count](const Record& r) { return r->MatchCount() >= count; });
        _matches.insert(at, record);
        _matchMap[w] = record;
    }
}

// The pointer is borrowed from a shared record, so it may dangle once the creature is removed from
// the maps that hold it.
WumbelinSimilarityInfo* WumbelinSimilarityMap::Find(SimilarCreature wumbelin) const {
    auto it = _matchMap.find(wumbelin);
    return it == _matchMap.end() ? nullptr : it->second.get();
}

const WumbelinSimilarityInfo* WumbelinSimilarityMap::Info(SimilarCreature wumbelin) const { return Find(wumbelin); }

std::vector<SimilarCreature> WumbelinSimilarityMap::GetWumbelinControllers() const {
    std::vector<SimilarCreature> out;
    out.reserve(_matches.size());
    for (const Record& r : _matches) out.push_back(r->Wumbelin());
    return out;
}

bool WumbelinSimilarityMap::MoreSimilaritiesExist() const {
    return std::any_of(_matches.begin(), _matches.end(), [](const Record& r) { return r->HasMatch(); });
}

SimilarCreature WumbelinSimilarityMap::GetMostConnectedWumbelin() const {
    return _matches.empty() ? nullptr : _matches.back()->Wumbelin();
}

SimilarCreature WumbelinSimilarityMap::GetSecondMostConnectedWumbelin() const {
    // The size test comes first because size() - 2 is unsigned and would wrap for a shorter list.
    return _matches.size() < 2 ? nullptr : _matches[_matches.size() - 2]->Wumbelin();
}

void WumbelinSimilarityMap::MoveRecord(SimilarCreature wumbelin, bool toFront) {
    auto it = std::find_if(_matches.begin(), _matches.end(), [wumbelin](const Record& r) { return r->Wumbelin() == wumbelin; });
    if (it == _matches.end()) return;
    // The shared pointer is copied out first, since erasing invalidates `it`. Creatures without a
    // record are skipped above.
    Record record = *it;
    _matches.erase(it);
    if (toFront)
        _matches.insert(_matches.begin(), record);
    else
        _matches.push_back(record);
}

// As each record goes to the very front in turn, the last one given ends up first: X, Y gives Y, X
// and then the rest.
void WumbelinSimilarityMap::PrioritizeWumbelinsAsLeastConnected(const std::vector<SimilarCreature>& wumbelins) {
    for (SimilarCreature w : wumbelins) MoveRecord(w, true);
}

// The last one given ends up at the very back, so it is what GetMostConnectedWumbelin returns.
void WumbelinSimilarityMap::PrioritizeWumbelinsAsMostConnected(const std::vector<SimilarCreature>& wumbelins) {
    for (SimilarCreature w : wumbelins) MoveRecord(w, false);
}

void WumbelinSimilarityMap::RemoveWumbelin(SimilarCreature wumbelin) {
    // The creature's own record is left alone and keeps its match list, which matters to a copied
    // map that still holds it.
    for (const Record& r : _matches)
        if (r->Wumbelin() != wumbelin) r->RemoveWumbelin(wumbelin);
    auto it = std::find_if(_matches.begin(), _matches.end(), [wumbelin](const Record& r) { return r->Wumbelin() == wumbelin; });
    if (it != _matches.end()) _matches.erase(it);
    _matchMap.erase(wumbelin);
}

WumbelinSimilarityPair WumbelinSimilarityMap::GetLeastConnectedPair() {
    if (_matches.empty()) return {};
    // A shared copy, so the record outlives its removal from the map below.
    Record first = _matches.front();
    const WumbelinSimilarityInfo* best = nullptr;
    for (SimilarCreature m : first->GetMatches()) {
        const WumbelinSimilarityInfo* r = Find(m);
        // The strict comparison keeps the first on a tie: scores 4, 2, 2 pick the second match.
        if (r && (!best || r->MatchCount() < best->MatchCount())) best = r;
    }
    const SimilarCreature a = first->Wumbelin();
    if (!best) {
        // A creature without matches is taken out too, so each call on a non-empty map shrinks it
        // and a caller looping until it is empty will finish.
        RemoveWumbelin(a);
        return {a, nullptr, WumbelinAttributes::NONE};
    }
    // Both results are read before the removals, because `best` is a bare pointer whose record may
    // be destroyed with the second one.
    const SimilarCreature b = best->Wumbelin();
    const WumbelinAttributes common = first->GetRandomAttributeInCommon(b);
    RemoveWumbelin(a);
    RemoveWumbelin(b);
    return {a, b, common};
}

WumbelinSimilarityPair WumbelinSimilarityMap::ChooseMatch(SimilarCreature wumbelin, SimilarCreature ignore,
                                                          bool most) const {
    const WumbelinSimilarityInfo* own = Find(wumbelin);
    const WumbelinSimilarityInfo* best = nullptr;
    if (own) {
        for (SimilarCreature m : own->GetMatches()) {
            if (m == ignore) continue;
            const WumbelinSimilarityInfo* r = Find(m);
            if (!r) continue;
            if (!best || (most ? r->MatchCount() > best->MatchCount() : r->MatchCount() < best->MatchCount()))
                best = r;
        }
    }
    // Covers an unknown creature, one without matches and one whose sole match is `ignore`; the
    // creature asked about is still returned as A.
    if (!best) return {wumbelin, nullptr, WumbelinAttributes::NONE};
    return {wumbelin, best->Wumbelin(), best->GetRandomAttributeInCommon(wumbelin)};
}

WumbelinSimilarityPair WumbelinSimilarityMap::GetMatchWithLeastConnections(SimilarCreature wumbelin,
                                                                           SimilarCreature ignore) const {
    return ChooseMatch(wumbelin, ignore, false);
}

WumbelinSimilarityPair WumbelinSimilarityMap::GetMatchWithMostConnections(SimilarCreature wumbelin,
                                                                          SimilarCreature ignore) const {
    return ChooseMatch(wumbelin, ignore, true);
}

// Neither creature can appear in the result, even if the two match each other, because no record
// lists its own creature.
std::vector<SimilarCreature> WumbelinSimilarityMap::FindMatchesInCommon(SimilarCreature wumbelin1,
                                                                        SimilarCreature wumbelin2) const {
    std::vector<SimilarCreature> out;
    const WumbelinSimilarityInfo* first = Find(wumbelin1);
    const WumbelinSimilarityInfo* second = Find(wumbelin2);
    if (!first || !second) return out;
    const auto& others = second->GetMatches();
    for (SimilarCreature m : first->GetMatches())
        if (std::find(others.begin(), others.end(), m) != others.end()) out.push_back(m);
    return out;
}

// The candidates are expected to match both creatures, as those from FindMatchesInCommon do; one
// that shares nothing with a creature would give that pair NONE. The two attributes are drawn
// separately and may differ. If no candidate has a record, both pairs come back empty.
WumbelinSimilarityTrio WumbelinSimilarityMap::DetermineBestMatchInCommon(
    SimilarCreature wumbelin1, SimilarCreature wumbelin2, const std::vector<SimilarCreature>& matches) const {
    const WumbelinSimilarityInfo* best = nullptr;
    for (SimilarCreature m : matches) {
        const WumbelinSimilarityInfo* r = Find(m);
        if (r && (!best || r->MatchCount() < best->MatchCount())) best = r;
    }
    if (!best) return {};
    const WumbelinAttributes a = best->GetRandomAttributeInCommon(wumbelin1);
    const WumbelinAttributes b = best->GetRandomAttributeInCommon(wumbelin2);
    return {{wumbelin1, best->Wumbelin(), a}, {wumbelin2, best->Wumbelin(), b}};
}

}  // namespace wbn
