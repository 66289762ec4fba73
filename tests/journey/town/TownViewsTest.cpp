// The town once it stands: turning the views, a view's second showing, the houses that show
// for a population, an overfull town, plaques on tap, dragging creatures, the end banner
// across visits, and the exit record.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "TownFixture.h"
#include "core/save/UserData.h"
#include "journey/town/EndGameBanner.h"
#include "journey/town/PlaqueController.h"
#include "journey/town/WumbelinvilleBuildingController.h"
#include "platform/input/Physics2D.h"
#include "platform/object/Time.h"
#include "platform/tweens/Tween.h"
#include "platform/ui/Button.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::TownTest;

namespace {

using Dir = Wumbelinville_Direction;

// ---- Turning ----

struct TurnCase {
    const char* name;
    int from;
    bool right;
    int to;
};

class TownTurns : public TownTest, public ::testing::WithParamInterface<TurnCase> {};

// Places in the records are the view index plus 238, so a right turn from index 3 goes from "241"
// to "238".
TEST_P(TownTurns, AnArrowShowsTheNextViewRoundAndRecordsBothPlaces) {
    const TurnCase& c = GetParam();
    LivingInTown(1);
    WumbelinvilleController& t = EnterTown();
    // Sets only the index and does not show that view; the turn works from the index, so each case
    // can start anywhere without turning there first.
    t._currentDirectionIndex = c.from;
    // Drops what entering the town logged, so the single record counted below is the one from this
    // turn.
    logs().Clear();
    if (c.right) t.OnRightArrow(); else t.OnLeftArrow();
    RunFrames(1);
    EXPECT_EQ(t._currentDirectionIndex, c.to);
    for (auto& view : t._views) {
        const bool shown = view.get() == t._currentView.get();
        EXPECT_EQ(view->gameObject()->activeSelf(), shown);
        // A hidden view must give up its background, not just be inactive, and the shown one must
        // have it loaded again.
        EXPECT_EQ(view->Background() != nullptr, shown);  // only the shown view has its background
    }
    // The index and the shown view are separate state, so they are checked against each other
    // through _directions.
    EXPECT_EQ(t._currentView->Direction(), t._directions[static_cast<size_t>(c.to)]);
    auto turns = Records(c.right ? WBNLogEventType::SCROLL_RIGHT_WUMBELINVILLE : WBNLogEventType::SCROLL_LEFT_WUMBELINVILLE);
    ASSERT_EQ(turns.size(), 1u);
    EXPECT_EQ(turns[0]["previousLocation"], std::to_string(238 + c.from));
    EXPECT_EQ(turns[0]["location"], std::to_string(238 + c.to));
}

INSTANTIATE_TEST_SUITE_P(Town, TownTurns,
                         ::testing::Values(TurnCase{"right from north", 0, true, 1},
                                           TurnCase{"right from south", 2, true, 3},
                                           TurnCase{"right from the last comes the first", 3, true, 0},
                                           TurnCase{"left from east", 1, false, 0},
                                           TurnCase{"left from the first comes the last", 0, false, 3}),
                         wbn::testing::CaseName());

TEST_F(TownTest, TheArrowButtonsTurnTheViews) {
    LivingInTown(1);
    WumbelinvilleController& t = EnterTown();
    const int before = t._currentDirectionIndex;
    t._rightButton->onClick.Invoke();
    EXPECT_EQ(t._currentDirectionIndex, (before + 1) % 4);
    t._leftButton->onClick.Invoke();
    t._leftButton->onClick.Invoke();
    // One step right and two left make -1, which is +3 round four views; adding 3 keeps the
    // remainder from going negative.
    EXPECT_EQ(t._currentDirectionIndex, (before + 3) % 4);
}

// The first showing of a view reveals new buildings and places creatures. A second showing must
// repeat neither, or buildings would fade in again and creatures would jump.
TEST_F(TownTest, AViewShownAgainLoadsItsBackgroundButRevealsNothingAndMovesNoOne) {
    OnTheRoad(16);
    WumbelinvilleController& t = EnterTown();
    WumbelinvilleDirectionalView* first = t._currentView.get();
    // Gives the entry time to play out, so the positions and the tween count taken next are
    // settled values to compare with.
    RunSeconds(3);
    std::vector<Vector3> where;
    for (auto* body : first->_destinationGroup->GetControllersForAll()) where.push_back(body->transform()->position());
    const int fades = Tween::Count(first->_buildings.front()->gameObject());
    // Four turns to the right come back to the view the visit began with, after each of the others
    // has been shown.
    for (int i = 0; i < 4; ++i) t.OnRightArrow();
    RunFrames(2);
    EXPECT_EQ(t._currentView.get(), first);
    EXPECT_NE(first->Background(), nullptr);
    // The log is not cleared in this test, so the one record is from the first showing and the
    // second added none.
    EXPECT_EQ(Records(WBNLogEventType::NEW_BUILDING_APPEARS).size(), 1u);
    EXPECT_EQ(Tween::Count(first->_buildings.front()->gameObject()), fades);
    std::vector<Vector3> now;
    for (auto* body : first->_destinationGroup->GetControllersForAll()) now.push_back(body->transform()->position());
    EXPECT_EQ(now, where);
}

TEST_F(TownTest, ACreatureStandsOnItsSlotAndShowsAndHidesWithItsView) {
    OnTheRoad(16);
    WumbelinvilleController& t = EnterTown();
    WumbelinvilleDirectionalView* view = t._currentView.get();
    // Index 0 below needs a filled slot, so the test stops here if the view got no creatures.
    ASSERT_GT(view->_destinationGroup->CountFilledSlots(), 0);
    auto* body = view->_destinationGroup->GetControllerAtIndex(0);
    // Being a child of the view is what hides the creature: turning switches off the view's
    // object, and activeInHierarchy follows the parent while the creature's own flag need not
    // change.
    EXPECT_EQ(body->transform()->parent(), view->transform());
    const Vector3 slot = view->_destinationGroup->GetSlotPosition(0);
    EXPECT_NEAR(body->transform()->position().x, slot.x, 0.01);
    EXPECT_NEAR(body->transform()->position().y, slot.y, 0.01);
    t.OnRightArrow();
    EXPECT_FALSE(body->gameObject()->activeInHierarchy());
}

// ---- Houses ----

TEST_F(TownTest, ASecondPartyBringsTheHousesItsNumbersEarnStartingWhereTheFirstArrivalPoints) {
    // The first Wumbelin ever to arrive has name 22: the houses start at place 22 of the order.
    std::vector<Wumbelin> made = Wumbelin::GenerateRandomSet(16);
    // Set before the creatures are stored and before any other party exists, so this one is the
    // first arrival that fixes the starting place.
    made.front().name_id(22);
    TravelParty first;
    for (int id : ud().createdWumbelins.AddNewWumbelins(made)) first.AddToParty(id);
    town().AddNewParty(first);
    OnTheRoad(16);  // 32 in town: four houses
    WumbelinvilleController& t = EnterTown();
    std::vector<int> shown = HousesShown(t);
    // Only which houses show matters here. Four houses from place 22 are 12, 13, 18 and 1 in the
    // town's order, and sorting makes the comparison independent of how the views are walked.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, std::vector<int>({1, 12, 13, 18}));
}

struct PopulationCase {
    const char* name;
    int parties;
    int size;
    int maxWumbelins;
    int houses;
    bool warned;
};

class TownPopulation : public TownTest, public ::testing::WithParamInterface<PopulationCase> {};

// The counts follow the same rule as the earned houses: three parties of 16 are 48 occupants, and
// 48*23/150 is 7.36, so 7 houses. Twelve such parties are 192, past 150, which shows all 23 and
// logs the warning.
TEST_P(TownPopulation, HousesFillAsTheTownFillsAndAnOverfullTownShowsThemAll) {
    const PopulationCase& c = GetParam();
    // Must be set before entering, as the houses are already settled when the scene stands.
    dm().MAX_WUMBELINS = c.maxWumbelins;
    LivingInTown(c.parties, c.size);
    WumbelinvilleController& t = EnterTown();
    EXPECT_EQ(static_cast<int>(HousesShown(t).size()), c.houses);
    EXPECT_EQ(logs().Contains(LogType::Warning, "it can show; every house shows"), c.warned);
    for (auto& view : t._views)
        for (auto& edge : view->_offscreenHouses) {
            const auto shown = HousesShown(t);
            // An entry in _offscreenHouses carries a house ID and must be active exactly when the
            // house with that ID shows; otherwise a view would hint at a house that is not there,
            // or leave one out.
            EXPECT_EQ(edge->gameObject()->activeSelf(), std::find(shown.begin(), shown.end(), edge->ID()) != shown.end());
        }
}

INSTANTIATE_TEST_SUITE_P(Town, TownPopulation,
                         ::testing::Values(PopulationCase{"one party", 1, 16, 150, 0, false},
                                           PopulationCase{"three parties", 3, 16, 150, 7, false},
                                           PopulationCase{"a full town", 10, 15, 150, 23, false},
                                           PopulationCase{"an overfull town", 12, 16, 150, 23, true},
                                           PopulationCase{"no maximum set", 2, 16, 0, 23, true}),
                         wbn::testing::CaseName());

// ---- Plaques ----

// A tap on the middle of the building's hit area.
Vector2 MiddleOf(WumbelinvilleBuildingController* b) {
    // The collider's bounds are in world space, so the centre follows the building wherever its
    // view puts it.
    const Bounds box = b->GetComponent<Collider2D>()->bounds();
    return {box.center.x, box.center.y};
}

TEST_F(TownTest, TappingABuildingOpensItsPlaqueAndTheDismissClosesIt) {
    LivingInTown(1);
    Awards(1, true);
    WumbelinvilleController& t = EnterTown();
    WumbelinvilleBuildingController* clocktower = ViewOf(t, Dir::NORTH)->_buildings.front().get();
    // The texts expected below belong to building 1, so a different first building would make them
    // meaningless.
    ASSERT_EQ(clocktower->ID(), 1);
    // The view the town opens on need not be NORTH. Setting the index and displaying its view puts
    // the building on screen, where a tap can reach it.
    t._currentDirectionIndex = 0;
    t.DisplayDirectionalView();
    RunFrames(1);
    Tap(MiddleOf(clocktower));
    PlaqueController& plaque = *t._plaque;
    ASSERT_TRUE(plaque.gameObject()->activeSelf());
    EXPECT_EQ(plaque._header->text, "Clock Tower");
    // The text key counts levels from 0 and the label from 1, so "Level_0" goes with "Earned at
    // Level 1".
    EXPECT_EQ(plaque._body->text, dm().GetGameString("Path_0_Plaque_Level_0"));
    EXPECT_EQ(plaque._level->text, "Earned at Level 1");
    EXPECT_EQ(plaque._date->text, "January 5, 2024");
    // An open plaque takes dragging away from every creature in town, and dismissing it must give
    // it back to all of them.
    for (auto& wc : WumbelinvilleController::WumbelinControllers()) EXPECT_FALSE(wc->Draggable());
    plaque.OnDismiss();
    EXPECT_FALSE(plaque.gameObject()->activeSelf());
    for (auto& wc : WumbelinvilleController::WumbelinControllers()) EXPECT_TRUE(wc->Draggable());
}

struct ShutPlaqueCase {
    const char* name;
    int blocker;  // 0 the end banner, 1 the help box, 2 a paused game
};

class PlaqueStaysShut : public TownTest, public ::testing::WithParamInterface<ShutPlaqueCase> {};

// The click on the building and the direct call to BuildingSelected are both tried for the banner
// and the help box, so neither way may open the plaque. The paused game is tried through the click
// alone.
TEST_P(PlaqueStaysShut, ATapDoesNothingWhileSomethingElseHasThePlayer) {
    LivingInTown(1);
    Awards(2, true);
    WumbelinvilleController& t = EnterTown();
    if (GetParam().blocker == 0) t.ShowEndGame();
    if (GetParam().blocker == 1) shell().OnHelpButton();
    RunFrames(1);
    // Done after the frame has run, so the town is not held up by the stopped clock before the
    // click comes.
    if (GetParam().blocker == 2) Time::timeScale = 0;
    t._currentView->_buildings.front()->OnPointerClick({});
    if (GetParam().blocker != 2) t.BuildingSelected(t._currentView->_buildings.front().get());
    // timeScale is static and outlives the test, so it is put back before the check; otherwise
    // later tests would run with time standing still.
    Time::timeScale = 1;
    EXPECT_FALSE(t._plaque->gameObject()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Town, PlaqueStaysShut,
                         ::testing::Values(ShutPlaqueCase{"the banner is up", 0}, ShutPlaqueCase{"help is open", 1},
                                           ShutPlaqueCase{"the game is paused", 2}),
                         wbn::testing::CaseName());

// The two gaps end differently: a building without an award leaves the plaque shut, while an award
// whose text cannot be found opens it with an empty body and a warning.
TEST_F(TownTest, ABuildingWithoutAnAwardOrAPlaqueTextOpensNoPlaqueAndBreaksNothing) {
    LivingInTown(1);
    Awards(1, true);
    // Changed before the town is entered, so the scene meets the odd path just as it would in a
    // loaded save.
    town().GetAwardForBuilding(1)->for_path = 9;  // a path the layout does not know
    WumbelinvilleController& t = EnterTown();
    t.BuildingSelected(ViewOf(t, Dir::NORTH)->_buildings[1].get());  // building 5: no award yet
    EXPECT_FALSE(t._plaque->gameObject()->activeSelf());
    t.BuildingSelected(ViewOf(t, Dir::NORTH)->_buildings[0].get());
    EXPECT_TRUE(t._plaque->gameObject()->activeSelf());
    EXPECT_EQ(t._plaque->_body->text, "");
    EXPECT_TRUE(logs().Contains(LogType::Warning, "no plaque text for path 9"));
}

// ---- Dragging ----

TEST_F(TownTest, ACreatureDroppedAnywhereGoesBackToItsSlotAndBothMovesAreRecorded) {
    OnTheRoad(16);
    WumbelinvilleController& t = EnterTown();
    RunSeconds(1);
    auto* wc = dynamic_cast<WumbelinController*>(t._currentView->_destinationGroup->GetControllerAtIndex(0));
    // The group hands out a general controller; dragging needs the Wumbelin kind, and a failed
    // cast gives null.
    ASSERT_NE(wc, nullptr);
    const Vector3 home = wc->transform()->position();
    // The grab point is 80 units above the creature's position. Input takes screen points, so both
    // ends of the drag are worked out in the world and then turned into screen points by the
    // camera.
    const Vector2 grab{home.x, home.y + 80};
    const Vector2 from = Camera::main()->WorldToScreenPoint({grab.x, grab.y, 0}).xy();
    const Vector2 to = Camera::main()->WorldToScreenPoint({grab.x + 300, grab.y + 250, 0}).xy();
    Input::InjectPointerMove(from);
    Input::InjectPointerDown(from);
    // The press has to be seen by the frame loop before the creature counts as dragged and
    // dangles.
    RunFrames(2);
    ASSERT_TRUE(wc->Dragging());
    EXPECT_EQ(wc->CurrentAnimation(), WumbelinAnimations::DANGLE);
    Input::InjectPointerMove(to);
    RunFrames(2);
    Input::InjectPointerUp(to);
    // Leaves time for the way home; right after the release the creature is still near the drop
    // point.
    RunSeconds(1.5);
    EXPECT_NEAR(wc->transform()->position().x, home.x, 1);
    EXPECT_NEAR(wc->transform()->position().y, home.y, 1);
    auto lifted = Records(WBNLogEventType::LIFT_OBJECT);
    auto dropped = Records(WBNLogEventType::DROP_OBJECT);
    ASSERT_EQ(lifted.size(), 1u);
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(lifted[0]["objectID"], wc->Data()->ToTraceHavenString());
    EXPECT_EQ(lifted[0]["location"], "177");
    // The drop names the place the creature was lifted from, so the two records can be matched.
    EXPECT_EQ(dropped[0]["previousLocation"], "177");
    EXPECT_EQ(dropped[0]["instanceID"], "1");
}

// ---- The banner ----

TEST_F(TownTest, TheEndBannerShowsOnceWhenTheTownFillsAndNeverOnALaterVisit) {
    LivingInTown(8);
    // Eight parties of 16 make 128, these 6 make 134, and the 16 on the road bring the town to
    // exactly 150.
    LivingInTown(1, 6);
    OnTheRoad(16);  // 150 in all: the town is full
    WumbelinvilleController& first = EnterTown();
    ASSERT_NE(first._banner, nullptr);
    EXPECT_TRUE(first._banner->gameObject()->activeInHierarchy());
    EXPECT_EQ(first._banner->_header->text, "Hooray!");
    for (auto& wc : WumbelinvilleController::WumbelinControllers()) EXPECT_FALSE(wc->Draggable());
    // Read back from the stored data, not from memory. Saving it on arrival means a game closed
    // while the banner is up will not show it again.
    EXPECT_TRUE(Stored().wumbelinvilleState.HasSeenBanner());  // kept with the arrival

    first._banner->Hide();
    // The banner is gone only after the following frames, so the pointer and the search by name
    // are checked after them.
    RunFrames(2);
    EXPECT_EQ(first._banner, nullptr);
    EXPECT_EQ(GameObject::Find("EndGameBanner"), nullptr);
    for (auto& wc : WumbelinvilleController::WumbelinControllers()) EXPECT_TRUE(wc->Draggable());

    LeaveToMap();
    WumbelinvilleController& second = EnterTown();
    EXPECT_EQ(second._banner, nullptr);
    // The fireworks go by the town being full and not by the banner being shown, so they stay BIG
    // on each such visit.
    EXPECT_EQ(second.fireworksSize(), FireworksSize::BIG);
}

// ---- Leaving ----

struct QuitCase {
    const char* name;
    bool appQuit;
    const char* reason;
};

class TownExit : public TownTest, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(TownExit, LeavingTheTownRecordsWhy) {
    LivingInTown(1);
    WumbelinvilleController& t = EnterTown();
    // Called directly, so the record is tested for both reasons without ending the program.
    t.LogLocationQuit(GetParam().appQuit);
    auto exits = Records(WBNLogEventType::PUZZLE_EXIT);
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0]["reason"], GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(Town, TownExit,
                         ::testing::Values(QuitCase{"to the map", false, "RETURNED_TO_MAP"},
                                           QuitCase{"quitting the game", true, "QUIT_GAME"}),
                         wbn::testing::CaseName());

}  // namespace
