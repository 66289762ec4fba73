#pragma once
// The trait occurrence pool: over a list of creatures, how many hold each
// (attribute, trait) pair, and which of the 20 pairs nobody brought in. The
// rule templates draw their role traits from it.
//
// Contracts:
// - Counted pairs keep the order in which they were first counted (per
//   creature: eyes, hair, nose, feet); ties and random draws go by that order.
//   The absent list starts as hair 0..4, nose 0..4, feet 0..4, eyes 0..4, and a
//   pair leaves it for good once counted. Remove drops a pair from the counts
//   only (it does not become absent).
// - Queries that narrow the creatures (Isolate, Filter, RemoveWumbelin) build a
//   new pool from scratch from their creature list; only Add and Remove change
//   a pool. Creatures are compared by identity, not by looks.
// - Draws use the engine's shared generator. Draws from an empty set
//   (GetRandomTrait with a filter creature, GetRandomAbsentTrait,
//   GetLeastCommonTrait(), GetRandomWumbelin) throw PoolError, which the
//   puzzle's set-up catches as a failed rule draw.
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/records/Wumbelin.h"

namespace wbn {

class PoolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct AttributeInfo {
    int attributeValue = -1;  // a WumbelinAttributes value 0..3, -1 for none
    int traitValue = -1;      // 0..4, -1 for none

    AttributeInfo() = default;
    AttributeInfo(int attribute, int trait) : attributeValue(attribute), traitValue(trait) {}
    AttributeInfo(WumbelinAttributes attribute, int trait) : AttributeInfo(static_cast<int>(attribute), trait) {}

    WumbelinAttributes Attribute() const { return static_cast<WumbelinAttributes>(attributeValue); }
    bool IsNone() const { return attributeValue == -1 && traitValue == -1; }
    // Does the creature hold the pair? False for an attribute outside 0..3.
    bool HeldBy(const Wumbelin& w) const;
    // "HAIR_3" for (HAIR, 2); "NONE_0" for none.
    std::string ToText() const;
    bool operator==(const AttributeInfo&) const = default;
};

using PoolCreature = std::shared_ptr<const Wumbelin>;
using PoolCreatures = std::vector<PoolCreature>;

class WumbelinAttributePool {
public:
    WumbelinAttributePool() { InitializeAbsentAttributeList(); }
    explicit WumbelinAttributePool(PoolCreatures creatures);

    int SetTotal() const { return static_cast<int>(_wumbelinData.size()); }
    int TraitTotal() const { return static_cast<int>(_attributePool.size()); }
    int AbsentTotal() const { return static_cast<int>(_absentAttributes.size()); }
    void InitializeAbsentAttributeList();

    void Add(const AttributeInfo& pair);
    void Add(int attribute, int trait) { Add(AttributeInfo(attribute, trait)); }
    void Add(const PoolCreature& creature);
    void AddAttributeInfo(const AttributeInfo& pair) { Add(pair); }
    void Remove(const AttributeInfo& pair);
    void RemoveAttributeInfo(const AttributeInfo& pair) { Remove(pair); }

    // The pair's count; 0 when it is not counted.
    int GetTraitOccurances(int attribute, int trait) const;
    int GetTraitOccurances(const AttributeInfo& pair) const {
        return GetTraitOccurances(pair.attributeValue, pair.traitValue);
    }
    // The pair's count; -1 when it is not counted.
    int GetSetCount(const AttributeInfo& pair) const;
    bool HasTraitWithOccurance(int occurance) const;

    // A counted pair drawn uniformly; none when nothing is counted.
    AttributeInfo GetRandomTrait() const;
    // A pair drawn uniformly among those counted exactly `occurances` times; none when there is none.
    AttributeInfo GetRandomTrait(int occurances) const;
    // A counted pair other than the filter creature's four; throws when no other pair is counted.
    AttributeInfo GetRandomTrait(const Wumbelin& filter) const;
    // The most common pair counted fewer than pivotCap times (the first of equal counts); none when
    // no count is below the cap.
    AttributeInfo GetPivotInfo(float pivotCap) const;
    AttributeInfo GetRandomAbsentTrait() const;
    // As above, leaving out toIgnore; throws when nothing is left.
    AttributeInfo GetRandomAbsentTrait(const AttributeInfo& toIgnore) const;
    // One of the pairs of the lowest count, drawn uniformly; throws when nothing is counted.
    AttributeInfo GetLeastCommonTrait() const;
    // Of z's own pairs (eyes, nose, hair, feet) the first counted here whose count no later one
    // undercuts; (HAIR, z's hair) when none of them is counted.
    AttributeInfo GetLeastCommonTrait(const Wumbelin& z) const;
    PoolCreature GetRandomWumbelin() const;
    const PoolCreatures& GetWumbelins() const { return _wumbelinData; }
    PoolCreatures GetWumbelinsWithTrait(const AttributeInfo& pair) const;
    // A pool of the creatures that hold / lack the pair; empty for an attribute outside 0..3.
    WumbelinAttributePool Isolate(const AttributeInfo& pair) const;
    WumbelinAttributePool Filter(const AttributeInfo& pair) const;
    // A pool of the creatures that differ from filterWumbelin in all four attributes.
    WumbelinAttributePool Filter(const Wumbelin& filterWumbelin) const;
    WumbelinAttributePool RemoveWumbelin(const PoolCreature& z) const;
    WumbelinAttributePool RemoveWumbelin(const PoolCreatures& list) const;
    static AttributeInfo GetRandomPossibleTrait();
    void Print() const;

    // The counted pairs and their counts, in the pool's order.
    const std::vector<std::pair<AttributeInfo, int>>& Counts() const { return _attributePool; }
    const std::vector<AttributeInfo>& Absent() const { return _absentAttributes; }

private:
    std::vector<std::pair<AttributeInfo, int>>::const_iterator Find(const AttributeInfo& pair) const;

    PoolCreatures _wumbelinData;
    std::vector<std::pair<AttributeInfo, int>> _attributePool;
    std::vector<AttributeInfo> _absentAttributes;
};

}  // namespace wbn
