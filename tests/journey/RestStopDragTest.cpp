// Creatures carried between the ground and the cubby wall: where they end up, the grid and the
// camp's party kept in step, the drop targets, the path arrows and the drag records.
#include <gtest/gtest.h>

#include <set>
#include <variant>

#include <nlohmann/json.hpp>

#include "RestStopFixture.h"
#include "journey/reststop/RestStopDropTargetController.h"
#include "platform/draw/Camera.h"
#include "platform/draw/Drawing.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace wbn::testing {
namespace {

using namespace platform;

struct Ground {
    int slot;
};
struct Cubby {
    int col, row;
};
struct Nowhere {};
using Place = std::variant<Ground, Cubby, Nowhere>;

struct DragCase {
    std::string name;
    Place from;
    Place to;
    bool accepted;
};

// Fifteen on the ground (slot 15 free) and two in the wall's first visible column, rows 0 and 1.
class RestStopDrags : public RestStopTest, public ::testing::WithParamInterface<DragCase> {
protected:
    void SetUp() override {
        RestStopTest::SetUp();
        Prepare({Module::ZirovuzArad, 15, 0});
        FillCubbies(Module::ZirovuzArad, 5, {{0, 0}, {0, 1}});
        Reopen(Module::ZirovuzArad);
        ASSERT_TRUE(RunUntil([&] { return rest().StragglersArrived() == rest().Stragglers(); }, 400));
    }

    WumbelinController* At(const Place& p) {
        if (auto* g = std::get_if<Ground>(&p)) return OnGround(g->slot);
        if (auto* c = std::get_if<Cubby>(&p)) return wall().WumbelinAt(c->col, c->row);
        return nullptr;
    }
    void DragTo(WumbelinController* w, const Place& p) {
        if (auto* g = std::get_if<Ground>(&p)) return DragToGround(w, g->slot);
        if (auto* c = std::get_if<Cubby>(&p)) return DragToCubby(w, c->col, c->row);
        Drag(w, {300, 420, 0});  // the open sky above the ground
    }

    // Every creature on the wall is in the grid cell its display cell shows, and nothing else is.
    void ExpectGridInStep() {
        std::multiset<int> shown;
        for (int c = 0; c < CubbyController::NUM_COLS; ++c)
            for (int r = 0; r < CubbyController::NUM_ROWS; ++r) {
                const auto cells = grid().GetColumn(wall().DataStartColumnIndex() + c);
                const int inGrid = cells.empty() ? CubbyData::EMPTY_VALUE : cells[static_cast<size_t>(r)];
                WumbelinController* w = wall().WumbelinAt(c, r);
                EXPECT_EQ(w ? w->Data()->id() : CubbyData::EMPTY_VALUE, inGrid) << "cell " << c << "," << r;
            }
        EXPECT_EQ(campParty().IDs(), GroundIds());
    }
};

TEST_P(RestStopDrags, EndWhereTheyWereDroppedOrGoBackAndKeepTheGridInStep) {
    const DragCase& c = GetParam();
    WumbelinController* w = At(c.from);
    ASSERT_NE(w, nullptr);
    const Vector3 before = w->transform()->position();
    const std::vector<int> partyBefore = campParty().IDs();
    DragTo(w, c.to);
    ExpectGridInStep();
    EXPECT_EQ(grid().CountWumbelins() + campParty().CountParty(), 17) << "nobody is lost or counted twice";
    if (c.accepted) {
        EXPECT_EQ(At(c.to), w);
        EXPECT_EQ(At(c.from), nullptr);
    } else {
        EXPECT_EQ(At(c.from), w);
        EXPECT_NEAR(w->transform()->position().x, before.x, 0.01f);
        EXPECT_NEAR(w->transform()->position().y, before.y, 0.01f);
        EXPECT_EQ(campParty().IDs(), partyBefore);
    }
    // Back on the wall it sits small; on the ground it stands full size.
    const float size = std::holds_alternative<Cubby>(c.accepted ? c.to : c.from) ? wall().wumbelinScale
                                                                                  : rest().wumbelinScale;
    EXPECT_FLOAT_EQ(w->transform()->localScale.y, size);
    EXPECT_EQ(rest().DragWumbelin(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RestStopDrags,
    ::testing::Values(DragCase{"GroundIntoAFreeCubby", Ground{3}, Cubby{3, 2}, true},
                      DragCase{"GroundIntoATakenCubby", Ground{3}, Cubby{1, 0}, false},
                      DragCase{"GroundIntoAHiddenColumn", Ground{3}, Cubby{6, 2}, false},
                      DragCase{"GroundOntoItsOwnSpot", Ground{3}, Ground{3}, false},
                      DragCase{"GroundOntoATakenSpot", Ground{3}, Ground{4}, false},
                      DragCase{"GroundOntoAFreeSpot", Ground{3}, Ground{15}, true},
                      DragCase{"GroundOntoNothing", Ground{3}, Nowhere{}, false},
                      DragCase{"CubbyOntoAFreeSpot", Cubby{1, 0}, Ground{15}, true},
                      DragCase{"CubbyOntoATakenSpot", Cubby{1, 0}, Ground{2}, false},
                      DragCase{"CubbyIntoAnotherCubby", Cubby{1, 1}, Cubby{5, 4}, true},
                      DragCase{"CubbyIntoItsOwnCubby", Cubby{1, 1}, Cubby{1, 1}, false},
                      DragCase{"CubbyOntoNothing", Cubby{1, 1}, Nowhere{}, false}),
    testing::CaseName{});

TEST_F(RestStopTest, ACreatureDroppedIntoRowFourOfTheSecondColumnIsStoredInGridColumnOne) {
    Open({Module::ZirovuzArad, 16, 0});
    ASSERT_TRUE(RunUntil([&] { return rest().StragglersArrived() == 3; }, 400));
    WumbelinController* w = OnGround(5);
    const int id = w->Data()->id();
    logs().Clear();
    DragToCubby(w, 2, 4);
    ASSERT_EQ(wall().WumbelinAt(2, 4), w);
    EXPECT_EQ(grid().GetColumn(1)[4], id);
    EXPECT_EQ(w->Data()->id(), id);
    EXPECT_EQ(wall().GetTraceHavenCellNumberForWumbelin(w), 2);
    EXPECT_FALSE(campParty().Contains(id));
    const auto lift = Records(WBNLogEventType::LIFT_OBJECT);
    const auto drop = Records(WBNLogEventType::DROP_OBJECT);
    ASSERT_EQ(lift.size(), 1u);
    ASSERT_EQ(drop.size(), 1u);
    EXPECT_EQ(lift[0].Keys(), (std::vector<std::string>{"objectID", "instanceID", "location", "cohortID", "Wumbelin_X",
                                                        "Wumbelin_Y"}));
    EXPECT_EQ(*lift[0].Get("location"), "175");
    EXPECT_EQ(*lift[0].Get("objectID"), w->Data()->ToTraceHavenString());
    EXPECT_EQ(*lift[0].Get("instanceID"), "1");
    EXPECT_EQ(*lift[0].Get("cohortID"), ".");
    EXPECT_EQ(drop[0].Keys(), (std::vector<std::string>{"objectID", "instanceID", "previousLocation", "location",
                                                        "cohortID", "Wumbelin_X", "Wumbelin_Y"}));
    EXPECT_EQ(*drop[0].Get("previousLocation"), "175");
    EXPECT_EQ(*drop[0].Get("location"), "2");

    // And back down: the cubby's number is where it was lifted.
    logs().Clear();
    DragToGround(w, 5);
    EXPECT_EQ(OnGround(5), w);
    EXPECT_EQ(grid().CountWumbelins(), 0);
    EXPECT_EQ(*Records(WBNLogEventType::LIFT_OBJECT)[0].Get("location"), "2");
    EXPECT_EQ(*Records(WBNLogEventType::DROP_OBJECT)[0].Get("location"), "175");
}

TEST_F(RestStopTest, ACreatureInACubbyIsDrawnByItsCell) {
    Prepare({Module::ZirovuzArad, 0, 0});
    FillCubbies(Module::ZirovuzArad, 5, {{1, 4}, {0, 0}});
    Reopen(Module::ZirovuzArad);
    EXPECT_EQ(wall().WumbelinAt(2, 4)->_body->sortingOrder, 503);
    EXPECT_EQ(wall().WumbelinAt(1, 0)->_body->sortingOrder, 102);
    EXPECT_EQ(wall().GetTraceHavenCellNumberForWumbelin(wall().WumbelinAt(1, 0)), 21);
}

TEST_F(RestStopTest, FreeGroundSpotsAndTheCarriedCreaturesOwnSpotTakeDrops) {
    Open({Module::ZirovuzArad, 14, 0});
    ASSERT_TRUE(RunUntil([&] { return rest().StragglersArrived() == 3; }, 400));
    auto targets = ground().gameObject()->GetComponentsInChildren<RestStopDropTargetController>(true);
    ASSERT_EQ(targets.size(), 16u);
    auto enabled = [&] {
        std::vector<bool> on;
        for (auto* t : targets) on.push_back(t->DropEnabled());
        return on;
    };
    std::vector<bool> expected(16, false);
    expected[14] = expected[15] = true;
    EXPECT_EQ(enabled(), expected);

    // Lifting the creature of slot 6 opens its own spot too, for as long as it is carried.
    WumbelinController* w = OnGround(6);
    const Vector3 at = w->transform()->position();
    const Vector2 screen = shell().ModuleCamera()->WorldToScreenPoint({at.x, at.y + 50, 0}).xy();
    Input::InjectPointerMove(screen);
    Input::InjectPointerDown(screen);
    RunFrames(2);
    ASSERT_EQ(rest().DragWumbelin(), w);
    expected[6] = true;
    EXPECT_EQ(enabled(), expected);
    Input::InjectPointerUp(screen);
    RunFrames(1);
    expected[6] = false;
    EXPECT_EQ(enabled(), expected);
}

TEST_F(RestStopTest, ThePathArrowsWorkExactlyWhileSixteenStandOnTheGround) {
    Open({Module::ZirovuzArad, 16, 0});
    EXPECT_TRUE(rest()._upperPath->interactable());
    EXPECT_TRUE(rest()._lowerPath->interactable());
    ASSERT_TRUE(RunUntil([&] { return rest().StragglersArrived() == 3; }, 400));
    WumbelinController* w = OnGround(0);
    DragToCubby(w, 1, 0);
    EXPECT_FALSE(rest()._upperPath->interactable());
    EXPECT_FALSE(rest()._lowerPath->interactable());
    // A closed way's board and icon are a solid grey: see-through, the rock would show through them.
    RunFrames(1);
    Drawing::BuildFrame();  // a widget takes its state's look as it is drawn
    for (Button* way : {rest()._upperPath.get(), rest()._lowerPath.get()}) {
        const Color board = way->targetGraphic->stateTint();
        EXPECT_EQ(board.a, 1.0f);
        EXPECT_LT(board.r, 0.7f);
        Transform* icon = way->transform()->Find("Icon");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->gameObject()->GetComponent<Image>()->stateTint(), board);
    }
    DragToGround(w, 0);
    EXPECT_TRUE(rest()._upperPath->interactable());
    EXPECT_TRUE(rest()._lowerPath->interactable());
    RunFrames(1);
    for (Button* way : {rest()._upperPath.get(), rest()._lowerPath.get()})
        EXPECT_EQ(way->transform()->Find("Icon")->gameObject()->GetComponent<Image>()->stateTint(), Color::white());
}

TEST_F(RestStopTest, AtTheEndOfTheGameTheLastFiveAreEnoughToLeave) {
    // Every creature the player may have exists: 2 at the camp, 3 in its cubbies, the rest in town.
    Prepare({Module::ZirovuzArad, 0, 2});
    FillCubbies(Module::ZirovuzArad, 5, {{0, 0}, {0, 1}, {0, 2}});
    dm().MAX_WUMBELINS = user().zirovuzAradParty.CountParty() + 3;
    Reopen(Module::ZirovuzArad);
    EXPECT_EQ(rest().RequiredPartySize(), 5);
    EXPECT_FALSE(rest()._upperPath->interactable());
    for (int row = 0; row < 3; ++row) {
        DragToGround(wall().WumbelinAt(1, row), 2 + row);
        EXPECT_EQ(rest()._upperPath->interactable(), row == 2) << row;
    }
    EXPECT_EQ(GroundIds().size(), 5u);
    EXPECT_EQ(grid().CountWumbelins(), 0);
}

}  // namespace
}  // namespace wbn::testing
