// Dovav Ozav's level set-up: the trolls that play, the toppings the machine
// offers, the deal of the wishes, their balancing, and the level 3 pit entrees.
#include <algorithm>

#include "actors/EventSequencer.h"
#include "core/util/ListEx.h"
#include "platform/object/Log.h"
#include "puzzles/dovav_ozav/DovavOzavController.h"
#include "puzzles/dovav_ozav/DovavOzavEntreeMachine.h"
#include "puzzles/dovav_ozav/DovavOzavEntreeView.h"
#include "puzzles/dovav_ozav/DovavOzavTroll.h"
#include "puzzles/dovav_ozav/Slot.h"

namespace wbn {

using namespace platform;

namespace {

// One row of the table below, which is indexed by level. The sundae value -1 of level 0 makes the
// loop in Deal run zero times, so no sundae topping is dealt there.
struct LevelSettings {
    int triesBeforePenalty, minToppings, trolls, pizza, sundae;
};

// By level: the penalty limit, the fewest toppings wanted in all, the trolls, the toppings offered.
constexpr LevelSettings kLevels[] = {
    {6, 2, 1, 5, -1},
    {7, 3, 2, 4, 2},
    {7, 3, 3, 5, 2},
    {7, 4, 3, 5, 3},
};

// The topping a liked-topping value stands for, added to the entree.
void AddLiked(DovavOzavEntree& e, int value) {
    // The sign tells the kind: 4 adds the pizza topping with bit 4, -2 adds the sundae topping
    // with bit 2.
    if (value > 0)
        e.AddPizzaTopping(value);
    else
        e.AddSundaeTopping(-value);
}

}  // namespace

void DovavOzavController::PreparePuzzle() {
    const int level = CurrentLevel();
    Log::Info("Dovav Ozav Level: " + std::to_string(level));
    // Comes before the level start, whose deals add buttons to the machine and, in level 3,
    // entrees to its pit.
    if (DovavOzavEntreeMachineController* machine = _entreeMachineController.get()) machine->Init();
    switch (level) {
        case 0: StartLevel0(); break;
        case 1: StartLevel1(); break;
        case 2: StartLevel2(); break;
        case 3: StartLevel3(); break;
        // An unknown level sets up nothing further, which also keeps kLevels from being indexed
        // outside its four rows.
        default: Log::Error("Invalid Difficulty: " + std::to_string(level)); break;
    }
}

void DovavOzavController::StartLevel0() { StartLevel(0); }
void DovavOzavController::StartLevel1() { StartLevel(1); }
void DovavOzavController::StartLevel2() { StartLevel(2); }
void DovavOzavController::StartLevel3() { StartLevel(3); }

// The order matters. Holders and BalancePass read setUpLevel_, the deals need the active trolls,
// balancing needs both deals and _minToppings, and the pit entrees draw from the balanced wishes.
void DovavOzavController::StartLevel(int level) {
    const LevelSettings& s = kLevels[level];
    setUpLevel_ = level;
    _triesBeforePenalty = s.triesBeforePenalty;
    _minToppings = s.minToppings;
    ActivateTrolls(s.trolls);
    AddPizzaToppings(s.pizza);
    AddSundaeToppings(s.sundae);
    BalanceToppings();
    if (level == 3) GenerateInitialRejectEntrees();
}

// ---- The trolls ----

void DovavOzavController::DeactivateTrolls() {
    _activeTrolls = 0;
    for (auto& troll : _trolls)
        if (troll) troll->Active(false);
}

void DovavOzavController::ActivateTrolls(int count) {
    DeactivateTrolls();
    // Set before ActiveTrolls is called, since that function reads it.
    _activeTrolls = count;
    EventSequencer* main = _mainEventSequencer.get();
    if (main) {
        auto* start = EventSequence_TimeDelay::GetNewTimeDelay();
        start->gameObject()->name = "Start Time Delay";
        main->AddDataToQueue(start);
    }
    const std::vector<DovavOzavTroll*> trolls = ActiveTrolls();
    for (std::size_t i = 0; i < trolls.size(); ++i) {
        trolls[i]->Active(true);
        if (main) main->AddSequenceToSequencer(trolls[i]->GetIntroSequence(i + 1 == trolls.size()));
    }
    if (main) main->AddSequenceToSequencer(QueueNextWumbelin());
    // The spare troll is on only during the set-up; BalanceToppings switches it off at its end.
    if (DovavOzavTroll* spare = _otherTroll.get()) spare->Active(true);
}

std::vector<DovavOzavTroll*> DovavOzavController::Holders() const {
    std::vector<DovavOzavTroll*> holders = ActiveTrolls();
    // Below level 3 the spare can be dealt toppings too, so some offered toppings may be wanted by
    // no playing troll. In level 3 every dealt topping goes to a playing one.
    if (setUpLevel_ < 3 && _otherTroll) holders.push_back(_otherTroll.get());
    return holders;
}

// ---- The deal ----

RandomGenerator DovavOzavController::DealGenerator() { return RandomGenerator(Random::Shared().Next()); }

void DovavOzavController::AddPizzaToppings(int numberOfToppings) { Deal(numberOfToppings, true); }

void DovavOzavController::AddSundaeToppings(int numberOfToppings) { Deal(numberOfToppings, false); }

// Offers n toppings of one kind on the machine and hands each to one randomly drawn holder.
// Topping k is the bit 1 << k, so n = 3 deals 1, 2 and 4. A holder may receive several or none,
// which BalanceToppings evens out later.
void DovavOzavController::Deal(int n, bool pizza) {
    (pizza ? _maxPizzaToppings : _maxSundaeToppings) = n;
    // The generator is seeded by a single draw from the shared one, so a deal advances the shared
    // generator by one step however many toppings it hands out.
    RandomGenerator rng = DealGenerator();
    if (DovavOzavEntreeMachineController* machine = _entreeMachineController.get())
        pizza ? machine->AddPizzaToppingButtons(n) : machine->AddSundaeToppingButtons(n);
    const std::vector<DovavOzavTroll*> holders = Holders();
    if (holders.empty()) return;
    for (int k = 0; k < n; ++k) {
        DovavOzavTroll* holder = holders[static_cast<std::size_t>(rng.Range(0, static_cast<int>(holders.size())))];
        pizza ? holder->AddPizzaTopping(1 << k) : holder->AddSundaeTopping(1 << k);
    }
}

// ---- Balancing ----

int DovavOzavController::CountWished(const std::vector<DovavOzavTroll*>& trolls) const {
    int total = 0;
    for (DovavOzavTroll* t : trolls) {
        const int size = t->GetTotalToppingCount();
        // One troll without a wish makes the whole count 0, so that balancing goes on however much
        // the others want: sizes 4, 0 and 3 give 0, not 7.
        if (size == 0) return 0;
        total += size;
    }
    return total;
}

// Moves at most one topping and returns whether it did. Receivers are tried from the front and
// donors from the back; the last entry is never a receiver, so a spare appended there only gives.
// In level 0, a troll with 0 and a spare with 5 become 1 and 4, then 2 and 3 on the next pass,
// which reaches the minimum of 2.
bool DovavOzavController::BalancePass(std::vector<DovavOzavTroll*>& l, RandomGenerator& rng) {
    const int n = static_cast<int>(l.size());
    for (int r = 0; r <= n - 2; ++r) {
        DovavOzavTroll* receiver = l[static_cast<std::size_t>(r)];
        for (int d = n - 1; d >= 0; --d) {
            if (d == r) continue;
            DovavOzavTroll* donor = l[static_cast<std::size_t>(d)];
            const int size = donor->GetTotalToppingCount();
            // A donor needs at least as many toppings as the receiver, and at least one.
            if (size < receiver->GetTotalToppingCount() || size == 0) continue;
            // Level 0 has only pizza toppings; elsewhere the kind is drawn anew for each donor
            // that qualifies. A donor without any topping of that kind is passed over, and
            // otherwise its lowest bit moves.
            const bool pizza = setUpLevel_ == 0 || rng.Range(0, 2) == 0;
            const int kinds = pizza ? _maxPizzaToppings : _maxSundaeToppings;
            for (int k = 0; k < kinds; ++k) {
                const int bit = 1 << k;
                if (pizza ? !donor->HasPizzaTopping(bit) : !donor->HasSundaeTopping(bit)) continue;
                if (pizza) {
                    donor->RemovePizzaTopping(bit);
                    receiver->AddPizzaTopping(bit);
                } else {
                    donor->RemoveSundaeTopping(bit);
                    receiver->AddSundaeTopping(bit);
                }
                return true;
            }
        }
    }
    return false;
}

void DovavOzavController::BalanceToppings() {
    RandomGenerator rng = DealGenerator();
    std::vector<DovavOzavTroll*> l = ActiveTrolls();
    DovavOzavTroll* spare = _otherTroll.get();
    int total = CountWished(l);
    int passes = 0, idle = 0;
    while (total < _minToppings) {
        // A pass may move nothing (a kind drawn that the donor lacks), but a table that can never
        // be balanced must not hold the puzzle's start for ever.
        if (idle >= kMaxIdleBalancePasses || passes >= kMaxBalancePasses) {
            Log::Warning("Dovav Ozav could not balance the wishes after " + std::to_string(passes) +
                         " passes: the trolls want " + std::to_string(total) + " toppings in all");
            break;
        }
        ++passes;
        // The spare joins the list for the pass only, so that CountWished sees just the playing
        // trolls.
        if (spare) l.push_back(spare);
        const bool moved = BalancePass(l, rng);
        if (spare) l.pop_back();
        // Counts passes in a row that moved nothing; any move starts it again from 0.
        idle = moved ? 0 : idle + 1;
        total = CountWished(l);
    }
    if (spare) spare->Active(false);
}

// ---- The level 3 pit ----

void DovavOzavController::GenerateInitialRejectEntrees() {
    const std::vector<DovavOzavTroll*> t = ActiveTrolls();
    if (t.size() < 3) return;
    const int t0 = t[0]->GetTotalToppingCount(), t1 = t[1]->GetTotalToppingCount(), t2 = t[2]->GetTotalToppingCount();
    // Index of the troll with the most wishes, the earliest on a tie: sizes 2, 3, 3 give 1. The
    // lines below name the other two in ascending order.
    const std::size_t r = t0 < t1 ? (t1 < t2 ? 2 : 1) : (t0 < t2 ? 2 : 0);
    const std::size_t a = r == 0 ? 1 : 0;
    const std::size_t b = r == 2 ? 1 : 2;
    const std::optional<int> h = t[r]->GetRandomLikedTopping();
    std::optional<int> g;
    // Draws again until the topping differs from the first. The limit ends the search for a troll
    // that has only one wish.
    for (int draw = 0; h && draw < kMaxPitDraws && !g; ++draw)
        if (auto v = t[r]->GetRandomLikedTopping(); v && *v != *h) g = v;
    const std::optional<int> l = t[a]->GetRandomLikedTopping();
    const std::optional<int> m = t[b]->GetRandomLikedTopping();
    if (!h || !g || !l || !m) {
        Log::Warning("Dovav Ozav has too few wished toppings for its pit entrees; the pit stays empty");
        return;
    }
    std::vector<DovavOzavEntree> pit(4);
    // Each entree joins one of two toppings of the richest troll with one topping of another
    // troll, in all four combinations.
    const int pairs[4][2] = {{*h, *l}, {*h, *m}, {*g, *l}, {*g, *m}};
    for (std::size_t i = 0; i < 4; ++i) {
        AddLiked(pit[i], pairs[i][0]);
        AddLiked(pit[i], pairs[i][1]);
    }
    ListEx::Randomize(pit);
    for (std::size_t i = 0; i < pit.size(); ++i) {
        if (DovavOzavEntreeViewSWF* view = DovavOzavEntreeViewFactory::GenerateEntreeView(pit[i], true)) {
            // Has to be set before UpdateLayerSorting, so that the four entrees get different
            // places in the layer.
            view->_orderInLayer = static_cast<int>(i);
            view->UpdateLayerSorting();
            if (SlotController* group = rejectGroup.get()) group->SnapIntoPosition(view->gameObject());
        }
        // Registered even when no view could be made, under the same kind of code that Judge later
        // uses to ask for an instance ID.
        if (DovavOzavEntreeMachineController* machine = _entreeMachineController.get())
            machine->AddPreexistingPitEntree(pit[i].ToTraceHavenString());
    }
}

}  // namespace wbn
