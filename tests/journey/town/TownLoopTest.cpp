// What keeps the town lively: the narration loop (a line by the number of parties, then
// a time-out line, with no gap), the creatures' jumps, and the small pieces the town
// uses (the plaque's date line, the fireworks' shows, the banner's and plaque's reports).
#include <gtest/gtest.h>

#include <map>

#include "TownFixture.h"
#include "actors/SortedEntityAnimationController.h"
#include "core/save/UserData.h"
#include "journey/town/EndGameBanner.h"
#include "journey/town/PlaqueController.h"
#include "platform/ui/RectTransform.h"
#include "shell/HUDController.h"
#include "shell/SecondaryAudioController.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::TownTest;

namespace {

// The one-shots playing now, by clip name.
std::vector<std::string> Playing() {
    std::vector<std::string> names;
    // Each sound is a child object named after its clip. Without an audio controller the list is
    // empty, the same as silence.
    if (auto* audio = SecondaryAudioController::Instance())
        for (Transform* child : audio->transform()->children()) names.push_back(child->gameObject()->name);
    return names;
}

// One row: how the town is filled, and the two lines that must follow each other. The first is
// matched whole, the second only by its start.
struct NarrationCase {
    const char* name;
    int living;   // parties of 15 in town
    bool full;    // topped up to the maximum
    const char* first;
    const char* second;  // the time-out line, or its start for a random one
};

class TownNarration : public TownTest, public ::testing::WithParamInterface<NarrationCase> {};

TEST_P(TownNarration, ALineForTheTownsPartiesAlternatesWithATimeOutLine) {
    const NarrationCase& c = GetParam();
    LivingInTown(c.living, 15);
    // The rest comes as one more party. For 2 parties that makes three, yet the full-town line is
    // expected and not NARtownParty3, so fullness goes before the party count.
    if (c.full) LivingInTown(1, dm().MAX_WUMBELINS - 15 * c.living);
    WumbelinvilleController& t = EnterTown();
    EXPECT_EQ(Playing(), std::vector<std::string>({c.first}));
    // The line ends, and the next starts straight away.
    ASSERT_TRUE(RunUntil([&] { return Playing().empty() || Playing().front() != c.first; }, 30 * 40));
    // The wait may stop on the moment between two lines, when nothing plays; one more frame lets
    // the next line start.
    RunFrames(1);
    ASSERT_EQ(Playing().size(), 1u);
    // rfind from position 0 finds the text only at the very start, so this is a prefix test that
    // accepts any of the random time-out lines.
    EXPECT_EQ(Playing().front().rfind(c.second, 0), 0u) << Playing().front();
    // State 0 means a party line is due next, so the pair has come full circle.
    EXPECT_EQ(t._narrationState, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Town, TownNarration,
    ::testing::Values(NarrationCase{"one party", 1, false, "NARtownParty1", "NARtownWait"},
                      NarrationCase{"three parties", 3, false, "NARtownParty3", "NARtownWait"},
                      NarrationCase{"four parties", 4, false, "NARtownParty4", "NARtownWait"},
                      NarrationCase{"six parties wrap round", 6, false, "NARtownParty2", "NARtownWait"},
                      NarrationCase{"a full town", 2, true, "NARtownComplete", "NARtownCompleteWait"}),
    wbn::testing::CaseName());

TEST_F(TownTest, AMissingNarrationMovesStraightOnToTheNextLine) {
    LivingInTown(1);
    WumbelinvilleController& t = EnterTown();
    SecondaryAudioController::StopAll(false);
    // With a single entry in the list, whichever index the loop picks lands on the missing clip.
    t._incompleteNarrations = {"audio/narrator/NoSuchLine"};
    // State 0 asks for a party line, and the cleared flag tells the loop that nothing is playing,
    // so it acts on the next frame. That frame logs the missing clip, and the one after it starts
    // the time-out line.
    t._narrationState = 0;
    t._narrationIsPlaying = false;
    RunFrames(1);
    EXPECT_TRUE(logs().Contains("Clip not found: audio/narrator/NoSuchLine"));
    RunFrames(1);
    ASSERT_EQ(Playing().size(), 1u);
    EXPECT_EQ(Playing().front().rfind("NARtownWait", 0), 0u);
}

TEST_F(TownTest, LeavingTheTownStopsItsNarration) {
    LivingInTown(1);
    EnterTown();
    // Checked before leaving, since silence afterwards would prove nothing if no line had been
    // playing.
    ASSERT_FALSE(Playing().empty());
    LeaveToMap();
    EXPECT_TRUE(Playing().empty());
}

TEST_F(TownTest, ACreatureOfTheShownViewJumpsEveryOneToTwoAndAHalfSeconds) {
    OnTheRoad(16);
    WumbelinvilleController& t = EnterTown();
    std::map<WumbelinController*, WumbelinAnimations> before;
    int jumps = 0;
    for (int frame = 0; frame < 30 * 15; ++frame) {
        RunFrames(1);
        for (auto* body : t._currentView->_destinationGroup->GetControllersForAll()) {
            auto* wc = static_cast<WumbelinController*>(body);
            // Counts only the frame on which a jump begins. Idle, jump, jump, idle, jump counts as
            // 2. A creature met for the first time gets a default entry in the map, and the old
            // value is replaced only after the comparison.
            jumps += wc->CurrentAnimation() == WumbelinAnimations::JUMP && before[wc] != WumbelinAnimations::JUMP;
            before[wc] = wc->CurrentAnimation();
        }
    }
    // A jump is due every 1 to 2.5 s; one may land on a creature still in its last jump.
    EXPECT_GE(jumps, 4);
    // The run is 450 frames, or 15 s: at most 15 jumps at one a second, and 6 at the slowest pace.
    // The lower bound of 4 allows for jumps that merge.
    EXPECT_LE(jumps, 15);
}

// ---- The pieces ----

struct DateCase {
    // The date as the award keeps it, month, day and year split by commas, and the line the plaque
    // shows.
    const char* name;
    const char* stored;
    const char* shown;
};

class PlaqueDate : public TownTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(PlaqueDate, TheAwardsDateReadsAsMonthNameDayAndYear) {
    EXPECT_EQ(PlaqueController::DateLine(GetParam().stored), GetParam().shown);
}

// "1,5,2024" splits into month 1, day 5 and year 2024. Text without the commas comes back
// unchanged instead of failing.
INSTANTIATE_TEST_SUITE_P(Town, PlaqueDate,
                         ::testing::Values(DateCase{"January", "1,5,2024", "January 5, 2024"},
                                           DateCase{"December", "12,31,2023", "December 31, 2023"},
                                           DateCase{"a broken date", "12/31/2023", "12/31/2023"}),
                         wbn::testing::CaseName());

TEST_F(TownTest, ThePlaqueReportsEveryShowingAndEveryHidingEvenWhenAlreadyHidden) {
    LivingInTown(1);
    WumbelinvilleController& t = EnterTown();
    PlaqueController& plaque = *t._plaque;
    int shown = 0, hidden = 0;
    // The listeners are added after the entry, so the counts cover only the calls below.
    plaque.plaqueHasAppeared.Add([&] { ++shown; });
    plaque.plaqueHasDisappeared.Add([&] { ++hidden; });
    plaque.Show("A", "B", "C", "3,1,2025");
    // Shown again without hiding in between: the new text replaces the old, and the event fires a
    // second time.
    plaque.Show("Second", "B", "C", "3,1,2025");
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(plaque._header->text, "Second");
    EXPECT_EQ(plaque._date->text, "March 1, 2025");
    plaque.Hide();
    // The plaque is already hidden, but listeners are still told, so code that waits for the event
    // is not left hanging.
    plaque.Hide();
    EXPECT_EQ(hidden, 2);
    EXPECT_FALSE(plaque.gameObject()->activeSelf());
}

TEST_F(TownTest, ASpanishPlayerReadsTheMonthInSpanish) {
    ud().language = Language::SPANISH;
    // The language is read when the line is made. Only the month's name changes; the order of the
    // parts stays the same.
    EXPECT_EQ(PlaqueController::DateLine("1,5,2024"), "enero 5, 2024");
}

// The label names the show's first frame, and the label with "_end" its last.
struct ShowCase {
    const char* name;
    FireworksSize size;
    const char* label;
};

class FireworksShow : public TownTest, public ::testing::WithParamInterface<ShowCase> {};

TEST_P(FireworksShow, EachSizePlaysItsShowOnceAndSaysWhenItEnds) {
    LivingInTown(10);  // a full town: the fireworks are on
    WumbelinvilleController& t = EnterTown();
    FireworksAnimationController& fireworks = *t._fireworks;
    SortedEntityAnimationController& clip = *fireworks._animation;
    // The coroutines must go before the running show is stopped, or a pending one could start its
    // own show during the test and change the clip's range.
    t.StopAllCoroutines();  // the town's own shows wait
    fireworks.StopFireworks();
    RunFrames(1);
    int ended = 0;
    fireworks.PlayFireworksOnce(GetParam().size, [&] { ++ended; });
    // No frame has run since the call, so the range is set at once and not on the next update.
    EXPECT_EQ(clip.startFrame(), clip.GetIndexOfFrameName(GetParam().label));
    EXPECT_EQ(clip.endFrame(), clip.GetIndexOfFrameName(std::string(GetParam().label) + "_end"));
    EXPECT_FALSE(clip.looping());
    ASSERT_TRUE(RunUntil([&] { return ended > 0; }, 30 * 6));
    // Two more seconds prove that the show does not loop and that the callback is not called a
    // second time.
    RunSeconds(2);
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(clip.IsPlaying());
}

// Size NONE does not mean silence here: PlayFireworksOnce falls back to the small show. Keeping
// the town dark is done by switching the fireworks object off.
INSTANTIATE_TEST_SUITE_P(Town, FireworksShow,
                         ::testing::Values(ShowCase{"none plays the small show", FireworksSize::NONE, "small"},
                                           ShowCase{"small", FireworksSize::SMALL, "small"},
                                           ShowCase{"medium", FireworksSize::MEDIUM, "medium"},
                                           ShowCase{"big", FireworksSize::BIG, "big"}),
                         wbn::testing::CaseName());

TEST_F(TownTest, SwitchedOffFireworksNeitherPlayNorEverEnd) {
    LivingInTown(1);
    WumbelinvilleController& t = EnterTown();
    ASSERT_FALSE(t._fireworks->gameObject()->activeSelf());
    int ended = 0;
    t._fireworks->PlayFireworksOnce(FireworksSize::BIG, [&] { ++ended; });
    // Six seconds is the same limit within which every size ends in the show test. With the object
    // off, the callback does not come and the end frame stays at -1, so nothing may wait for it.
    RunSeconds(6);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(t._fireworks->_animation->endFrame(), -1);
}

TEST_F(TownTest, TurningTheViewStopsTheShowAndItsPendingRepeat) {
    LivingInTown(10);
    WumbelinvilleController& t = EnterTown();
    SortedEntityAnimationController& clip = *t._fireworks->_animation;
    ASSERT_TRUE(RunUntil([&] { return clip.IsPlaying(); }, 30 * 3));
    // Called directly with no frame after it, so the show must stop within the call itself.
    t.OnRightArrow();
    EXPECT_FALSE(clip.IsPlaying());
    // A stopped clip rests on the last frame of the small show, even in a full town, whose own
    // size is BIG.
    EXPECT_EQ(clip.Clip()->currentFrame(), clip.GetIndexOfFrameName("small_end"));
    EXPECT_TRUE(t.FireworksPending());  // one new wait, for the new view
    RunSeconds(2.1);
    EXPECT_TRUE(clip.IsPlaying());
}

TEST_F(TownTest, TheBannerReportsItselfShownAndGone) {
    LivingInTown(1);
    WumbelinvilleController& t = EnterTown();
    // A fresh banner is made from the template, so the test does not depend on the town having
    // raised one itself.
    GameObject* go = Instantiate(EndGameBanner::kTemplatePath, t._endGameBannerContainer->transform());
    auto* banner = go->GetComponent<EndGameBanner>();
    int shown = 0, gone = 0;
    banner->bannerHasAppeared.Add([&] { ++shown; });
    banner->bannerHasDisappeared.Add([&] { ++gone; });
    banner->Show("H", "B", "E1", "E2");
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(go->activeSelf());
    EXPECT_EQ(banner->_end2->text, "E2");
    banner->Hide();
    EXPECT_EQ(gone, 1);
    EXPECT_FALSE(go->activeSelf());
}

// The HUD's buttons stay in reach over the banner, so they must not sit on its ribbon or its panel.
TEST_F(TownTest, TheBannerLeavesTheHudsButtonsClear) {
    LivingInTown(1);
    WumbelinvilleController& t = EnterTown();
    GameObject* go = Instantiate(EndGameBanner::kTemplatePath, t._endGameBannerContainer->transform());
    go->GetComponent<EndGameBanner>()->Show("H", "B", "E1", "E2");
    Transform* panel = go->transform()->Find("Panel");
    ASSERT_NE(panel, nullptr);
    // Both the panel and the buttons are measured in world space, because they belong to different
    // parents and their local positions cannot be compared.
    const Rect banner = RectTransform::WorldRectOf(panel->gameObject());
    int buttons = 0;
    for (const auto& group : HUDController::Instance()->_buttonGroups) {
        // Hidden groups and hidden buttons are skipped, since only those on screen can be covered.
        if (!group || !group->gameObject()->activeInHierarchy()) continue;
        // The list holds the addresses of the group's members, so the holders themselves are not
        // copied.
        for (const auto* b : {&group->_helpButton, &group->_mapButton, &group->_arrowButton, &group->_skipButton}) {
            GameObject* button = b->get();
            if (!button || !button->activeInHierarchy()) continue;
            ++buttons;
            const Rect r = RectTransform::WorldRectOf(button);
            EXPECT_FALSE(r.Overlaps(banner)) << button->name << " at " << r.x << ", " << r.y << " lies on the banner";
        }
    }
    // Without this count the test would pass with nothing checked if the HUD showed no button.
    EXPECT_GT(buttons, 0) << "the HUD shows no buttons in town";
}

}  // namespace
