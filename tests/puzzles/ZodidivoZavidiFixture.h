#pragma once
// What the Zodidivo Zavidi scene tests share: the running puzzle, its two sides,
// creatures chosen by how the faces judge them, and drags as the creature's own
// pick-up and drop events deliver them.
#include <functional>
#include <string>
#include <vector>

#include "actors/DestinationGroup.h"
#include "actors/DropTargetController.h"
#include "actors/WumbelinController.h"
#include "puzzles/zodidivo_zavidi/BridgeAnimationController.h"
#include "puzzles/zodidivo_zavidi/ZodidivoZavidiController.h"
#include "tests/puzzles/PuzzleFixture.h"

namespace wbn::testing {

class ZodidivoZavidiTest : public PuzzleTest {
protected:
    ZodidivoZavidiController& zz() { return *dynamic_cast<ZodidivoZavidiController*>(shell().ActiveModule()); }

    DropTargetController* Zone(bool upper) {
        return upper ? zz()._upperBridgeDropTarget.get() : zz()._lowerBridgeDropTarget.get();
    }
    const Gatekeeper& Face(bool upper) { return upper ? zz().UpperFace() : zz().LowerFace(); }
    BridgeAnimationController* Bridge(bool upper) {
        return upper ? zz()._upperBridgeAnimationController.get() : zz()._lowerBridgeAnimationController.get();
    }
    DestinationGroup* Holding(bool upper) {
        return upper ? zz()._upperBridgeFailureDestinationGroup.get() : zz()._lowerBridgeFailureDestinationGroup.get();
    }
    DestinationGroup* Exit(bool upper) {
        return upper ? zz()._upperExitDestinationGroup.get() : zz()._lowerExitDestinationGroup.get();
    }

    // A draggable creature of the intro group or a holding area that the face of that side would
    // (or would not) let cross, other than those listed; none when there is none.
    WumbelinController* Creature(bool upper, bool passes, const std::vector<WumbelinController*>& besides = {}) {
        for (auto& ref : zz().Views()) {
            WumbelinController* wc = ref.get();
            if (!wc || !wc->Draggable()) continue;
            if (std::find(besides.begin(), besides.end(), wc) != besides.end()) continue;
            if (Face(upper).CheckWumbelin(*wc->Data()) == passes) return wc;
        }
        return nullptr;
    }

    void Pick(WumbelinController* wc) { wc->wumbelinPickedUp.Raise(wc); }
    void Drop(WumbelinController* wc, DropTargetController* target) { wc->wumbelinDropped.Raise(wc, target); }
    // Carries the creature onto a bridge's zone, as a drag does.
    void PutOnBridge(WumbelinController* wc, bool upper) {
        Pick(wc);
        Drop(wc, Zone(upper));
    }

    // Runs until nobody waits or crosses and both clips stand still.
    bool RunUntilQuiet(int maxFrames = 600) {
        return RunUntil([this] {
            return !zz().UpperWaiting() && !zz().LowerWaiting() && !zz().Crossing() && !Bridge(true)->IsPlaying() &&
                   !Bridge(false)->IsPlaying();
        }, maxFrames);
    }

    // One mistake: a creature onto the bridge whose face turns it away, to the end of its throw.
    void MakeMistake() {
        for (bool upper : {true, false}) {
            if (WumbelinController* wc = Creature(upper, false)) {
                PutOnBridge(wc, upper);
                ASSERT_TRUE(RunUntilQuiet());
                return;
            }
        }
        FAIL() << "nobody left to make a mistake with";
    }

    // One crossing: a creature onto the bridge whose face lets it over, to the end of its crossing.
    WumbelinController* Cross() {
        for (bool upper : {true, false}) {
            if (WumbelinController* wc = Creature(upper, true)) {
                PutOnBridge(wc, upper);
                EXPECT_TRUE(RunUntilQuiet());
                return wc;
            }
        }
        ADD_FAILURE() << "nobody left who can cross";
        return nullptr;
    }

    // Runs until every creature stands still (walks and crossings done).
    bool RunUntilStill(int maxFrames = 900) {
        return RunUntil([this] {
            for (auto& v : zz().Views())
                if (v && v->Walking()) return false;
            return !zz().Crossing();
        }, maxFrames);
    }
};

}  // namespace wbn::testing
