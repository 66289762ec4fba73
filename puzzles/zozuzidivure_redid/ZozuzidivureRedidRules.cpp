// Rule templates 1, 2a and 2b, the ALT search they share, and applying the roles.
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidRules.h"

#include <algorithm>

#include "platform/object/Log.h"
#include "platform/object/Random.h"

namespace wbn {

using platform::Log;
using platform::Random;
using Role = ZozuzidivureRedidRole;

namespace zozuzidivure {

// Works on a copy because refused pairs are removed from it, which leaves the caller's pool as it
// was and keeps a refused pair from being drawn twice. A pool with no counted pairs skips the loop
// and answers none, so callers must handle an empty result.
std::optional<AttributeInfo> DrawUntil(const WumbelinAttributePool& pool,
                                       const std::function<bool(const AttributeInfo&)>& accept) {
    WumbelinAttributePool copy(pool);
    while (copy.TraitTotal() > 0) {
        const AttributeInfo pair = copy.GetRandomTrait();
        if (accept(pair)) return pair;
        copy.Remove(pair);
    }
    return std::nullopt;
}

}  // namespace zozuzidivure

using zozuzidivure::DrawUntil;

const char* ZozuzidivureRedidRules::LevelFolder(int level) {
    switch (level) {
        case 1: return LEVEL_TWO_GRIDS;
        case 2: return LEVEL_THREE_GRIDS;
        case 3: return LEVEL_FOUR_GRIDS;
        default: return LEVEL_ONE_GRIDS;
    }
}

ZozuzidivureRedidRules::Asset ZozuzidivureRedidRules::DrawRoles(const Asset& asset, const WumbelinAttributePool& pool) {
    Log::Info(asset->Describe());
    switch (asset->_solutionAlgorithm) {
        case ZozuzidivureRedidAlgorithm::Template2a: return SetupTemplateTwoA(asset, pool);
        case ZozuzidivureRedidAlgorithm::Template2b: return SetupTemplateTwoB(asset, pool);
        case ZozuzidivureRedidAlgorithm::Template3: return SetupTemplateThree(asset, pool);
        // Template 1 has no case of its own: it lands here together with any value the switch does
        // not name.
        default: return SetupTemplateOne(asset, pool);
    }
}

// ---- ALT1 and ALT2 ----

void ZozuzidivureRedidRules::SearchAlts(const WumbelinAttributePool& pool, bool absentAlt2) {
    // Filters by KEY, so the calling template must have set _key first.
    const WumbelinAttributePool lacking = pool.Filter(_key);
    // A trait must be held by fewer than half the lacking creatures plus one. With 4 lacking the
    // cap is 3.0 and counts 1 and 2 pass; with 5 it is 3.5 and 3 passes too.
    const float cap = static_cast<float>(lacking.SetTotal()) / 2.0f + 1.0f;
    std::vector<int> untried{0, 1, 2, 3};
    // The four attributes are tried in random order, each at most once, until one of them offers
    // two usable traits.
    while (!untried.empty()) {
        const std::size_t pick = static_cast<std::size_t>(Random::Range(0, static_cast<int>(untried.size())));
        const int attribute = untried[pick];
        untried.erase(untried.begin() + static_cast<std::ptrdiff_t>(pick));
        std::vector<std::pair<int, int>> below;  // (count, trait)
        for (int t = 0; t < 5; ++t) {
            const int count = lacking.GetTraitOccurances(attribute, t);
            if (count > 0 && static_cast<float>(count) < cap) below.emplace_back(count, t);
        }
        // Most common first; equal counts keep the lower trait first.
        std::stable_sort(below.begin(), below.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        // Both ALTs come from one attribute. With 5 lacking creatures, counts of 2, 2 and 1 give
        // ALT1 and ALT2 the two traits held twice, while counts of 4 and 1 leave only one trait
        // below the cap of 3.5 and send the search to the next attribute.
        if (below.size() >= 2) {
            _alt1 = AttributeInfo(attribute, below[0].second);
            _alt2 = AttributeInfo(attribute, below[1].second);
            return;
        }
    }
    // Reached when no attribute has two traits below the cap, for instance when everybody holds
    // KEY and the lacking pool is empty. Here the two ALTs are drawn separately and need not share
    // an attribute.
    _alt1 = lacking.GetRandomAbsentTrait();
    _alt2 = lacking.GetRandomTrait();
    if (absentAlt2 && _alt2.IsNone()) _alt2 = lacking.GetRandomAbsentTrait();
}

// ---- Template 1 ----

ZozuzidivureRedidRules::Asset ZozuzidivureRedidRules::SetupTemplateOne(const Asset& asset,
                                                                       const WumbelinAttributePool& pool) {
    const float cap = static_cast<float>(pool.SetTotal()) / 2.0f + 1.0f;
    _key = WumbelinAttributePool(pool).GetPivotInfo(cap);
    // Nobody, or every trait held by more than half of them (two look-alikes): a trait they all lack.
    if (_key.IsNone()) _key = pool.GetRandomAbsentTrait();
    // Must come after KEY is settled, because the search splits the pool by it.
    SearchAlts(pool, true);
    return asset;
}

// ---- Templates 2a and 2b ----

bool ZozuzidivureRedidRules::DrawTwoKey(const WumbelinAttributePool& pool) {
    // The tests run from strict to loose, and a looser one is tried only when the stricter one has
    // refused every pair. In a party of 5, a pair held by 3 passes the first (3 > 2 and 5 - 3 >
    // 1); in a party of 4 that pair fails it (4 - 3 = 1) and passes the second; in a party of 2
    // only the last can accept. When all fail, _key is left unchanged.
    const int n = pool.SetTotal();
    auto count = [&pool](const AttributeInfo& p) { return pool.GetTraitOccurances(p); };
    const std::function<bool(const AttributeInfo&)> passes[] = {
        [&](const AttributeInfo& p) { return count(p) > 2 && n - count(p) > 1; },
        [&](const AttributeInfo& p) { return count(p) > 2; },
        [](const AttributeInfo&) { return true; },
    };
    for (const auto& pass : passes)
        if (auto found = DrawUntil(pool, pass)) {
            _key = *found;
            return true;
        }
    return false;
}

ZozuzidivureRedidRules::Asset ZozuzidivureRedidRules::SetupTemplateTwoA(const Asset& asset,
                                                                        const WumbelinAttributePool& pool) {
    DrawTwoKey(pool);
    const WumbelinAttributePool holders = pool.Isolate(_key);
    const int keyAttribute = _key.attributeValue;
    // SWITCHER should single out one KEY holder, so it must be held once among them and sit on
    // another attribute than KEY. If the holders are look-alikes no pair is held once, and any
    // pair they hold is taken instead, KEY's own included.
    auto single = DrawUntil(holders, [&](const AttributeInfo& p) {
        return holders.GetTraitOccurances(p) == 1 && p.attributeValue != keyAttribute;
    });
    _switcher = single ? *single : holders.GetRandomTrait();
    const PoolCreatures switchers = holders.GetWumbelinsWithTrait(_switcher);
    _switcherWumbelin = switchers.empty()
                            ? nullptr
                            : switchers[static_cast<std::size_t>(Random::Range(0, static_cast<int>(switchers.size())))];

    // A lone KEY holder leaves no second creature to supply a HELPER, so the pair is one it lacks.
    if (holders.SetTotal() == 1) {
        _helper = holders.GetRandomAbsentTrait();
    } else {
        const Wumbelin* s = _switcherWumbelin.get();
        // HELPER has to come from a KEY holder other than the chosen switcher creature. Two
        // identical holders have no such pair, so every draw is refused and the set-up throws.
        auto helper = DrawUntil(holders, [s](const AttributeInfo& p) { return !s || !p.HeldBy(*s); });
        if (!helper) {
            Log::Error("Uh Oh! Helper unable to be found.");
            throw std::runtime_error("Uh Oh! Helper unable to be found.");
        }
        _helper = *helper;
    }

    // VULNERABLE is sought among held pairs only with three or more KEY holders and a switcher
    // creature; otherwise it is a pair that none of the holders has.
    if (holders.SetTotal() < 3 || !_switcherWumbelin) {
        _vulnerable = holders.GetRandomAbsentTrait();
    } else {
        const PoolCreatures helped = holders.GetWumbelinsWithTrait(_helper);
        WumbelinAttributePool copy(holders);
        bool found = false;
        while (!found) {
            if (copy.TraitTotal() == 0) {
                _vulnerable = holders.GetRandomAbsentTrait();
                break;
            }
            const AttributeInfo p = copy.GetRandomTrait(*_switcherWumbelin);
            // A pair qualifies when at least one HELPER holder lacks it; pairs shared by all of
            // them are dropped from the copy.
            found = std::any_of(helped.begin(), helped.end(), [&p](const PoolCreature& w) { return !p.HeldBy(*w); });
            if (found)
                _vulnerable = p;
            else
                copy.Remove(p);
        }
    }
    SearchAlts(pool, true);
    return asset;
}

ZozuzidivureRedidRules::Asset ZozuzidivureRedidRules::SetupTemplateTwoB(const Asset& asset,
                                                                        const WumbelinAttributePool& pool) {
    // A failed draw is only logged here, but it means that the pool has no pairs, so both draws
    // for SWITCHER below fail as well and the method throws.
    if (!DrawTwoKey(pool)) Log::Error("Should have found something.");
    const WumbelinAttributePool holders = pool.Isolate(_key);
    const WumbelinAttributePool lacking = pool.Filter(_key);
    const int keyAttribute = _key.attributeValue;
    // Unlike template 2a, SWITCHER is looked for among the creatures lacking KEY.
    auto single = DrawUntil(lacking, [&](const AttributeInfo& p) {
        return lacking.GetTraitOccurances(p) == 1 && p.attributeValue != keyAttribute;
    });
    // Used when no lacking creature stands out, for instance when the whole party holds KEY. The
    // pair then comes from the KEY holders and may be held by several of them.
    if (!single)
        single = DrawUntil(holders, [keyAttribute](const AttributeInfo& p) { return p.attributeValue != keyAttribute; });
    if (!single) throw std::runtime_error("Puzzle can't be solved with this group of wumbelins");
    _switcher = *single;

    if (holders.SetTotal() == 1) {
        _helper = holders.GetRandomAbsentTrait();
        _vulnerable = holders.GetRandomAbsentTrait();
    } else {
        _helper = holders.GetRandomTrait();
        // HELPER is taken out of the copy because all its holders have it, so it could never pass
        // the test. Two look-alike holders share every pair, so the draw finds nothing and
        // VULNERABLE becomes an absent pair.
        WumbelinAttributePool copy(holders);
        copy.Remove(_helper);
        const PoolCreatures helped = holders.GetWumbelinsWithTrait(_helper);
        auto vulnerable = DrawUntil(copy, [&helped](const AttributeInfo& p) {
            return std::any_of(helped.begin(), helped.end(), [&p](const PoolCreature& w) { return !p.HeldBy(*w); });
        });
        _vulnerable = vulnerable ? *vulnerable : holders.GetRandomAbsentTrait();
    }
    // With false, an ALT2 drawn as none stays none.
    SearchAlts(pool, false);
    return asset;
}

// ---- Applying the roles ----

AttributeInfo* ZozuzidivureRedidRules::Field(Role role) {
    // Reuses the const overload so that the role table exists once. The cast removes only the
    // const added on this line, as the object is not const here.
    return const_cast<AttributeInfo*>(static_cast<const ZozuzidivureRedidRules*>(this)->Field(role));
}

// There is no default case, so a compiler that checks enum switches can report a role added
// without a line here. The return after the switch serves values outside the enumeration.
const AttributeInfo* ZozuzidivureRedidRules::Field(Role role) const {
    switch (role) {
        case Role::KEY: return &_key;
        case Role::ALT1: return &_alt1;
        case Role::ALT2: return &_alt2;
        case Role::SWITCHER: return &_switcher;
        case Role::VULNERABLE: return &_vulnerable;
        case Role::HELPER: return &_helper;
        case Role::HERO: return &_hero;
        case Role::TRIGGER: return &_trigger;
        case Role::RELEASER: return &_releaser;
        case Role::PIVOT: return &_pivot;
        case Role::NL: return &_nl;
        case Role::NA1: return &_na1;
        case Role::NA2: return &_na2;
        case Role::DISTRACTOR1: return &_distractor1;
        case Role::DISTRACTOR2: return &_distractor2;
    }
    return &_key;
}

std::vector<std::pair<Role, AttributeInfo>> ZozuzidivureRedidRules::RoleValues(
    ZozuzidivureRedidAlgorithm algorithm) const {
    std::vector<std::pair<Role, AttributeInfo>> out;
    for (Role role : RolesOf(algorithm)) out.emplace_back(role, *Field(role));
    return out;
}

// RoleValues copies the values before the first call, so changes that `apply` makes to the role
// fields do not alter the roles still to come. The list is cleared first, so applying twice does
// not double it.
void ZozuzidivureRedidRules::ApplyRoles(ZozuzidivureRedidAlgorithm algorithm,
                                        const std::function<void(Role, const AttributeInfo&)>& apply) {
    _extraSolutionAttributes.clear();
    for (const auto& [role, value] : RoleValues(algorithm)) {
        apply(role, value);
        _extraSolutionAttributes.push_back(RoleName(role) + "=" + value.ToText());
    }
}

}  // namespace wbn
