#pragma once
// What the Dovav Ozav scene tests share: the running puzzle, its machine and
// trolls, entrees composed on the machine's toggles as a player's presses
// change them, and deliveries run to their end.
#include <algorithm>
#include <string>
#include <vector>

#include "actors/EventSequencer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "puzzles/dovav_ozav/DovavOzavController.h"
#include "puzzles/dovav_ozav/DovavOzavEntreeMachine.h"
#include "puzzles/dovav_ozav/DovavOzavTroll.h"
#include "shell/SecondaryAudioController.h"
#include "tests/puzzles/PuzzleFixture.h"

namespace wbn::testing {

// An entree with these pizza and sundae bits, each added once.
inline DovavOzavEntree Entree(int pizza, int sundae) {
    DovavOzavEntree e;
    for (int bit = 1; bit <= 16; bit <<= 1)
        if (pizza & bit) e.AddPizzaTopping(bit);
    for (int bit = 1; bit <= 4; bit <<= 1)
        if (sundae & bit) e.AddSundaeTopping(bit);
    return e;
}

class DovavOzavTest : public PuzzleTest {
protected:
    DovavOzavController& puzzle() { return *dynamic_cast<DovavOzavController*>(shell().ActiveModule()); }
    DovavOzavEntreeMachineController& machine() { return *puzzle()._entreeMachineController; }
    DovavOzavTroll& troll(int i) { return *puzzle()._trolls[static_cast<std::size_t>(i)]; }
    const DovavOzavEntree& wish(int i) { return *troll(i).PreferedEntree(); }

    // Starts in practice mode and runs until the first deliverer waits for an entree.
    void StartAt(int level, std::uint32_t seed) {
        StartPractice(Module::DovavOzav, level, seed);
        ASSERT_TRUE(RunUntilInput()) << logs().Dump();
    }
    bool RunUntilInput(int maxFrames = 1800) {
        return RunUntil([this] { return machine().SubmitInteractable(); }, maxFrames);
    }
    // Runs until the machine takes an entree again, or the puzzle has ended and its queue is idle.
    bool RunUntilSettled(int maxFrames = 2400) {
        return RunUntil([this] {
            if (machine().SubmitInteractable()) return true;
            EventSequencer* main = puzzle()._mainEventSequencer.get();
            return (puzzle()._isComplete || puzzle()._isFailed) && main && !main->IsRunning() && hud().arrowEnabled();
        }, maxFrames);
    }

    // Switches the toggles so that the machine composes exactly this entree.
    void Compose(const DovavOzavEntree& e) {
        for (std::size_t i = 0; i < machine().pizzaButtons.size(); ++i)
            machine().pizzaButtons[i]->SetIsOn((e.pizzaToppingsFlags & (1 << i)) != 0);
        for (std::size_t i = 0; i < machine().sundaeButtons.size(); ++i)
            machine().sundaeButtons[i]->SetIsOn((e.sundaeToppingsFlags & (1 << i)) != 0);
    }
    // Presses the submit button as its click does (only while it takes clicks).
    void Submit() {
        ASSERT_TRUE(machine().SubmitInteractable());
        machine().submitButton->onClick.Invoke();
    }
    // The names of a sequencer's queued steps, in queue order.
    static std::vector<std::string> StepNames(EventSequencer* seq) {
        std::vector<std::string> out;
        for (platform::Transform* child : seq->transform()->children()) out.push_back(child->gameObject()->name);
        return out;
    }
    // One-shot sounds playing now whose clip name contains the text.
    static int OneShots(const std::string& text) {
        int n = 0;
        if (auto* audio = SecondaryAudioController::Instance())
            for (platform::Transform* child : audio->transform()->children())
                if (child->gameObject()->name.find(text) != std::string::npos && !child->gameObject()->IsDestroying()) ++n;
        return n;
    }
    // The names of the main queue's steps that ran while the frames ran, each once, in order.
    std::vector<std::string> HeadNamesUntilSettled() {
        std::vector<std::string> names;
        RunUntil([&] {
            if (EventSequenceItem* head = puzzle()._mainEventSequencer->Head())
                if (names.empty() || names.back() != head->gameObject()->name) names.push_back(head->gameObject()->name);
            if (machine().SubmitInteractable()) return true;
            return (puzzle()._isComplete || puzzle()._isFailed) && !puzzle()._mainEventSequencer->IsRunning();
        }, 2400);
        return names;
    }
    // One delivery of the entree, to its end.
    void Deliver(const DovavOzavEntree& e) {
        Compose(e);
        Submit();
        ASSERT_TRUE(RunUntilSettled()) << logs().Dump();
    }
};

}  // namespace wbn::testing
