#include "puzzles/vivire_dirodiz/MirrorWalls.h"

#include <algorithm>
#include <map>

#include "core/util/ListEx.h"
#include "platform/object/Log.h"
#include "puzzles/vivire_dirodiz/MirrorRules.h"

namespace wbn::mirror {

namespace {

// Without a free appearance the picture stays as it is, and the caller stops redrawing.
bool Redraw(Wumbelin& picture) {
    const std::vector<Wumbelin> made = Wumbelin::GenerateRandomSet(1);
    if (made.empty()) return false;
    picture = made.front();
    return true;
}

bool EqualsAMember(const Wumbelin& picture, const std::vector<std::shared_ptr<Wumbelin>>& party) {
    for (const auto& member : party)
        if (member && Wumbelin::CheckAppearanceEquality(picture, *member)) return true;
    return false;
}

// One pass of redraws; false when nothing needed one, or a redraw could not be made.
bool RedrawPass(std::vector<Wumbelin>& pictures, const std::vector<std::shared_ptr<Wumbelin>>& party, bool& stuck) {
    bool changed = false;
    for (Wumbelin& p : pictures)
        if (EqualsAMember(p, party)) {
            changed = true;
            if (!Redraw(p)) stuck = true;
        }
    for (std::size_t i = 0; i < pictures.size(); ++i)
        for (std::size_t j = 0; j < pictures.size(); ++j)
            if (i != j && Wumbelin::CheckAppearanceEquality(pictures[i], pictures[j])) {
                changed = true;
                if (!Redraw(pictures[i])) stuck = true;
            }
    return changed;
}

}  // namespace

std::vector<Wumbelin> RandomWallPictures(const std::vector<std::shared_ptr<Wumbelin>>& party, int count) {
    std::vector<Wumbelin> pictures(static_cast<std::size_t>(std::max(0, count)));
    for (Wumbelin& p : pictures) Redraw(p);
    // Each pass redraws; a player with no free appearance left cannot have new pictures drawn,
    // and a wall of 8 among 625 appearances settles in a few passes.
    constexpr int kMaxPasses = 1000;
    bool stuck = false;
    for (int pass = 0; pass < kMaxPasses && !stuck; ++pass)
        if (!RedrawPass(pictures, party, stuck)) return pictures;
    platform::Log::Warning("The mirror wall could not draw pictures that differ from each other and from the party");
    return pictures;
}

PictureWall MakePictureWall(const std::vector<std::shared_ptr<Wumbelin>>& party, int count, int matches,
                            platform::RandomGenerator& own) {
    PictureWall wall;
    wall.pictures = RandomWallPictures(party, count);
    const int members = static_cast<int>(party.size());
    std::vector<int> drawn;
    for (int i = 0; i < matches && i < members && i < count; ++i) {
        int k = own.Range(0, members);
        while (std::find(drawn.begin(), drawn.end(), k) != drawn.end()) k = own.Range(0, members);
        drawn.push_back(k);
        wall.pictures[static_cast<std::size_t>(i)] = party[static_cast<std::size_t>(k)]->Clone();
        wall.matches.push_back(wall.pictures[static_cast<std::size_t>(i)].ToTraceHavenString());
        if (!wall.debugText.empty()) wall.debugText += "\n";
        wall.debugText += std::to_string(i + 1) + " - " + Wumbelin::GetWumbelinDescription(*party[k]);
    }
    return wall;
}

Wumbelin LeftPicture(const Wumbelin& member, const PlatformFilters& f) {
    return *ComposePicture({{&member, WumbelinAttributes::NONE, false}, {&f.leftFilters[0]}, {&f.leftFilters[1]}});
}

Wumbelin RightPicture(const Wumbelin& shard, const PlatformFilters& f) {
    return *ComposePicture({{&shard}, {&f.rightFilters[1]}, {&f.rightFilters[0]}});
}

namespace {

// One or two settings on a left filter, each a trait that no earlier setting of that attribute used.
void SetLeftFilter(Wumbelin& filter, std::map<int, std::vector<int>>& used, platform::RandomGenerator& own) {
    const int settings = own.Range(1, 3);
    for (int s = 0; s < settings; ++s) {
        const WumbelinAttributes attribute = Wumbelin::GetRandomWumbelinAttribute(std::vector<WumbelinAttributes>{});
        int trait = Wumbelin::GetRandomWumbelinTrait(-1);
        std::vector<int>& traits = used[AttributeIndex(attribute)];
        // Four settings at most use four of the five traits, so a free one is always left.
        while (std::find(traits.begin(), traits.end(), trait) != traits.end()) trait = Wumbelin::GetRandomWumbelinTrait(-1);
        traits.push_back(trait);
        filter.SetAttributeValue(attribute, trait);
    }
}

// Where T's trait for an attribute goes: 3 the image, 2 right filter 0, 1 right filter 1.
void Place(PlatformFilters& f, int place, WumbelinAttributes attribute) {
    Wumbelin& at = place == 3 ? f.image : place == 2 ? f.rightFilters[0] : f.rightFilters[1];
    at.SetAttributeValue(attribute, f.targetPicture.GetTraitValue(attribute));
}

int DrawUnused(platform::RandomGenerator& own, int min, int max, std::vector<int>& used) {
    int v = own.Range(min, max);
    while (std::find(used.begin(), used.end(), v) != used.end()) v = own.Range(min, max);
    used.push_back(v);
    return v;
}

}  // namespace

PlatformFilters MakePlatformFilters(const std::vector<const Wumbelin*>& members, platform::RandomGenerator& own) {
    PlatformFilters f;
    std::map<int, std::vector<int>> used;
    for (Wumbelin& left : f.leftFilters) SetLeftFilter(left, used, own);
    if (members.empty()) return f;
    f.target = static_cast<int>(ListEx::rnd().Range(0, static_cast<int>(members.size())));
    const Wumbelin* target = members[static_cast<std::size_t>(f.target)];
    if (!target) return f;
    f.targetPicture = LeftPicture(*target, f);
    std::vector<Wumbelin> made = Wumbelin::GenerateRandomSet(1);
    f.image = made.empty() ? Wumbelin::DecodeAppearance(platform::Random::Range(0, Wumbelin::APPEARANCE_COUNT))
                           : made.front();
    std::vector<int> places, attributes;
    for (int i = 0; i < 3; ++i) {
        const int place = DrawUnused(own, 1, 4, places);
        Place(f, place, AttributeAt(DrawUnused(own, 0, 4, attributes)));
    }
    const int place = own.Range(1, 4);
    Place(f, place, AttributeAt(DrawUnused(own, 0, 4, attributes)));
    return f;
}

}  // namespace wbn::mirror
