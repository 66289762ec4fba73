/*
 * Holds the topping sets as bit masks and turns them into texts and verdicts. The adders and
 * removers change a mask and its count together, while the judging and text methods read the masks
 * alone. Digits writes a mask as code digits, and Mismatch walks two whole codes in step with
 * _toppings, so the bit order, the name tables and that list have to agree. The three verdicts
 * compare masks directly, with the first argument as the wish and the second as what was given.
 */
#include "puzzles/dovav_ozav/DovavOzavEntree.h"

#include "shell/DataManager.h"

namespace wbn {

namespace {

const char* const kPizzaNames[kPizzaToppingKinds] = {"PINEAPPLE", "PEPPER", "PEPPERONI", "MUSHROOM", "CHEESE"};
const char* const kSundaeNames[kSundaeToppingKinds] = {"WHIP", "SPRINKLES", "FUDGE"};

// Bit 0 comes first, so the text runs opposite to ordinary binary notation: flags 9 (PINEAPPLE and
// MUSHROOM) with 5 kinds give "10010".
std::string Digits(int flags, int kinds) {
    std::string out;
    for (int k = 0; k < kinds; ++k) out += (flags & (1 << k)) ? '1' : '0';
    return out;
}

std::string FlagNames(int flags, const char* const* names, int kinds, const char* none) {
    if (flags == 0) return none;
    std::string out;
    for (int k = 0; k < kinds; ++k) {
        if (!(flags & (1 << k))) continue;
        if (!out.empty()) out += '|';
        out += names[k];
    }
    // Bits above the known kinds stay visible as one number: with 5 kinds the known mask is 31, so
    // flags 33 give "PINEAPPLE|32".
    const int unknown = flags & ~((1 << kinds) - 1);
    if (unknown) out += (out.empty() ? "" : "|") + std::to_string(unknown);
    return out;
}

// "Mismatch" and the log names of the positions where `a` holds "1" and `b` holds "0".
std::string Mismatch(const std::string& a, const std::string& b) {
    std::string out = "Mismatch";
    for (std::size_t i = 0; i < a.size() && i < b.size() && i < DovavOzavEntree::_toppings.size(); ++i)
        if (a[i] == '1' && b[i] == '0') out += "_" + DovavOzavEntree::_toppings[i];
    return out;
}

}  // namespace

const std::vector<std::string> DovavOzavEntree::_toppings = {"Pineapple", "Pepper",  "Pepperoni", "Mushroom",
                                                             "Cheese",    "Cherry", "Sprinkles", "Fudge"};

std::string PizzaToppingName(int topping) {
    // A combined value equals no single bit, so 3 falls through to the empty text.
    for (int k = 0; k < kPizzaToppingKinds; ++k)
        if (topping == (1 << k)) return kPizzaNames[k];
    return "";
}

std::string SundaeToppingName(int topping) {
    for (int k = 0; k < kSundaeToppingKinds; ++k)
        if (topping == (1 << k)) return kSundaeNames[k];
    return "";
}

DovavOzavEntree DovavOzavEntree::WithFlags(int pizza, int sundae) {
    DovavOzavEntree e;
    e.pizzaToppingsFlags = pizza;
    e.sundaeToppingsFlags = sundae;
    return e;
}

void DovavOzavEntree::AddPizzaTopping(int topping) {
    // -1 has all bits set, so OR-ing a topping into it would change nothing; it is turned into the
    // empty set before the topping goes in.
    if (pizzaToppingsFlags == -1) pizzaToppingsFlags = 0;
    pizzaToppingsFlags |= topping;
    ++totalPizzaToppings;
}

void DovavOzavEntree::AddSundaeTopping(int topping) {
    if (sundaeToppingsFlags == -1) sundaeToppingsFlags = 0;
    sundaeToppingsFlags |= topping;
    ++totalSundaeToppings;
}

void DovavOzavEntree::RemovePizzaTopping(int topping) {
    pizzaToppingsFlags &= ~topping;
    --totalPizzaToppings;
}

void DovavOzavEntree::RemoveSundaeTopping(int topping) {
    sundaeToppingsFlags &= ~topping;
    --totalSundaeToppings;
}

bool DovavOzavEntree::DoesWantSundae() {
    DataManager* dm = DataManager::Instance();
    return dm && dm->CurrentPuzzleLevel() > 0;
}

std::string DovavOzavEntree::PizzaToTraceHavenString() const { return Digits(pizzaToppingsFlags, kPizzaToppingKinds); }

std::string DovavOzavEntree::SundaeToTraceHavenString() const {
    return Digits(sundaeToppingsFlags, kSundaeToppingKinds);
}

std::string DovavOzavEntree::ToString() const {
    return "Pizza: " + FlagNames(pizzaToppingsFlags, kPizzaNames, kPizzaToppingKinds, "SAUCEONLY") +
           ", Sundae: " + FlagNames(sundaeToppingsFlags, kSundaeNames, kSundaeToppingKinds, "ICECREAMONLY");
}

bool DovavOzavEntree::IsExactlyCorrect(const DovavOzavEntree& w, const DovavOzavEntree& g) {
    return w.pizzaToppingsFlags == g.pizzaToppingsFlags && w.sundaeToppingsFlags == g.sundaeToppingsFlags;
}

bool DovavOzavEntree::IsWrong(const DovavOzavEntree& w, const DovavOzavEntree& g) {
    // g & ~w leaves what was given beyond the wish. With wish 5, given 1 leaves 0, so a mere lack
    // is not wrong; given 3 leaves 2, which is.
    return ((g.pizzaToppingsFlags & ~w.pizzaToppingsFlags) | (g.sundaeToppingsFlags & ~w.sundaeToppingsFlags)) != 0;
}

bool DovavOzavEntree::IsAlmostCorrect(const DovavOzavEntree& w, const DovavOzavEntree& g) {
    return !IsExactlyCorrect(w, g) && !IsWrong(w, g);
}

std::string DovavOzavEntree::GetMissingToppingsString(const DovavOzavEntree& w, const DovavOzavEntree& g) {
    return Mismatch(w.ToTraceHavenString(), g.ToTraceHavenString());
}

std::string DovavOzavEntree::GetOffendingToppingsString(const DovavOzavEntree& w, const DovavOzavEntree& g) {
    // The arguments are swapped, so Mismatch picks the positions set in the given code and clear
    // in the wish.
    return Mismatch(g.ToTraceHavenString(), w.ToTraceHavenString());
}

}  // namespace wbn
