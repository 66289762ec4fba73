// The HUD: blinking and glowing buttons, the name tag, the achievement popup and its queue, the overlays.
#include <gtest/gtest.h>

#include "ShellFixture.h"
#include "actors/CanvasGroupFader.h"
#include "core/content/Names.h"
#include "core/records/Wumbelin.h"
#include "core/save/UserData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/AchievementPopup.h"
#include "shell/DialogBoxController.h"
#include "shell/UserManagementController.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::ShellTest;

namespace {

// Checks the HUD in a started game with the player Ann: the buttons of the active group, the
// creature's name tag, the achievement popup with its queue, and the boxes and screens laid over
// the game. Tests call the hud as the game would and read the result from the live objects,
// through helpers that look them up anew at each call. Timed behaviour is checked by running the
// engine forward in game seconds. Button and name tag rules are tables of cases, each row naming
// the state and the expected result.
class HUDTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        StartGame();
        // A fatal failure in SetUp skips the test body, so the tests can use CurrentUserData
        // without a null check.
        ASSERT_TRUE(dm().AddNewUsername("Ann"));
    }
    // Valid only while the HUD is shown: ActiveButtonGroup is null after HideHUD, and this
    // dereferences it.
    HUDButtonGroup& Group() { return *hud().ActiveButtonGroup(); }
    CanvasGroupFader* Fader(GameObject* button) { return button->GetComponentInChildren<CanvasGroupFader>(true); }
    bool Pressable(GameObject* button) { return button->GetComponentInChildren<Button>(true)->IsInteractable(); }
    // Each text differs from the others, so a wrong field or language shows at once: Row("A")
    // holds "A en", "A es", "A about" and "A sobre".
    static Achievement Row(const std::string& id) { return {id, id + " en", id + " es", id + " about", id + " sobre"}; }
    AchievementPopup& Popup() { return *hud()._achievementPopup; }
    std::string Shown() { return Popup().GetComponent<SingleAchievementController>()->_nameField->text; }
};

// ---- Buttons ----

struct BlinkCase {
    const char* name;
    bool enabled;
    bool start;
    bool blinking;
};

// GoogleTest prints a failing case through this, by its name instead of as raw bytes.
void PrintTo(const BlinkCase& c, std::ostream* os) { *os << c.name; }

class ArrowBlink : public HUDTest, public ::testing::WithParamInterface<BlinkCase> {};

TEST_P(ArrowBlink, OnlyAnArrowThatMayBePressedBlinks) {
    const BlinkCase& c = GetParam();
    // Set before the blink is asked for, so in the disabled case the request meets an arrow that
    // may not be pressed and has to be refused.
    hud().EnableArrow(c.enabled);
    hud().BlinkArrow(c.start);
    EXPECT_EQ(Fader(Group()._arrowButton.get())->IsFading(), c.blinking);
}

INSTANTIATE_TEST_SUITE_P(Arrow, ArrowBlink,
                         ::testing::Values(BlinkCase{"EnabledStarts", true, true, true},
                                           BlinkCase{"DisabledNeverBlinks", false, true, false},
                                           BlinkCase{"EnabledStops", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HUDTest, SwitchingTheArrowOffStopsItsBlinkAndLeavesItFullyVisible) {
    hud().EnableArrow(true);
    hud().BlinkArrow(true);
    RunSeconds(0.5);
    GameObject* arrow = Group()._arrowButton.get();
    // Shows that the fade had really dimmed the arrow; otherwise the full alpha at the end would
    // prove nothing.
    ASSERT_LT(arrow->GetComponent<CanvasGroup>()->alpha, 0.9f);
    hud().EnableArrow(false);
    EXPECT_FALSE(Fader(arrow)->IsFading());
    EXPECT_FLOAT_EQ(arrow->GetComponent<CanvasGroup>()->alpha, 1);
}

TEST_F(HUDTest, TheMapButtonBlinksOnlyWhileItMayBePressed) {
    hud().BlinkMap(true);
    EXPECT_TRUE(Fader(Group()._mapButton.get())->IsFading());
    // Stopped before the button is disabled, so a blink seen at the end could come only from the
    // last call.
    hud().BlinkMap(false);
    hud().EnableMap(false);
    hud().BlinkMap(true);
    EXPECT_FALSE(Fader(Group()._mapButton.get())->IsFading());
}

TEST_F(HUDTest, TheArrowGlowsExactlyWhileItMayBePressed) {
    GameObject* arrow = Group()._arrowButton.get();
    // Going back to on after off checks that the glow returns, and does not merely start out
    // right.
    for (bool on : {true, false, true}) {
        hud().EnableArrow(on);
        EXPECT_EQ(arrow->transform()->Find("Glow")->gameObject()->activeSelf(), on);
        EXPECT_EQ(Pressable(arrow), on);
    }
}

TEST_F(HUDTest, AnArrowSwitchedOnWhileTheHudIsHiddenIsPressableWhenItComesBack) {
    hud().HideHUD();
    hud().EnableArrow(true);
    // No group exists to take the setting at this point, so the hud has to keep it and apply it to
    // the group that ShowHUD brings up.
    EXPECT_EQ(hud().ActiveButtonGroup(), nullptr);
    hud().ShowHUD(HUD_TYPE::DEFAULT, false);
    EXPECT_TRUE(Pressable(Group()._arrowButton.get()));
    EXPECT_FALSE(Fader(Group()._arrowButton.get())->IsFading());  // a new layout starts still
}

TEST_F(HUDTest, EveryButtonIsAtLeastAChildsFingerWide) {
    for (auto& g : hud()._buttonGroups)
        for (GameObject* b : {g->_helpButton.get(), g->_mapButton.get(), g->_arrowButton.get(), g->_skipButton.get()}) {
            // A group need not have all four buttons; an empty reference is skipped.
            if (!b) continue;
            const Rect r = RectTransform::WorldRectOf(b);
            EXPECT_GE(r.width, 120) << b->name;
            EXPECT_GE(r.height, 120) << b->name;
        }
}

// ---- The name tag ----

struct TagCase {
    const char* name;
    PuzzleMode mode;
    bool hudShown;
    bool knownCreature;
    bool shown;
};

void PrintTo(const TagCase& c, std::ostream* os) { *os << c.name; }

class NameTag : public HUDTest, public ::testing::WithParamInterface<TagCase> {};

TEST_P(NameTag, TheTagNamesTheCreatureOnlyOnAJourneyWithTheHudShown) {
    const TagCase& c = GetParam();
    std::vector<Wumbelin> made = Wumbelin::GenerateRandomSet(1);
    const int id = dm().CurrentUserData()->createdWumbelins.AddNewWumbelins(made)[0];
    dm().CurrentUserData()->currentPuzzleMode = c.mode;
    if (!c.hudShown) hud().HideHUD();
    // Ann has just this one registered creature, so id + 100 belongs to nobody.
    hud().ShowActiveWumbelinName(c.knownCreature ? id : id + 100);
    GameObject* tag = hud()._activeWumbelinName->gameObject();
    EXPECT_EQ(tag->activeSelf(), c.shown);
    if (c.shown) {
        EXPECT_EQ(tag->GetComponentInChildren<Text>(true)->text,
                  dm().names->GetNameByIndex(dm().GetWumbelinByID(id)->name_id()));
        EXPECT_FALSE(tag->GetComponentInChildren<Text>(true)->text.empty());
        hud().HideActiveWumbelinName();
        EXPECT_FALSE(tag->activeSelf());
    }
}

// The first row meets all three conditions, and each of the others breaks exactly one, so a hidden
// tag can be put down to that condition.
INSTANTIATE_TEST_SUITE_P(Tags, NameTag,
                         ::testing::Values(TagCase{"Journey", PuzzleMode::JOURNEY, true, true, true},
                                           TagCase{"Practice", PuzzleMode::PRACTICE, true, true, false},
                                           TagCase{"HudHidden", PuzzleMode::JOURNEY, false, true, false},
                                           TagCase{"UnknownCreature", PuzzleMode::JOURNEY, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Achievements ----

TEST_F(HUDTest, ThePopupSlidesUpStaysAndSlidesAwayThenReportsItIsDone) {
    int done = 0;
    Popup().achievementPopupComplete.Add([&] { ++done; });
    // Read before the popup is shown, because showing it first places it DROP below this height.
    const float resting = Popup().transform()->localPosition.y;
    const double t0 = Time::time;
    hud().ShowAchievementPopup(Row("A"));
    EXPECT_TRUE(Popup().IsOnscreen());
    EXPECT_EQ(Shown(), "A en");
    // Waits for a time counted from t0 and not from the previous step, so frame rounding does not
    // add up; the small margin absorbs floating-point error.
    auto at = [&](double s) { RunUntil([&] { return Time::time >= t0 + s - 1e-6; }, 1000); };
    // The checks bracket the motion: still fully down at 0.4 s, at rest at 1.0 s and at 7.5 s,
    // down again at 8.0 s, with the completion event following at about 8.5 s.
    at(0.4);
    EXPECT_FLOAT_EQ(Popup().transform()->localPosition.y, resting - AchievementPopup::DROP);
    at(1.0);
    EXPECT_NEAR(Popup().transform()->localPosition.y, resting, 1.0);
    at(7.5);
    EXPECT_NEAR(Popup().transform()->localPosition.y, resting, 1.0);
    EXPECT_EQ(done, 0);
    at(8.0);
    EXPECT_NEAR(Popup().transform()->localPosition.y, resting - AchievementPopup::DROP, 1.0);
    RunUntil([&] { return done > 0; }, 100);
    EXPECT_NEAR(Time::time - t0, 8.5, 0.05);
    EXPECT_FALSE(Popup().IsOnscreen());
    EXPECT_FALSE(Popup().gameObject()->activeSelf());
}

TEST_F(HUDTest, AchievementsEarnedWhileTheHudIsHiddenComeOneAfterAnother) {
    hud().HideHUD();
    hud().ShowAchievementPopup(Row("A"));
    hud().ShowAchievementPopup(Row("B"));
    EXPECT_FALSE(Popup().IsOnscreen());
    // Both wait while the HUD is hidden. An entry leaves the queue when its popup starts to show,
    // which is why the queue is empty once B is up.
    EXPECT_EQ(hud().achievementQueue().size(), 2u);
    hud().ShowHUD(HUD_TYPE::DEFAULT, false);
    EXPECT_EQ(Shown(), "A en");
    // Just short of the popup's 8.5 seconds; the further 0.2 brings the total to 8.6, so the
    // change from A to B must fall within that step.
    RunSeconds(8.4);
    EXPECT_EQ(Shown(), "A en");
    RunSeconds(0.2);
    EXPECT_TRUE(Popup().IsOnscreen());  // the next one follows at once
    EXPECT_EQ(Shown(), "B en");
    EXPECT_TRUE(hud().achievementQueue().empty());
}

TEST_F(HUDTest, APopupCutShortByAModuleChangeShowsAgainFirst) {
    hud().ShowAchievementPopup(Row("A"));
    hud().ShowAchievementPopup(Row("B"));  // waits behind A
    // Well inside A's time on screen, so the module change interrupts it.
    RunSeconds(3);
    int done = 0;
    Popup().achievementPopupComplete.Add([&] { ++done; });
    shell().LoadModule(Module::Map);
    ASSERT_TRUE(RunUntil([&] { return !shell().ModuleIsLoading(); }, 100));
    EXPECT_EQ(done, 0);  // hiding raises no completion
    // The map shows no buttons but the HUD is back: A again, then B.
    EXPECT_TRUE(Popup().IsOnscreen());
    EXPECT_EQ(Shown(), "A en");
    // Fatal, because front() on an empty queue is undefined. The size of 1 also shows that A, put
    // back and shown again, is no longer waiting.
    ASSERT_EQ(hud().achievementQueue().size(), 1u);
    EXPECT_EQ(hud().achievementQueue().front().id, "B");
}

TEST_F(HUDTest, ThePopupSpeaksThePlayersLanguage) {
    dm().CurrentUserData()->language = Language::SPANISH;
    hud().ShowAchievementPopup(Row("A"));
    EXPECT_EQ(Shown(), "A es");
    EXPECT_EQ(Popup().GetComponent<SingleAchievementController>()->_descriptionField->text, "A sobre");
}

// ---- Overlays ----

TEST_F(HUDTest, TurningAHelpPageRemembersItClicksAndRecordsIt) {
    HelpBoxController* help = hud().ShowHelp("Help", {"a", "b", "c"}, 0, {"OK"}, false, "", "");
    help->OnNextButton();
    help->OnNextButton();
    // The remembered index counts from zero and the logged page from one: two turns from page 0
    // give index 2 and "page 3".
    EXPECT_EQ(dm().CurrentUserData()->lastViewedHints.GetLastHintIndex(Module::WumbelinIsle, 0), 2);
    EXPECT_TRUE(logs().Contains("PAGE CHANGED EVENT 3"));
    // The data field is itself JSON text inside a JSON string, hence the second layer of escaped
    // quotes.
    EXPECT_TRUE(logs().Contains("Research record: {\"event_id\":\"110\",\"level_time\":\"0\",\"level\":null,"
                                "\"data\":\"{\\\"page\\\":\\\"3\\\"}\""));
    // Without a player the page is not remembered, and nothing fails.
    dm().DeleteUserData("Ann");
    help->OnBackButton();
    EXPECT_TRUE(logs().Contains("PAGE CHANGED EVENT 2"));
    hud().HideHelp();
}

TEST_F(HUDTest, TheRestAreaBoxShowsItsTextAndLeavesTimeRunning) {
    RestAreaBoxController* box = hud().ShowRestAreaBox("Rest here", {"OK"});
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->gameObject()->activeSelf());
    EXPECT_EQ(box->_messageText->text, "Rest here");
    EXPECT_TRUE(box->_buttons[0]->gameObject()->activeSelf());
    EXPECT_FALSE(box->_buttons[1]->gameObject()->activeSelf());
    box->SetHeader("Camp");
    EXPECT_EQ(box->_headerText->text, "Camp");
    // Unlike the dialog and the help box, this box does not touch the time scale.
    EXPECT_EQ(Time::timeScale, 1);
    hud().HideRestAreaBox();
    EXPECT_FALSE(box->gameObject()->activeSelf());
}

TEST_F(HUDTest, ThePlayerScreensStopTimeAndClosingThemAlwaysLetsItRun) {
    // Time is already at 0 when the player screen opens, and the help box is not closed
    // afterwards. A dialog would leave time stopped here; closing the player screen sets it to 1.
    hud().ShowHelp("Help", {"page"}, 0, {"OK"}, false, "", "");
    UserManagementController* um = hud().ShowUserManagement(UserManagementMode::LOAD_REQUIRED);
    ASSERT_NE(um, nullptr);
    EXPECT_TRUE(um->gameObject()->activeSelf());
    EXPECT_EQ(um->modeStack(), std::vector<UserManagementMode>{UserManagementMode::LOAD_REQUIRED});
    EXPECT_EQ(Time::timeScale, 0);
    hud().HideUserManagement();
    EXPECT_FALSE(um->gameObject()->activeSelf());
    EXPECT_EQ(Time::timeScale, 1);
}

TEST_F(HUDTest, ObjectTemplatesAreFoundByTheirResourcePath) {
    engine().templates().Register("HUD/Panel - Test", [](Transform* parent) {
        return GameObject::Create("Panel", parent);
    });
    // The result is the registered builder, not a panel; the caller runs it with a parent to get
    // the object.
    const TemplateRegistry::Builder* panel = hud().GetResourceByName("HUD/Panel - Test");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ((*panel)(nullptr)->name, "Panel");
    EXPECT_EQ(hud().GetResourceByName("HUD/No Such Panel"), nullptr);
    EXPECT_TRUE(logs().Contains(LogType::Warning, "HUD/No Such Panel"));
}

}  // namespace
