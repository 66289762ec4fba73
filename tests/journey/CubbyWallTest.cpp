// The cubby wall: its five-column window onto the grid, scrolling by a column and by a page,
// growth at both edges, the scroll records and the saved scroll position.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "RestStopFixture.h"
#include "platform/clips/MovieClip.h"
#include "platform/ui/Button.h"

namespace wbn::testing {
namespace {

using namespace platform;

// Tests the cubby wall by filling a grid, opening the rest stop on it, pressing the wall's scroll
// methods and then comparing window, grid, saved position and log. Most tests start with OpenWith
// and read the result through Shown, IdAt and Records. One rule carries the numbers: display
// column c shows grid column DataStartColumnIndex() + c, with columns 1 to 5 in view and 0 and 6
// just outside. A start of -1 therefore shows grid columns 0 to 4. A scroll takes several frames,
// so its outcome is read after FinishScroll.
struct Buttons {
    bool pageLeft, columnLeft, columnRight, pageRight;
    bool operator==(const Buttons&) const = default;
};
// Lets a failed comparison print the four flags as digits from left to right, so {0011} means that
// only the two right buttons are on.
std::ostream& operator<<(std::ostream& os, const Buttons& b) {
    return os << "{" << b.pageLeft << b.columnLeft << b.columnRight << b.pageRight << "}";
}

class CubbyWall : public RestStopTest {
protected:
    // A camp whose wall holds creatures at the given grid cells, opened with the window at `start`.
    std::vector<int> OpenWith(int columns, const std::vector<Placed>& places, int start = -1, int onGround = 0) {
        // The order matters: the camp and its grid must be stored, and the start position set,
        // before Reopen builds the wall from them. The log is cleared last so that records made by
        // opening do not count in a test. The ids come back in the order of `places`, so ids[0] is
        // the creature of the first cell given.
        Prepare({Module::ZirovuzArad, 0, onGround});
        std::vector<int> ids = FillCubbies(Module::ZirovuzArad, columns, places);
        user().zirovuzAradState.scrollPosition = start;
        Reopen(Module::ZirovuzArad);
        logs().Clear();
        return ids;
    }
    Buttons Shown() {
        return {wall()._pageLeft->interactable(), wall()._columnLeft->interactable(),
                wall()._columnRight->interactable(), wall()._pageRight->interactable()};
    }
    // Takes display coordinates, not grid ones. An empty cell gives -1, so a comparison with a
    // real id fails cleanly instead of dereferencing null.
    int IdAt(int col, int row) {
        WumbelinController* w = wall().WumbelinAt(col, row);
        return w ? w->Data()->id() : -1;
    }
    // Counts the entries of a comma-joined list as commas plus one: "0000,0000" gives 2. A missing
    // key gives 0, but a key with empty text gives 1.
    static size_t Texts(const std::string* joined) {
        return joined ? static_cast<size_t>(std::count(joined->begin(), joined->end(), ',') + 1) : 0;
    }
};

TEST_F(CubbyWall, ANewWallCannotScrollUntilACreatureSitsInAnEdgeColumn) {
    OpenWith(5, {}, -1, 2);
    EXPECT_EQ(Shown(), (Buttons{false, false, false, false}));
    DragToCubby(OnGround(0), 5, 0);  // grid column 4, the last
    EXPECT_EQ(Shown(), (Buttons{false, false, true, false}));
    DragToCubby(OnGround(1), 1, 3);  // grid column 0, the first
    EXPECT_EQ(Shown(), (Buttons{false, true, true, false}));
}

TEST_F(CubbyWall, ScrollingRightPastAFullLastColumnAddsAColumnAndSavesTheWindow) {
    const auto ids = OpenWith(5, {{4, 2}});
    // The window moves from -1 to 0 and so needs grid column 5, which a five-column grid lacks;
    // the creature in column 4 is what permits the growth.
    wall().OnColumnRight();
    EXPECT_TRUE(wall().IsScrolling());
    FinishScroll();
    EXPECT_EQ(grid().ColumnCount(), 6);
    EXPECT_EQ(wall().DataStartColumnIndex(), 0);
    EXPECT_EQ(user().zirovuzAradState.scrollPosition, 0);
    EXPECT_EQ(IdAt(4, 2), ids[0]);
    EXPECT_TRUE(wall().WumbelinAt(4, 2)->Draggable());
    const auto records = Records(WBNLogEventType::CUBBY_SCROLL);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Keys(),
              (std::vector<std::string>{"scrollDirection", "columnCount", "removed", "unchanged", "added"}));
    EXPECT_EQ(*records[0].Get("scrollDirection"), "right");
    EXPECT_EQ(*records[0].Get("columnCount"), "1");
    // One column of five rows leaves and one enters, while the four columns that stay make 20
    // texts.
    EXPECT_EQ(Texts(records[0].Get("removed")), 5u);
    EXPECT_EQ(Texts(records[0].Get("unchanged")), 20u);
    EXPECT_EQ(Texts(records[0].Get("added")), 5u);
    // Rows are listed from the bottom row up: the creature in row 2 is the third text of column 4.
    EXPECT_EQ(*records[0].Get("unchanged"),
              "0000,0000,0000,0000,0000,0000,0000,0000,0000,0000,0000,0000,0000,0000,0000,0000,0000," +
                  wall().WumbelinAt(4, 2)->Data()->ToTraceHavenString() + ",0000,0000");
}

// Inserting a column in front shifts each grid index up by one, so the window over the same
// creatures would now start at 0. The scroll then takes it back to -1, and the creature in grid
// column 1 appears in display column 2.
TEST_F(CubbyWall, ScrollingLeftPastAFullFirstColumnAddsAColumnBeforeIt) {
    const auto ids = OpenWith(5, {{0, 1}});
    wall().OnColumnLeft();
    FinishScroll();
    EXPECT_EQ(grid().ColumnCount(), 6);
    EXPECT_EQ(grid().GetColumn(1)[1], ids[0]);  // the old first column moved up one
    EXPECT_TRUE(grid().ColumnIsEmpty(0));
    EXPECT_EQ(wall().DataStartColumnIndex(), -1);  // showing the new empty column first
    EXPECT_EQ(user().zirovuzAradState.scrollPosition, -1);
    EXPECT_EQ(IdAt(2, 1), ids[0]);
    const auto records = Records(WBNLogEventType::CUBBY_SCROLL);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(*records[0].Get("scrollDirection"), "left");
    EXPECT_EQ(*records[0].Get("added"), "0000,0000,0000,0000,0000");
}

// The only creature is in the middle column, so neither edge may grow and there are no further
// columns to reach. The extra frames would reveal a scroll that began late.
TEST_F(CubbyWall, AScrollWithNothingToShowChangesNothing) {
    OpenWith(5, {{2, 2}});
    for (auto press : {&CubbyController::OnColumnRight, &CubbyController::OnColumnLeft, &CubbyController::OnPageRight,
                       &CubbyController::OnPageLeft}) {
        (wall().*press)();
        EXPECT_FALSE(wall().IsScrolling());
    }
    RunFrames(5);
    EXPECT_EQ(grid().ColumnCount(), 5);
    EXPECT_EQ(wall().DataStartColumnIndex(), -1);
    EXPECT_TRUE(Records(WBNLogEventType::CUBBY_SCROLL).empty());
}

// Tries a second press in the same frame and an opposite one a frame later. Had either been queued
// or obeyed, the window would not end at 0 with a single record.
TEST_F(CubbyWall, APressDuringAScrollDoesNothing) {
    OpenWith(8, {{7, 0}});
    wall().OnColumnRight();
    wall().OnColumnRight();
    RunFrames(1);
    wall().OnColumnLeft();
    FinishScroll();
    RunFrames(2);
    EXPECT_EQ(wall().DataStartColumnIndex(), 0);
    EXPECT_EQ(Records(WBNLogEventType::CUBBY_SCROLL).size(), 1u);
}

// The flag is consulted at each press: the refused press leaves nothing behind, and the same call
// works once the flag is back on.
TEST_F(CubbyWall, NoScrollWhileTheRestStopForbidsIt) {
    OpenWith(8, {{7, 0}});
    rest().scrollingAllowed = false;
    wall().OnColumnRight();
    EXPECT_FALSE(wall().IsScrolling());
    rest().scrollingAllowed = true;
    wall().OnColumnRight();
    EXPECT_TRUE(wall().IsScrolling());
}

TEST_F(CubbyWall, EmptyingTheLastColumnLeavesItsButtonOnButAPressThenDoesNothing) {
    // Fifteen on the ground leave slot 15 free for the creature, which display column 5 shows from
    // grid column 4 (-1 + 5).
    OpenWith(5, {{4, 0}}, -1, 15);
    ASSERT_TRUE(wall()._columnRight->interactable());
    DragToGround(wall().WumbelinAt(5, 0), 15);
    EXPECT_TRUE(wall()._columnRight->interactable());
    logs().Clear();
    wall().OnColumnRight();
    RunFrames(5);
    EXPECT_EQ(grid().ColumnCount(), 5);
    EXPECT_EQ(wall().DataStartColumnIndex(), -1);
    EXPECT_TRUE(Records(WBNLogEventType::CUBBY_SCROLL).empty());
}

TEST_F(CubbyWall, APageScrollMovesFiveColumnsOnlyWhenAWholePageIsThere) {
    const auto ids = OpenWith(11, {{7, 3}});
    EXPECT_EQ(Shown(), (Buttons{false, false, true, true}));  // -1 + 10 < 11
    wall().OnPageRight();
    FinishScroll();
    EXPECT_EQ(wall().DataStartColumnIndex(), 4);
    // With the start at 4, grid column 7 is shown in display column 3 (4 + 3). The position check
    // that follows makes sure the creature also came to rest at that cell's spot.
    EXPECT_EQ(IdAt(3, 3), ids[0]);
    EXPECT_NEAR(wall().WumbelinAt(3, 3)->transform()->position().x, CubbySpot(3, 3).x, 0.5f);
    EXPECT_EQ(Shown(), (Buttons{true, true, true, false}));  // 4 + 10 is not below 11
    const auto records = Records(WBNLogEventType::CUBBY_SCROLL);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].Keys(), (std::vector<std::string>{"scrollDirection", "columnCount", "removed", "added"}));
    EXPECT_EQ(*records[0].Get("columnCount"), "5");
    EXPECT_EQ(Texts(records[0].Get("removed")), 25u);
    EXPECT_EQ(Texts(records[0].Get("added")), 25u);
    // Another page would need columns 10 to 14 and the grid ends at 10, so the press is refused,
    // although a single column can still be scrolled.
    wall().OnPageRight();
    EXPECT_FALSE(wall().IsScrolling());
    wall().OnPageLeft();
    FinishScroll();
    EXPECT_EQ(wall().DataStartColumnIndex(), -1);
    EXPECT_EQ(grid().ColumnCount(), 11);  // pages never grow the grid
}

TEST_F(CubbyWall, TheGearsTurnWhileTheWallScrollsTheirWay) {
    OpenWith(8, {{7, 0}});
    wall().OnColumnRight();
    EXPECT_TRUE(wall()._rightGears[0]->Clip()->isPlaying());
    EXPECT_FALSE(wall()._leftGears[0]->Clip()->isPlaying());
    FinishScroll();
    EXPECT_FALSE(wall()._rightGears[0]->Clip()->isPlaying());
}

// Ending the animation rewinds only from the last frame; stopped at frame 5, the gear stays as it
// is, so it does not jump visibly.
TEST_F(CubbyWall, AGearStoppedOnItsLastFrameRestsOnItsFirst) {
    OpenWith(5, {});
    GearAnimationController& gear = *wall()._leftGears[0];
    MovieClip& clip = *gear.Clip();
    clip.GotoAndPlay(clip.totalFrames());
    gear.EndGearAnimation();
    EXPECT_EQ(clip.currentFrame(), 1);
    EXPECT_FALSE(clip.isPlaying());
    clip.GotoAndPlay(5);
    gear.EndGearAnimation();
    EXPECT_EQ(clip.currentFrame(), 5);
}

TEST_F(CubbyWall, TheSavedWindowIsWhereTheWallOpens) {
    const auto ids = OpenWith(12, {{4, 0}, {9, 4}}, 3);
    EXPECT_EQ(wall().DataStartColumnIndex(), 3);
    // Start 3 puts grid column 4 in display column 1 and grid column 9 in display column 6. After
    // one scroll to the right the start is 4, and column 9 moves into view as display column 5.
    EXPECT_EQ(IdAt(1, 0), ids[0]);
    EXPECT_EQ(IdAt(6, 4), ids[1]);  // just outside the view, ready to slide in
    EXPECT_FALSE(wall().WumbelinAt(6, 4)->Draggable());
    wall().OnColumnRight();
    FinishScroll();
    // Leave by the map and come back: the window is where it was left.
    shell().LoadModule(Module::Map);
    ASSERT_TRUE(RunUntil([&] { return shell().CurrentLoadedModule() == Module::Map && !shell().ModuleIsLoading(); }, 100));
    Reopen(Module::ZirovuzArad);
    EXPECT_EQ(wall().DataStartColumnIndex(), 4);
    EXPECT_EQ(IdAt(5, 4), ids[1]);
}

// `saved` is the stored start position and `opens` the one the wall must use for a grid of
// `columns` columns.
struct ClampCase {
    std::string name;
    int columns;
    int saved;
    int opens;
};

class SavedWindow : public CubbyWall, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(SavedWindow, OutsideTodaysGridIsBroughtBackOntoIt) {
    const ClampCase& c = GetParam();
    OpenWith(c.columns, {}, -1, 1);
    // Saved after the wall opened (as an edited record or a shrunken grid would leave it).
    user().zirovuzAradState.scrollPosition = c.saved;
    // OpenWith cleared the log after the first opening, so the message looked for below can only
    // come from this second one.
    Reopen(Module::ZirovuzArad);
    EXPECT_EQ(wall().DataStartColumnIndex(), c.opens);
    EXPECT_EQ(user().zirovuzAradState.scrollPosition, c.opens);
    EXPECT_EQ(logs().Contains("The cubby wall of ZirovuzArad was saved at column"), c.saved != c.opens);
    // A creature dropped into the first visible cell lands in the grid column the window shows.
    WumbelinController* w = OnGround(0);
    DragToCubby(w, 1, 0);
    ASSERT_EQ(wall().WumbelinAt(1, 0), w);
    // Guards the column lookup that follows: the first visible column must exist in the grid even
    // when the grid is narrower than the window.
    ASSERT_LT(c.opens + 1, grid().ColumnCount());
    EXPECT_EQ(grid().GetColumn(c.opens + 1)[0], w->Data()->id());
    EXPECT_EQ(grid().CountWumbelins(), 1);
}

// The expected start is the saved one held between -1 and columns - 6, with -1 winning for small
// grids. Twelve columns allow up to 6, six columns turn 40 into 0, and three columns give -1
// whatever was saved.
INSTANTIATE_TEST_SUITE_P(Cases, SavedWindow,
                         ::testing::Values(ClampCase{"InsideStays", 12, 3, 3}, ClampCase{"LastWindowStays", 12, 6, 6},
                                           ClampCase{"PastTheEnd", 6, 40, 0}, ClampCase{"FarBeforeTheStart", 6, -7, -1},
                                           ClampCase{"ShrunkenGrid", 3, 2, -1},
                                           ClampCase{"HugeHandEdited", 5, 2000000000, -1}),
                         testing::CaseName{});

}  // namespace
}  // namespace wbn::testing
