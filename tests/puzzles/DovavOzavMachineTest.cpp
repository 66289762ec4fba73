// The Dovav Ozav entree machine: its toggles by level, the flying entrees it launches, the selection,
// removal and delivery records with their instance numbers, the reset after a submit, the submit's
// lock and flash, and the toggle sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/clips/MovieClip.h"
#include "platform/object/Time.h"
#include "platform/ui/Graphic.h"
#include "puzzles/dovav_ozav/DovavOzavEntreeView.h"
#include "tests/puzzles/DovavOzavFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::DovavOzavTest;
using wbn::testing::Entree;
using wbn::testing::LoggedRecord;

namespace {

int ShownToggles(const std::vector<Ref<ToggleExtended>>& toggles) {
    int shown = 0;
    for (const auto& t : toggles)
        if (t->gameObject()->activeInHierarchy()) ++shown;
    // Activity is taken from the whole hierarchy, so a toggle under a switched-off parent counts
    // as hidden.
    return shown;
}

// The expected numbers of visible pizza and sundae toggles at a level.
struct ToggleCase {
    int level, pizza, sundae;
};

class DovavOzavMachineToggles : public DovavOzavTest, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(DovavOzavMachineToggles, TheLevelShowsTheFirstToggleOfEachOfferedTopping) {
    const ToggleCase& c = GetParam();
    // The fixed seed keeps the drawn wishes the same from run to run.
    StartAt(c.level, 3u);
    EXPECT_EQ(ShownToggles(machine().pizzaButtons), c.pizza);
    EXPECT_EQ(ShownToggles(machine().sundaeButtons), c.sundae);
    // The count alone would also pass with the wrong toggles visible. Checking indices 0 to
    // c.pizza - 1 as well means the visible ones are the front of the list and the rest are
    // hidden.
    for (int i = 0; i < c.pizza; ++i) EXPECT_TRUE(machine().pizzaButtons[static_cast<std::size_t>(i)]->gameObject()->activeInHierarchy());
    // The display's sundae cup shows exactly at the levels that want a sundae.
    EXPECT_EQ(machine().entreeDisplay->baseIceCreamLayer->activeSelf(), c.level > 0);
}

// The pizza count does not simply grow with the level: level 1 shows 4 where level 0 shows 5, so
// it cannot be worked out from the level number.
INSTANTIATE_TEST_SUITE_P(Levels, DovavOzavMachineToggles,
                         ::testing::Values(ToggleCase{0, 5, 0}, ToggleCase{1, 4, 2}, ToggleCase{2, 5, 2},
                                           ToggleCase{3, 5, 3}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

struct FlyingCase {
    int level;
    // Chooses the start label: true starts the clip at "visible", false at "pizzaZeroPosition".
    bool immediate;
    int sundae;  // with pepperoni on the pizza
    std::string startLabel;
    // List these in alphabetical order, because the test sorts the names it finds before
    // comparing.
    std::vector<std::string> shown;  // the container's visible children
};

class DovavOzavFlyingEntree : public DovavOzavTest, public ::testing::WithParamInterface<FlyingCase> {};

// The flying entree shows the toppings it was made with, the cup only where the level serves sundaes,
// and starts at the range the caller asked for.
TEST_P(DovavOzavFlyingEntree, ShowsItsToppingsAndStartsWhereAsked) {
    const FlyingCase& c = GetParam();
    // The level must be running before the view is made. The same pepperoni entree gets no cup at
    // level 0 but has icecream_base_mc at level 1, even without a sundae topping.
    StartAt(c.level, 3u);
    const DovavOzavEntree entree = Entree(PEPPERONI, c.sundae);
    DovavOzavEntreeViewSWF* view = DovavOzavEntreeViewFactory::GenerateEntreeView(entree, c.immediate);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Entree.ToTraceHavenString(), entree.ToTraceHavenString());
    // The expected frame is looked up by label in the clip itself, so the test does not depend on
    // frame numbers.
    EXPECT_EQ(view->Clip()->currentFrame(), view->Clip()->FrameOfLabel(c.startLabel));
    std::vector<std::string> shown;
    for (MovieClip* child : view->Clip()->GetChildByName(DovavOzavEntreeViewSWF::kContainer)->children())
        if (child->visible()) shown.push_back(child->name());
    // Sorting takes the order of the children out of the comparison; only which of them are
    // visible matters.
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Views, DovavOzavFlyingEntree,
    ::testing::Values(FlyingCase{0, true, 0, "visible", {"pepperoni_mc", "pizza_base_mc"}},
                      FlyingCase{0, false, 0, "pizzaZeroPosition", {"pepperoni_mc", "pizza_base_mc"}},
                      FlyingCase{1, true, 0, "visible", {"icecream_base_mc", "pepperoni_mc", "pizza_base_mc"}},
                      FlyingCase{1, true, FUDGE, "visible",
                                 {"chocolate_mc", "icecream_base_mc", "pepperoni_mc", "pizza_base_mc"}}),
    [](const auto& info) {
        // Test names must be unique within the suite, so the fudge suffix is needed to tell the
        // two immediate level 1 cases apart.
        return "Level" + std::to_string(info.param.level) + (info.param.immediate ? "Visible" : "AtZero") +
               (info.param.sundae ? "WithFudge" : "");
    });

TEST_F(DovavOzavTest, TurningAToppingOnAndOffWritesASelectionThenARemoval) {
    StartAt(0, 3u);
    machine().pizzaButtons[0]->SetIsOn(true);
    machine().pizzaButtons[0]->SetIsOn(false);
    const auto selected = Records(WBNLogEventType::SELECT_PIZZA_TOPPING);
    const auto removed = Records(WBNLogEventType::REMOVE_PIZZA_TOPPING);
    ASSERT_EQ(selected.size(), 1u);
    ASSERT_EQ(removed.size(), 1u);
    // The keys are compared as a list, so a changed field order fails just as a missing field
    // does.
    const std::vector<std::string> keys = {"previousObjectID", "previousInstanceID", "objectID", "instanceID",
                                           "previousLocation", "location", "topping"};
    EXPECT_EQ(selected[0].Keys(), keys);
    EXPECT_EQ(removed[0].Keys(), keys);
    // The two records mirror each other: the selection goes from 00000000 to 10000000 and the
    // removal goes back, each naming the entree before and after its own change.
    EXPECT_EQ(selected[0].Value("previousObjectID"), "00000000");
    EXPECT_EQ(selected[0].Value("objectID"), "10000000");
    EXPECT_EQ(removed[0].Value("previousObjectID"), "10000000");
    EXPECT_EQ(removed[0].Value("objectID"), "00000000");
    // What the two share is checked together. The topping changes while the entree stays where it
    // is, so both locations are the same.
    for (const LoggedRecord& r : {selected[0], removed[0]}) {
        EXPECT_EQ(r.Value("topping"), "PINEAPPLE");
        EXPECT_EQ(r.Value("location"), "186");
        EXPECT_EQ(r.Value("previousLocation"), "186");
    }
}

TEST_F(DovavOzavTest, SundaeTogglesWriteTheirOwnRecordsAndNameTheWhipAsTheMachineDoes) {
    StartAt(1, 3u);
    machine().sundaeButtons[0]->SetIsOn(true);
    machine().sundaeButtons[0]->SetIsOn(false);
    const auto selected = Records(WBNLogEventType::SELECT_ICE_CREAM_TOPPING);
    ASSERT_EQ(selected.size(), 1u);
    // The first sundae toggle sets the sixth digit, the one after the five pizza digits.
    EXPECT_EQ(selected[0].Value("objectID"), "00000100");
    EXPECT_EQ(selected[0].Value("topping"), "WHIP");
    EXPECT_EQ(CountRecords(WBNLogEventType::REMOVE_ICE_CREAM_TOPPING), 1);
}

TEST_F(DovavOzavTest, TheSameEntreeCountsUpItsInstanceEachTimeItComesIntoPlay) {
    StartAt(0, 3u);
    // One entree is used throughout because the number belongs to the entree and not to the kind
    // of record: two deliveries take 1 and 2, and composing it once more gives 3 on a selection
    // record.
    const DovavOzavEntree e = Entree(PEPPER, 0);
    Deliver(e);
    Deliver(e);
    Compose(e);
    const auto delivered = Records(WBNLogEventType::DELIVER_PIZZA_ICE_CREAM);
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].Keys(), (std::vector<std::string>{"objectID", "instanceID", "location"}));
    EXPECT_EQ(delivered[0].Value("objectID"), "01000000");
    EXPECT_EQ(delivered[0].Value("instanceID"), "1");
    EXPECT_EQ(delivered[1].Value("instanceID"), "2");
    EXPECT_EQ(delivered[1].Value("location"), "187");
    EXPECT_EQ(Records(WBNLogEventType::SELECT_PIZZA_TOPPING).back().Value("instanceID"), "3");
}

TEST_F(DovavOzavTest, AnEntreeLikeAPitEntreeIsItsSecondInstanceAtLevel3) {
    StartAt(3, 3u);
    // Fatal, because the next line reads index 2.
    ASSERT_EQ(machine()._previousEntrees.size(), 4u);
    const std::string pit = machine()._previousEntrees[2];
    DovavOzavEntree e;
    // Turns the digits back into flags. Positions 0 to 4 are pizza bits 1 to 16 and positions 5 to
    // 7 sundae bits 1 to 4; position 3 gives pizza flag 8, position 6 gives sundae flag 2.
    for (int k = 0; k < 8; ++k)
        if (pit[static_cast<std::size_t>(k)] == '1') k < 5 ? e.AddPizzaTopping(1 << k) : e.AddSundaeTopping(1 << (k - 5));
    Compose(e);
    Submit();
    // Nothing was delivered before, so the number 2 shows that the pit entree itself was counted
    // as the first instance.
    EXPECT_EQ(Records(WBNLogEventType::DELIVER_PIZZA_ICE_CREAM).back().Value("instanceID"), "2");
}

TEST_F(DovavOzavTest, ASubmitClearsTheTogglesWithoutRecordsOrSoundsAndLocksItsButton) {
    StartAt(0, 3u);
    // Flipping the pineapple bit always gives an entree other than the wish, whether the wish has
    // pineapple or not. An accepted entree would complete level 0, and the button could not be
    // expected to unlock at the end.
    const DovavOzavEntree notTheWish = Entree(wish(0).pizzaToppingsFlags ^ PINEAPPLE, 0);
    Compose(notTheWish);
    // Counted after composing, which writes selections of its own; from here on the number must
    // stand still.
    const int selections = CountRecords(WBNLogEventType::SELECT_PIZZA_TOPPING);
    Submit();
    // The checks from here come before the trolls have settled, while the launched entree is still
    // on its way.
    EXPECT_FALSE(machine().SubmitInteractable());
    for (const auto& t : machine().pizzaButtons) EXPECT_FALSE(t->isOn());
    EXPECT_EQ(machine().CurrentlyConfiguredEntree().ToTraceHavenString(), "00000000");
    EXPECT_FALSE(machine().entreeDisplay->pineapplePizzaLayer->activeSelf());
    EXPECT_FALSE(machine().entreeDisplay->cheesePizzaLayer->activeSelf());
    EXPECT_EQ(CountRecords(WBNLogEventType::SELECT_PIZZA_TOPPING), selections);
    EXPECT_EQ(CountRecords(WBNLogEventType::REMOVE_PIZZA_TOPPING), 0);
    // Zero covers the composing as well: setting toggles from code is silent, too.
    EXPECT_EQ(OneShots("PIZtopping"), 0);
    // The launched entree keeps what was composed.
    ASSERT_TRUE(puzzle()._workingEntree);
    EXPECT_EQ(puzzle()._workingEntree->Entree.ToTraceHavenString(), notTheWish.ToTraceHavenString());
    // The lock lasts until the delivery has been dealt with, then the button is free for the next
    // try.
    ASSERT_TRUE(RunUntilSettled());
    EXPECT_TRUE(machine().SubmitInteractable());
}

TEST_F(DovavOzavTest, AnEntreeWithoutToppingsIsLaunchedLikeAnyOther) {
    StartAt(0, 3u);
    Submit();
    ASSERT_EQ(CountRecords(WBNLogEventType::DELIVER_PIZZA_ICE_CREAM), 1);
    EXPECT_EQ(Records(WBNLogEventType::DELIVER_PIZZA_ICE_CREAM)[0].Value("objectID"), "00000000");
    ASSERT_TRUE(RunUntilSettled());
    // An empty entree lacks toppings but has none that offend, so the troll asks for more instead
    // of disliking it.
    EXPECT_EQ(CountRecords(WBNLogEventType::TROLL_WANTS_MORE), 1);
}

TEST_F(DovavOzavTest, TheSubmitGlowStaysOffWhileLockedAndFlashesOnceUnlocked) {
    StartAt(0, 3u);
    Image* glow = machine().submitButtonHighlight.get();
    machine().HandleOnInputToggle(false);
    machine().StartSubmitFlash();
    // One second takes the wave to its peak, so a glow that did flash would be plainly visible by
    // now.
    RunSeconds(1);
    EXPECT_EQ(glow->color, machine().submitButtonHighlightOff);
    machine().HandleOnInputToggle(true);
    machine().StartSubmitFlash();
    float brightest = 0;
    // The wave rises and falls, so the highest alpha over the frames is kept instead of trying to
    // hit the peak on one exact frame.
    for (int f = 0; f < 60; ++f) {
        RunFrames(1);
        brightest = std::max(brightest, glow->color.a);
    }
    EXPECT_GT(brightest, 0.8f);
    // Cleared while unlocked, it flashes on until the wave falls low, then rests on the off colour.
    machine().StopSubmitFlash();
    // A full wave lasts two seconds, so this wait passes a low point wherever the flash was when
    // it was stopped.
    RunSeconds(2.5);
    EXPECT_EQ(glow->color, machine().submitButtonHighlightOff);
}

struct WaveCase {
    double t;
    float w;
};

class DovavOzavFlashWave : public ::testing::TestWithParam<WaveCase> {};

TEST_P(DovavOzavFlashWave, RisesForASecondAndFallsForTheNext) {
    // The wave is a function of time alone, so no level has to be started for it.
    EXPECT_NEAR(DovavOzavEntreeMachineController::FlashWave(GetParam().t), GetParam().w, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Times, DovavOzavFlashWave,
                         ::testing::Values(WaveCase{0, 0}, WaveCase{0.25, 0.25}, WaveCase{1, 1}, WaveCase{1.5, 0.5},
                                           WaveCase{2, 0}, WaveCase{3.75, 0.25}));

TEST_F(DovavOzavTest, AClickedToggleSaysSoAndAMachineWithoutSoundsStaysSilent) {
    StartAt(0, 3u);
    machine().PlayRandomButtonSound();
    EXPECT_EQ(OneShots("PIZtopping"), 1);
    // With no paths left there is nothing to draw from, and the call must cope with that. The
    // count of 1 below is still the first sound.
    machine()._buttonSoundPaths.clear();
    machine().PlayRandomButtonSound();
    EXPECT_EQ(OneShots("PIZtopping"), 1);
}

}  // namespace
