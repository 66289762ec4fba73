/*
 * Draws the judging test panel and turns its tick boxes into two entrees. OnGUI draws both
 * columns, lets BuildEntrees carry any changed box over to the entrees, and has DoTest write the
 * verdicts into resultText. In every box array, element 0 belongs to the given entree and element
 * 1 to the wanted one.
 */
#include "puzzles/dovav_ozav/DovavOzavLogicTest.h"

#include <utility>

namespace wbn {

using namespace platform;

namespace {

const char* Bool(bool b) { return b ? "True" : "False"; }

constexpr Rect kFolded{452, 4, 120, 30};
constexpr Rect kPanel{312, 40, 400, 560};

}  // namespace

void DovavOzavLogicTest::Sync(DovavOzavEntree& e, bool pizza, int topping, bool ticked) {
    const bool held = pizza ? e.HasPizzaToppings(topping) : e.HasSundaeToppings(topping);
    // Stopping when box and entree agree keeps a topping from being added or removed twice. This
    // lets BuildEntrees go through all the boxes after a single change.
    if (ticked == held) return;
    if (pizza)
        ticked ? e.AddPizzaTopping(topping) : e.RemovePizzaTopping(topping);
    else
        ticked ? e.AddSundaeTopping(topping) : e.RemoveSundaeTopping(topping);
}

void DovavOzavLogicTest::BuildEntrees() {
    for (int side = 0; side < 2; ++side) {
        DovavOzavEntree& e = side == 0 ? given : wants;
        const auto i = static_cast<std::size_t>(side);
        Sync(e, true, CHEESE, hasCheese[i]);
        Sync(e, true, PEPPERONI, hasPepperoni[i]);
        Sync(e, true, PINEAPPLE, hasPineapple[i]);
        Sync(e, true, MUSHROOM, hasMushrooms[i]);
        Sync(e, true, PEPPER, hasPepper[i]);
        Sync(e, false, WHIP, hasWhip[i]);
        Sync(e, false, FUDGE, hasFudge[i]);
        Sync(e, false, SPRINKLES, hasSprinkles[i]);
    }
}

void DovavOzavLogicTest::DoTest() {
    resultText = "Given: " + given.ToString() + "\n" + "Wants: " + wants.ToString() + "\n" +
                 "Is Exactly Correct: " + Bool(DovavOzavEntree::IsExactlyCorrect(wants, given)) + "\n" +
                 "Is Wrong: " + Bool(DovavOzavEntree::IsWrong(wants, given)) + "\n" +
                 "Is Almost Correct: " + Bool(DovavOzavEntree::IsAlmostCorrect(wants, given)) + "\n";
}

bool DovavOzavLogicTest::Column(int side, const char* heading) {
    const auto i = static_cast<std::size_t>(side);
    bool changed = false;
    GUILayout::BeginVertical();
    GUILayout::Label(heading);
    using Box = std::pair<std::array<bool, 2>*, const char*>;
    for (const auto& [box, label] : {Box{&hasCheese, "hasCheese"}, Box{&hasPepperoni, "hasPepperoni"},
                                     Box{&hasPepper, "hasPepper"}, Box{&hasMushrooms, "hasMushrooms"},
                                     Box{&hasPineapple, "hasPineapple"}, Box{&hasWhip, "hasWhip"},
                                     Box{&hasSprinkles, "hasSprinkles"}, Box{&hasFudge, "hasFudge"}}) {
        const bool now = GUILayout::Toggle((*box)[i], label);
        // Compared before the new value is stored, and kept once true, so later unchanged boxes do
        // not hide an earlier change.
        changed = changed || now != (*box)[i];
        (*box)[i] = now;
    }
    GUILayout::EndVertical();
    return changed;
}

void DovavOzavLogicTest::OnGUI() {
    GUILayout::BeginArea(kFolded);
    if (GUILayout::Button(open_ ? "Close test" : "Logic test")) open_ = !open_;
    GUILayout::EndArea();
    if (!open_) return;
    GUI::Box(kPanel);
    GUILayout::BeginArea(kPanel);
    GUILayout::BeginHorizontal();
    // Both results are stored before they are combined. Calling Column inside the || would leave
    // out the second column whenever the first had changed.
    const bool givenChanged = Column(0, "Given");
    const bool wantsChanged = Column(1, "Wants");
    GUILayout::EndHorizontal();
    // Comes before the Test button, so that a test judges the boxes as they stand now.
    if (givenChanged || wantsChanged) BuildEntrees();
    if (GUILayout::Button("Test")) DoTest();
    resultText = GUILayout::TextArea(resultText);
    GUILayout::EndArea();
}

}  // namespace wbn
