/*
 * Makes the filters of a level 2 or level 3 puzzle and the right-hand image, so that both sides
 * can meet in the same centre picture. The left filters are drawn first and the creature is
 * composed through them into the centre; the right filters and the image are then built outward
 * from that centre, and the rest of the list becomes decoys. A table of used traits runs through
 * these steps. Counts and cycling are drawn from the generator passed in, traits from the shared
 * Random, so adding or moving a draw changes what follows from a seed.
 */
#include "puzzles/vivire_dirodiz/MirrorFilters.h"

#include "platform/object/Log.h"

namespace wbn::mirror {

using platform::Random;
using platform::RandomGenerator;

namespace {

constexpr int kTraitRedraws = 100;
constexpr int kAttributeRedraws = 1000;

// Draws 0 to 99 and compares strictly, so a threshold t lets 99 - t draws in 100 cycle.
bool Cycles(RandomGenerator& own) { return own.Range(0, 100) > CYCLING_DRAW_ABOVE; }

int Decremented(int trait) { return Wumbelin::GetDecrementedTraitValue(trait); }

void StartCycling(Filter& f, WumbelinAttributes attribute, int trait) {
    f.cycling = attribute;
    f.picture.SetAttributeValue(attribute, trait);
}

// One or two settings (fixed, or the filter's one cycling attribute) on a left filter or a
// level-2 decoy, each on the attribute with the fewest traits in play.
void StackSettings(Filter& f, UsedTraits& table, RandomGenerator& own) {
    const int settings = own.Range(1, 3);
    for (int s = 0; s < settings; ++s) {
        const WumbelinAttributes attribute = table.LeastUsedRandomAttribute();
        int trait = Random::Range(0, 5);
        if (f.cycling == WumbelinAttributes::NONE && Cycles(own)) {
            // The attribute holds -1, no trait of its own, since what it shows depends on what
            // lies under it. The trait drawn above is dropped, and nothing is recorded in the
            // table.
            StartCycling(f, attribute, -1);
            continue;
        }
        // All five traits of an attribute may be in play already, so the redraws are limited; the
        // last draw then stands, even as a repeat.
        for (int i = 0; i < kTraitRedraws && table.Has(attribute, trait); ++i) trait = Random::Range(0, 5);
        table.Record(attribute, trait);
        f.picture.SetAttributeValue(attribute, trait);
    }
}

// Level 3's decoys: a trait is drawn and dropped, then a cycling attribute or any trait.
void DecoySettings(Filter& f, UsedTraits& table, RandomGenerator& own) {
    const int settings = own.Range(1, 3);
    for (int s = 0; s < settings; ++s) {
        const WumbelinAttributes attribute = table.LeastUsedRandomAttribute();
        (void)Random::Range(0, 5);
        if (f.cycling == WumbelinAttributes::NONE && Cycles(own)) {
            StartCycling(f, attribute, -1);
            continue;
        }
        const int trait = Random::Range(0, 5);
        table.Record(attribute, trait);
        f.picture.SetAttributeValue(attribute, trait);
    }
}

// Counts the attributes a filter sets into the table; true when it sets any.
bool RecordForced(const Filter& f, UsedTraits& table) {
    bool any = false;
    for (int a = 0; a < kAttributeCount; ++a)
        if (f.picture.IsAttributeSet(AttributeAt(a))) {
            table.Record(AttributeAt(a), f.picture.GetTraitValue(AttributeAt(a)));
            any = true;
        }
    return any;
}

bool AnySets(const std::vector<Filter>& filters, int from, int to, WumbelinAttributes attribute) {
    for (int i = from; i < to; ++i)
        if (filters[static_cast<std::size_t>(i)].picture.IsAttributeSet(attribute)) return true;
    return false;
}

std::vector<Filter> NewFilters(FilterSet& set, RandomGenerator& own) {
    // Two or three filters a side, written into the set before the list is handed back. From then
    // on indexes 0 to a - 1 are the left filters, a to a + b - 1 the right ones, and the rest
    // decoys.
    set.a = own.Range(2, 4);
    set.b = own.Range(2, 4);
    return std::vector<Filter>(FILTER_COUNT);
}

std::vector<int> Range(int from, int to) {
    std::vector<int> out;
    for (int i = from; i < to; ++i) out.push_back(i);
    return out;
}

// Level 2's right filters as a chain: position 0 the centre, 1..b the filters, b + 1 the image.
void Level2RightFilters(FilterSet& set, UsedTraits& table, RandomGenerator& own) {
    // With a = 2 and b = 3, positions 1 to 3 are filters 2 to 4 and position 4 is the image.
    // Position 1 is the top of the right stack, so a higher position lies deeper.
    auto at = [&set](int position) -> Wumbelin& {
        if (position <= 0) return set.centre;
        if (position > set.b) return set.rightImage;
        return set.filters[static_cast<std::size_t>(set.a + position - 1)].picture;
    };
    for (int k = 1; k <= set.b; ++k) {
        Filter& f = set.filters[static_cast<std::size_t>(set.a + k - 1)];
        int settings = own.Range(1, 3);
        // A cycling filter before this one may have put a trait here already; that one is kept,
        // and a single setting is added instead of the number drawn.
        if (RecordForced(f, table)) settings = 1;
        for (int s = 0; s < settings; ++s) {
            WumbelinAttributes attribute = table.LeastUsedRandomAttribute();
            if (f.cycling == WumbelinAttributes::NONE && Cycles(own)) {
                int v = -1;
                // Looks for the trait to be shown, from this filter back toward the centre. With
                // trait 3 in the centre and nothing set between, a cycling filter 1 holds 3 and
                // the next position gets the decremented 3, the value the cycle goes on from.
                for (int p = k; p >= 0 && v == -1; --p) v = at(p).GetTraitValue(attribute);
                StartCycling(f, attribute, v);
                at(k + 1).SetAttributeValue(attribute, Decremented(v));
                table.Record(attribute, v);
                continue;
            }
            // A second setting on the same attribute would overwrite the first, or the trait that
            // a cycling neighbour relies on, so another attribute is drawn.
            for (int i = 0; i < kAttributeRedraws && f.picture.IsAttributeSet(attribute); ++i)
                attribute = AttributeAt(Random::Range(0, 4));
            // The first right filter to set an attribute is the topmost one that has it, so its
            // trait shows and has to be the centre's. A filter further down is covered there and
            // takes a fresh trait.
            int trait = set.centre.GetTraitValue(attribute);
            if (k >= 2 && AnySets(set.filters, set.a, set.a + k - 1, attribute)) {
                trait = table.FreshTrait(attribute, kTraitRedraws);
                table.Record(attribute, trait);
            }
            f.picture.SetAttributeValue(attribute, trait);
        }
    }
}

// Right image traits the filters left open: any trait where a right filter sets the attribute (it is
// covered), else the centre's.
void CompleteImage(Wumbelin& image, const FilterSet& set, const Wumbelin& centre, UsedTraits* table) {
    for (int a = 0; a < kAttributeCount; ++a) {
        const WumbelinAttributes attribute = AttributeAt(a);
        if (image.IsAttributeSet(attribute)) continue;
        // Cycling attributes count as set only while their working traits are still in the
        // pictures, so this has to run before UnsetRightCycling.
        if (AnySets(set.filters, set.a, set.a + set.b, attribute)) {
            const int trait = Random::Range(0, 5);
            if (table) table->Record(attribute, trait);
            image.SetAttributeValue(attribute, trait);
        } else {
            image.SetAttributeValue(attribute, centre.GetTraitValue(attribute));
        }
    }
}

// The traits held by cycling right filters serve only to build the chain; in the finished set a
// cycling attribute is -1, as on the left.
void UnsetRightCycling(FilterSet& set) {
    for (int k = 0; k < set.b; ++k) {
        Filter& f = set.filters[static_cast<std::size_t>(set.a + k)];
        if (f.cycling != WumbelinAttributes::NONE) f.picture.SetAttributeValue(f.cycling, -1);
    }
}

// Level 3: an attribute on which the two centres differ is one the right filters must leave alone.
WumbelinAttributes PairAttribute(const UsedTraits& table, const std::vector<bool>& dontSet) {
    WumbelinAttributes e = table.LeastUsedRandomAttribute();
    for (int count = 1; count <= kAttributeRedraws && dontSet[static_cast<std::size_t>(AttributeIndex(e))]; ++count) {
        e = AttributeAt(Random::Range(0, 4));
        if (count >= kAttributeRedraws - 1) platform::Log::Info("Uh oh");
    }
    if (!dontSet[static_cast<std::size_t>(AttributeIndex(e))]) return e;
    // Chance alone may miss the one attribute the centres share; the pair then stays solvable.
    for (int a = 0; a < kAttributeCount; ++a)
        if (!dontSet[static_cast<std::size_t>(a)]) return AttributeAt(a);
    return e;
}

// The two centres differing in every attribute would leave the right filters nothing to set and
// the second creature with no arrangement of its own: the last left filter also fixes one attribute.
void MakeCentresShareAnAttribute(FilterSet& set, const Wumbelin& first, const Wumbelin& second, UsedTraits& table) {
    for (int a = 0; a < kAttributeCount; ++a)
        if (set.centre.GetTraitValue(AttributeAt(a)) == set.centre2.GetTraitValue(AttributeAt(a))) return;
    Filter& last = set.filters[static_cast<std::size_t>(set.a - 1)];
    WumbelinAttributes attribute = table.LeastUsedRandomAttribute();
    // The last left filter lies on top, so the trait fixed here shows in both centres. If the
    // attribute is the one it cycles, the next one is taken, index 0 after the last, so that the
    // cycling is not overwritten.
    if (attribute == last.cycling) attribute = AttributeAt((AttributeIndex(attribute) + 1) % kAttributeCount);
    const int trait = table.FreshTrait(attribute, kTraitRedraws);
    table.Record(attribute, trait);
    last.picture.SetAttributeValue(attribute, trait);
    set.centre = ComposeThrough(first, set.filters, set.LeftStack());
    set.centre2 = ComposeThrough(second, set.filters, set.LeftStack());
    platform::Log::Info("Vivire Dirodiz: the pair's left filters also set " + WumbelinAttributesName(attribute) +
                        ", so that one arrangement can serve both creatures");
}

void PairRightFilter(FilterSet& set, int k, Wumbelin& image2, UsedTraits& table, const std::vector<bool>& dontSet,
                     RandomGenerator& own) {
    Filter& f = set.filters[static_cast<std::size_t>(set.a + k)];
    int settings = own.Range(1, 3);
    if (RecordForced(f, table)) settings = 1;
    for (int s = 0; s < settings; ++s) {
        const WumbelinAttributes e = PairAttribute(table, dontSet);
        if (f.cycling == WumbelinAttributes::NONE && Cycles(own)) {
            int v = -1;
            // The search covers this filter and the ones before it, then the centre. With a = 2
            // and b = 2, a cycling filter 2 hands the decremented trait to filter 3, and a cycling
            // filter 3, the last, hands it to both images.
            for (int p = k; p >= 0 && v == -1; --p)
                v = set.filters[static_cast<std::size_t>(set.a + p)].picture.GetTraitValue(e);
            if (v == -1) v = set.centre.GetTraitValue(e);
            StartCycling(f, e, v);
            if (k == set.b - 1) {
                set.rightImage.SetAttributeValue(e, Decremented(v));
                image2.SetAttributeValue(e, Decremented(v));
            } else {
                set.filters[static_cast<std::size_t>(set.a + k + 1)].picture.SetAttributeValue(e, Decremented(v));
            }
            table.Record(e, v);
        } else if (f.picture.IsAttributeSet(e)) {
            // The setting is dropped, not redrawn as in level 2, so the filter may end with fewer
            // settings than were drawn.
            continue;
        } else if (k > 0 && AnySets(set.filters, set.a, set.a + k, e)) {
            const int t = table.FreshTrait(e, kTraitRedraws);
            table.Record(e, t);
            f.picture.SetAttributeValue(e, t);
        } else {
            const int t = set.centre.GetTraitValue(e);
            if (set.centre2.GetTraitValue(e) != t)
                platform::Log::Warning("Not Matched: " + std::to_string(k) + " " + WumbelinAttributesName(e));
            table.Record(e, t);
            f.picture.SetAttributeValue(e, t);
        }
    }
}

}  // namespace

Wumbelin ComposeThrough(const Wumbelin& head, const std::vector<Filter>& filters, const std::vector<int>& stack) {
    // Layers go from bottom to top and hold pointers, so the head and the filters must stay in
    // place until ComposePicture returns.
    std::vector<PictureLayer> layers{{&head, WumbelinAttributes::NONE, true}};
    for (int i : stack) {
        const Filter& f = filters[static_cast<std::size_t>(i)];
        layers.push_back({&f.picture, f.cycling, true});
    }
    return *ComposePicture(layers);
}

std::string FilterCodeOf(const Filter& f) { return FilterCode(f.picture, f.cycling); }

std::string FilterDescription(const Filter& f) {
    static const char* const kNames[] = {"Hair: ", ", Eyes: ", ", Nose: ", ", Feet: "};
    std::string out;
    for (int a = 0; a < kAttributeCount; ++a) {
        const WumbelinAttributes attribute = AttributeAt(a);
        out += kNames[a];
        out += attribute == f.cycling ? "RANDOM" : Wumbelin::GetTraitName(attribute, f.picture.GetTraitValue(attribute));
    }
    return out;
}

std::vector<int> FilterSet::LeftStack() const { return Range(0, a); }

std::vector<int> FilterSet::RightStack() const {
    std::vector<int> out;
    // Bottom first, starting next to the image: a = 2 and b = 3 give 4, 3, 2.
    for (int k = b - 1; k >= 0; --k) out.push_back(a + k);
    return out;
}

std::vector<std::string> FilterSet::FilterKeys() const {
    std::vector<std::string> keys(FILTER_COUNT, ".");
    // Left keys run backward: with a = 2, filter 0 becomes key 1 as FILTER2 and filter 1 becomes
    // key 0 as FILTER1. Key 2 then keeps its dot, and the right filters start at key 3 as FILTER4.
    // Decoys get no key.
    for (int i = 0; i < a; ++i)
        keys[static_cast<std::size_t>(a - i - 1)] =
            "FILTER" + std::to_string(a - i) + "_" + FilterCodeOf(filters[static_cast<std::size_t>(i)]);
    for (int k = 0; k < b; ++k)
        keys[static_cast<std::size_t>(3 + k)] =
            "FILTER" + std::to_string(4 + k) + "_" + FilterCodeOf(filters[static_cast<std::size_t>(a + k)]);
    return keys;
}

std::string FilterSet::DebugText() const {
    std::string text = "Left Side (Left To Right): \n";
    for (int i = 0; i < a; ++i) text += FilterDescription(filters[static_cast<std::size_t>(i)]) + "\n";
    text += "\n\nRight Side (Right To Left): \n";
    for (int k = b - 1; k >= 0; --k) text += FilterDescription(filters[static_cast<std::size_t>(a + k)]) + "\n";
    return text;
}

FilterSet MakeLevel2Filters(const Wumbelin& creature, RandomGenerator& own) {
    FilterSet set;
    set.filters = NewFilters(set, own);
    UsedTraits table;
    table.RecordSetTraits(creature);
    for (int i = 0; i < set.a; ++i) StackSettings(set.filters[static_cast<std::size_t>(i)], table, own);
    set.centre = ComposeThrough(creature, set.filters, set.LeftStack());
    table.RecordSetTraits(set.centre);
    Level2RightFilters(set, table, own);
    CompleteImage(set.rightImage, set, set.centre, &table);
    UnsetRightCycling(set);
    // Decoys come last, when the table already holds the traits of both sides, so that their
    // redraws steer away from these.
    for (int i = set.a + set.b; i < FILTER_COUNT; ++i) StackSettings(set.filters[static_cast<std::size_t>(i)], table, own);
    return set;
}

FilterSet MakeLevel3Filters(const Wumbelin& first, const Wumbelin* second, RandomGenerator& own) {
    FilterSet set;
    set.filters = NewFilters(set, own);
    UsedTraits table;
    table.RecordSetTraits(first);
    for (int i = 0; i < set.a; ++i) StackSettings(set.filters[static_cast<std::size_t>(i)], table, own);
    set.centre = ComposeThrough(first, set.filters, set.LeftStack());
    if (second) {
        set.centre2 = ComposeThrough(*second, set.filters, set.LeftStack());
        MakeCentresShareAnAttribute(set, first, *second, table);
    } else {
        std::vector<int> rest = set.LeftStack();
        rest.erase(rest.begin());
        // Without a second creature the first left filter's picture is the head and leaves the
        // stack. An attribute then stays open to the right filters only where the filters alone
        // give the trait that the creature's stack gives.
        set.centre2 = ComposeThrough(set.filters.front().picture, set.filters, rest);
    }
    std::vector<bool> dontSet(kAttributeCount);
    for (int a = 0; a < kAttributeCount; ++a)
        dontSet[static_cast<std::size_t>(a)] =
            set.centre.GetTraitValue(AttributeAt(a)) != set.centre2.GetTraitValue(AttributeAt(a));
    table.RecordSetTraits(set.centre);
    table.RecordSetTraits(set.centre2);
    Wumbelin image2;
    for (int k = 0; k < set.b; ++k) PairRightFilter(set, k, image2, table, dontSet, own);
    CompleteImage(set.rightImage, set, set.centre, nullptr);
    CompleteImage(image2, set, set.centre2, nullptr);
    // The second image is built either way, since a cycling last filter writes to it, but it is
    // kept only for a pair.
    if (second) set.secondImage = image2;
    UnsetRightCycling(set);
    for (int i = set.a + set.b; i < FILTER_COUNT; ++i) DecoySettings(set.filters[static_cast<std::size_t>(i)], table, own);
    return set;
}

}  // namespace wbn::mirror
