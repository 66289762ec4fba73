/*
 * Counts how often each pair of attribute and trait occurs in a group of creatures, and draws
 * pairs or creatures from it at random. Three lists work together: the creatures, the counted
 * pairs, and the pairs nobody holds; adding a creature updates them all. Isolate, Filter and
 * RemoveWumbelin leave the pool as it is and build a new one from the chosen creatures, so its
 * counts are worked out afresh.
 */
#include "puzzles/zozuzidivure_redid/WumbelinAttributePool.h"

#include <algorithm>
#include <array>

#include "platform/object/Log.h"
#include "platform/object/Random.h"

namespace wbn {

using platform::Log;
using platform::Random;

namespace {

constexpr int kTraits = 5;
// These orders decide where a pair stands in its list, and so which pair a given random number
// picks. Reordering them changes the draws.
constexpr std::array<WumbelinAttributes, 4> kCountOrder{WumbelinAttributes::EYES, WumbelinAttributes::HAIR,
                                                        WumbelinAttributes::NOSE, WumbelinAttributes::FEET};
constexpr std::array<WumbelinAttributes, 4> kAbsentOrder{WumbelinAttributes::HAIR, WumbelinAttributes::NOSE,
                                                         WumbelinAttributes::FEET, WumbelinAttributes::EYES};

bool ValidAttribute(int attribute) { return attribute >= 0 && attribute < 4; }

// The list must not be empty; callers check that first. The upper bound is exclusive: three
// entries give index 0, 1 or 2.
template <typename T>
const T& Pick(const std::vector<T>& list) {
    return list[static_cast<std::size_t>(Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

// The range test comes first, so a pair without a real attribute, such as -1, is held by nobody.
bool AttributeInfo::HeldBy(const Wumbelin& w) const {
    return ValidAttribute(attributeValue) && w.GetTraitValue(Attribute()) == traitValue;
}

// Traits count from 0 inside and from 1 in the text: trait 2 ends in "_3".
std::string AttributeInfo::ToText() const {
    const std::string name = attributeValue == -1 ? "NONE" : WumbelinAttributesName(Attribute());
    return name + "_" + std::to_string(traitValue + 1);
}

// The absent list has to be full, with 4 x 5 = 20 pairs, before the first Add, which strikes pairs
// from it. Null creatures are skipped.
WumbelinAttributePool::WumbelinAttributePool(PoolCreatures creatures) {
    InitializeAbsentAttributeList();
    for (auto& c : creatures)
        if (c) Add(c);
}

void WumbelinAttributePool::InitializeAbsentAttributeList() {
    _absentAttributes.clear();
    for (WumbelinAttributes a : kAbsentOrder)
        for (int t = 0; t < kTraits; ++t) _absentAttributes.emplace_back(a, t);
}

std::vector<std::pair<AttributeInfo, int>>::const_iterator WumbelinAttributePool::Find(const AttributeInfo& pair) const {
    return std::find_if(_attributePool.begin(), _attributePool.end(),
                        [&pair](const auto& entry) { return entry.first == pair; });
}

// The first sighting enters the pair with count 1 and strikes it from the absent list; later ones
// only raise the count.
void WumbelinAttributePool::Add(const AttributeInfo& pair) {
    auto it = std::find_if(_attributePool.begin(), _attributePool.end(),
                           [&pair](const auto& entry) { return entry.first == pair; });
    if (it != _attributePool.end()) {
        ++it->second;
        return;
    }
    _attributePool.emplace_back(pair, 1);
    std::erase(_absentAttributes, pair);
}

void WumbelinAttributePool::Add(const PoolCreature& creature) {
    _wumbelinData.push_back(creature);
    for (WumbelinAttributes a : kCountOrder) Add(AttributeInfo(a, creature->GetTraitValue(a)));
}

// Drops the whole entry, whatever its count. The pair does not return to the absent list, and the
// creatures stay.
void WumbelinAttributePool::Remove(const AttributeInfo& pair) {
    std::erase_if(_attributePool, [&pair](const auto& entry) { return entry.first == pair; });
}

int WumbelinAttributePool::GetTraitOccurances(int attribute, int trait) const {
    auto it = Find(AttributeInfo(attribute, trait));
    return it == _attributePool.end() ? 0 : it->second;
}

// Unlike GetTraitOccurances, which gives 0, this gives -1 for a pair that is not counted.
int WumbelinAttributePool::GetSetCount(const AttributeInfo& pair) const {
    auto it = Find(pair);
    return it == _attributePool.end() ? -1 : it->second;
}

bool WumbelinAttributePool::HasTraitWithOccurance(int occurance) const {
    return std::any_of(_attributePool.begin(), _attributePool.end(),
                       [occurance](const auto& entry) { return entry.second == occurance; });
}

// Draws evenly among the distinct pairs: one held by five creatures is as likely as one held by a
// single creature. An empty pool gives a default pair.
AttributeInfo WumbelinAttributePool::GetRandomTrait() const {
    if (_attributePool.empty()) return {};
    return Pick(_attributePool).first;
}

// Only an exact match of the count qualifies; with none, a default pair comes back instead of an
// error.
AttributeInfo WumbelinAttributePool::GetRandomTrait(int occurances) const {
    std::vector<AttributeInfo> matching;
    for (const auto& [pair, count] : _attributePool)
        if (count == occurances) matching.push_back(pair);
    if (matching.empty()) return {};
    return Pick(matching);
}

// Removes the filter's four pairs from a copy, so this pool keeps its counts. Throws if every
// counted pair belongs to the filter.
AttributeInfo WumbelinAttributePool::GetRandomTrait(const Wumbelin& filter) const {
    WumbelinAttributePool copy(*this);
    for (WumbelinAttributes a : {WumbelinAttributes::EYES, WumbelinAttributes::HAIR, WumbelinAttributes::FEET,
                                 WumbelinAttributes::NOSE})
        copy.Remove(AttributeInfo(a, filter.GetTraitValue(a)));
    if (copy._attributePool.empty())
        throw PoolError("No trait is left to draw once " + Wumbelin::GetWumbelinDescription(filter) +
                        "'s own are left out");
    return copy.GetRandomTrait();
}

// Finds the highest count strictly below the cap, the earliest entry winning a tie. With counts 1,
// 2, 3, 2 and a cap of 2.5 it returns the first pair counted twice; with none below the cap, a
// default pair.
AttributeInfo WumbelinAttributePool::GetPivotInfo(float pivotCap) const {
    AttributeInfo kept;
    int keptCount = -1;
    for (const auto& [pair, count] : _attributePool)
        if (static_cast<float>(count) < pivotCap && count > keptCount) {
            kept = pair;
            keptCount = count;
        }
    return kept;
}

AttributeInfo WumbelinAttributePool::GetRandomAbsentTrait() const {
    if (_absentAttributes.empty()) throw PoolError("Every trait is held: there is no absent trait to draw");
    return Pick(_absentAttributes);
}

AttributeInfo WumbelinAttributePool::GetRandomAbsentTrait(const AttributeInfo& toIgnore) const {
    std::vector<AttributeInfo> left = _absentAttributes;
    std::erase(left, toIgnore);
    if (left.empty()) throw PoolError("No absent trait is left to draw besides " + toIgnore.ToText());
    return Pick(left);
}

// Finds the lowest count, then draws among the pairs that share it: counts 3, 1, 2, 1 leave two
// candidates.
AttributeInfo WumbelinAttributePool::GetLeastCommonTrait() const {
    if (_attributePool.empty()) throw PoolError("No trait is counted: there is no least common trait");
    int lowest = _attributePool.front().second;
    for (const auto& entry : _attributePool) lowest = std::min(lowest, entry.second);
    return GetRandomTrait(lowest);
}

// Looks only at this creature's own four pairs and passes over those not counted here. Ties go to
// the earlier attribute in the loop: eyes 2, nose 0, hair 1, feet 1 gives hair. If none is
// counted, its hair pair is returned.
AttributeInfo WumbelinAttributePool::GetLeastCommonTrait(const Wumbelin& z) const {
    AttributeInfo kept;
    int keptCount = 0;
    for (WumbelinAttributes a : {WumbelinAttributes::EYES, WumbelinAttributes::NOSE, WumbelinAttributes::HAIR,
                                 WumbelinAttributes::FEET}) {
        const AttributeInfo pair(a, z.GetTraitValue(a));
        const int count = GetTraitOccurances(pair);
        if (count > 0 && (keptCount == 0 || count < keptCount)) {
            kept = pair;
            keptCount = count;
        }
    }
    if (keptCount == 0) return AttributeInfo(WumbelinAttributes::HAIR, z.GetTraitValue(WumbelinAttributes::HAIR));
    return kept;
}

PoolCreature WumbelinAttributePool::GetRandomWumbelin() const {
    if (_wumbelinData.empty()) throw PoolError("The pool holds no Wumbelin to draw");
    return Pick(_wumbelinData);
}

PoolCreatures WumbelinAttributePool::GetWumbelinsWithTrait(const AttributeInfo& pair) const {
    PoolCreatures out;
    for (const auto& w : _wumbelinData)
        if (pair.HeldBy(*w)) out.push_back(w);
    return out;
}

WumbelinAttributePool WumbelinAttributePool::Isolate(const AttributeInfo& pair) const {
    return WumbelinAttributePool(GetWumbelinsWithTrait(pair));
}

WumbelinAttributePool WumbelinAttributePool::Filter(const AttributeInfo& pair) const {
    PoolCreatures out;
    // Without this test an invalid pair, held by nobody, would let every creature through; instead
    // the new pool is empty.
    if (ValidAttribute(pair.attributeValue))
        for (const auto& w : _wumbelinData)
            if (!pair.HeldBy(*w)) out.push_back(w);
    return WumbelinAttributePool(out);
}

// Keeps only creatures that differ from the given one in all four attributes; a single shared
// trait is enough to leave one out.
WumbelinAttributePool WumbelinAttributePool::Filter(const Wumbelin& filterWumbelin) const {
    PoolCreatures out;
    for (const auto& w : _wumbelinData) {
        bool differsInAll = true;
        for (WumbelinAttributes a : kCountOrder)
            if (w->GetTraitValue(a) == filterWumbelin.GetTraitValue(a)) differsInAll = false;
        if (differsInAll) out.push_back(w);
    }
    return WumbelinAttributePool(out);
}

// Takes out one matching entry at most. A creature that is not found is logged, and the result is
// a pool of the same creatures.
WumbelinAttributePool WumbelinAttributePool::RemoveWumbelin(const PoolCreature& z) const {
    PoolCreatures out = _wumbelinData;
    auto it = std::find(out.begin(), out.end(), z);
    if (it == out.end()) {
        Log::Error("Unable to remove Wumbelin " + (z ? Wumbelin::GetWumbelinDescription(*z) : std::string("none")) +
                   ". Returning copy of pool");
        return WumbelinAttributePool(_wumbelinData);
    }
    out.erase(it);
    return WumbelinAttributePool(out);
}

// An entry that is not found is logged and passed over, and the rest are still removed. A creature
// listed twice but held once is removed the first time and logged the second.
WumbelinAttributePool WumbelinAttributePool::RemoveWumbelin(const PoolCreatures& list) const {
    PoolCreatures out = _wumbelinData;
    for (const auto& z : list) {
        auto it = std::find(out.begin(), out.end(), z);
        if (it == out.end()) {
            Log::Error("Unable to remove Wumbelin " +
                       (z ? Wumbelin::GetWumbelinDescription(*z) : std::string("none")) + ". Does not exist in pool.");
            continue;
        }
        out.erase(it);
    }
    return WumbelinAttributePool(out);
}

// Draws from all 20 combinations, whether or not a creature in the pool holds the result.
AttributeInfo WumbelinAttributePool::GetRandomPossibleTrait() {
    const int attribute = Random::Range(0, 4);
    const int trait = Random::Range(0, kTraits);
    return AttributeInfo(attribute, trait);
}

void WumbelinAttributePool::Print() const {
    for (const auto& [pair, count] : _attributePool)
        Log::Info(WumbelinAttributesName(pair.Attribute()) + " " + std::to_string(pair.traitValue) + " -- " +
                  std::to_string(count));
}

}  // namespace wbn
