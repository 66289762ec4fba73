// The options panel and the map's options button: settings reaching the saved game and the
// sound mutes, the language and its captions, change player, and the developer entries.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "ShellFixture.h"
#include "core/save/SaveStore.h"
#include "platform/clips/ClipSoundManager.h"
#include "platform/draw/Camera.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "shell/OptionsButtonController.h"
#include "shell/OptionsController.h"
#include "journey/map/MapController.h"
#include "journey/map/MapLocationController.h"
#include "platform/draw/TextRenderer.h"
#include "shell/UserManagementController.h"
#include "core/save/UserData.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::ShellTest;

namespace {

// Drives the map's options panel by injected taps and direct calls, then checks the player's
// record in memory, the copy in the store, the sound mutes and the log. Each test starts with a
// new player, Ann, on the loaded map. Options() reaches the panel through the active map module,
// so the helpers hold only while the map is active. The table-driven suites run one body over a
// list of cases, and a test that changes a record behind the panel's back binds it again with
// SetParent before reading the toggles.
class OptionsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegisterJourneyMap();
        StartGame();
        ASSERT_TRUE(dm().AddNewUsername("Ann"));
        // Set before the map loads, because the panel takes this flag when the map binds it.
        dm().ShowDebugContent = true;  // the developer entries, and research records echoed to the log
        GoToMap();
    }
    void GoToMap() {
        shell().LoadModule(Module::Map);
        // Both conditions matter: the map can be the active module while the load is still
        // finishing. A timeout is a fatal failure inside SetUp, so googletest then skips the test
        // body.
        ASSERT_TRUE(RunUntil([this] { return Map() != nullptr && !shell().ModuleIsLoading(); }));
        RunFrames(1);
    }
    // Null while another module, or none, is active. GoToMap polls on that; Options() and
    // BannerCount() use the result unchecked, so they may be called only once the map is up.
    MapController* Map() { return dynamic_cast<MapController*>(shell().ActiveModule()); }
    OptionsController& Options() { return *Map()->_optionsPanel; }
    // The record of whichever player is current: Ann until a test adds another player, who then
    // takes her place.
    UserData& Ann() { return *dm().CurrentUserData(); }
    // The count the map's banner over a camp, the isle or the town shows.
    std::string BannerCount(Module m) {
        // Empty slots are skipped. When no place matches, the failure is recorded without stopping
        // the test, and the empty result fails the caller's comparison as well.
        for (auto& place : Map()->_otherModules)
            if (place && place->CorrespondingModule() == m) return place->_countText->GetComponent<TextRenderer>()->text;
        ADD_FAILURE() << "no place for " << ModuleName(m);
        return "";
    }

    // Takes a point in frame coordinates and converts it for the input layer. Press and release
    // fall in separate frames, so the interface gets a frame to handle each.
    void TapFrame(Vector2 frame) {
        const Vector2 at = View::FrameToScreen(frame);
        Input::InjectPointerMove(at);
        Input::InjectPointerDown(at);
        RunFrames(1);
        Input::InjectPointerUp(at);
        RunFrames(1);
    }
    void Tap(Component* c) {
        ASSERT_NE(c, nullptr);
        // Placement is read right after this, so pending layout has to be settled first or the tap
        // could land where the control used to be.
        Canvas::ForceUpdateCanvases();
        TapFrame(PlacementOf(c->gameObject()).world.center());
    }
    // The saved game as the store holds it now.
    UserData Saved() {
        // Reading the store instead of memory is what shows a change that was made but not saved.
        // If the read fails, the record comes back with its defaults and the test carries the
        // failure.
        UserData saved;
        EXPECT_EQ(SaveStore::ReadRecord(store(), SaveStore::UserKey("Ann"), "Ann", saved), SaveStore::ReadOutcome::Read);
        return saved;
    }
    // Works out to (114, 1422) in frame coordinates; callers still pass it through FrameToScreen
    // before injecting it.
    static Vector2 ButtonFrame() { return {-910 + 1024.0f, 654 + 768.0f}; }
};

// ---- Sound ----

struct SoundCase {
    const char* name;
    bool music;  // else sound effects
};

// PrintToStringParamName builds the test's name from this text, so case names must be unique
// within a suite and hold only letters, digits and underscores. The same goes for the other
// PrintTo functions here.
void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.name; }

class SoundToggle : public OptionsTest, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundToggle, ReachesTheSavedGameAndTheClipPlayersMute) {
    const bool music = GetParam().music;
    Options().Show();
    Toggle* toggle = music ? Options()._musicToggle.get() : Options()._sfxToggle.get();
    // One reader for both the live record and the stored one, so the two are checked on the same
    // field.
    auto flag = [&](const UserData& u) { return music ? u.music : u.sfx; };
    auto muted = [&] {
        return music ? ClipSoundManager::Instance().musicMuted() : ClipSoundManager::Instance().effectsMuted();
    };
    // The loop below expects off first and then on, which holds only if the toggle starts on.
    ASSERT_TRUE(toggle->isOn());
    for (bool expected : {false, true}) {
        Tap(toggle);
        EXPECT_EQ(flag(Ann()), expected);
        EXPECT_EQ(flag(Saved()), expected);
        // The mute is the inverse of the setting: music false means musicMuted() true.
        EXPECT_EQ(muted(), !expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, SoundToggle,
                         ::testing::Values(SoundCase{"SoundEffects", false}, SoundCase{"Music", true}),
                         ::testing::PrintToStringParamName());

TEST_F(OptionsTest, BindingShowsThePlayersOwnSettings) {
    Ann().sfx = false;
    Ann().language = Language::SPANISH;
    Ann().captions = true;
    // The map bound the panel before the record was changed above; binding again makes the toggles
    // take the new values.
    Options().SetParent(Map());
    EXPECT_FALSE(Options()._sfxToggle->isOn());
    EXPECT_TRUE(Options()._musicToggle->isOn());
    EXPECT_FALSE(Options()._englishToggle->isOn());
    EXPECT_TRUE(Options()._spanishToggle->isOn());
    EXPECT_TRUE(Options()._captionsToggle->isOn());
    // Spanish forces captions on, so the toggle shows on but refuses taps.
    EXPECT_FALSE(Options()._captionsToggle->IsInteractable());
    EXPECT_FALSE(Options()._quitButton->gameObject()->activeSelf());
}

// ---- Language and captions ----

struct LanguageCase {
    const char* name;
    Language before;
    bool captionsBefore;
    // False taps the Spanish toggle instead.
    bool clickEnglish;
    Language after;
    bool captionsAfter;
    bool captionsUsable;
    // Whether event 117 reaches the log. In the cases below that happens only when the language
    // differs afterwards, not when the chosen one is tapped again.
    bool recorded;
    const char* title;
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.name; }

class LanguageChoice : public OptionsTest, public ::testing::WithParamInterface<LanguageCase> {};

// Tapping the language already chosen still counts as a choice. In EnglishAgainTurnsCaptionsOff
// the player has English with captions on; the tap leaves English, switches captions off, raises
// languageChanged once and logs no event 117.
TEST_P(LanguageChoice, SpanishPlaysWithCaptionsAndEnglishLetsThePlayerChoose) {
    const LanguageCase& c = GetParam();
    Ann().language = c.before;
    Ann().captions = c.captionsBefore;
    Options().SetParent(Map());
    Options().Show();
    int raised = 0;
    // Subscribed after binding and showing, so the count covers the tap alone.
    Options().languageChanged.Add([&] { ++raised; });
    logs().Clear();
    Tap(c.clickEnglish ? Options()._englishToggle.get() : Options()._spanishToggle.get());
    EXPECT_EQ(Ann().language, c.after);
    EXPECT_EQ(Ann().captions, c.captionsAfter);
    EXPECT_EQ(Options()._captionsToggle->isOn(), c.captionsAfter);
    EXPECT_EQ(Options()._captionsToggle->IsInteractable(), c.captionsUsable);
    EXPECT_EQ(Options()._englishToggle->isOn(), c.after == Language::ENGLISH);
    EXPECT_EQ(Options()._spanishToggle->isOn(), c.after == Language::SPANISH);
    EXPECT_EQ(logs().Contains("\"event_id\":\"117\""), c.recorded) << logs().Dump();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(Saved().language, c.after);
    EXPECT_EQ(Saved().captions, c.captionsAfter);
    // The open panel has to change its own texts at once, without being shown again.
    EXPECT_EQ(Options()._titleText->text, c.title);
}

INSTANTIATE_TEST_SUITE_P(
    Choices, LanguageChoice,
    ::testing::Values(
        LanguageCase{"ToSpanish", Language::ENGLISH, false, false, Language::SPANISH, true, false, true, "OPCIONES"},
        LanguageCase{"ToEnglish", Language::SPANISH, true, true, Language::ENGLISH, false, true, true, "OPTIONS"},
        LanguageCase{"EnglishAgainTurnsCaptionsOff", Language::ENGLISH, true, true, Language::ENGLISH, false, true,
                     false, "OPTIONS"},
        LanguageCase{"SpanishAgain", Language::SPANISH, true, false, Language::SPANISH, true, false, false,
                     "OPCIONES"}),
    ::testing::PrintToStringParamName());

// While Spanish is chosen the captions toggle is locked on, and looks it: its box, tick and label are
// greyed, as opaque as ever; once English is chosen it looks usable again.
TEST_F(OptionsTest, TheCaptionsToggleLockedWhileSpanishIsChosenLooksLocked) {
    // English with captions on lets the tick be drawn in the usable sample too; otherwise it could
    // not be compared with the locked one.
    Ann().language = Language::ENGLISH;
    Ann().captions = true;
    Options().SetParent(Map());
    Options().Show();
    RunFrames(1);
    // Each graphic of the toggle as drawn: its colour, the toggle's tint, its fade.
    auto drawn = [this] {
        std::vector<Color> out;
        for (Graphic* g : Options()._captionsToggle->gameObject()->GetComponentsInChildren<Graphic>(true)) {
            const Color c = g->color, t = g->stateTint();
            // Tint multiplies colour channel by channel, so a red of 0.8 under a tint of 0.5 is
            // drawn as 0.4. Alpha takes the fade as a third factor.
            out.emplace_back(c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a * g->fadeAlpha());
        }
        return out;
    };
    const std::vector<Color> usable = drawn();
    Tap(Options()._spanishToggle.get());
    RunFrames(1);
    ASSERT_FALSE(Options()._captionsToggle->IsInteractable());
    ASSERT_TRUE(Options()._captionsToggle->isOn());
    const std::vector<Color> locked = drawn();
    // Fatal, because the loop indexes both lists by the same position.
    ASSERT_EQ(locked.size(), usable.size());
    int greyed = 0;
    for (std::size_t i = 0; i < usable.size(); ++i) {
        if (usable[i].a <= 0) continue;  // the row's invisible hit area
        EXPECT_FLOAT_EQ(locked[i].a, usable[i].a) << "graphic " << i << " turns see-through";
        // Sums the differences of the three channels. A shift of 0.1 in each gives 0.3 and passes
        // the 0.2 limit; 0.05 in each gives 0.15 and does not.
        const float change = std::fabs(locked[i].r - usable[i].r) + std::fabs(locked[i].g - usable[i].g) +
                             std::fabs(locked[i].b - usable[i].b);
        EXPECT_GT(change, 0.2f) << "graphic " << i << " looks as usable as before";
        ++greyed;
    }
    EXPECT_GE(greyed, 3);  // the box, the tick, the label
    Tap(Options()._englishToggle.get());
    Tap(Options()._captionsToggle.get());  // English turned captions off: on again, to compare
    RunFrames(1);
    // Compares the whole list, the invisible hit area included, so no trace of the locked look may
    // stay behind.
    EXPECT_EQ(drawn(), usable);
}

TEST_F(OptionsTest, CaptionsInEnglishAreThePlayersChoiceAndAreRecorded) {
    Options().Show();
    logs().Clear();
    // A new player starts with captions off, so a single tap has to turn them on, in memory and in
    // the store.
    Tap(Options()._captionsToggle.get());
    EXPECT_TRUE(Ann().captions);
    EXPECT_TRUE(Saved().captions);
    EXPECT_TRUE(logs().Contains("\"event_id\":\"118\"")) << logs().Dump();
}

// ---- Developer content and the button ----

TEST_F(OptionsTest, TheDeveloperEntriesShowAsDeveloperContentWasWhenTheMapBoundThePanel) {
    EXPECT_TRUE(Options()._developerElements->activeSelf());
    // Changes the flag at once but leaves the entries on screen; they follow the flag only at the
    // next binding.
    Options().OnDebugToggle(false);
    EXPECT_FALSE(dm().ShowDebugContent);
    EXPECT_TRUE(Options()._developerElements->activeSelf());
    Options().SetParent(Map());
    EXPECT_FALSE(Options()._developerElements->activeSelf());
    EXPECT_FALSE(Options()._debugToggle->isOn());
}

// Presses by hand instead of through TapFrame, because the lit state exists only between press and
// release and has to be checked there.
TEST_F(OptionsTest, TheOptionsButtonLightsAndOpensOnlyWhileTheGameRuns) {
    OptionsButtonController* button = Map()->_optionsButton.get();
    ASSERT_FALSE(button->_activeState->activeSelf());
    // An open dialog stands for the game not running: the same press and release must neither
    // light the button nor open the panel.
    hud().ShowDialog("Hold on", {"OK"});
    Input::InjectPointerMove(View::FrameToScreen(ButtonFrame()));
    Input::InjectPointerDown(View::FrameToScreen(ButtonFrame()));
    RunFrames(1);
    EXPECT_FALSE(button->_activeState->activeSelf());
    Input::InjectPointerUp(View::FrameToScreen(ButtonFrame()));
    RunFrames(1);
    EXPECT_FALSE(Options().IsVisible());
    hud().HideDialog();

    // No move is injected, as the pointer still rests on the button from the blocked attempt.
    Input::InjectPointerDown(View::FrameToScreen(ButtonFrame()));
    RunFrames(1);
    EXPECT_TRUE(button->_activeState->activeSelf());
    Input::InjectPointerUp(View::FrameToScreen(ButtonFrame()));
    RunFrames(1);
    EXPECT_FALSE(button->_activeState->activeSelf());
    EXPECT_TRUE(Options().IsVisible());
    // The close button has no accessor here; it is found by name beside the title, under the same
    // parent.
    Tap(Options()._titleText->transform()->parent()->Find("Close")->gameObject()->GetComponent<Button>());
    EXPECT_FALSE(Options().IsVisible());
}

// ---- Change player ----

struct ChangeCase {
    const char* name;
    int outcome;  // 0 created, 1 selected, 2 practice, 3 cancelled, 4 intro, 5 deleted
    const char* loads;  // the module then loaded, "" for none
    // True when the screens stay open after the outcome, so the panel keeps its flow and the
    // flow's object stays active.
    bool stillHeld;
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class ChangePlayer : public OptionsTest, public ::testing::WithParamInterface<ChangeCase> {};

// Raises the flow's events directly, which tests the panel's answer to each outcome without
// playing through the screens.
TEST_P(ChangePlayer, EachOutcomeOfTheScreensLeadsOn) {
    const ChangeCase& c = GetParam();
    ASSERT_TRUE(dm().AddNewUsername("Bea"));  // playing in practice: she resumes on the map
    dm().CurrentPuzzleMode(PuzzleMode::PRACTICE);
    Options().Show();
    Options().OnChangeUser();
    // Kept in a local because heldFlow() turns null once the panel lets go, while the flow's own
    // object is still examined after that.
    UserManagementController* flow = Options().heldFlow();
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->modeStack(), std::vector<UserManagementMode>{UserManagementMode::LOAD});
    EXPECT_EQ(Time::timeScale, 0);
    // Drops the log of the map's own load, which would otherwise match "Loading module" in the
    // cases that expect none.
    logs().Clear();
    switch (c.outcome) {
        case 0: flow->newUserCreated.Raise(); break;
        case 1: flow->userSelected.Raise(); break;
        case 2: flow->practiceUserSelected.Raise(); break;
        case 3: flow->userCancelled.Raise(); break;
        case 4: flow->viewIntro.Raise(); break;
        default: flow->userDeleted.Raise("Cy"); break;
    }
    EXPECT_EQ(Options().heldFlow() != nullptr, c.stillHeld);
    EXPECT_EQ(flow->gameObject()->activeSelf(), c.stillHeld);
    // An empty string has its terminator as first character, so the test is false and no load at
    // all is expected.
    if (*c.loads) {
        EXPECT_TRUE(logs().Contains(std::string("Loading module ") + c.loads)) << logs().Dump();
    } else {
        EXPECT_FALSE(logs().Contains("Loading module")) << logs().Dump();
    }
    if (c.outcome == 2) {
        EXPECT_EQ(dm().CurrentPuzzleMode(), PuzzleMode::PRACTICE);
    }
    if (c.outcome == 4) {
        // The intro must know where to go on afterwards: back to the map, from which it was
        // opened.
        EXPECT_EQ(dm().moduleAfterIntro, Module::Map);
        EXPECT_TRUE(logs().Contains("Playing the intro movie"));
    }
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ChangePlayer,
                         ::testing::Values(ChangeCase{"NewPlayerGoesToTheIsle", 0, "WumbelinIsle", false},
                                           ChangeCase{"ChosenPlayerResumes", 1, "Map", false},
                                           ChangeCase{"PracticeGoesToTheMap", 2, "Map", false},
                                           ChangeCase{"CancelStaysHere", 3, "", false},
                                           ChangeCase{"IntroKeepsTheScreens", 4, "", true},
                                           ChangeCase{"DeletingKeepsTheScreens", 5, "", true}),
                         ::testing::PrintToStringParamName());

TEST_F(OptionsTest, ChangePlayerSavesThePlayerFirst) {
    // Changed in memory only. The value 2 can reach the store only if opening the player screens
    // saves the record first.
    Ann().currentFreeplayLevel = 2;
    Options().OnChangeUser();
    EXPECT_EQ(Saved().currentFreeplayLevel, 2);
}

// ---- Developer entries ----

TEST_F(OptionsTest, FillingACampAddsSixteenNewRegisteredCreaturesWithoutSaving) {
    // Camps the map shows, so that its redraw can be seen on their banners.
    for (Module m : {Module::ZirovuzArad, Module::ZizadAdar})
        Ann().visitedModules.IncrementModuleVisitCount(m, 0, PuzzleMode::JOURNEY);
    // The raw stored text, so that any write that alters the record shows up, whichever field it
    // touches.
    const std::string before = store().GetString(SaveStore::UserKey("Ann"));
    Options().AddSixeenZirovuzArad();
    Options().AddSixteenZizadAdar();
    Options().AddSixteenWumbelinville();
    EXPECT_EQ(Ann().zirovuzAradParty.CountParty(), 16);
    EXPECT_EQ(Ann().zizadAdarParty.CountParty(), 16);
    // Three fills of 16 register 48 creatures, while each place holds only its own 16.
    EXPECT_EQ(Ann().createdWumbelins.CountWumbelins(), 48);
    // A camp keeps ids only, so each one must lead back to a creature in the registry.
    for (int id : Ann().zizadAdarParty.IDs()) EXPECT_NE(Ann().createdWumbelins.GetWumbelinByID(id), nullptr);
    ASSERT_EQ(Ann().wumbelinvilleState.CountParties(), 1);
    EXPECT_EQ(Ann().wumbelinvilleState.CountOccupants(), 16);
    EXPECT_EQ(store().GetString(SaveStore::UserKey("Ann")), before);
    for (Module m : {Module::ZirovuzArad, Module::ZizadAdar}) EXPECT_EQ(BannerCount(m), "16") << ModuleName(m);
}

struct FullCase {
    const char* name;
    int freeSlots;  // appearances still makeable once more
    int added;
};

void PrintTo(const FullCase& c, std::ostream* os) { *os << c.name; }

class FillWhenFull : public OptionsTest, public ::testing::WithParamInterface<FullCase> {};

// The registry takes each appearance at most twice. With six slots left, the town asks for 16 and
// gets 6, and the camp, filled next, gets none. With no slot left, neither gets any and the town
// gains no party.
TEST_P(FillWhenFull, StopsWithAMessageWhenTheAppearancesRunOut) {
    // Every appearance made twice, but for `freeSlots` of them made once.
    for (int code = 0; code < Wumbelin::APPEARANCE_COUNT; ++code)
        for (int copy = 0; copy < (code < GetParam().freeSlots ? 1 : 2); ++copy) {
            // Decoding each code in turn gives one creature per appearance; codes below freeSlots
            // are added once and the rest twice.
            Wumbelin w = Wumbelin::DecodeAppearance(code);
            Ann().createdWumbelins.AddNewWumbelin(w);
        }
    const int before = Ann().createdWumbelins.CountWumbelins();
    const int parties = Ann().wumbelinvilleState.CountParties();
    logs().Clear();
    Options().AddSixteenWumbelinville();
    Options().AddSixeenZirovuzArad();
    const int added = GetParam().added;
    EXPECT_EQ(Ann().createdWumbelins.CountWumbelins(), before + added);
    // A town party only when there is anyone in it; the camp gets nothing once the town took the last.
    EXPECT_EQ(Ann().wumbelinvilleState.CountParties(), parties + (added ? 1 : 0));
    EXPECT_EQ(Ann().zirovuzAradParty.CountParty(), 0);
    // The wording depends on the result: "Only " when some were added, the other message when none
    // could be.
    EXPECT_TRUE(logs().Contains(LogType::Warning, added ? "Only " : "No creature can be added")) << logs().Dump();
}

INSTANTIATE_TEST_SUITE_P(Registry, FillWhenFull,
                         ::testing::Values(FullCase{"Full", 0, 0}, FullCase{"SixLeft", 6, 6}),
                         ::testing::PrintToStringParamName());

struct LevelCase {
    const char* name;
    int before;
    int after;
};

void PrintTo(const LevelCase& c, std::ostream* os) { *os << c.name; }

class PathLevelStep : public OptionsTest, public ::testing::WithParamInterface<LevelCase> {};

// Levels run from 0 to 3 and step round: 1 becomes 2, and 3 becomes 0. Path 1 is checked as well,
// to show that only the chosen path moves.
TEST_P(PathLevelStep, StepsOnePathWrappingAndZeroingItsCounts) {
    for (int i = 0; i < GetParam().before; ++i) Ann().pathLevels.CheatIncrementPathLevel(2);
    // Gives path 2 counts above zero; without them the checks for zero after the step would pass
    // even if nothing was cleared.
    Ann().pathLevels.IncrementPerfectCountForPath(2);
    Ann().pathLevels.SetPathCompleted(2);
    int raised = 0;
    Options().levelsChanged.Add([&] { ++raised; });
    Options().ChangePathLevel(2);
    EXPECT_EQ(Ann().pathLevels.GetLevelForPath(2), GetParam().after);
    EXPECT_EQ(Ann().pathLevels.GetPerfectCount(2), 0);
    EXPECT_EQ(Ann().pathLevels.GetCompletedCount(2), 0);
    EXPECT_EQ(Ann().pathLevels.GetLevelForPath(1), 0);
    EXPECT_EQ(Options()._levelIndicators[2]->text, std::to_string(GetParam().after));
    EXPECT_EQ(raised, 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, PathLevelStep,
                         ::testing::Values(LevelCase{"Up", 1, 2}, LevelCase{"ThreeWrapsToZero", 3, 0}),
                         ::testing::PrintToStringParamName());

TEST_F(OptionsTest, VisitAllCountsAJourneyVisitOfEveryLocation) {
    Options().VisitAll();
    for (Module m : {Module::ZodidivoZavidi, Module::ZozuzidivureRedid, Module::WumbelinIsle, Module::ZizadAdar,
                     Module::Wumbelinville})
        EXPECT_TRUE(Ann().visitedModules.GetModuleVisitedInJourneyMode(m)) << ModuleName(m);
}

TEST_F(OptionsTest, ResetGivesTheCurrentPlayerAFreshSavedGameAndPrintWritesItToTheLog) {
    // Set in memory only; the reset has to replace the live record and also write the fresh one to
    // the store.
    Ann().currentFreeplayLevel = 3;
    Options().OnResetUserDataTapped();
    EXPECT_EQ(dm().CurrentUserData()->currentFreeplayLevel, 0);
    EXPECT_EQ(Saved().currentFreeplayLevel, 0);
    logs().Clear();
    Options().OnPrintUserDataTapped();
    // The printed record writes the number as a quoted string, so the search text needs the
    // escaped quotes around 0.
    EXPECT_TRUE(logs().Contains("\"currentFreeplayLevel\":\"0\"")) << logs().Dump();
}

}  // namespace
