/*
 * Draws the bridges' hidden rule and turns it into text for the overlay and the start record. Draw
 * fills first, second and third from the front, leaving empty what the level does not use.
 * Criteria skips the empty ones, while StartData keeps their places.
 */
#include "puzzles/zodidivo_zavidi/ZodidivoZavidiRule.h"

#include "platform/object/Log.h"
#include "platform/object/Random.h"
#include "puzzles/frame/PartyDraws.h"

namespace wbn {

using namespace platform;

ZodidivoZavidiRule ZodidivoZavidiRule::Draw(const PartyRecords& party, int level) {
    ZodidivoZavidiRule rule;
    // Drawn before the party is checked, so an empty party still gets an allergic side.
    rule.upperAllergic = Random::Range(0, 2) == 1;
    const Wumbelin* member = SelectRandomWumbelin(party);
    if (!member) {
        Log::Error("Unable to select Wumbelin, level will not load.");
        return rule;
    }
    const WumbelinAttributes a1 = Wumbelin::ChooseRandomWumbelinAttribute();
    rule.first = CriterionOf(member, a1);
    if (level == 1) {
        // If the second member has the first trait too, say both have trait 2, another trait is
        // drawn without regard to the party.
        int t2 = SelectRandomWumbelin(party)->GetTraitValue(a1);
        if (t2 == rule.first->TraitID()) t2 = Wumbelin::GetRandomWumbelinTrait(rule.first->TraitID());
        rule.second = WumbelinAttribute(a1, t2);
    } else if (level >= 2) {
        // The same member may be drawn again; only the attributes are kept apart.
        const Wumbelin* second = SelectRandomWumbelin(party);
        const WumbelinAttributes a2 = Wumbelin::GetRandomWumbelinAttribute({a1});
        rule.second = CriterionOf(second, a2);
        if (level >= 3) {
            const Wumbelin* third = SelectRandomWumbelin(party);
            rule.third = CriterionOf(third, Wumbelin::GetRandomWumbelinAttribute({a1, a2}));
        }
    }
    return rule;
}

std::vector<WumbelinAttribute> ZodidivoZavidiRule::Criteria() const {
    std::vector<WumbelinAttribute> out;
    for (const auto* c : {&first, &second, &third})
        if (*c) out.push_back(**c);
    return out;
}

std::string ZodidivoZavidiRule::Describe() const {
    std::string text = upperAllergic ? "Upper bridge is allergic to:" : "Lower bridge is allergic to:";
    for (const auto& c : Criteria()) text += "\n" + c.ToString();
    return text;
}

std::vector<std::string> ZodidivoZavidiRule::StartData() const {
    const std::string prefix = upperAllergic ? "CLIFF1_" : "CLIFF2_";
    std::vector<std::string> data;
    for (const auto* c : {&first, &second, &third}) data.push_back(*c ? prefix + (*c)->ToTraceHavenString() : ".");
    // Three criteria places plus six dots make up the nine fields.
    data.resize(9, ".");
    return data;
}

}  // namespace wbn
