#pragma once
// A developer's panel for trying the Dovav Ozav judging rules by hand: tick
// the toppings of a given and of a wanted entree, press "Test", and read how
// IsExactlyCorrect, IsWrong and IsAlmostCorrect decide. Drawn with the
// developer GUI; it works in any scene that carries it (Dovav Ozav carries it
// with developer content only). It starts folded to one small button so that
// it covers nothing of the game until a developer opens it.
//
// Contracts: the two entrees follow the boxes exactly, once per change of a
// box (their counts never drift from their bits); "Test" writes the result.
#include <array>
#include <string>

#include "platform/ui/ImGui.h"
#include "puzzles/dovav_ozav/DovavOzavEntree.h"

namespace wbn {

class DovavOzavLogicTest : public platform::GuiBehaviour {
public:
    std::array<bool, 2> hasCheese{}, hasPepperoni{}, hasPepper{}, hasMushrooms{}, hasPineapple{}, hasWhip{},
        hasFudge{}, hasSprinkles{};
    DovavOzavEntree given;
    DovavOzavEntree wants;
    std::string resultText;

    void OnGUI() override;
    // Brings both entrees in line with the boxes: a ticked box's topping is added once, an
    // unticked one's removed once.
    void BuildEntrees();
    void DoTest();

    bool Open() const { return open_; }
    void Open(bool open) { open_ = open; }

private:
    // One column of boxes for element `side`; true when a box changed.
    bool Column(int side, const char* heading);
    static void Sync(DovavOzavEntree& e, bool pizza, int topping, bool ticked);

    bool open_ = false;
};

}  // namespace wbn
