#pragma once
// The rule templates of Zozuzidivure Redid. A level asset names one of four
// templates and marks role tiles (KEY, ALT1, SWITCHER, HERO, ...); the
// template draws one (attribute, trait) pair per role from the party's trait
// pool, so that the board's arrows react to traits the party really has,
// shares or lacks in the way the layout needs. The controller owns one of
// these, draws the roles for the asset it picked, loads the asset (or the
// fallback a template chose) onto the board and then applies the roles.
//
// Contracts:
// - DrawRoles draws every role of the asset's template and answers the asset
//   the board is to load: the asset itself, or for template 3 a basic or
//   simplified asset drawn from its own folder. A template that cannot be
//   built for the party throws (PoolError or std::runtime_error); the roles
//   drawn before the throw keep their values.
// - Every role starts as (HAIR, 0), except ALT1 and ALT2 which start as none;
//   a role keeps its value when its template does not draw it.
// - ApplyRoles gives each of the template's roles, in its order, to `apply`
//   (the board's setters) and rebuilds the start record's list of roles
//   ("KEY=NOSE_3"), in the same order; template 3's nine roles are applied
//   even when a fallback asset was loaded.
// - All draws use the engine's shared generator.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "puzzles/zozuzidivure_redid/WumbelinAttributePool.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidGridData.h"

namespace wbn {

class ZozuzidivureRedidRules {
public:
    static constexpr const char* LEVEL_ONE_GRIDS = "ZozuziDivureRedid/Levels/Level1";
    static constexpr const char* LEVEL_TWO_GRIDS = "ZozuziDivureRedid/Levels/Level2";
    static constexpr const char* LEVEL_THREE_GRIDS = "ZozuziDivureRedid/Levels/Level3";
    static constexpr const char* LEVEL_FOUR_GRIDS = "ZozuziDivureRedid/Levels/Level4";
    static constexpr const char* LEVEL_FOUR_BASIC_GRIDS = "ZozuziDivureRedid/Levels/Level4Basic";
    static constexpr const char* LEVEL_FOUR_SIMPLIFIED_CONCLUSION_GRIDS = "ZozuziDivureRedid/Levels/Level4Simplified";

    using Asset = std::shared_ptr<const ZozuzidivureRedidGridData>;
    using AssetLoader = std::function<std::vector<std::shared_ptr<ZozuzidivureRedidGridData>>(const std::string&)>;

    AttributeInfo _key{0, 0}, _alt1{-1, -1}, _alt2{-1, -1};
    AttributeInfo _switcher{0, 0}, _helper{0, 0}, _vulnerable{0, 0};
    AttributeInfo _hero{0, 0}, _trigger{0, 0}, _releaser{0, 0}, _pivot{0, 0}, _nl{0, 0}, _na1{0, 0}, _na2{0, 0},
        _distractor1{0, 0}, _distractor2{0, 0};
    PoolCreature _switcherWumbelin;
    std::vector<std::string> _extraSolutionAttributes;
    // Where template 3 finds its basic and simplified assets (tests give their own).
    AssetLoader loadAssets = [](const std::string& folder) { return ZozuzidivureRedidGridData::LoadFolder(folder); };

    // The level folder of a puzzle level: 0..3 give Level1..Level4, any other level Level1.
    static const char* LevelFolder(int level);

    Asset DrawRoles(const Asset& asset, const WumbelinAttributePool& pool);
    Asset SetupTemplateOne(const Asset& asset, const WumbelinAttributePool& pool);
    Asset SetupTemplateTwoA(const Asset& asset, const WumbelinAttributePool& pool);
    Asset SetupTemplateTwoB(const Asset& asset, const WumbelinAttributePool& pool);
    Asset SetupTemplateThree(const Asset& asset, const WumbelinAttributePool& pool);
    Asset Template3SuperSimpleSetup(const WumbelinAttributePool& pool);
    Asset Template3SimplifiedSetupConclusion();
    Asset LoadTemplate3AlternateGrid(const std::string& path);

    // The roles of a template with their values, in the order they are applied.
    std::vector<std::pair<ZozuzidivureRedidRole, AttributeInfo>> RoleValues(ZozuzidivureRedidAlgorithm algorithm) const;
    void ApplyRoles(ZozuzidivureRedidAlgorithm algorithm,
                    const std::function<void(ZozuzidivureRedidRole, const AttributeInfo&)>& apply);

private:
    // Template 1, 2a and 2b: ALT1 and ALT2 from the creatures lacking KEY. `absentAlt2` replaces a
    // drawn none with an absent pair (templates 1 and 2a).
    void SearchAlts(const WumbelinAttributePool& pool, bool absentAlt2);
    // KEY of templates 2a and 2b; false when no pass accepts a pair.
    bool DrawTwoKey(const WumbelinAttributePool& pool);
    AttributeInfo* Field(ZozuzidivureRedidRole role);
    const AttributeInfo* Field(ZozuzidivureRedidRole role) const;
};

namespace zozuzidivure {
// Draw until accepted: on a fresh copy of the pool, draw counted pairs uniformly, dropping each refused one,
// until the test accepts one; none when the copy runs out.
std::optional<AttributeInfo> DrawUntil(const WumbelinAttributePool& pool,
                                       const std::function<bool(const AttributeInfo&)>& accept);
}  // namespace zozuzidivure

}  // namespace wbn
