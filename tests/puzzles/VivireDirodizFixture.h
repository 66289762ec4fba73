#pragma once
// What the Vivire Dirodiz scene tests share: the running puzzle and its level
// object, parties of known creatures, drags as the bodies' own pick-up and
// drop events deliver them, the lever, and waits for a run to end.
#include <string>
#include <vector>

#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "puzzles/vivire_dirodiz/MirrorDropTarget.h"
#include "puzzles/vivire_dirodiz/MirrorDropTargetCollection.h"
#include "puzzles/vivire_dirodiz/MirrorDropTargetController.h"
#include "puzzles/vivire_dirodiz/MirrorLevel0.h"
#include "puzzles/vivire_dirodiz/MirrorShard.h"
#include "puzzles/vivire_dirodiz/MirrorSwitchController.h"
#include "puzzles/vivire_dirodiz/VivireDirodizController.h"
#include "tests/puzzles/PuzzleFixture.h"

namespace wbn::testing {

class VivireDirodizTest : public PuzzleTest {
protected:
    static Wumbelin Make(int code) { return Wumbelin::DecodeAppearance(code); }
    // `count` creatures of different appearances (codes 7, 38, 69, ...).
    static std::vector<Wumbelin> Party(int count) {
        std::vector<Wumbelin> party;
        for (int i = 0; i < count; ++i) party.push_back(Make((7 + 31 * i) % Wumbelin::APPEARANCE_COUNT));
        return party;
    }

    void StartAt(int level, const std::vector<Wumbelin>& party) {
        StartJourney(Module::VivireDirodiz, level, party);
        SettleIn();
    }
    void StartPracticeAt(int level, std::uint32_t seed) {
        StartPractice(Module::VivireDirodiz, level, seed);
        SettleIn();
    }
    // Until the walk-in and the first carts have come (the last walker arrives after about 4 s).
    void SettleIn() { RunSeconds(5); }

    VivireDirodizController& puzzle() { return *dynamic_cast<VivireDirodizController*>(shell().ActiveModule()); }
    MirrorLevel* level() { return puzzle().CurrentLevelObject(); }
    MirrorLevel0* level0() { return dynamic_cast<MirrorLevel0*>(level()); }
    MirrorSwitchController& lever() { return *puzzle().Switch(); }
    WumbelinController* View(int i) { return level()->WumbelinControllers()[static_cast<std::size_t>(i)].get(); }
    std::vector<MirrorShard*> Wall() {
        std::vector<MirrorShard*> out;
        for (const auto& s : puzzle().MirrorShards())
            if (s) out.push_back(s.get());
        return out;
    }
    static MirrorDropTarget* Place(MirrorDropTargetController* stack, int index) {
        return stack && stack->CurrentCollection() ? stack->CurrentCollection()->TargetAt(index) : nullptr;
    }

    // ---- Levels 0 and 1: a creature and a shard onto the platforms ----
    void PutOnLeftPlatform(WumbelinController* view) {
        view->wumbelinPickedUp.Raise(view);
        view->wumbelinDropped.Raise(view, Place(level()->_leftDropTargets.get(), 0));
    }
    void PutOnRightPlatform(MirrorShard* shard) {
        shard->shardPickedUp.Raise(shard);
        shard->shardDropped.Raise(shard, Place(level()->_rightDropTargets.get(), 0));
    }
    // A wall shard that shows the view's own appearance; none when the wall has none.
    MirrorShard* CopyOf(const WumbelinController* view) {
        for (MirrorShard* s : Wall())
            if (Wumbelin::CheckAppearanceEquality(*s->Data(), *view->Data())) return s;
        return nullptr;
    }
    // A wall shard that shows nobody waiting.
    MirrorShard* Stranger() {
        for (MirrorShard* s : Wall()) {
            bool someone = false;
            for (const auto& w : puzzle().PuzzleWumbelins()) someone = someone || Wumbelin::CheckAppearanceEquality(*s->Data(), *w);
            if (!someone) return s;
        }
        return nullptr;
    }

    // ---- The lever and runs ----
    void Pull() {
        ASSERT_TRUE(lever().IsEnabled()) << "the lever does not take a pull";
        lever().Click();
    }
    // Until the cart ride has ended and the lever asks to be pushed back (or no one is left).
    bool RunUntilRideEnds(int maxFrames = 600) {
        RunFrames(1);
        return RunUntil([this] { return !puzzle().IsPuzzleBusy() && !level()->RunPending(); }, maxFrames);
    }
    void PushBack() {
        ASSERT_TRUE(lever().IsEnabled()) << "the lever does not take a push";
        lever().Click();
    }
    // One whole run of the view with the shard at level 0 or 1: on, pull, ride, back.
    void Run(WumbelinController* view, MirrorShard* shard, bool pushBack = true) {
        PutOnLeftPlatform(view);
        PutOnRightPlatform(shard);
        RunFrames(2);
        Pull();
        ASSERT_TRUE(RunUntilRideEnds()) << logs().Dump();
        if (pushBack && !puzzle().PuzzleWumbelins().empty()) {
            PushBack();
            RunSeconds(1.5);
        }
    }
    bool Arrow() { return hud().arrowEnabled(); }
};

}  // namespace wbn::testing
