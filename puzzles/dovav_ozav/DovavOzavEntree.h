#pragma once
// A Dovav Ozav entree: a pizza with toppings and, from level 1 on, a sundae
// with toppings, held as two sets of topping bits. One record serves as a
// troll's wish, as the entree composed on the machine, as each delivered or
// pit entree and as what a pizza prop shows.
//
// Contracts:
// - The counts are kept by the add and remove operations only and are not
//   derived from the bits: adding a bit already set still counts it, removing
//   one not set still lowers the count. Callers remove only bits they set.
// - The judging tests and the codes read the bits alone: exactly one of
//   IsExactlyCorrect, IsWrong and IsAlmostCorrect holds for any wish and entree.
// - The entree code is eight "0"/"1" digits: PINEAPPLE, PEPPER, PEPPERONI,
//   MUSHROOM, CHEESE, then WHIP, SPRINKLES, FUDGE; the sundae part is written
//   at every level.
// - The mismatch texts name the code positions by their log names. Position 6
//   (WHIP) is logged as "Cherry": the research records have always said so
//   and their readers expect it, while the machine's "topping" key says "WHIP".
#include <string>
#include <vector>

namespace wbn {

enum DovavOzav_PizzaToppings {
    SAUCEONLY = 0,
    PINEAPPLE = 1,
    PEPPER = 2,
    PEPPERONI = 4,
    MUSHROOM = 8,
    CHEESE = 16,
};

enum DovavOzav_SundaeToppings {
    ICECREAMONLY = 0,
    WHIP = 1,
    SPRINKLES = 2,
    FUDGE = 4,
};

inline constexpr int kPizzaToppingKinds = 5;
inline constexpr int kSundaeToppingKinds = 3;

// The enumeration's member name of one topping bit ("PINEAPPLE"); "" for a value that is none.
std::string PizzaToppingName(int topping);
std::string SundaeToppingName(int topping);

class DovavOzavEntree {
public:
    int pizzaToppingsFlags = 0;
    int sundaeToppingsFlags = 0;
    int totalPizzaToppings = 0;
    int totalSundaeToppings = 0;

    // The log names of the eight code positions.
    static const std::vector<std::string> _toppings;

    DovavOzavEntree() = default;
    // An entree holding these bits, with both counts 0 (the copy a view or a prop keeps).
    static DovavOzavEntree WithFlags(int pizza, int sundae);

    void AddPizzaTopping(int topping);
    void AddSundaeTopping(int topping);
    void RemovePizzaTopping(int topping);
    void RemoveSundaeTopping(int topping);
    bool HasPizzaToppings(int toppings) const { return (pizzaToppingsFlags & toppings) == toppings; }
    bool HasSundaeToppings(int toppings) const { return (sundaeToppingsFlags & toppings) == toppings; }

    int TotalPizzaToppings() const { return totalPizzaToppings; }
    int TotalSundaeToppings() const { return totalSundaeToppings; }
    int TotalToppingCount() const { return totalPizzaToppings + totalSundaeToppings; }
    // The current puzzle level wants a sundae (above 0), whatever this entree holds.
    static bool DoesWantSundae();

    std::string ToTraceHavenString() const { return PizzaToTraceHavenString() + SundaeToTraceHavenString(); }
    std::string PizzaToTraceHavenString() const;
    std::string SundaeToTraceHavenString() const;
    // "Pizza: PINEAPPLE|MUSHROOM, Sundae: ICECREAMONLY" (the developer's view only).
    std::string ToString() const;

    static bool IsExactlyCorrect(const DovavOzavEntree& trollWants, const DovavOzavEntree& trollGiven);
    static bool IsWrong(const DovavOzavEntree& trollWants, const DovavOzavEntree& trollGiven);
    static bool IsAlmostCorrect(const DovavOzavEntree& trollWants, const DovavOzavEntree& trollGiven);
    // "Mismatch" and "_" + the log name of every topping the troll wants and was not given.
    static std::string GetMissingToppingsString(const DovavOzavEntree& trollWants, const DovavOzavEntree& trollGiven);
    // "Mismatch" and "_" + the log name of every topping the troll was given and does not want.
    static std::string GetOffendingToppingsString(const DovavOzavEntree& trollWants,
                                                  const DovavOzavEntree& trollGiven);
};

}  // namespace wbn
