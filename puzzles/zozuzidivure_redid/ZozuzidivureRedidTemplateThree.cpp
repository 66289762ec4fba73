// Rule template 3 and its two fallbacks, the basic set-up (small or uniform parties) and the simplified
// conclusion (when the later roles cannot be drawn).
#include "platform/object/Log.h"
#include "platform/object/Random.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidRules.h"

namespace wbn {

using platform::Log;
using platform::Random;
using zozuzidivure::DrawUntil;

namespace {

// Throws instead of answering null, so callers can use the result without a check.
PoolCreature PickHolder(const WumbelinAttributePool& pool, const AttributeInfo& pair) {
    const PoolCreatures holders = pool.GetWumbelinsWithTrait(pair);
    if (holders.empty()) throw PoolError("Nobody holds " + pair.ToText() + " to be drawn");
    return holders[static_cast<std::size_t>(Random::Range(0, static_cast<int>(holders.size())))];
}

// A least common pair that `r` lacks; none when only r's pairs are left.
std::optional<AttributeInfo> LeastCommonLacking(const WumbelinAttributePool& pool, const Wumbelin& r) {
    WumbelinAttributePool copy(pool);
    while (copy.TraitTotal() > 0) {
        // Refused pairs leave the copy, so the draws go from rare to common. If r holds the only
        // pair with count 1, that one is dropped and a pair with count 2 can be returned next.
        const AttributeInfo pair = copy.GetLeastCommonTrait();
        if (!pair.HeldBy(r)) return pair;
        copy.Remove(pair);
    }
    return std::nullopt;
}

}  // namespace

// Draws a role, takes one of its holders out of the pool and draws the next role from those left,
// so RELEASER, TRIGGER, HERO and PIVOT are each backed by a different creature. Failing before
// HERO is drawn restarts with the basic set-up on the full pool; failing later keeps the roles
// drawn so far and simplifies the rest.
ZozuzidivureRedidRules::Asset ZozuzidivureRedidRules::SetupTemplateThree(const Asset& asset,
                                                                         const WumbelinAttributePool& pool) {
    if (pool.SetTotal() <= 3) return Template3SuperSimpleSetup(pool);
    _releaser = pool.GetLeastCommonTrait();
    const PoolCreature r = PickHolder(pool, _releaser);
    WumbelinAttributePool p = pool.RemoveWumbelin(r);

    const auto trigger = LeastCommonLacking(p, *r);
    if (!trigger) return Template3SuperSimpleSetup(pool);
    _trigger = *trigger;
    p = p.RemoveWumbelin(PickHolder(p, _trigger));

    const auto hero = LeastCommonLacking(p, *r);
    if (!hero) return Template3SuperSimpleSetup(pool);
    _hero = *hero;
    p = p.RemoveWumbelin(PickHolder(p, _hero));
    if (p.TraitTotal() == 0) return Template3SimplifiedSetupConclusion();

    _pivot = p.GetRandomTrait();
    p = p.RemoveWumbelin(PickHolder(p, _pivot));

    // The group built below needs a size that leaves 1 when divided by 3, so enough creatures must
    // lack NL to top it up. With n = 6, (6 - 1) % 3 = 2 must lack it: a pair held by 5 is refused.
    // A party of 4 has n = 0 here, draws nothing and takes the simplified conclusion.
    const int n = p.SetTotal();
    const auto nl = DrawUntil(p, [&p, n](const AttributeInfo& x) {
        return n - p.GetTraitOccurances(x) >= (n - 1) % 3;
    });
    if (!nl) return Template3SimplifiedSetupConclusion();
    _nl = *nl;

    WumbelinAttributePool group = p.Isolate(_nl);
    WumbelinAttributePool rest = p.Filter(_nl);
    // Tops the group up with random creatures that lack NL. With 6 creatures and 2 NL holders, two
    // are moved, giving a group of 4 and a rest of 2.
    while (group.SetTotal() % 3 != 1 && rest.SetTotal() > 0) {
        const PoolCreature moved = rest.GetRandomWumbelin();
        group.Add(moved);
        rest = rest.RemoveWumbelin(moved);
    }
    for (const PoolCreature& w : rest.GetWumbelins()) Log::Info(Wumbelin::GetWumbelinDescription(*w));

    auto noneInGroup = [&group](const AttributeInfo& x) { return group.GetTraitOccurances(x) == 0; };
    // NA1 must be a pair that nobody in the group holds, preferably one held in the rest. An empty
    // rest goes straight to the group's absent pairs.
    if (auto na1 = DrawUntil(rest, noneInGroup)) {
        _na1 = *na1;
    } else if (group.AbsentTotal() > 0) {
        _na1 = group.GetRandomAbsentTrait();
    } else {
        return Template3SimplifiedSetupConclusion();
    }
    // NA1 is removed first so that NA2 differs from it where possible; with no other candidate
    // both roles get the same pair.
    WumbelinAttributePool restWithoutNa1(rest);
    restWithoutNa1.Remove(_na1);
    auto na2 = DrawUntil(restWithoutNa1, noneInGroup);
    _na2 = na2 ? *na2 : _na1;

    _distractor1 = WumbelinAttributePool::GetRandomPossibleTrait();
    _distractor2 = WumbelinAttributePool::GetRandomPossibleTrait();
    return asset;
}

ZozuzidivureRedidRules::Asset ZozuzidivureRedidRules::Template3SuperSimpleSetup(const WumbelinAttributePool& pool) {
    const int n = pool.SetTotal();
    // Refuses pairs held by everyone, so that filtering by HERO leaves at least one creature. In a
    // party of look-alikes every pair is refused, and an absent pair keeps them all.
    const auto hero = DrawUntil(pool, [&pool, n](const AttributeInfo& x) { return pool.GetTraitOccurances(x) < n; });
    _hero = hero ? *hero : pool.GetRandomAbsentTrait();

    WumbelinAttributePool p = pool.Filter(_hero);
    const AttributeInfo some = p.GetRandomTrait();
    const PoolCreatures holders = p.GetWumbelinsWithTrait(some);
    if (holders.empty()) throw PoolError("Nobody is left to find a releaser for");
    const PoolCreature z = holders[static_cast<std::size_t>(Random::Range(0, static_cast<int>(holders.size())))];
    // z is out of the pool while RELEASER is drawn and back in before TRIGGER, so TRIGGER is a
    // pair that z lacks too.
    p = p.RemoveWumbelin(z);
    _releaser = p.GetLeastCommonTrait(*z);
    p.Add(z);
    _trigger = p.GetRandomAbsentTrait();

    // With HERO, RELEASER and TRIGGER above, this sets all nine roles afresh and overwrites those
    // drawn before the fallback.
    for (AttributeInfo* role : {&_nl, &_na1, &_na2, &_distractor1, &_distractor2, &_pivot})
        *role = WumbelinAttributePool::GetRandomPossibleTrait();
    return LoadTemplate3AlternateGrid(LEVEL_FOUR_BASIC_GRIDS);
}

// RELEASER, TRIGGER, HERO and PIVOT keep their values; NL and NA1 are replaced even if they were
// drawn already.
ZozuzidivureRedidRules::Asset ZozuzidivureRedidRules::Template3SimplifiedSetupConclusion() {
    for (AttributeInfo* role : {&_nl, &_na1, &_na2, &_distractor1, &_distractor2})
        *role = WumbelinAttributePool::GetRandomPossibleTrait();
    return LoadTemplate3AlternateGrid(LEVEL_FOUR_SIMPLIFIED_CONCLUSION_GRIDS);
}

ZozuzidivureRedidRules::Asset ZozuzidivureRedidRules::LoadTemplate3AlternateGrid(const std::string& path) {
    const auto assets = loadAssets(path);
    if (assets.empty()) throw std::runtime_error("No level assets under " + path);
    return assets[static_cast<std::size_t>(Random::Range(0, static_cast<int>(assets.size())))];
}

}  // namespace wbn
