/*
 * Works out pictures, inherited traits, log codes and log locations trait by trait, from its
 * arguments alone. The one lasting state is the per-attribute lists of UsedTraits, which the
 * recording methods fill and the choosing methods read.
 */
#include "puzzles/vivire_dirodiz/MirrorRules.h"

#include <utility>

#include "core/records/WBNLogData.h"
#include "core/util/ListEx.h"
#include "platform/object/Log.h"
#include "platform/object/Random.h"

namespace wbn::mirror {

std::optional<Wumbelin> ComposePicture(const std::vector<PictureLayer>& layers) {
    std::optional<Wumbelin> picture;
    for (const PictureLayer& layer : layers) {
        if (!layer.picture) continue;
        if (!picture) {
            // A clone, so later layers never write into the first layer's own record. The id goes
            // first because a record with an id would refuse new traits.
            picture = layer.picture->Clone();
            picture->id(-1);
            continue;
        }
        const WumbelinAttributes cycling = layer.isShard ? layer.cycling : WumbelinAttributes::NONE;
        if (!layer.isShard) platform::Log::Info("MS is null");
        // Steps the value composed so far, not the layer's own. With hair at 2 below and a layer
        // cycling hair that stores 4, the result is 3; the loop below skips that attribute so the
        // 4 cannot overwrite it.
        if (cycling != WumbelinAttributes::NONE)
            picture->SetAttributeValue(cycling, Wumbelin::GetIncrementedTraitValue(picture->GetTraitValue(cycling)));
        for (int a = 0; a < kAttributeCount; ++a) {
            const WumbelinAttributes attribute = AttributeAt(a);
            const int trait = layer.picture->GetTraitValue(attribute);
            if (trait != -1 && attribute != cycling) picture->SetAttributeValue(attribute, trait);
        }
    }
    return picture;
}

bool PicturesMatch(const Wumbelin& a, const Wumbelin& b) {
    for (int i = 0; i < kAttributeCount; ++i)
        if (a.GetTraitValue(AttributeAt(i)) != b.GetTraitValue(AttributeAt(i))) return false;
    return true;
}

int InheritedTrait(const Wumbelin& reflection, const std::vector<const Wumbelin*>& below,
                   WumbelinAttributes attribute) {
    // Walks from the top of the stack down, so the nearest picture that sets the attribute wins;
    // null entries are passed over.
    for (auto it = below.rbegin(); it != below.rend(); ++it)
        if (*it && (*it)->GetTraitValue(attribute) != -1) return (*it)->GetTraitValue(attribute);
    return reflection.GetTraitValue(attribute);
}

std::string FilterCode(const Wumbelin& picture, WumbelinAttributes cycling) {
    std::string code = picture.ToTraceHavenString();
    const int at = AttributeIndex(cycling);
    // The bounds check leaves the code unchanged for an attribute whose index is outside the
    // string.
    if (at >= 0 && at < static_cast<int>(code.size())) code[static_cast<std::size_t>(at)] = 'm';
    return code;
}

int StackLocation(StackSide side, int index, int count) {
    // In a left stack of 3 the bottom shard (index 0) gets number 3 and the top one 1; in a right
    // stack of 3 they get 6 and 4.
    const int number = index < 0 ? 0 : (side == StackSide::Left ? count - index : count + 3 - index);
    if (number <= 0) return static_cast<int>(WBNLogLocation::WALL_OF_FILTERS);
    return static_cast<int>(WBNLogLocation::FILTER_LOCATION_1) + number - 1;
}

void UsedTraits::Record(WumbelinAttributes attribute, int trait) {
    const int a = AttributeIndex(attribute);
    if (a < 0 || a >= kAttributeCount) return;
    lists_[static_cast<std::size_t>(a)].push_back(trait);
}

void UsedTraits::RecordSetTraits(const Wumbelin& picture) {
    for (int a = 0; a < kAttributeCount; ++a)
        if (picture.IsAttributeSet(AttributeAt(a))) Record(AttributeAt(a), picture.GetTraitValue(AttributeAt(a)));
}

bool UsedTraits::Has(WumbelinAttributes attribute, int trait) const {
    const int a = AttributeIndex(attribute);
    if (a < 0 || a >= kAttributeCount) return false;
    for (int t : lists_[static_cast<std::size_t>(a)])
        if (t == trait) return true;
    return false;
}

int UsedTraits::Count(WumbelinAttributes attribute) const {
    const int a = AttributeIndex(attribute);
    return a < 0 || a >= kAttributeCount ? 0 : static_cast<int>(lists_[static_cast<std::size_t>(a)].size());
}

WumbelinAttributes UsedTraits::LeastUsedRandomAttribute() const {
    std::vector<std::pair<WumbelinAttributes, int>> counts;
    for (int a = 0; a < kAttributeCount; ++a) counts.emplace_back(AttributeAt(a), Count(AttributeAt(a)));
    // The strict comparison below keeps the first of equal counts, so the shuffle is what makes
    // ties random. HAIR stands if no count is below 100.
    ListEx::Randomize(counts);
    WumbelinAttributes choice = WumbelinAttributes::HAIR;
    int best = 100;
    for (const auto& [attribute, count] : counts)
        if (count < best) {
            best = count;
            choice = attribute;
        }
    return choice;
}

int UsedTraits::FreshTrait(WumbelinAttributes attribute, int redraws) const {
    int trait = platform::Random::Range(0, 5);
    // The limit ends the loop even when every possible trait is recorded, so callers may still
    // receive a used one.
    for (int i = 0; i < redraws && Has(attribute, trait); ++i) trait = platform::Random::Range(0, 5);
    return trait;
}

}  // namespace wbn::mirror
