// The creator's grid: making, rolling a party, the grid's capacity, refused input while Wumbelins spawn, walking,
// and dragging a Wumbelin back into the cave.
#include <set>

#include <nlohmann/json.hpp>

#include "actors/WumbelinPool.h"
#include "core/content/Names.h"
#include "core/save/UserData.h"
#include "tests/journey/CreatorFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::CreatorTest;

namespace {

using A = WumbelinAttributes;

// Covers what happens to Wumbelins once they leave the design panel: they spawn from the cave,
// take places on the grid, and can be dragged back. Tests press the arrow or the dice and then
// settle, which waits until nobody walks and the filled places match the party count. That count
// includes Wumbelins still on their way, so it runs ahead of the grid. The race tests call the
// creator's click handlers directly to put several presses into one frame, and the drag tests need
// a settled grid, as nobody can be picked up during a walk.
class CreatorGridTest : public CreatorTest {
protected:
    Vector3 CaveDoor() { return creator().transform()->Find("WumbelinIsle/Cave/Door")->position(); }
    // Picks a creature up by its body and lets go with it hanging over `target`.
    void DragCreature(WumbelinController* wc, Vector3 target) {
        const Vector3 at = wc->transform()->position();
        // The press lands 95 units above the creature's position, on its body. While dragged, the
        // creature hangs at DragHeightOffset from the pointer, so the offset is taken off the
        // target to bring the creature, not the pointer, over it.
        Drag({at.x, at.y + 95}, {target.x, target.y - wc->DragHeightOffset()});
    }
    // Gives places 0, 1 and 2 the looks 0, 25 and 50, which differ in the eyes alone. The creation
    // keeps its look after it is made, so one tap is enough to make it unique again, and settling
    // in between keeps the order of places certain.
    void MakeThree() {
        Design(0, 0, 0, 0);
        MakeAndSettle();
        TapTrait(A::EYES, 1);
        MakeAndSettle();
        TapTrait(A::EYES, 2);
        MakeAndSettle();
    }
    // Twins fall together in the set, so its size equals the number of filled places just when no
    // two looks are the same.
    std::set<int> GridLooks() {
        std::set<int> looks;
        for (WumbelinController* wc : GridCreatures()) looks.insert(Wumbelin::EncodeAppearance(*wc->Data()));
        return looks;
    }
};

TEST_F(CreatorGridTest, TheMadeWumbelinWalksOutOfTheCaveToTheFirstPlaceAndTheCreationKeepsItsLook) {
    StartWithNewPlayer();
    Design(1, 3, 1, 3);
    // Read before the press, because the made Wumbelin takes this name along and the creation
    // draws another.
    const int name = creator().creation().name_id();
    ClearSounds();
    Click(creator()._arrowButton.get());
    EXPECT_TRUE(Heard("audio/sfx/ROCoutEcho"));
    EXPECT_FALSE(Pressable(creator()._arrowButton.get()));
    // The party count rises at the press, while the place on the grid is still empty. Capacity
    // checks rely on this count to include a Wumbelin on its way.
    EXPECT_EQ(creator().PartyCount(), 1);  // on its way
    EXPECT_EQ(grid().CountFilledSlots(), 0);
    const auto spawn = LastRecord(WBNLogEventType::SPAWN_WUMBELIN);
    EXPECT_EQ(spawn["objectID"], "2424");
    EXPECT_EQ(spawn["location"], "174");
    Settle();
    ASSERT_EQ(grid().CountFilledSlots(), 1);
    WumbelinController* wc = GridCreatures().front();
    EXPECT_EQ(wc->Data()->name_id(), name);
    // Standing on the grid does not register a Wumbelin with the player, so its ID is still -1.
    EXPECT_EQ(wc->Data()->id(), -1);
    EXPECT_EQ(wc->Data()->Cohort_Number(), 1);
    EXPECT_EQ(spawn["cohortID"], wc->Data()->GetCohortID());
    EXPECT_EQ(wc->transform()->position(), grid().GetSlotPosition(0));
    EXPECT_TRUE(wc->Draggable());
    // The creation is now the grid's twin: a new name, and it cannot be made until it changes.
    EXPECT_EQ(Wumbelin::EncodeAppearance(creator().creation()), Wumbelin::EncodeAppearance(*wc->Data()));
    EXPECT_NE(creator().creation().name_id(), name);
    EXPECT_TRUE(Shown(creator()._cannotCreateButton.get()));
    EXPECT_TRUE(creator()._name->text.empty());
}

TEST_F(CreatorGridTest, RollingThePartyFillsTheGridOneByOneWithDifferentLooks) {
    Random::InitState(3);
    StartWithNewPlayer();
    Design(4, 4, 4, 4);
    MakeAndSettle();
    ClearSounds();
    Click(creator()._randomAllButton.get());
    EXPECT_TRUE(Heard("audio/sfx/SNRDICE"));
    // Sixteen places less the one already filled by hand.
    EXPECT_EQ(creator().pendingRandomWumbelins().size(), 15u);
    // The rolled party counts from the roll on.
    EXPECT_TRUE(hud().arrowEnabled());
    EXPECT_FALSE(Pressable(creator()._randomAllButton.get()));
    EXPECT_FALSE(Shown(creator()._randomAllActiveIcon.get()));
    EXPECT_TRUE(Shown(creator()._randomAllInactiveIcon.get()));
    EXPECT_FALSE(Pressable(creator()._arrowButton.get()));
    RunSeconds(0.15);
    // The first rolled Wumbelin has its place by 0.15 s and just one more has by 1.7 s, which
    // shows that they come out one after another and not as a group.
    EXPECT_EQ(grid().CountFilledSlots(), 2);
    RunSeconds(1.55);
    EXPECT_EQ(grid().CountFilledSlots(), 3);
    ASSERT_TRUE(RunUntil([this] { return creator().pendingRandomWumbelins().empty(); }, 30 * 30));
    // An empty pending list means that the last one has been sent out, not that it has arrived, so
    // the walk still has to be waited for.
    Settle();
    EXPECT_EQ(grid().CountFilledSlots(), 16);
    EXPECT_EQ(GridLooks().size(), 16u);
    EXPECT_EQ(Records(WBNLogEventType::ROLL_DICE_ALL_WUMBELINS).size(), 1u);
    // One record for the Wumbelin made by hand and fifteen for the rolled ones.
    EXPECT_EQ(Records(WBNLogEventType::SPAWN_WUMBELIN).size(), 16u);
    std::set<int> names;
    for (WumbelinController* wc : GridCreatures()) names.insert(wc->Data()->name_id());
    EXPECT_EQ(names.size(), 16u);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(grid().GetControllerAtIndex(i)->transform()->position(), grid().GetSlotPosition(i));
}

struct CapacityCase {
    const char* name;
    int wumbelinsLeft;  // how many of the player's Wumbelins may still be on the isle
    // The smaller of the sixteen places and wumbelinsLeft: 150 left gives 16, and 5 left gives 5.
    int groupSize;
};

class CreatorCapacityTest : public CreatorGridTest, public ::testing::WithParamInterface<CapacityCase> {};

TEST_P(CreatorCapacityTest, TheGridTakesNoMoreThanTheWumbelinsLeftOnTheIsle) {
    StartGame();
    // Set between starting the game and making the player, so that the creator works out its group
    // size from this limit.
    dm().MAX_WUMBELINS = GetParam().wumbelinsLeft;
    CreatePlayer();
    EXPECT_EQ(creator().MAX_GROUP_SIZE, GetParam().groupSize);
    if (GetParam().groupSize == 0) {
        Design(1, 1, 1, 1);
        EXPECT_FALSE(Pressable(creator()._arrowButton.get()));
        EXPECT_FALSE(Pressable(creator()._randomAllButton.get()));
        EXPECT_FALSE(hud().arrowEnabled());
        return;
    }
    EXPECT_FALSE(hud().arrowEnabled());
    RollPartyAndSettle();
    EXPECT_EQ(grid().CountFilledSlots(), GetParam().groupSize);
    EXPECT_TRUE(hud().arrowEnabled());
    EXPECT_FALSE(Pressable(creator()._randomAllButton.get()));
    // A tap on a card makes the panel judge the creation anew; on a full grid that must not bring
    // the arrow back.
    TapTrait(A::HAIR, 0);
    TapTrait(A::EYES, 0);
    TapTrait(A::NOSE, 0);
    TapTrait(A::FEET, 0);
    EXPECT_FALSE(Pressable(creator()._arrowButton.get()));
}

INSTANTIATE_TEST_SUITE_P(Capacity, CreatorCapacityTest,
                         ::testing::Values(CapacityCase{"aWholeParty", 150, 16}, CapacityCase{"fiveLeft", 5, 5},
                                           CapacityCase{"noneLeft", 0, 0}),
                         wbn::testing::CaseName());

// Input that comes while a Wumbelin is on its way, in the same frame as the press before it.
struct RaceCase {
    const char* name;
    std::vector<const char*> presses;  // "make" or "dice", all in one frame
};

class CreatorRaceTest : public CreatorGridTest, public ::testing::WithParamInterface<RaceCase> {};

// With a limit of three and one Wumbelin on the grid there is room for two more. After "dice" both
// places are promised to pending Wumbelins, so a "make" in the same frame has to be refused
// although the grid still shows one.
TEST_P(CreatorRaceTest, PressesWhileWumbelinsSpawnNeverOverfillTheGridNorRollTwice) {
    Random::InitState(11);
    StartGame();
    dm().MAX_WUMBELINS = 3;
    CreatePlayer();
    Design(2, 0, 1, 3);
    MakeAndSettle();
    // Without this change the creation would be the twin of the one on the grid, and "make" would
    // be refused for that and not for want of room.
    TapTrait(A::HAIR, 3);  // a new look, ready to make
    for (const char* press : GetParam().presses) {
        // Calling the handlers directly lets no frame pass between presses and goes around the
        // buttons' disabled state, so the handlers themselves have to refuse.
        if (std::string(press) == "make") creator().OnArrowClick();
        else creator().OnRandomAllClick();
        EXPECT_LE(creator().PartyCount(), 3);
    }
    ASSERT_TRUE(RunUntil([this] { return creator().pendingRandomWumbelins().empty(); }, 30 * 30));
    Settle();
    // Time for a late spawn to show itself before the grid is counted.
    RunSeconds(2);
    EXPECT_LE(grid().CountFilledSlots(), 3);
    EXPECT_EQ(GridLooks().size(), static_cast<size_t>(grid().CountFilledSlots()));
    EXPECT_LE(Records(WBNLogEventType::ROLL_DICE_ALL_WUMBELINS).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Races, CreatorRaceTest,
    ::testing::Values(RaceCase{"makeTwice", {"make", "make"}}, RaceCase{"diceTwice", {"dice", "dice"}},
                      RaceCase{"makeThenDice", {"make", "dice"}}, RaceCase{"diceThenMake", {"dice", "make"}},
                      RaceCase{"makeDiceMake", {"make", "dice", "make"}}),
    wbn::testing::CaseName());

// No frame runs between the two presses, so the made Wumbelin has no place yet and the dice must
// take account of those on their way. Its look 3, 3, 3, 3 encodes as 3 * (125 + 25 + 5 + 1) = 468.
// The fifteen pending ones show that it also counts towards the sixteen.
TEST_F(CreatorGridTest, AMadeWumbelinOnItsWayKeepsTheDiceFromRollingItsTwin) {
    Random::InitState(5);
    StartWithNewPlayer();
    Design(3, 3, 3, 3);
    creator().OnArrowClick();  // on its way for 0.1 s
    creator().OnRandomAllClick();
    ASSERT_EQ(creator().pendingRandomWumbelins().size(), 15u);
    for (const auto& w : creator().pendingRandomWumbelins()) EXPECT_NE(Wumbelin::EncodeAppearance(*w), 3 * 156);
}

// At 0.2 s the second Wumbelin is walking, and that must also block dragging the first, which has
// long stood in its place. Once the walk ends, they can be dragged again and face right.
TEST_F(CreatorGridTest, WhileAnyoneWalksNoGridWumbelinCanBePickedUp) {
    StartWithNewPlayer();
    Design(0, 0, 0, 0);
    MakeAndSettle();
    TapTrait(A::NOSE, 1);
    Click(creator()._arrowButton.get());
    RunSeconds(0.2);
    ASSERT_GT(creator().walkingCount(), 0);
    for (WumbelinController* wc : GridCreatures()) EXPECT_FALSE(wc->Draggable());
    Settle();
    for (WumbelinController* wc : GridCreatures()) {
        EXPECT_TRUE(wc->Draggable());
        EXPECT_EQ(wc->CurrentOrientation(), Orient::RIGHT);
    }
}

TEST_F(CreatorGridTest, AWumbelinDroppedOnTheCaveDoorGoesBackAndItsLookReturnsToThePickers) {
    StartWithNewPlayer();
    MakeThree();
    WumbelinController* middle = GridCreatures()[1];
    WumbelinController* last = GridCreatures()[2];
    // A copy, so the checks after the drop do not depend on a creature that has gone back into the
    // cave.
    const Wumbelin returned = *middle->Data();
    ClearSounds();
    DragCreature(middle, CaveDoor());
    EXPECT_TRUE(Heard("audio/sfx/ROCinEcho"));
    ASSERT_EQ(grid().CountFilledSlots(), 2);
    // The place is reassigned at the drop, but the creature still has to walk there; its position
    // is therefore compared after settling.
    EXPECT_EQ(grid().GetControllerAtIndex(1), last);  // the one behind moves up
    EXPECT_EQ(Wumbelin::EncodeAppearance(creator().creation()), Wumbelin::EncodeAppearance(returned));
    EXPECT_EQ(creator().creation().name_id(), returned.name_id());
    EXPECT_EQ(creator().creation().id(), -1);
    EXPECT_EQ(Row(A::EYES)->CurrentSelection(), returned.eyes());
    // The creation has the returned look again and its twin has left the grid, so it may be made
    // at once.
    EXPECT_TRUE(Pressable(creator()._arrowButton.get()));
    EXPECT_EQ(creator()._name->text, dm().names->GetNameByIndex(returned.name_id()));
    EXPECT_EQ(LastRecord(WBNLogEventType::DROP_OBJECT)["location"], "174");
    const auto back = LastRecord(WBNLogEventType::RETURN_WUMBELIN_CAVE);
    EXPECT_EQ(back["objectID"], returned.ToTraceHavenString());
    EXPECT_EQ(back["location"], "173");
    Settle();
    EXPECT_EQ(last->transform()->position(), grid().GetSlotPosition(1));
    EXPECT_EQ(creator()._wumbelinPool->active().size(), 2u);
}

// The creature must be home by the end of the drag, with no settling, and back on its usual
// sorting layer. The drop record holds the point where it was let go, 500 and -500, and not the
// place it returned to.
TEST_F(CreatorGridTest, AWumbelinDroppedAnywhereElseGoesBackToItsPlace) {
    StartWithNewPlayer();
    MakeThree();
    WumbelinController* wc = GridCreatures()[2];
    const Vector3 home = wc->transform()->position();
    DragCreature(wc, {500, -500, 0});
    EXPECT_EQ(wc->transform()->position(), home);
    EXPECT_EQ(wc->_body->sortingLayerName, "Wumbelin");
    EXPECT_EQ(grid().CountFilledSlots(), 3);
    const auto lift = LastRecord(WBNLogEventType::LIFT_OBJECT);
    EXPECT_EQ(lift["location"], "173");
    const auto drop = LastRecord(WBNLogEventType::DROP_OBJECT);
    EXPECT_EQ(drop["location"], "173");
    EXPECT_EQ(drop["Wumbelin_X"], "500");
    EXPECT_EQ(drop["Wumbelin_Y"], "-500");
}

// A Wumbelin of the saved party is registered under an ID, unlike one just made, so the cave has
// to undo more: its registration, its party membership and the hold on its name. Look 42 is hair
// 0, eyes 1, nose 3, feet 2.
TEST_F(CreatorGridTest, AWumbelinOfTheCreatorPartyDroppedInTheCaveIsUnregisteredAndItsNameFreed) {
    StartWithNewPlayer();
    auto kept = std::make_shared<Wumbelin>(Wumbelin::DecodeAppearance(42));
    kept->name_id(9);
    const int id = player().createdWumbelins.AddNewWumbelin(kept);
    player().creatorParty.AddToParty(id);
    // The party is placed on the grid when the isle loads, so the isle is opened again after the
    // saved data is filled.
    ReopenIsle();
    ASSERT_EQ(grid().CountFilledSlots(), 1);
    WumbelinController* wc = GridCreatures().front();
    EXPECT_EQ(wc->transform()->position(), grid().GetSlotPosition(0));
    ASSERT_TRUE(dm().names->IsTaken(9));
    DragCreature(wc, CaveDoor());
    EXPECT_EQ(grid().CountFilledSlots(), 0);
    EXPECT_EQ(player().createdWumbelins.GetWumbelinByID(id), nullptr);
    EXPECT_FALSE(player().creatorParty.Contains(id));
    EXPECT_FALSE(dm().names->IsTaken(9));
    EXPECT_TRUE(player().createdWumbelins.CanMakeWumbelin(42));
    // The name is no longer marked as taken, yet it stays with the creation, which took over the
    // returned Wumbelin.
    EXPECT_EQ(creator().creation().name_id(), 9);
}

}  // namespace
