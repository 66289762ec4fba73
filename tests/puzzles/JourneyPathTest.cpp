// Whole journeys along the map's paths: each path's three puzzles played in turn, arriving at its rest stop.
#include <algorithm>
#include <string>
#include <vector>

#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "core/save/SaveStore.h"
#include "core/save/UserData.h"
#include "journey/reststop/RestStopController.h"
#include "journey/reststop/RestStopScenes.h"
#include "journey/reststop/RestStopVisit.h"
#include "journey/transitions/MapInterstitialController.h"
#include "journey/transitions/TransitionScenes.h"
#include "platform/object/Random.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "puzzles/dovav_ozav/DovavOzavController.h"
#include "puzzles/dovav_ozav/DovavOzavEntreeMachine.h"
#include "puzzles/dovav_ozav/DovavOzavTroll.h"
#include "puzzles/ferryboat/BoatSpotMarker.h"
#include "puzzles/ferryboat/FerryboatController.h"
#include "puzzles/rizud_ezer_arira/CaveProps.h"
#include "puzzles/rizud_ezer_arira/CaveTrollAnimationController.h"
#include "puzzles/rizud_ezer_arira/RizudEzerAriraController.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzController.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzGrid.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzTile.h"
#include "puzzles/zodidivo_zavidi/ZodidivoZavidiController.h"
#include "tests/puzzles/ToadsFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::ToadsTest;

namespace {

constexpr int kPartySize = 6;

std::vector<int> Sorted(std::vector<int> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The Toads tests' fixture lends its drags of a toad through the toad's own pointer handling.
class JourneyPathTest : public ToadsTest {
protected:
    void SetUp() override {
        ToadsTest::SetUp();
        // The real scenes between the puzzles, in place of their stand-ins.
        RegisterTransitionScenes(engine().scenes());
        RegisterTransitionTemplates(engine().templates());
        RegisterRestStopScenes(engine().scenes());
    }

    template <typename T>
    T& Active() {
        T* m = dynamic_cast<T*>(shell().ActiveModule());
        EXPECT_TRUE(m) << "the active module is " << ModuleName(shell().CurrentLoadedModule());
        return *m;
    }

    // Runs until the shell shows this module, ready and without its loading screen.
    bool RunUntilShown(Module m) {
        const bool shown = RunUntil([this, m] {
            return shell().CurrentLoadedModule() == m && !shell().ModuleIsLoading() && shell().ActiveModule() &&
                   !shell().LoadingScreenShown();
        }, 1800);
        RunFrames(2);
        return shown && logs().Contains("Module " + ModuleName(m) + " ready");
    }

    // The map transition after a puzzle, skipped by a press as soon as it takes one; true once
    // the next stop is shown.
    bool TravelTo(Module next) {
        if (!RunUntilShown(Module::MapInterstitial)) return false;
        auto& transition = Active<MapInterstitialController>();
        if (!RunUntil([&] { return transition.AllowClickToSkip(); }, 600)) return false;
        transition.OnClick();
        return RunUntilShown(next);
    }

    std::vector<int> Travelling() { return Sorted(dm().CurrentUserData()->currentParty.IDs()); }
    // Who stays behind goes back to the camp the path starts from.
    TravelParty& HomeOf(UserData& user) const {
        return home_ == Module::ZirovuzArad ? user.zirovuzAradParty : user.creatorParty;
    }
    std::vector<int> AtHome() { return Sorted(HomeOf(*dm().CurrentUserData()).IDs()); }
    static std::vector<int> IdsOf(const std::vector<Ref<WumbelinController>>& views) {
        std::vector<int> ids;
        for (const auto& v : views)
            if (v && v->Data()) ids.push_back(v->Data()->id());
        return Sorted(ids);
    }

    // The player's saved game as the store holds it now.
    UserData Saved() {
        UserData saved;
        EXPECT_EQ(SaveStore::ReadRecord(KeyValueStore::Current(), SaveStore::UserKey(dm().CurrentUserName()),
                                        "the journey test's read", saved),
                  SaveStore::ReadOutcome::Read);
        return saved;
    }

    // Both presses of the leave arrow (the second cuts the walk-off short); the exit record
    // must say `reason` and send exactly `travellers` on, the rest of the party back home.
    void Leave(const std::string& reason, const std::vector<int>& travellers, std::vector<int>& leftHome) {
        ASSERT_TRUE(RunUntil([this] { return hud().arrowEnabled(); }, 900));
        const std::vector<int> party = Travelling();
        logs().Clear();
        PressLeaveArrow();
        PressLeaveArrow();
        const auto exits = Records(WBNLogEventType::PUZZLE_EXIT);
        ASSERT_EQ(exits.size(), 1u);
        EXPECT_EQ(exits[0].Value("reason"), reason);
        EXPECT_EQ(exits[0].Value("numWumbelinsDeparting"), std::to_string(travellers.size()));
        EXPECT_EQ(exits[0].Value("leftBehindCount"), std::to_string(party.size() - travellers.size()));
        for (int id : party)
            if (!std::binary_search(travellers.begin(), travellers.end(), id)) leftHome.push_back(id);
        leftHome = Sorted(leftHome);
        EXPECT_EQ(Travelling(), travellers);
        EXPECT_EQ(AtHome(), leftHome);
    }

    // What the store holds once a puzzle is done: the position on the path and both parties.
    void ExpectSavedAfter(int puzzleIndex, const std::vector<int>& travellers, const std::vector<int>& leftHome,
                          int path = 0) {
        UserData saved = Saved();
        EXPECT_EQ(saved.currentPath, path);
        EXPECT_EQ(saved.currentIndexInPath, puzzleIndex);
        EXPECT_EQ(Sorted(saved.currentParty.IDs()), travellers);
        EXPECT_EQ(Sorted(HomeOf(saved).IDs()), leftHome);
    }

    // The path's end: the camp shows the travellers arriving, and the store holds them there, the path
    // completed and nobody travelling any more.
    void ArriveAt(Module end, int path, const std::vector<int>& travellers, const std::vector<int>& leftHome) {
        ASSERT_TRUE(TravelTo(end)) << logs().Dump();
        auto& camp = Active<RestStopController>();
        EXPECT_EQ(camp.newArrivalCount, static_cast<int>(travellers.size()));
        std::vector<int> arrived;
        for (const auto& w : camp.newWumbelins) arrived.push_back(w->id());
        EXPECT_EQ(Sorted(arrived), travellers);
        UserData saved = Saved();
        EXPECT_TRUE(saved.currentParty.IDs().empty());
        const TravelParty& there = end == Module::ZirovuzArad ? saved.zirovuzAradParty : saved.zizadAdarParty;
        EXPECT_EQ(Sorted(there.IDs()), travellers);
        EXPECT_EQ(Sorted(HomeOf(saved).IDs()), leftHome);
        EXPECT_TRUE(saved.pathLevels.GetPathCompleted(path));
    }

    // ---- The first rest stop's departure: sixteen arrive, and the upper arrow sends them on path 1 ----
    std::vector<int> DepartFromTheFirstRestStop() {
        ShellOptions::developerStart = {Module::Map, 0, 1u};
        SceneManager::LoadScene(MainController::MAIN_SCENE);
        WaitUntilShown();
        EXPECT_TRUE(PrepareRestStopVisit(dm(), {Module::ZirovuzArad, 16, 0})) << logs().Dump();
        home_ = Module::ZirovuzArad;
        shell().LoadModule(Module::ZirovuzArad);
        RunFrames(1);
        if (!RunUntilShown(Module::ZirovuzArad)) return {};
        auto& camp = Active<RestStopController>();
        EXPECT_TRUE(RunUntil([&] { return camp.StragglersArrived() == 3; }, 600));
        const std::vector<int> ground = Sorted(camp._groundDestinationGroup->GetIdsForAll());
        camp._upperPath->onClick.Invoke();
        EXPECT_TRUE(RunUntil([this] { return dm().CurrentUserData()->currentPath == 1; }, 600));
        return ground;
    }

    // ---- The ferry: one creature seated, whoever it is (nobody beside it to disagree with) ----
    std::vector<int> SeatOne() {
        auto& ferry = Active<FerryboatController>();
        EXPECT_TRUE(RunUntil([&] { return ferry.DraggingOn(); }, 900));
        WumbelinController* wc = ferry.Views().front().get();
        wc->wumbelinPickedUp.Raise(wc);
        wc->transform()->SetPosition(ferry.SeatMarker(0)->transform()->position());
        wc->wumbelinDropped.Raise(wc, ferry.SeatTarget(0));
        EXPECT_TRUE(ferry.Seats()->Contains(wc));
        return {wc->Data()->id()};
    }

    // ---- The pond: a toad whose feature runs from a row's first pad to the far shore takes a rider over ----
    static bool RowCrosses(ToadsTileType type, int row) {
        return wbn::testing::ReachesFarShore(
            {{0, row}}, [type](GridCell c) { return ToadsTileMovementController::CanOccupyTile(type, c); });
    }
    std::vector<int> RideOneAcross() {
        EXPECT_TRUE(RunUntil([] { return ToadsController::IsLevelStarted(); }, 900)) << logs().Dump();
        for (auto& toad : toads()._toadControllers) {
            for (int row = 0; row < kPondSize; ++row) {
                if (!RowCrosses(toad->TileType(), row)) continue;
                DragToRow(toad.get(), row);
                EXPECT_TRUE(RunUntil([this] { return ExitGroup().CountFilledSlots() == 1; }, 3000)) << logs().Dump();
                return Sorted(ExitGroup().GetIdsForAll());
            }
        }
        ADD_FAILURE() << "no toad has a way across the pond";
        return {};
    }

    // ---- The stones: the first creature whose stone the layout log names goes onto it, and the next
    // until a stone holding one of them has power ----
    std::vector<int> PowerOneStone() {
        auto& ru = Active<RuvazUzuzController>();
        EXPECT_TRUE(RunUntil([&] { return ru.IntroWalkEnded(); }, 900));
        RuvazUzuzGrid& grid = *RuvazUzuzGrid::Instance();
        const auto& views = ru.Views();
        for (const RuvazUzuzPlannedStone& stone : ru.Plan().Stones()) {
            if (stone.kind != RuvazUzuzPlannedStone::Kind::Creature) continue;
            RuvazUzuzTile* tile = grid.GetRuvazUzuzTile(stone.position);
            EXPECT_TRUE(logs().Contains("RuvazUzuz stone for creature " + std::to_string(stone.creature) + " ("));
            EXPECT_TRUE(logs().Contains("): tile " + tile->TraceHavenIDString() + " at ("));
            WumbelinController* wc = views[static_cast<std::size_t>(stone.creature)].get();
            wc->wumbelinPickedUp.Raise(wc);
            wc->wumbelinDropped.Raise(wc, tile->gameObject()->GetComponent<RuvazUzuzTileDropTarget>());
            if (ru.PoweredGridTiles() > 0) break;
        }
        std::vector<int> powered;
        for (const auto& v : views)
            if (v && ru.StoneOf(v.get()) && ru.StoneOf(v.get())->Powered()) powered.push_back(v->Data()->id());
        return Sorted(powered);
    }

    Module home_ = Module::WumbelinIsle;

    // ---- The bridges: one creature that a face lets over crosses ----
    std::vector<int> CrossOneBridge() {
        auto& zz = Active<ZodidivoZavidiController>();
        EXPECT_TRUE(RunUntil([&] { return zz.IntroWalkEnded(); }, 600));
        for (bool upper : {true, false}) {
            const Gatekeeper& face = upper ? zz.UpperFace() : zz.LowerFace();
            for (auto& v : zz.Views()) {
                WumbelinController* wc = v.get();
                if (!wc || !wc->Draggable() || !face.CheckWumbelin(*wc->Data())) continue;
                wc->wumbelinPickedUp.Raise(wc);
                wc->wumbelinDropped.Raise(wc, upper ? zz._upperBridgeDropTarget.get() : zz._lowerBridgeDropTarget.get());
                EXPECT_TRUE(RunUntil([&] { return !zz.UpperWaiting() && !zz.LowerWaiting() && !zz.Crossing(); }, 900));
                return {wc->Data()->id()};
            }
        }
        ADD_FAILURE() << "nobody in the party can cross a bridge";
        return {};
    }

    // ---- The caves: one creature that both trolls of a path let in goes in ----
    std::vector<int> AdmitOneIntoACave() {
        auto& rea = Active<RizudEzerAriraController>();
        EXPECT_TRUE(RunUntil([&] { return rea.IntrosPlayed(); }, 900));
        const auto passes = [](const Ref<CaveTrollAnimationController>& troll, const Wumbelin& w) {
            return troll->GetComponent<CaveTrollController>()->GateKeeper().CheckWumbelin(w);
        };
        for (CavesDropTargetController* path : {rea._leftUpperPathDropTarget.get(), rea._leftLowerPathDropTarget.get(),
                                                rea._rightLowerPathDropTarget.get(), rea._rightUpperPathDropTarget.get()}) {
            for (auto& v : rea.Views()) {
                WumbelinController* wc = v.get();
                if (!wc || !wc->Draggable() || !rea._introDestinationGroup->Contains(wc)) continue;
                if (!passes(path->_firstTroll, *wc->Data()) || !passes(path->_secondTroll, *wc->Data())) continue;
                wc->wumbelinPickedUp.Raise(wc);
                wc->wumbelinDropped.Raise(wc, path);
                EXPECT_TRUE(RunUntil([&] {
                    if (rea.Moving() || !rea.Waiting().empty()) return false;
                    for (auto& other : rea.Views())
                        if (other && other->Walking()) return false;
                    return true;
                }, 1500));
                return {wc->Data()->id()};
            }
        }
        ADD_FAILURE() << "nobody in the party is let into a cave";
        return {};
    }

    // ---- The pizza stand: the first troll's wish, delivered, feeds everyone ----
    void DeliverTheFirstWish() {
        auto& stand = Active<DovavOzavController>();
        DovavOzavEntreeMachineController& machine = *stand._entreeMachineController;
        ASSERT_TRUE(RunUntil([&] { return machine.SubmitInteractable(); }, 1800)) << logs().Dump();
        const DovavOzavEntree& wish = *stand._trolls[0]->PreferedEntree();
        for (std::size_t i = 0; i < machine.pizzaButtons.size(); ++i)
            machine.pizzaButtons[i]->SetIsOn((wish.pizzaToppingsFlags & (1 << i)) != 0);
        for (std::size_t i = 0; i < machine.sundaeButtons.size(); ++i)
            machine.sundaeButtons[i]->SetIsOn((wish.sundaeToppingsFlags & (1 << i)) != 0);
        machine.submitButton->onClick.Invoke();
        ASSERT_TRUE(RunUntil([&] { return stand._isComplete && hud().arrowEnabled(); }, 2400)) << logs().Dump();
    }
};

TEST_F(JourneyPathTest, APartyPlaysThroughThePathsPuzzlesAndArrivesAtTheRestStopWithEveryStepSaved) {
    Random::InitState(7u);
    StartJourney(Module::ZodidivoZavidi, 0, Wumbelin::GenerateRandomSetFreeplay(kPartySize));
    ASSERT_EQ(Travelling().size(), static_cast<std::size_t>(kPartySize));
    std::vector<int> leftHome;

    // The bridges: two cross, the others go home.
    std::vector<int> travellers = CrossOneBridge();
    for (int id : CrossOneBridge()) travellers.push_back(id);
    travellers = Sorted(travellers);
    ASSERT_EQ(travellers.size(), 2u);
    ASSERT_NO_FATAL_FAILURE(Leave("SUCCESSFULLY_MOVED_SOME", travellers, leftHome));
    ExpectSavedAfter(0, travellers, leftHome);

    // The caves get exactly who crossed; one goes in, the other goes home from here.
    ASSERT_TRUE(TravelTo(Module::RizudEzerArira)) << logs().Dump();
    EXPECT_EQ(Saved().currentIndexInPath, 1);
    EXPECT_EQ(IdsOf(Active<RizudEzerAriraController>().Views()), travellers);
    travellers = AdmitOneIntoACave();
    ASSERT_EQ(travellers.size(), 1u);
    ASSERT_NO_FATAL_FAILURE(Leave("SUCCESSFULLY_MOVED_SOME", travellers, leftHome));
    ExpectSavedAfter(1, travellers, leftHome);

    // The pizza stand gets them too and feeds them.
    ASSERT_TRUE(TravelTo(Module::DovavOzav)) << logs().Dump();
    EXPECT_EQ(Saved().currentIndexInPath, 2);
    EXPECT_EQ(IdsOf(Active<DovavOzavController>().Views()), travellers);
    ASSERT_NO_FATAL_FAILURE(DeliverTheFirstWish());
    ASSERT_NO_FATAL_FAILURE(Leave("SUCCESSFULLY_MOVED_ALL", travellers, leftHome));
    ExpectSavedAfter(2, travellers, leftHome);

    // The rest stop: the path's end, where the travellers arrive and stay.
    ASSERT_NO_FATAL_FAILURE(ArriveAt(Module::ZirovuzArad, 0, travellers, leftHome));
    EXPECT_EQ(leftHome.size() + travellers.size(), static_cast<std::size_t>(kPartySize)) << "nobody is lost";
}

TEST_F(JourneyPathTest, APartyLeavesTheFirstRestStopPlaysThroughPathOneAndArrivesAtTheSecondWithEveryStepSaved) {
    Random::InitState(11u);
    ListEx::Seed(11u);
    const std::vector<int> party = DepartFromTheFirstRestStop();
    ASSERT_EQ(party.size(), 16u) << logs().Dump();
    EXPECT_EQ(Travelling(), party);
    std::vector<int> leftHome;

    // The ferry sails with one creature; the dock goes back to the camp.
    ASSERT_TRUE(TravelTo(Module::Ferryboat)) << logs().Dump();
    EXPECT_EQ(Saved().currentIndexInPath, 0);
    EXPECT_EQ(IdsOf(Active<FerryboatController>().Views()), party);
    std::vector<int> travellers = SeatOne();
    ASSERT_NO_FATAL_FAILURE(Leave("SUCCESSFULLY_MOVED_SOME", travellers, leftHome));
    ExpectSavedAfter(0, travellers, leftHome, 1);

    // The pond gets the ferry's passenger, and a toad takes it over.
    ASSERT_TRUE(TravelTo(Module::Toads)) << logs().Dump();
    EXPECT_EQ(Saved().currentIndexInPath, 1);
    EXPECT_EQ(IdsOf(Active<ToadsController>().Views()), travellers);
    EXPECT_EQ(RideOneAcross(), travellers);
    ASSERT_NO_FATAL_FAILURE(Leave("SUCCESSFULLY_MOVED_ALL", travellers, leftHome));
    ExpectSavedAfter(1, travellers, leftHome, 1);

    // The stones get the rider; on its own powered stone it is saved.
    ASSERT_TRUE(TravelTo(Module::RuvazUzuz)) << logs().Dump();
    EXPECT_EQ(Saved().currentIndexInPath, 2);
    EXPECT_EQ(IdsOf(Active<RuvazUzuzController>().Views()), travellers);
    EXPECT_EQ(PowerOneStone(), travellers);
    ASSERT_NO_FATAL_FAILURE(Leave("SUCCESSFULLY_MOVED_ALL", travellers, leftHome));
    ExpectSavedAfter(2, travellers, leftHome, 1);

    // The second rest stop: the path's end, where the travellers arrive and stay.
    ASSERT_NO_FATAL_FAILURE(ArriveAt(Module::ZizadAdar, 1, travellers, leftHome));
    EXPECT_EQ(leftHome.size() + travellers.size(), party.size()) << "nobody is lost";
}

}  // namespace
