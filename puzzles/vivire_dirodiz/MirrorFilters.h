#pragma once
// The six filters of the mirror machine's levels 2 and 3, made apart from the
// scene (the level objects put them on their shards).
//
// Per creature (level 2) or pair of creatures (level 3) there are 2 or 3 left
// filters, 2 or 3 right filters and 0 to 2 decoys. Stacked in the generated
// arrangement, the left filters turn the creature's picture into its centre,
// and the right filters turn the right image into that same centre:
//   compose(creature, left 0, ..., left a-1) == compose(image, right b-1, ..., right 0)
// with right 0 nearest the centre (the top of the right stack). At level 3 the
// one arrangement serves both creatures of a pair: the right filters set only
// attributes on which the two centres agree, and when the left filters would
// leave the centres differing in every attribute, the last left filter also
// fixes one attribute, so that such an attribute always exists.
//
// Counts and cycling tests come from the caller's own generator; attribute
// tie-breaks shuffle with ListEx and traits come from the engine's generator.
#include <optional>
#include <string>
#include <vector>

#include "core/records/Wumbelin.h"
#include "platform/object/Random.h"
#include "puzzles/vivire_dirodiz/MirrorRules.h"

namespace wbn::mirror {

// A filter setting becomes a cycling one when a draw of [0, 100) is above this: 71 to 99, so 29
// draws in 100.
constexpr int CYCLING_DRAW_ABOVE = 70;
constexpr int FILTER_COUNT = 6;

struct Filter {
    Wumbelin picture;  // the attributes it sets (open elsewhere, and open for the one it cycles)
    WumbelinAttributes cycling = WumbelinAttributes::NONE;
};

struct FilterSet {
    int a = 0;  // left filters: filters[0 .. a-1], applied in that order
    int b = 0;  // right filters: filters[a .. a+b-1], the first nearest the centre
    std::vector<Filter> filters;
    Wumbelin centre;                     // the first creature seen through the left filters
    Wumbelin centre2;                    // level 3: the second (or the left filters alone)
    Wumbelin rightImage;                 // the first creature's right image
    std::optional<Wumbelin> secondImage;  // level 3, with a second creature

    // The generated arrangement, each stack from the bottom (applied first) up.
    std::vector<int> LeftStack() const;
    std::vector<int> RightStack() const;
    // "Data1" to "Data6": left filter i at a - i, right filter k at 4 + k, "." where none.
    std::vector<std::string> FilterKeys() const;
    // The developer's description of the solution.
    std::string DebugText() const;
};

// A side's picture: the head picture through the filters `stack` names, in order.
Wumbelin ComposeThrough(const Wumbelin& head, const std::vector<Filter>& filters, const std::vector<int>& stack);
// The filter's log code ("02m0").
std::string FilterCodeOf(const Filter& f);
// "Hair: shaggy, Eyes: RANDOM, Nose: None, Feet: wheels".
std::string FilterDescription(const Filter& f);

// Level 2, for the creature at the machine.
FilterSet MakeLevel2Filters(const Wumbelin& creature, platform::RandomGenerator& own);
// Level 3, for the pair at the machine (second none for a lone last creature).
FilterSet MakeLevel3Filters(const Wumbelin& first, const Wumbelin* second, platform::RandomGenerator& own);

}  // namespace wbn::mirror
