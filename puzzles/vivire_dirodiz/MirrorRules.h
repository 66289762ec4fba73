#pragma once
// The rules of the Vivire Dirodiz mirror machine, apart from any scene object:
// how a side's picture is made from a creature (or picture) and the filters
// stacked with it, when two pictures match, the value a cycling filter locks on
// in a stack, a filter's log code, where a stacked filter is for the research
// log, and the table of traits already in play that the filter generators keep.
//
// A picture is a Wumbelin record used as an image: each trait 0 to 4, or -1
// where the picture leaves the attribute open. A filter sets the attributes its
// picture has set, and a cycling filter instead moves its one attribute on by
// one trait (mod 5, an open trait becoming 0).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/records/Wumbelin.h"

namespace wbn::mirror {

constexpr int kAttributeCount = 4;

// One body of a side, in the side's order: its picture, the attribute it cycles (NONE for none)
// and whether it is a shard (a creature's record never cycles).
struct PictureLayer {
    const Wumbelin* picture = nullptr;
    WumbelinAttributes cycling = WumbelinAttributes::NONE;
    bool isShard = true;
};

// The side's picture: a copy of the first layer's picture (id -1), then each later layer applied
// in order: a cycling attribute moves on by one, and every other attribute the layer sets replaces
// the picture's. Layers without a picture are skipped; none for a list without one. A later layer
// that is no shard is applied as a plain filter, and the log says "MS is null".
std::optional<Wumbelin> ComposePicture(const std::vector<PictureLayer>& layers);

// Do the two pictures show the same thing? Trait by trait, so an open trait matches only an open
// one; for complete pictures this is the equality of their appearance codes.
bool PicturesMatch(const Wumbelin& a, const Wumbelin& b);

// The trait a cycling filter inherits in a stack: that of the nearest picture below it (listed
// from the bottom up) that sets the attribute, else the reflection's.
int InheritedTrait(const Wumbelin& reflection, const std::vector<const Wumbelin*>& below,
                   WumbelinAttributes attribute);

// The filter's log code: the picture's log form (trait + 1, 0 for open) with the digit of its
// cycling attribute replaced by "m" ("02m0").
std::string FilterCode(const Wumbelin& picture, WumbelinAttributes cycling);

enum class StackSide { Left = 0, Right = 1 };

// The research location of the shard at `index` (from the bottom) of a stack of `count`: left
// FILTER_LOCATION_(count - index), right FILTER_LOCATION_(count + 3 - index), counted from the centre
// outward; WALL_OF_FILTERS (196) off a stack (index -1) or for a number of 0 or less.
int StackLocation(StackSide side, int index, int count);

// The traits already in play, per attribute (repeats allowed): the filter generators keep decoys
// apart from them and pick the attribute with the fewest entries.
class UsedTraits {
public:
    void Prime() { for (auto& l : lists_) l.clear(); }
    void Record(WumbelinAttributes attribute, int trait);
    // The four traits of a picture that are set.
    void RecordSetTraits(const Wumbelin& picture);
    bool Has(WumbelinAttributes attribute, int trait) const;
    int Count(WumbelinAttributes attribute) const;
    // An attribute with the fewest entries, ties broken at random: the four (attribute, count) pairs
    // shuffled (ListEx), then the first strictly below the best so far (from 100).
    WumbelinAttributes LeastUsedRandomAttribute() const;
    // A trait drawn from the engine's generator, drawn again while already recorded for the
    // attribute, at most `redraws` times (the last draw stands).
    int FreshTrait(WumbelinAttributes attribute, int redraws = 100) const;

private:
    std::array<std::vector<int>, kAttributeCount> lists_;
};

inline int AttributeIndex(WumbelinAttributes a) { return static_cast<int>(a); }
inline WumbelinAttributes AttributeAt(int i) { return static_cast<WumbelinAttributes>(i); }

}  // namespace wbn::mirror
