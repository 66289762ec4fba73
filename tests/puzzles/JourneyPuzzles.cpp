// How the journey tests get creatures through each puzzle: as a child who has found the rule, through
// the creatures' own pick-up and drop events and the puzzles' own controls, each rule read from the puzzle.
#include <map>

#include "actors/DestinationGroup.h"
#include "puzzles/dezuvur_azer/DezuvurAzerController.h"
#include "puzzles/dezuvur_azer/DezuvurAzerGrid.h"
#include "puzzles/dezuvur_azer/DezuvurAzerGridController.h"
#include "puzzles/dezuvur_azer/MudballMachineController.h"
#include "puzzles/dovav_ozav/DovavOzavController.h"
#include "puzzles/dovav_ozav/DovavOzavEntreeMachine.h"
#include "puzzles/dovav_ozav/DovavOzavTroll.h"
#include "puzzles/ferryboat/BoatSpotMarker.h"
#include "puzzles/ferryboat/FerryboatController.h"
#include "puzzles/ravezu/DururController.h"
#include "puzzles/ravezu/RavezuController.h"
#include "puzzles/rizud_ezer_arira/CaveProps.h"
#include "puzzles/rizud_ezer_arira/CaveTrollAnimationController.h"
#include "puzzles/rizud_ezer_arira/RizudEzerAriraController.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzController.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzGrid.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzTile.h"
#include "puzzles/vivire_dirodiz/MirrorDropTarget.h"
#include "puzzles/vivire_dirodiz/MirrorDropTargetCollection.h"
#include "puzzles/vivire_dirodiz/MirrorDropTargetController.h"
#include "puzzles/vivire_dirodiz/MirrorLevel.h"
#include "puzzles/vivire_dirodiz/MirrorShard.h"
#include "puzzles/vivire_dirodiz/MirrorSwitchController.h"
#include "puzzles/vivire_dirodiz/VivireDirodizController.h"
#include "puzzles/vivur_izudivur/DoorController.h"
#include "puzzles/vivur_izudivur/DoorGridController.h"
#include "puzzles/vivur_izudivur/VivurIzudivurController.h"
#include "puzzles/zerur_aved/TileMarker.h"
#include "puzzles/zerur_aved/ZerurAvedController.h"
#include "puzzles/zodidivo_zavidi/ZodidivoZavidiController.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidController.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidGrid.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidPad.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "tests/puzzles/DezuvurAzerFixture.h"
#include "tests/puzzles/JourneyPathFixture.h"
#include "tests/puzzles/ZozuzidivureRedidSolver.h"

namespace wbn::testing {

using namespace platform;

namespace {

// Plays each puzzle by reading its rule from the running controllers and then acting through
// pick-up and drop events, buttons and levers. The functions share one shape: wait until the
// puzzle accepts input, choose a creature and a place that fit, drop it, and wait for the puzzle
// to settle before the next move. Most return the sorted ids of those who got through, which the
// journey tests compare with the party that arrives at the next stop. When a puzzle never opens
// they return an empty list. The limit here is far above any party size, so loops given it end
// when creatures or targets run out.
constexpr int kEveryone = 1 << 20;

// The creature is moved between the two events, so whoever handles the drop finds it already at
// the new position.
void Carry(WumbelinController* wc, Vector3 to, DropTargetController* target) {
    wc->wumbelinPickedUp.Raise(wc);
    wc->transform()->SetPosition(to);
    wc->wumbelinDropped.Raise(wc, target);
}

// Lifted and let go over the target where it stands.
void DropOn(WumbelinController* wc, DropTargetController* target) {
    wc->wumbelinPickedUp.Raise(wc);
    wc->wumbelinDropped.Raise(wc, target);
}

}  // namespace

// ---- The bridges: each creature onto the bridge whose face lets it over ----

std::vector<int> JourneyPathTest::CrossBridges(int howMany) {
    // Active has already recorded a failure when the module is another one; a missed intro shows
    // only as the empty result.
    auto* zz = Active<ZodidivoZavidiController>();
    if (!zz || !RunUntil([&] { return zz->IntroWalkEnded(); }, 600)) return {};
    std::vector<int> crossed;
    for (auto& v : zz->Views()) {
        if (static_cast<int>(crossed.size()) == howMany) break;
        WumbelinController* wc = v.get();
        // This check is what makes a second call pick someone new, since the loop starts from the
        // first view again each time.
        if (!wc || !wc->Draggable()) continue;
        // The upper face is asked first, so a creature that both would take goes over the upper
        // bridge. One that neither takes is left where it is and does not count.
        const bool upper = zz->UpperFace().CheckWumbelin(*wc->Data());
        if (!upper && !zz->LowerFace().CheckWumbelin(*wc->Data())) continue;
        DropOn(wc, upper ? zz->_upperBridgeDropTarget.get() : zz->_lowerBridgeDropTarget.get());
        // Both bridges must be empty before the next drop, so that no creature is dropped while
        // another is still waiting or crossing.
        EXPECT_TRUE(RunUntil([&] { return !zz->UpperWaiting() && !zz->LowerWaiting() && !zz->Crossing(); }, 900));
        crossed.push_back(wc->Data()->id());
    }
    EXPECT_FALSE(crossed.empty()) << "nobody in the party can cross a bridge";
    return Sorted(crossed);
}

std::vector<int> JourneyPathTest::CrossOneBridge() { return CrossBridges(1); }
std::vector<int> JourneyPathTest::CrossEveryoneOver() { return CrossBridges(kEveryone); }

// ---- The caves: each creature onto a path whose two trolls both let it in ----

std::vector<int> JourneyPathTest::AdmitIntoCaves(int howMany) {
    auto* rea = Active<RizudEzerAriraController>();
    if (!rea || !RunUntil([&] { return rea->IntrosPlayed(); }, 900)) return {};
    // The gate sits on a component beside the troll's animation controller, so it is fetched from
    // there on each question.
    const auto passes = [](const Ref<CaveTrollAnimationController>& troll, const Wumbelin& w) {
        return troll->GetComponent<CaveTrollController>()->GateKeeper().CheckWumbelin(w);
    };
    std::vector<int> admitted;
    for (auto& v : rea->Views()) {
        if (static_cast<int>(admitted.size()) == howMany) break;
        WumbelinController* wc = v.get();
        // Creatures that have left the intro group are skipped, which keeps a later pass from
        // sending anyone in twice.
        if (!wc || !wc->Draggable() || !rea->_introDestinationGroup->Contains(wc)) continue;
        for (CavesDropTargetController* path : {rea->_leftUpperPathDropTarget.get(), rea->_leftLowerPathDropTarget.get(),
                                                rea->_rightLowerPathDropTarget.get(), rea->_rightUpperPathDropTarget.get()}) {
            // One refusal by either troll rules the path out, and the next of the four is tried.
            if (!passes(path->_firstTroll, *wc->Data()) || !passes(path->_secondTroll, *wc->Data())) continue;
            DropOn(wc, path);
            // Checks all the views as well as the one just dropped: the next drop waits until
            // nobody is walking, moving or queued.
            EXPECT_TRUE(RunUntil([&] {
                if (rea->Moving() || !rea->Waiting().empty()) return false;
                for (auto& other : rea->Views())
                    if (other && other->Walking()) return false;
                return true;
            }, 1500));
            admitted.push_back(wc->Data()->id());
            // Without this the same creature would also be dropped on any later path that suits
            // it.
            break;
        }
    }
    EXPECT_FALSE(admitted.empty()) << "nobody in the party is let into a cave";
    return Sorted(admitted);
}

std::vector<int> JourneyPathTest::AdmitOneIntoACave() { return AdmitIntoCaves(1); }
std::vector<int> JourneyPathTest::AdmitEveryoneIntoTheCaves() { return AdmitIntoCaves(kEveryone); }

// ---- The pizza stand: the first troll's wish, delivered, feeds everyone ----

void JourneyPathTest::DeliverTheFirstWish() {
    auto* stand = Active<DovavOzavController>();
    ASSERT_NE(stand, nullptr);
    DovavOzavEntreeMachineController& machine = *stand->_entreeMachineController;
    // Toppings are set only once the machine can take an order, which may need a long wait.
    ASSERT_TRUE(RunUntil([&] { return machine.SubmitInteractable(); }, 1800)) << logs().Dump();
    const DovavOzavEntree& wish = *stand->_trolls[0]->PreferedEntree();
    // Bit i of the flags belongs to button i. Flags of 5, binary 101, switch buttons 0 and 2 on
    // and the others off. Every button is set either way, so nothing chosen earlier stays in the
    // order.
    for (std::size_t i = 0; i < machine.pizzaButtons.size(); ++i)
        machine.pizzaButtons[i]->SetIsOn((wish.pizzaToppingsFlags & (1 << i)) != 0);
    for (std::size_t i = 0; i < machine.sundaeButtons.size(); ++i)
        machine.sundaeButtons[i]->SetIsOn((wish.sundaeToppingsFlags & (1 << i)) != 0);
    machine.submitButton->onClick.Invoke();
    // Completion alone is not enough, because the Leave that follows needs the arrow as well.
    ASSERT_TRUE(RunUntil([&] { return stand->_isComplete && hud().arrowEnabled(); }, 2400)) << logs().Dump();
}

// A fatal failure during the delivery ends only that function, so the ids come back regardless and
// the failure stays on record in the test.
std::vector<int> JourneyPathTest::FeedEveryone() {
    DeliverTheFirstWish();
    auto* stand = Active<DovavOzavController>();
    return stand ? IdsOf(stand->Views()) : std::vector<int>{};
}

// ---- The ferry: one creature seated, whoever it is (nobody beside it to disagree with) ----

std::vector<int> JourneyPathTest::SeatOne() {
    auto* ferry = Active<FerryboatController>();
    if (!ferry || !RunUntil([&] { return ferry->DraggingOn(); }, 900)) return {};
    // Takes the first view without a search, so the party must not be empty.
    WumbelinController* wc = ferry->Views().front().get();
    // Marker and target share index 0: the creature is placed at the seat whose drop target
    // receives it.
    Carry(wc, ferry->SeatMarker(0)->transform()->position(), ferry->SeatTarget(0));
    EXPECT_TRUE(ferry->Seats()->Contains(wc));
    return {wc->Data()->id()};
}

// ---- The pond: a toad whose feature runs from a row's first pad to the far shore takes a rider over ----

std::vector<int> JourneyPathTest::RideOneAcross() {
    EXPECT_TRUE(RunUntil([] { return ToadsController::IsLevelStarted(); }, 900)) << logs().Dump();
    // Searches from column 0 of the row over cells this toad's type may occupy, and says whether
    // the far shore can be reached. The toad itself is not moved by the question.
    const auto crosses = [](ToadsTileType type, int row) {
        return ReachesFarShore({{0, row}},
                               [type](GridCell c) { return ToadsTileMovementController::CanOccupyTile(type, c); });
    };
    for (auto& toad : toads()._toadControllers) {
        for (int row = 0; row < kPondSize; ++row) {
            // Toads are tried in turn, each over all rows, and the first workable pair is used;
            // the rest stay untouched.
            if (!crosses(toad->TileType(), row)) continue;
            DragToRow(toad.get(), row);
            // Waits for exactly one filled slot, so the exit group has to be empty when this is
            // called.
            EXPECT_TRUE(RunUntil([this] { return ExitGroup().CountFilledSlots() == 1; }, 3000)) << logs().Dump();
            return Sorted(ExitGroup().GetIdsForAll());
        }
    }
    ADD_FAILURE() << "no toad has a way across the pond";
    return {};
}

// ---- The stones: the first creature whose stone the layout log names goes onto it, and the next
// until a stone holding one of them has power ----

std::vector<int> JourneyPathTest::PowerOneStone() {
    auto* ru = Active<RuvazUzuzController>();
    if (!ru || !RunUntil([&] { return ru->IntroWalkEnded(); }, 900)) return {};
    RuvazUzuzGrid& grid = *RuvazUzuzGrid::Instance();
    const auto& views = ru->Views();
    for (const RuvazUzuzPlannedStone& stone : ru->Plan().Stones()) {
        // The plan also holds stones of other kinds, which have no creature to place.
        if (stone.kind != RuvazUzuzPlannedStone::Kind::Creature) continue;
        RuvazUzuzTile* tile = grid.GetRuvazUzuzTile(stone.position);
        EXPECT_TRUE(logs().Contains("RuvazUzuz stone for creature " + std::to_string(stone.creature) + " ("));
        EXPECT_TRUE(logs().Contains("): tile " + tile->TraceHavenIDString() + " at ("));
        // The planned number is an index into the views and not a creature's id; ids are read only
        // for the result.
        WumbelinController* wc = views[static_cast<std::size_t>(stone.creature)].get();
        wc->wumbelinPickedUp.Raise(wc);
        wc->wumbelinDropped.Raise(wc, tile->gameObject()->GetComponent<RuvazUzuzTileDropTarget>());
        // A creature's stone may get no power when it is placed, so placing goes on until some
        // tile is powered. Those set down before that stay on their stones.
        if (ru->PoweredGridTiles() > 0) break;
    }
    std::vector<int> powered;
    // Only creatures whose own stone has power are returned, which can be fewer than were placed.
    for (const auto& v : views)
        if (v && ru->StoneOf(v.get()) && ru->StoneOf(v.get())->Powered()) powered.push_back(v->Data()->id());
    return Sorted(powered);
}

// ---- The forest: the bee branch's dururs chase their creatures until the bees chase every durur away,
// so that nobody is left behind ----

std::vector<int> JourneyPathTest::StirTheHive() {
    auto* forest = Active<RavezuController>();
    // An empty party also ends the wait, since it may have no intro to finish; the check for the
    // bee branch then reports the problem.
    if (!forest || !RunUntil([&] { return forest->IntroDone() || forest->Wumbelins().empty(); }, 900)) return {};
    RunFrames(2);
    std::vector<WumbelinController*> beeBranch;
    // An answer of -1 means this creature's durur is not on the bee branch. The list is complete
    // before the first creature is carried, so the chases cannot change who is chosen.
    for (auto& v : forest->Views())
        if (v && forest->CheckForBranchDurur(forest->DururOf(v->Data().get())) != -1) beeBranch.push_back(v.get());
    EXPECT_FALSE(beeBranch.empty()) << "no durur sits on the bee branch";
    for (WumbelinController* wc : beeBranch) {
        DropTargetController* path = forest->_wbnPathDropTarget.get();
        Carry(wc, path->transform()->position(), path);
        // Two outcomes end the wait: the Ravezu is leaving the screen, or the forest is quiet with
        // no creature current or waiting and no sound playing.
        EXPECT_TRUE(RunUntil([&] {
            return forest->RavezuExitingScreen() ||
                   (!forest->CurrentWumbelin() && !forest->IsPlayingRavezuSound() && !forest->WaitingWumbelin());
        }, 1500)) << logs().Dump();
        // The first wait can end on the Ravezu's exit while a creature is still current, so this
        // one lets it finish.
        EXPECT_TRUE(RunUntil([&] { return !forest->CurrentWumbelin(); }, 1500));
        RunFrames(20);
    }
    EXPECT_TRUE(forest->RavezuExitingScreen()) << "the bees never came";
    EXPECT_TRUE(forest->LostWumbelins().empty());
    return IdsOf(forest->Views());
}

// ---- The hotel: each creature to the column its column trait has (the next free one for a trait no
// guest showed yet); at the first level only columns tell ----

std::vector<int> JourneyPathTest::Lodge(int howMany) {
    auto* hotel = Active<VivurIzudivurController>();
    if (!hotel || !RunUntil([&] { return hotel->IntroStarted(); }, 300)) return {};
    hotel->CancelIntro();  // a press cuts the squirrel's welcome short
    RunFrames(2);
    EXPECT_TRUE(hotel->DraggingOn());
    DoorGridController& doors = *hotel->Doors();
    // The loop below picks doors by column only and always in row 0, which works only while no
    // vertical attribute is in use.
    EXPECT_EQ(doors.verticalAttribute, WumbelinAttributes::NONE) << "the journey plays the first level";
    std::map<int, int> columnOfTrait;
    std::vector<int> inside;
    for (auto& v : hotel->Views()) {
        if (static_cast<int>(inside.size()) == howMany) break;
        WumbelinController* wc = v.get();
        const int trait = wc->Data()->GetTraitValue(doors.horizontalAttribute);
        // The map's size is read before the insertion, so a new trait gets the next column and a
        // known one keeps its own. Traits 3, 1, 3 go to columns 0, 1, 0.
        const int column = columnOfTrait.try_emplace(trait, static_cast<int>(columnOfTrait.size())).first->second;
        DoorController* door = doors.Door(0, column, -1);
        // More distinct traits than columns would end here, and those already inside are still
        // returned.
        if (!door) {
            ADD_FAILURE() << "no door in column " << column;
            break;
        }
        const Vector2 mat = door->GetDoormatPosition();
        Carry(wc, {mat.x, mat.y + 40, 0}, door->GetComponentInChildren<DropTargetController>());
        EXPECT_TRUE(RunUntil([&] { return !hotel->DropInProgress(); }, 600)) << logs().Dump();
        // The door must list the creature; a negative index means it does not.
        EXPECT_GE(door->GetIndexOfWumbelin(wc), 0) << "refused at the door of its column";
        inside.push_back(wc->Data()->id());
    }
    return Sorted(inside);
}

std::vector<int> JourneyPathTest::LodgeOne() { return Lodge(1); }
std::vector<int> JourneyPathTest::LodgeEveryone() { return Lodge(kEveryone); }

// ---- The wall: balls aimed at the tiles with dots, each flinging its dots' worth onto the wall ----

std::vector<int> JourneyPathTest::HitDotTiles(int howMany) {
    auto* da = Active<DezuvurAzerController>();
    if (!da) return {};
    MudballMachineController& machine = *da->_mudballMachineController;
    if (!RunUntil([&] { return da->Initialized() && machine.ArrowOn(); }, 1500)) {
        ADD_FAILURE() << "the mud machine never got its first ball\n" << logs().Dump();
        return {};
    }
    // Counts shots and not creatures: one tile can fling several, so the result may hold more ids
    // than `howMany`.
    for (int shots = 0; shots < howMany; ++shots) {
        DezuvurAzerTile* target = nullptr;
        // The search starts over for every shot, because each hit changes which dotted tiles are
        // left.
        for (DezuvurAzerTile* t : da->_gridController->Grid()->AllTiles())
            if (t->_value > 0 && !t->_hit) {
                target = t;
                break;
            }
        if (!target) break;
        dezuvur_test::FireAt(machine, *target);
        // The arrow does not have to return: after the last ball the mud may be empty or the
        // puzzle finished, and waiting for the arrow alone would run out of frames. Launches,
        // refills and flying tiles must be over in each case.
        EXPECT_TRUE(RunUntil([&] {
            return da->WumbelinsToLaunch() == 0 && !da->Launching() && !da->RefillUnderWay() &&
                   (machine.ArrowOn() || da->MudIsEmpty() || da->Finished()) && !da->TileInFlight();
        }, 1800)) << logs().Dump();
    }
    return Sorted(da->_wallGroup->GetIdsForAll());
}

std::vector<int> JourneyPathTest::HitOneDotTile() { return HitDotTiles(1); }
std::vector<int> JourneyPathTest::HitEveryDotTile() {
    std::vector<int> flung = HitDotTiles(kEveryone);
    auto* da = Active<DezuvurAzerController>();
    // Firing stops when no dotted tile is left, and the puzzle may need some more frames to
    // declare itself finished.
    EXPECT_TRUE(da && RunUntil([&] { return da->Finished(); }, 900)) << "everyone on the wall wins";
    return flung;
}

// ---- The temple floor: each creature onto a free tile of its own ----

std::vector<int> JourneyPathTest::PutOnTheirTiles(int howMany) {
    auto* za = Active<ZerurAvedController>();
    if (!za || !RunUntil([&] { return za->IntroWalkEnded(); }, 900)) return {};
    DestinationGroup& tiles = *za->_tileDestinationGroup;
    std::vector<int> placed;
    for (auto& v : za->Views()) {
        if (static_cast<int>(placed.size()) == howMany) break;
        WumbelinController* wc = v.get();
        int free = -1;
        // Takes the first free tile among the creature's own, with no thought for who comes later,
        // so the order of the views matters.
        for (int t : za->TilesOf(*wc))
            if (!tiles.SlotIsOccupied(t)) {
                free = t;
                break;
            }
        if (free < 0) {
            ADD_FAILURE() << "no tile of its own is free for creature " << wc->Data()->id();
            // The others are still placed; the list then comes out shorter than the party.
            continue;
        }
        TileMarker* tile = za->Tile(free);
        Carry(wc, tile->transform()->position(), tile->GetComponent<DropTargetController>());
        EXPECT_TRUE(RunUntil([&] { return !za->SequenceRunning(); }, 900));
        placed.push_back(wc->Data()->id());
    }
    return Sorted(placed);
}

std::vector<int> JourneyPathTest::PutOneOnItsTile() { return PutOnTheirTiles(1); }
std::vector<int> JourneyPathTest::PutEveryoneOnTheirTiles() { return PutOnTheirTiles(kEveryone); }

// ---- The mirror machine: a waiting creature and the shard that shows it, the lever pulled; at the
// first level a shard that copies the creature is its match ----

std::vector<int> JourneyPathTest::RideAcrossTheMirror(int howMany) {
    auto* puzzle = Active<VivireDirodizController>();
    if (!puzzle) return {};
    RunSeconds(5);  // the walk-in and the first carts
    MirrorLevel* level = puzzle->CurrentLevelObject();
    if (!level) {
        ADD_FAILURE() << "no level was set up\n" << logs().Dump();
        return {};
    }
    // Gives the first place of the stack's current collection, or null when the stack or its
    // collection is not there. It is asked anew for each ride, so it follows a change of
    // collection.
    const auto place = [](MirrorDropTargetController* stack) {
        return stack && stack->CurrentCollection() ? stack->CurrentCollection()->TargetAt(0) : nullptr;
    };
    std::vector<int> crossed;
    while (static_cast<int>(crossed.size()) < howMany && !puzzle->PuzzleWumbelins().empty()) {
        WumbelinController* rider = nullptr;
        MirrorShard* match = nullptr;
        for (const auto& v : level->WumbelinControllers()) {
            if (!v || !v->Draggable()) continue;
            // The whole appearance has to agree, not just one trait. The loop does not stop at a
            // match, so with several equal shards the last one is used.
            for (const auto& s : puzzle->MirrorShards())
                if (s && Wumbelin::CheckAppearanceEquality(*s->Data(), *v->Data())) match = s.get();
            if (match) {
                rider = v.get();
                break;
            }
        }
        if (!rider) {
            ADD_FAILURE() << "no waiting creature has its shard on the wall";
            break;
        }
        rider->wumbelinPickedUp.Raise(rider);
        rider->wumbelinDropped.Raise(rider, place(level->_leftDropTargets.get()));
        // The creature goes to the left stack and its shard to the right, both before the lever is
        // tested.
        match->shardPickedUp.Raise(match);
        match->shardDropped.Raise(match, place(level->_rightDropTargets.get()));
        RunFrames(2);
        MirrorSwitchController& lever = *puzzle->Switch();
        if (!lever.IsEnabled()) {
            ADD_FAILURE() << "the lever does not take a pull";
            break;
        }
        lever.Click();
        // One frame passes before the wait, so that it does not judge the puzzle by its state at
        // the moment of the click.
        RunFrames(1);
        EXPECT_TRUE(RunUntil([&] { return !puzzle->IsPuzzleBusy() && !level->RunPending(); }, 600)) << logs().Dump();
        crossed.push_back(rider->Data()->id());
        // After the last creature the lever is left as it is, since no further run needs it.
        if (!puzzle->PuzzleWumbelins().empty() && lever.IsEnabled()) {
            lever.Click();  // pushed back for the next run
            RunSeconds(1.5);
        }
    }
    // The puzzle's count covers all its rides, so this holds only if nobody had crossed before the
    // call.
    EXPECT_EQ(puzzle->SuccessfulWumbelins(), static_cast<int>(crossed.size()));
    return Sorted(crossed);
}

std::vector<int> JourneyPathTest::RideOneAcrossTheMirror() { return RideAcrossTheMirror(1); }
std::vector<int> JourneyPathTest::RideEveryoneAcrossTheMirror() { return RideAcrossTheMirror(kEveryone); }

// ---- The workshop: the solver's launches for the board the puzzle drew, one bubble at a time ----

std::vector<int> JourneyPathTest::FloatEveryoneHome() {
    auto* zz = Active<ZozuzidivureRedidController>();
    if (!zz || !RunUntil([&] { return zz->IntroWalkEnded(); }, 900) || !zz->LoadedAsset()) {
        ADD_FAILURE() << "the workshop never opened its board\n" << logs().Dump();
        return {};
    }
    // Keeps the puzzle's own order, because the solver names creatures by their position in this
    // list and the same number is used on the views below.
    const PoolCreatures party(zz->Wumbelins().begin(), zz->Wumbelins().end());
    const ZozuzidivureRedidSolver solver(*zz->LoadedAsset(), zz->Rules().RoleValues(zz->DrawnAsset()->_solutionAlgorithm));
    const auto plan = solver.Solve(party);
    // The solver's reason goes into the failure, so a board without a plan can be told from a
    // launch that went wrong.
    if (!plan.solved) {
        ADD_FAILURE() << zz->LoadedAsset()->name << " has no plan for the party: " << plan.why;
        return {};
    }
    // The launches are played strictly in the plan's order.
    for (const auto& launch : plan.plan) {
        const auto& pad = solver.Pads()[static_cast<std::size_t>(launch.pad)];
        WumbelinController* wc = zz->Views()[static_cast<std::size_t>(launch.creature)].get();
        GameObject* cell = ZozuzidivureRedidGrid::CellAt(pad.x, pad.y);
        auto* button = cell ? cell->GetComponentInChildren<ZozuzidivureRedidTilePlatformButton>(true) : nullptr;
        if (!wc || !button) {
            ADD_FAILURE() << "creature " << launch.creature << " or its pad is gone";
            break;
        }
        DropOn(wc, button->DropTarget());
        RunFrames(1);
        // Each bubble must come to rest before the next launch, as the plan counts on one at a
        // time.
        EXPECT_TRUE(RunUntil([&] { return zz->AtRest(); }, 4000)) << logs().Dump();
    }
    EXPECT_TRUE(zz->Finished());
    std::vector<int> home;
    // The puzzle keeps these as a more general type, so each is cast back, and any that is not a
    // creature with data is left out.
    for (const auto& body : zz->SuccessfulWumbelins())
        if (auto* w = dynamic_cast<WumbelinController*>(body.get()); w && w->Data()) home.push_back(w->Data()->id());
    return Sorted(home);
}

}  // namespace wbn::testing
