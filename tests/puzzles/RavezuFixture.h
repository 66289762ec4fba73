#pragma once
// What the Ravezu scene tests share: the running puzzle, journey parties of
// known creatures, drops as the creature's own pick-up and drop events
// deliver them, and waits for the intro, a chase and the bees to end.
#include <algorithm>
#include <string>
#include <vector>

#include "actors/DestinationGroup.h"
#include "actors/DropTargetController.h"
#include "actors/WumbelinController.h"
#include "puzzles/ravezu/DururController.h"
#include "puzzles/ravezu/RavezuBeehiveController.h"
#include "puzzles/ravezu/RavezuController.h"
#include "tests/puzzles/PuzzleFixture.h"

namespace wbn::testing {

class RavezuTest : public PuzzleTest {
protected:
    // n different creatures (appearance codes 0, 39, 78, ...).
    static std::vector<Wumbelin> Party(int n) {
        std::vector<Wumbelin> party;
        for (int i = 0; i < n; ++i) party.push_back(Wumbelin::DecodeAppearance((i * 39) % 625));
        return party;
    }

    // A journey with the party at that level, run until the party may be dragged.
    void Start(const std::vector<Wumbelin>& party, int level = 0) {
        StartJourney(Module::Ravezu, level, party);
        ASSERT_TRUE(RunUntil([this] { return ravezu().IntroDone() || party_empty(); }, 900)) << logs().Dump();
        RunFrames(2);
    }
    bool party_empty() { return ravezu().Wumbelins().empty(); }

    RavezuController& ravezu() { return *dynamic_cast<RavezuController*>(shell().ActiveModule()); }
    WumbelinController* View(int i) { return ravezu().Views()[static_cast<std::size_t>(i)].get(); }
    DururController* DururOfMember(int i) { return ravezu().DururOf(View(i)->Data().get()); }
    bool OnBeeBranch(int i) { return ravezu().CheckForBranchDurur(DururOfMember(i)) != -1; }
    // Party members whose durur sits on the bee branch (or does not), in party order.
    std::vector<int> Members(bool onBeeBranch) {
        std::vector<int> out;
        for (int i = 0; i < static_cast<int>(ravezu().Views().size()); ++i)
            if (OnBeeBranch(i) == onBeeBranch) out.push_back(i);
        return out;
    }
    DestinationGroup& WumbelinQueue() { return *ravezu()._wbnChaseEndDestination; }
    DestinationGroup& RavezuQueue() { return *ravezu()._ravezuChaseEndPosition; }
    DestinationGroup& Waiting() { return *ravezu()._introDestinationGroup; }
    int HiveState() { return ravezu()._beeHiveBranch->state; }

    void Pick(WumbelinController* wc) { wc->wumbelinPickedUp.Raise(wc); }
    void Drop(WumbelinController* wc, DropTargetController* target) { wc->wumbelinDropped.Raise(wc, target); }
    // Carries party member i onto the path (or the waiting area, or nowhere), as a drag does.
    void DropOnPath(int i) { DropOn(i, ravezu()._wbnPathDropTarget.get(), {-700, -620, 0}); }
    void DropOn(int i, DropTargetController* target, platform::Vector3 at) {
        WumbelinController* wc = View(i);
        Pick(wc);
        wc->transform()->SetPosition(at);
        Drop(wc, target);
    }

    bool ChaseRunning() {
        return ravezu().CurrentWumbelin() || ravezu().IsPlayingRavezuSound() || ravezu().WaitingWumbelin();
    }
    // Runs until no chase runs or waits (the bees' flight, once begun, keeps the notice flag set).
    bool RunUntilChasesEnd(int maxFrames = 1500) {
        return RunUntil([this] { return !ChaseRunning() || ravezu().RavezuExitingScreen(); }, maxFrames) &&
               RunUntil([this] { return !ravezu().CurrentWumbelin(); }, maxFrames);
    }
    // Drops member i on the path and runs until its chase has ended.
    void Chase(int i) {
        DropOnPath(i);
        ASSERT_TRUE(RunUntilChasesEnd()) << "the chase of member " << i << " never ended\n" << logs().Dump();
        RunFrames(20);
    }
    bool Arrow() { return hud().arrowEnabled(); }
};

}  // namespace wbn::testing
