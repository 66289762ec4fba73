#pragma once
// What the Rizud Ezer Arira scene tests share: the running puzzle, its paths and
// trolls, creatures chosen by how the trolls of a path judge them, and drags
// as the creature's own pick-up and drop events deliver them.
#include <algorithm>
#include <string>
#include <vector>

#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "puzzles/rizud_ezer_arira/CaveProps.h"
#include "puzzles/rizud_ezer_arira/CaveTrollAnimationController.h"
#include "puzzles/rizud_ezer_arira/RizudEzerAriraController.h"
#include "tests/puzzles/PuzzleFixture.h"

namespace wbn::testing {

enum class CavePath { UpperLeft, LowerLeft, LowerRight, UpperRight };
enum class Verdict { Admitted, RefusedFirst, RefusedSecond };

class RizudEzerAriraTest : public PuzzleTest {
protected:
    static constexpr CavePath kPaths[] = {CavePath::UpperLeft, CavePath::LowerLeft, CavePath::LowerRight,
                                          CavePath::UpperRight};

    RizudEzerAriraController& rea() { return *dynamic_cast<RizudEzerAriraController*>(shell().ActiveModule()); }

    CavesDropTargetController* Target(CavePath p) {
        switch (p) {
            case CavePath::UpperLeft: return rea()._leftUpperPathDropTarget.get();
            case CavePath::LowerLeft: return rea()._leftLowerPathDropTarget.get();
            case CavePath::LowerRight: return rea()._rightLowerPathDropTarget.get();
            case CavePath::UpperRight: return rea()._rightUpperPathDropTarget.get();
        }
        return nullptr;
    }
    CaveTrollAnimationController* Troll(const platform::Ref<CaveTrollController>& t) {
        return t->GetComponent<CaveTrollAnimationController>();
    }
    const Gatekeeper& Gate(const CaveTrollAnimationController* troll) {
        return troll->GetComponent<CaveTrollController>()->GateKeeper();
    }
    DestinationGroup* Intro() { return rea()._introDestinationGroup.get(); }

    Verdict VerdictOf(CavePath p, const WumbelinController* wc) {
        const Wumbelin& w = *wc->Data();
        if (!Gate(Target(p)->_firstTroll.get()).CheckWumbelin(w)) return Verdict::RefusedFirst;
        if (!Gate(Target(p)->_secondTroll.get()).CheckWumbelin(w)) return Verdict::RefusedSecond;
        return Verdict::Admitted;
    }
    // A draggable creature of the start area (or a holding area) that the path's trolls would judge
    // so, other than those listed; none when there is none.
    WumbelinController* Creature(CavePath p, Verdict v, const std::vector<WumbelinController*>& besides = {}) {
        for (auto& ref : rea().Views()) {
            WumbelinController* wc = ref.get();
            if (!wc || !wc->Draggable() || !Intro()->Contains(wc)) continue;
            if (std::find(besides.begin(), besides.end(), wc) != besides.end()) continue;
            if (VerdictOf(p, wc) == v) return wc;
        }
        return nullptr;
    }

    void Pick(WumbelinController* wc) { wc->wumbelinPickedUp.Raise(wc); }
    void Drop(WumbelinController* wc, DropTargetController* target) { wc->wumbelinDropped.Raise(wc, target); }
    void PutOnPath(WumbelinController* wc, CavePath p) {
        Pick(wc);
        Drop(wc, Target(p));
    }

    bool WaitForIntros() {
        return RunUntil([this] { return rea().IntrosPlayed(); }, 900);
    }
    // Until nobody is judged or waits, nobody walks and no troll plays.
    bool RunUntilIdle(int maxFrames = 1500) {
        return RunUntil([this] {
            if (rea().Moving() || !rea().Waiting().empty()) return false;
            for (auto& v : rea().Views())
                if (v && v->Walking()) return false;
            for (CaveTrollAnimationController* t : rea().CaveTrolls())
                if (t->IsPlaying()) return false;
            return true;
        }, maxFrames);
    }
    // One creature through the path as judged; the one that went, or none.
    WumbelinController* Play(CavePath p, Verdict v) {
        WumbelinController* wc = Creature(p, v);
        if (!wc) return nullptr;
        PutOnPath(wc, p);
        EXPECT_TRUE(RunUntilIdle());
        return wc;
    }
    // A path on which some creature waiting now would be judged so.
    bool PathFor(Verdict v, CavePath& out) {
        for (CavePath p : kPaths)
            if (Creature(p, v)) {
                out = p;
                return true;
            }
        return false;
    }
};

}  // namespace wbn::testing
