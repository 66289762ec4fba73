// Creatures carried between the ground and the cubby wall: where they end up, the grid and the
// camp's party kept in step, the drop targets, the path arrows and the drag records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <variant>

#include <nlohmann/json.hpp>

#include "RestStopFixture.h"
#include "actors/CanvasGroupFader.h"
#include "journey/reststop/GlowWhileInteractable.h"
#include "journey/reststop/RestStopDropTargetController.h"
#include "platform/draw/Camera.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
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
    DragToGround(w, 0);
    EXPECT_TRUE(rest()._upperPath->interactable());
    EXPECT_TRUE(rest()._lowerPath->interactable());
}

// Each sign glows whenever it can be pressed: its light is shown and pulses but never goes out, also
// after the party changed and changed back; a sign that cannot be pressed has none.
TEST_F(RestStopTest, ASignGlowsWheneverItWorksAlsoAfterACreaturesTripToACubbyAndBack) {
    Open({Module::ZirovuzArad, 16, 0});
    ASSERT_TRUE(RunUntil([&] { return rest().StragglersArrived() == 3; }, 400));
    auto light = [](Button* sign) -> float {  // the light's alpha, or 0 while it is not shown
        auto* glow = sign->transform()->parent()->GetComponent<GlowWhileInteractable>();
        if (!glow || !glow->glow || !glow->glow->gameObject()->activeInHierarchy()) return 0;
        return glow->glow->GetComponent<CanvasGroup>()->alpha;
    };
    auto glowsForTwoSeconds = [&](const char* when) {
        float lowest = 1, highest = 0;
        for (int frame = 0; frame < 60; ++frame) {
            RunFrames(1);
            for (Button* sign : {rest()._upperPath.get(), rest()._lowerPath.get()}) {
                ASSERT_TRUE(sign->IsInteractable()) << when;
                lowest = std::min(lowest, light(sign));
                highest = std::max(highest, light(sign));
            }
        }
        EXPECT_GE(lowest, 0.4f) << when << ": a working sign's light went (nearly) out";
        EXPECT_GT(highest - lowest, 0.2f) << when << ": the light does not pulse";
    };
    glowsForTwoSeconds("on arrival");
    WumbelinController* w = OnGround(0);
    DragToCubby(w, 1, 0);
    RunFrames(1);
    EXPECT_EQ(light(rest()._upperPath.get()), 0.0f);
    EXPECT_EQ(light(rest()._lowerPath.get()), 0.0f);
    DragToGround(w, 0);
    glowsForTwoSeconds("back from the cubby");
}

// With too few on the ground a sign does nothing, and looks it: its board, picture and name are
// greyed, as opaque as ever; with enough it looks as it was drawn.
TEST_F(RestStopTest, ASignThatDoesNothingLooksGreyedAndOneThatWorksAsDrawn) {
    Prepare({Module::ZirovuzArad, 12, 0});
    FillCubbies(Module::ZirovuzArad, 5, {{0, 0}, {0, 1}, {0, 2}, {0, 3}});
    Reopen(Module::ZirovuzArad);
    ASSERT_TRUE(RunUntil([&] { return rest().StragglersArrived() == 3; }, 400));
    RunFrames(1);
    // Each graphic of a sign as drawn: its colour, the button's tint, its fade.
    auto drawn = [](Button* sign) {
        std::vector<Color> out;
        for (Graphic* g : sign->gameObject()->GetComponentsInChildren<Graphic>(true)) {
            const Color c = g->color, t = g->stateTint();
            out.emplace_back(c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a * g->fadeAlpha());
        }
        return out;
    };
    Button* sign = rest()._upperPath.get();
    ASSERT_FALSE(sign->IsInteractable());
    const std::vector<Color> off = drawn(sign);
    // The four in the cubbies come down: sixteen on the ground.
    for (int row = 0; row < 4; ++row) DragToGround(wall().WumbelinAt(1, row), 12 + row);
    RunFrames(1);
    ASSERT_TRUE(sign->IsInteractable());
    const std::vector<Color> on = drawn(sign);
    ASSERT_EQ(off.size(), on.size());
    ASSERT_GE(on.size(), 3u);  // the board, the picture, the name
    for (std::size_t i = 0; i < on.size(); ++i) {
        if (on[i].a <= 0) continue;
        EXPECT_FLOAT_EQ(off[i].a, on[i].a) << "graphic " << i << " turns see-through";
        const float change = std::fabs(off[i].r - on[i].r) + std::fabs(off[i].g - on[i].g) + std::fabs(off[i].b - on[i].b);
        EXPECT_GT(change, 0.2f) << "graphic " << i << " looks the same whether or not the sign works";
    }
    EXPECT_EQ(sign->GetComponent<Image>()->color, Color::white());  // drawn as it is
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
