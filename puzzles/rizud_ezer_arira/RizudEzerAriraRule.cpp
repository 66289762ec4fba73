/*
 * Draws the hidden rule of a round and turns it into gatekeeper settings, debug text and log
 * entries. Draw fills the four criteria slots, whose meaning depends on the level.
 * HorizontalCriteria and VerticalCriteria are the one place where slots are assigned to a pair of
 * trolls, and Apply, Describe and StartData all read the criteria through them. A change to the
 * slots in Draw therefore has to be matched in those two methods.
 */
#include "puzzles/rizud_ezer_arira/RizudEzerAriraRule.h"

#include "platform/object/Log.h"
#include "platform/object/Random.h"
#include "puzzles/frame/PartyDraws.h"

namespace wbn {

using namespace platform;

int RizudEzerAriraRule::GetRandomWumbelinTrait(const PartyRecords& party, WumbelinAttributes attribute,
                                               int ignoreTrait) {
    std::vector<int> traits;
    if (ignoreTrait != -1)
        for (const auto& member : party) {
            const int t = member ? member->GetTraitValue(attribute) : -1;
            // Each member adds its trait once, so common traits are likelier: for traits 1, 1, 2
            // and 3 with 3 ignored, 1 comes up two times in three. Missing members and missing
            // traits count as -1 and are left out.
            if (t != ignoreTrait && t != -1) traits.push_back(t);
        }
    // Returns without drawing a random number, so later draws move up by one in that case.
    if (traits.empty()) return ignoreTrait;
    return traits[static_cast<std::size_t>(Random::Range(0, static_cast<int>(traits.size())))];
}

RizudEzerAriraRule RizudEzerAriraRule::Draw(const PartyRecords& party, int level) {
    RizudEzerAriraRule rule;
    rule.level = level;
    // The upper bound is exclusive, so this is 0 or 1 with equal chance. Both flags are drawn
    // before the party is checked and are set even for an empty one.
    rule.rightIsController = Random::Range(0, 2) == 1;
    rule.lowerIsController = Random::Range(0, 2) == 1;
    if (party.empty()) {
        Log::Error("Unable to select Wumbelin, level will not load.");
        return rule;
    }
    const WumbelinAttributes a = Wumbelin::ChooseRandomWumbelinAttribute();
    if (level >= 3) {
        const WumbelinAttributes b = Wumbelin::GetRandomWumbelinAttribute({a});
        const WumbelinAttributes c = Wumbelin::GetRandomWumbelinAttribute({a, b});
        const WumbelinAttributes d = Wumbelin::GetRandomWumbelinAttribute({a, b, c});
        rule.first = CriterionOf(SelectRandomWumbelin(party), a);
        rule.second = CriterionOf(SelectRandomWumbelin(party), b);
        rule.third = CriterionOf(SelectRandomWumbelin(party), c);
        rule.fourth = CriterionOf(SelectRandomWumbelin(party), d);
        return rule;
    }
    rule.first = CriterionOf(SelectRandomWumbelin(party), a);
    if (level <= 0) {
        // Only the allergic vertical troll (who, with no criteria, admits everyone) can be passed.
        (rule.lowerIsController ? rule.upperRejectsAll : rule.lowerRejectsAll) = true;
        return rule;
    }
    // Reads the trait of the first criterion, so it has to follow that assignment. It also comes
    // before the second attribute is drawn, which keeps the order of the draws.
    if (level == 2)
        rule.second = WumbelinAttribute(a, GetRandomWumbelinTrait(party, a, rule.first->TraitID()));
    const WumbelinAttributes b = Wumbelin::GetRandomWumbelinAttribute({a});
    const WumbelinAttribute vertical = CriterionOf(SelectRandomWumbelin(party), b);
    // The same vertical criterion goes into the second slot at level 1 and into the third at level
    // 2, just as VerticalCriteria reads them.
    if (level == 1) {
        rule.second = vertical;
        return rule;
    }
    rule.third = vertical;
    rule.fourth = WumbelinAttribute(b, GetRandomWumbelinTrait(party, b, vertical.TraitID()));
    return rule;
}

namespace {

void AddIf(std::vector<WumbelinAttribute>& out, const std::optional<WumbelinAttribute>& c) {
    if (c) out.push_back(*c);
}

}  // namespace

std::vector<WumbelinAttribute> RizudEzerAriraRule::HorizontalCriteria() const {
    std::vector<WumbelinAttribute> out;
    AddIf(out, first);
    // At level 1 the second slot belongs to the vertical pair. So level 1 gives one criterion here
    // and one there, while levels 2 and 3 give two and two.
    if (level >= 2) AddIf(out, second);
    return out;
}

std::vector<WumbelinAttribute> RizudEzerAriraRule::VerticalCriteria() const {
    std::vector<WumbelinAttribute> out;
    if (level == 1) AddIf(out, second);
    AddIf(out, third);
    AddIf(out, fourth);
    return out;
}

void RizudEzerAriraRule::Apply(Gatekeeper& left, Gatekeeper& right, Gatekeeper& upper, Gatekeeper& lower) const {
    (rightIsController ? right : left).Controller(true);
    (lowerIsController ? lower : upper).Controller(true);
    // After an empty party both flags are false and both lists below are empty, so the gatekeepers
    // get nothing but their Controller flags.
    upper.RejectAll(upperRejectsAll);
    lower.RejectAll(lowerRejectsAll);
    for (const WumbelinAttribute& c : HorizontalCriteria()) {
        left.AddAttribute(c);
        right.AddAttribute(c);
    }
    for (const WumbelinAttribute& c : VerticalCriteria()) {
        upper.AddAttribute(c);
        lower.AddAttribute(c);
    }
}

std::string RizudEzerAriraRule::Describe() const {
    std::string text = rightIsController ? "Right troll rejects: " : "Left troll rejects: ";
    for (const WumbelinAttribute& c : HorizontalCriteria()) text.append("\n").append(c.ToString());
    if (level <= 0) {
        // At level 0 the vertical pair has no criteria to list, so the text names the troll that
        // turns everybody away, which is the one that is not allergic.
        if (!lowerIsController && lowerRejectsAll) text += "\nLower troll rejects all Wumbelins";
        if (lowerIsController && upperRejectsAll) text += "\nUpper troll rejects all Wumbelins";
        return text;
    }
    text += lowerIsController ? "\nLower troll rejects: " : "\nUpper troll rejects: ";
    for (const WumbelinAttribute& c : VerticalCriteria()) text.append("\n").append(c.ToString());
    return text;
}

std::vector<std::string> RizudEzerAriraRule::StartData() const {
    // Trolls are numbered left 1, upper 2, lower 3, right 4. Criteria are logged under the
    // allergic troll of each pair only, although both trolls share them.
    const std::string horizontal = rightIsController ? "TROLL4_" : "TROLL1_";
    const std::string vertical = lowerIsController ? "TROLL3_" : "TROLL2_";
    std::vector<std::string> data;
    for (const WumbelinAttribute& c : HorizontalCriteria()) data.push_back(horizontal + c.ToTraceHavenString());
    if (level <= 0) {
        if (!lowerIsController && lowerRejectsAll) data.push_back("TROLL3_ALL");
        if (lowerIsController && upperRejectsAll) data.push_back("TROLL2_ALL");
    }
    for (const WumbelinAttribute& c : VerticalCriteria()) data.push_back(vertical + c.ToTraceHavenString());
    return data;
}

}  // namespace wbn
