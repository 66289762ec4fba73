// The shell's start-up and module loading behind the loading screen.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ShellFixture.h"
#include "core/content/ModuleLookup.h"
#include "core/save/UserData.h"
#include "platform/draw/Drawing.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/input/Input.h"
#include "platform/object/Random.h"
#include "platform/ui/Graphic.h"
#include "platform/clips/ClipAsset.h"
#include "platform/object/Resources.h"
#include "shell/LoadingScreen.h"
#include "actors/WumbelinSymbolTable.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::ShellTest;
using wbn::testing::SlowModule;

namespace {

// The home isle must be reached without the movie here, because the default StartGame() stands for
// a player whose intro is already marked as played; passing false gives the first run instead.
TEST_F(ShellTest, StartUpLoadsTheHudThenTheHomeIsleWhenTheIntroWasPlayed) {
    StartGame();
    EXPECT_EQ(shell().CurrentLoadedModule(), Module::WumbelinIsle);
    EXPECT_TRUE(logs().Contains("HUD loaded"));
    EXPECT_TRUE(logs().Contains("Module WumbelinIsle ready"));
    EXPECT_FALSE(logs().Contains("Playing the intro movie"));
    EXPECT_EQ(Application::targetFrameRate, 30);
}

TEST_F(ShellTest, TheShellLetsGoOfTheHudButtonsWhenItGoes) {
    StartGame();
    // Exactly one listener before the shell goes gives the empty checks below their meaning: they
    // prove an unsubscribe, not a subscription that never happened.
    EXPECT_EQ(hud().onMapButton.Count(), 1u);
    Destroy(shell().gameObject());
    // One frame is run so that the shell's teardown has taken place before the events are looked
    // at.
    RunFrames(1);
    // The HUD has to outlive the shell. This stops the test before hud() is used if it does not.
    ASSERT_NE(HUDController::Instance(), nullptr);
    EXPECT_TRUE(hud().onMapButton.Empty());
    EXPECT_TRUE(hud().onHelpButton.Empty());
    EXPECT_TRUE(hud().onSkipButton.Empty());
    hud().onMapButton.Raise();  // reaches nothing that has gone
}

TEST_F(ShellTest, FirstRunPlaysTheIntroWithoutControlsThenMarksItAndLoadsTheHomeIsle) {
    StartGame(false);
    EXPECT_TRUE(logs().Contains("Playing the intro movie WBN_Intro_480.mp4 (first time)"));
    EXPECT_TRUE(dm().HavePlayedIntro());
    EXPECT_EQ(shell().CurrentLoadedModule(), Module::WumbelinIsle);
}

// Both requests arrive with no frame between them. The second has to be dropped, not queued to run
// after the first.
TEST_F(ShellTest, TwoLoadRequestsInOneFrameLoadOnlyTheFirst) {
    StartGame();
    shell().LoadModule(Module::Map);
    shell().LoadModule(Module::Ferryboat);
    ASSERT_TRUE(RunUntil([&] { return !shell().ModuleIsLoading(); }, 100));
    // Extra frames after the load give a wrongly queued Ferryboat request time to show itself
    // before the checks.
    RunFrames(3);
    EXPECT_EQ(shell().CurrentLoadedModule(), Module::Map);
    EXPECT_EQ(logs().Count("Loading module Ferryboat"), 0);
    EXPECT_EQ(SceneManager::GetSceneByName("Ferryboat"), nullptr);
    EXPECT_EQ(SceneManager::GetSceneByName("WumbelinIsle"), nullptr);  // the old module is gone
}

// The scene's builder is replaced by a callback that records what is already in memory at the
// moment of building. Until then the loop samples the clip cache after every frame and charges
// each clip's file size to the frame in which it first appears.
TEST_F(ShellTest, AModulesClipsAndLayoutAreReadAheadAShareAFrameBeforeItsSceneIsBuilt) {
    StartGame();
    const std::string scene = dm().GetSceneNameForModule(Module::Ferryboat);
    const std::vector<std::string> clips = Resources::ListFolder("clips/" + scene, {".json"});
    // With fewer than two clips the later demand for at least two reading frames could not be met,
    // so the folder's content is checked first.
    ASSERT_GE(clips.size(), 2u) << "the module's clips folder";
    std::map<std::string, size_t> sizes;
    size_t largest = 0;
    for (const std::string& c : clips) {
        // Dereferencing the result relies on every listed name resolving again with the same
        // extension list.
        sizes[c] = static_cast<size_t>(std::filesystem::file_size(*Resources::FindFile(c, {".json"})));
        // The biggest file matters for the limit below: a clip is charged whole to one frame, so a
        // file larger than the budget has to be allowed through by itself.
        largest = std::max(largest, sizes[c]);
    }
    ASSERT_GT(largest, 0u);
    std::vector<std::string> notReadAtBuild;
    bool built = false, layoutReadAhead = false;
    // Runs when the shell builds the scene, so anything not cached by now would have been read
    // during the build. The SlowModule it creates gives the new scene a module, which the final
    // wait needs.
    engine().scenes().Register(scene, [&](Scene&) {
        built = true;
        layoutReadAhead = Resources::TakeJsonReadAhead("scenes/" + scene).has_value();
        for (const std::string& c : clips)
            if (!ClipLibrary::IsCached(c)) notReadAtBuild.push_back(c);
        GameObject::Create("SlowModule")->AddComponent<SlowModule>();
    });
    shell().LoadModule(Module::Ferryboat);
    std::set<std::string> read;
    int framesReading = 0;
    for (int i = 0; i < 300 && !built; ++i) {
        RunFrames(1);
        // The frame that builds the scene is left out of the accounting, so clips first seen
        // cached in it are not measured against the budget.
        if (built) break;
        size_t bytes = 0;
        for (const std::string& c : clips)
            if (!read.count(c) && ClipLibrary::IsCached(c)) {
                // Remembering the name keeps a clip from being charged again in later frames,
                // where it is still cached.
                read.insert(c);
                bytes += sizes[c];
            }
        // Frames that brought in no new clip are skipped, so framesReading counts just those that
        // did.
        if (bytes == 0) continue;
        ++framesReading;
        EXPECT_TRUE(shell().LoadingScreenShown()) << "clips are read behind the loading screen";
        EXPECT_LE(bytes, std::max(MainController::CLIP_BYTES_PER_FRAME, largest)) << "frame " << i;
    }
    ASSERT_TRUE(built) << logs().Dump();
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty vector.
    EXPECT_TRUE(notReadAtBuild.empty()) << notReadAtBuild.front() << " was left to the scene's build";
    EXPECT_GE(framesReading, 2) << "read in one frame";
    EXPECT_TRUE(layoutReadAhead) << "the layout was left to the scene's build";
    ASSERT_TRUE(RunUntil([&] { return !shell().ModuleIsLoading() && !shell().LoadingScreenShown(); }, 60));
}

TEST_F(ShellTest, TheCreaturesSymbolTableIsReadOnceForEveryModuleChange) {
    StartGame();
    shell().LoadModule(Module::Ferryboat);
    ASSERT_TRUE(RunUntil([&] { return !shell().ModuleIsLoading() && !shell().LoadingScreenShown(); }, 600));
    // A weak pointer is held on purpose: a shared one would keep the table alive by itself and
    // hide its being freed on the module change.
    const std::weak_ptr<WumbelinSymbolTable> first = Resources::Load<WumbelinSymbolTable>(WumbelinSymbolTable::kPath);
    ASSERT_FALSE(first.expired()) << logs().Dump();
    shell().LoadModule(Module::Toads);
    ASSERT_TRUE(RunUntil([&] { return !shell().ModuleIsLoading() && !shell().LoadingScreenShown(); }, 600));
    // Had the table been freed, lock() would give null, which differs from a newly read table even
    // if that one landed at the same address.
    EXPECT_EQ(first.lock(), Resources::Load<WumbelinSymbolTable>(WumbelinSymbolTable::kPath))
        << "the table was freed with the old module and read again";
}

// What the loading screen shows while it is up: its picture, and that picture's caption.
struct LoadingView {
    // -1 means that no picture is visible.
    int picture = -1;
    std::string caption;
};

// Reads the state from the live objects, not from what was requested. The default view, -1 with an
// empty caption, comes back when the screen is missing, hidden or has no picture chosen.
LoadingView WhatTheLoadingScreenShows(MainController& shell) {
    LoadingView v;
    LoadingScreen* ls = shell._loadingScreen.get();
    if (!ls || !shell.LoadingScreenShown()) return v;
    v.picture = ls->ShownImage();
    if (v.picture < 0) return v;
    Image* img = ls->_images[static_cast<size_t>(v.picture)].get();
    // A chosen picture whose object is switched off cannot be seen, so it counts as none.
    if (!img->gameObject()->activeInHierarchy()) v.picture = -1;
    // Only captions that are really visible count; if several were active, the last one visited
    // would win.
    for (auto* text : img->gameObject()->GetComponentsInChildren<Text>())
        if (text->gameObject()->activeInHierarchy()) v.caption = text->text;
    return v;
}

// The screen is switched on and given its picture in one step, before its own start step
// has ever run: that start step must not take the picture away again.
TEST_F(ShellTest, TheVeryFirstLoadShowsItsPictureAndCaption) {
    // The main scene is loaded directly here, so that the test can stop at the first moment the
    // loading screen is up.
    MarkIntroPlayed();
    Random::InitState(5);
    SceneManager::LoadScene(MainController::MAIN_SCENE);
    // The instance is tested first because there is no shell until the main scene has created it.
    ASSERT_TRUE(RunUntil([] { return MainController::Instance() && MainController::Instance()->LoadingScreenShown(); },
                         60));
    RunFrames(1);  // the screen's first frame: its start step has run
    const LoadingView first = WhatTheLoadingScreenShows(shell());
    ASSERT_GE(first.picture, 0) << "the first load shows no picture";
    // Indexed by picture number, so the caption is checked against whichever picture was drawn;
    // the last entry belongs to the rare one.
    const char* english[] = {"Packing up", "On the way", "Almost ready", "A rare rainbow!"};
    EXPECT_EQ(first.caption, english[first.picture]);
}

// Captions are game text in the player's language, read again at every showing.
// The loading pictures are opaque over the whole view: while one is up nothing of the world or of
// the HUD under it is drawn (it would not show), and the frame it goes everything is again.
TEST_F(ShellTest, NothingUnderTheLoadingScreenIsDrawnWhileItIsUp) {
    StartGame();
    auto worldItems = [](const DrawList& list) {
        return std::count_if(list.items.begin(), list.items.end(),
                             [](const DrawItem& it) { return it.space == DrawSpace::World; });
    };
    // Something of the world that stays through the load.
    GameObject* tree = GameObject::Create("Tree");
    tree->AddComponent<SpriteRenderer>();
    // Without this the tree would go with the home isle's scene, and a count of zero world items
    // could simply mean an empty world.
    DontDestroyOnLoad(tree);
    ASSERT_GT(worldItems(Drawing::BuildFrame()), 0);
    shell().LoadModule(Module::Ferryboat);
    int covered = 0;
    for (int i = 0; i < 900 && (shell().ModuleIsLoading() || shell().LoadingScreenShown()); ++i) {
        RunFrames(1);
        const LoadingView view = WhatTheLoadingScreenShows(shell());
        // Frames with no visible picture promise nothing about what is drawn. The covered count
        // afterwards makes sure that the loop did not skip them all.
        if (view.picture < 0) continue;
        const DrawList list = Drawing::BuildFrame();
        ASSERT_FALSE(list.items.empty());
        EXPECT_EQ(worldItems(list), 0);
        EXPECT_EQ(list.items.front().picture.str(),
                  Drawing::PictureFile("art/Loading/Loading" + std::to_string(view.picture)))
            << "the loading picture is the first thing drawn";
        ++covered;
    }
    EXPECT_GT(covered, 0) << "the loading screen was never seen";
    EXPECT_EQ(shell().CurrentLoadedModule(), Module::Ferryboat);
    EXPECT_GT(worldItems(Drawing::BuildFrame()), 0) << "the frame the screen goes, the world is drawn again";
}

TEST_F(ShellTest, LoadingCaptionsFollowThePlayersLanguage) {
    StartGame();
    ASSERT_TRUE(dm().AddNewUsername("Ana"));
    // The language belongs to the player's data, so a user has to be added before it can be set.
    dm().CurrentUserData()->language = Language::SPANISH;
    const char* spanish[] = {"Haciendo las maletas", "En camino", "Casi listos", "¡Un arcoíris raro!"};
    for (int load = 0; load < 3; ++load) {
        // Goes Ferryboat, Map, Ferryboat, so each load asks for a module other than the current
        // one.
        shell().LoadModule(load % 2 ? Module::Map : Module::Ferryboat);
        RunFrames(1);
        const LoadingView v = WhatTheLoadingScreenShows(shell());
        // Must stop the test here, since -1 would index in front of the caption array.
        ASSERT_GE(v.picture, 0) << "load " << load;
        EXPECT_EQ(v.caption, spanish[v.picture]) << "load " << load;
        ASSERT_TRUE(RunUntil([&] { return !shell().ModuleIsLoading() && !shell().LoadingScreenShown(); }, 300));
    }
}

// The loading screen hides exactly once, when the later of "loaded" and "ready" happens.
struct ReadinessCase {
    const char* name;
    // How long the SlowModule takes to set itself up before it reports ready; 0 means at once.
    int setupFrames;
};

class LoadingScreenTiming : public ShellTest, public ::testing::WithParamInterface<ReadinessCase> {};

TEST_P(LoadingScreenTiming, HidesOnceWhenBothTheLoadAndTheModuleAreDone) {
    StartGame();
    UseSlowModuleFor(Module::Ferryboat, GetParam().setupFrames);
    // Start-up has its own loading screen, so its log lines are dropped to keep the count below to
    // this load.
    logs().Clear();
    shell().LoadModule(Module::Ferryboat);
    bool hiddenEarly = false;
    // Runs all 200 frames instead of stopping at the first hide, so that a second hide would be
    // counted too.
    for (int i = 0; i < 200; ++i) {
        RunFrames(1);
        SlowModule* slow = Slow();
        // Until the new scene is built there is no SlowModule, and that counts as not done. The
        // screen therefore has to be up from the first frame on.
        const bool bothDone = !shell().ModuleIsLoading() && slow && slow->readyReported;
        if (!shell().LoadingScreenShown() && !bothDone) hiddenEarly = true;
    }
    EXPECT_FALSE(hiddenEarly);
    EXPECT_FALSE(shell().LoadingScreenShown());
    EXPECT_EQ(logs().Count("Loading screen hidden"), 1) << logs().Dump();
}

INSTANTIATE_TEST_SUITE_P(ReadyBeforeOrAfterTheLoad, LoadingScreenTiming,
                         ::testing::Values(ReadinessCase{"ReadyAtOnce", 0}, ReadinessCase{"ReadyLater", 20}),
                         wbn::testing::CaseName());

// Game time since ready runs 39 s, stands still during the pause, then gains 1.5 s. That makes
// 40.5 s, just past the 40 s limit, so the timeout must come once, and only after the pause.
TEST_F(ShellTest, InactivityTimerStartsWhenTheModuleIsReadyAndStandsStillWhilePaused) {
    StartGame();
    UseSlowModuleFor(Module::Ferryboat, 90);  // three seconds of set-up
    shell().LoadModule(Module::Ferryboat);
    ASSERT_TRUE(RunUntil([&] { return Slow() && Slow()->readyReported; }, 300));
    const double readyAt = Time::time;
    RunSeconds(39);
    EXPECT_EQ(Slow()->timeouts, 0);
    Time::timeScale = 0;  // a dialog holds the game for a minute
    // 1800 frames are a minute at 30 frames a second. If paused time counted, the limit would be
    // long passed here.
    RunFrames(60 * 30);
    EXPECT_EQ(Slow()->timeouts, 0);
    Time::timeScale = 1;
    RunSeconds(1.5);
    EXPECT_EQ(Slow()->timeouts, 1);
    EXPECT_GE(Time::time - readyAt, 40.0);
}

// Without the restart the two 30 s stretches would add up to 60 s and pass the 40 s limit. Counted
// from the press, 30 s is too short and 41 s is enough for one timeout.
TEST_F(ShellTest, APressRestartsTheInactivityTimer) {
    StartGame();
    UseSlowModuleFor(Module::Ferryboat, 0);
    shell().LoadModule(Module::Ferryboat);
    ASSERT_TRUE(RunUntil([&] { return Slow() && Slow()->readyReported; }, 300));
    RunSeconds(30);
    Input::InjectPointerDown({10, 10});
    // A frame between down and up lets the press be seen before it is released.
    RunFrames(1);
    Input::InjectPointerUp({10, 10});
    RunSeconds(30);
    EXPECT_EQ(Slow()->timeouts, 0);
    RunSeconds(11);
    EXPECT_EQ(Slow()->timeouts, 1);
}

TEST_F(ShellTest, AModuleWithoutASceneGoesBackInsteadOfHanging) {
    StartGame();
    // Appending is enough to override an existing Toads entry, because the lookup takes the last
    // entry for a module.
    dm()._moduleLookup._modules.push_back({Module::Toads, ""});
    shell().LoadModule(Module::Toads);
    ASSERT_TRUE(RunUntil([&] { return !shell().ModuleIsLoading() && !shell().LoadingScreenShown(); }, 300));
    EXPECT_TRUE(logs().Contains(LogType::Error, "Module Toads has no scene"));
    // No player yet: back to the home isle.
    EXPECT_EQ(shell().CurrentLoadedModule(), Module::WumbelinIsle);
    // The fallback has to have a running module, not merely the right module name.
    EXPECT_NE(shell().ActiveModule(), nullptr);
}

TEST_F(ShellTest, AModuleWhoseSceneDoesNotLoadGoesBackToo) {
    StartGame();
    // Having a player changes the fallback: the shell returns to the map, not to the home isle.
    ASSERT_TRUE(dm().AddNewUsername("Ann"));
    dm()._moduleLookup._modules.push_back({Module::Toads, "NoSuchScene"});
    shell().LoadModule(Module::Toads);
    // The module is part of the condition so that a moment between the failed load and the
    // fallback's own load cannot end the wait early.
    ASSERT_TRUE(RunUntil([&] { return shell().CurrentLoadedModule() == Module::Map && !shell().ModuleIsLoading() &&
                                      !shell().LoadingScreenShown(); },
                         300));
    EXPECT_TRUE(logs().Contains(LogType::Error, "Module Toads has no scene \"NoSuchScene\" that loads"));
}

TEST_F(ShellTest, VisitsCountPerModuleAndRestStopsFromTheMapCountAsPractice) {
    StartGame();
    ASSERT_TRUE(dm().AddNewUsername("Ann"));
    // The map has to be the current module first, since it is the step from there that makes the
    // next visit count as practice.
    shell().LoadModule(Module::Map);
    ASSERT_TRUE(RunUntil([&] { return !shell().ModuleIsLoading(); }, 100));
    shell().LoadModule(Module::ZirovuzArad);
    ASSERT_TRUE(RunUntil([&] { return !shell().ModuleIsLoading(); }, 100));
    auto& visits = dm().CurrentUserData()->visitedModules;
    // The practice visit shows up in the total but not in the journey count, while the map's own
    // visit is a journey one.
    EXPECT_EQ(visits.CountVisitsJourneyMode(Module::ZirovuzArad), 0);
    EXPECT_EQ(visits.CountTotalVisits(Module::ZirovuzArad), 1);
    EXPECT_EQ(visits.CountVisitsJourneyMode(Module::Map), 1);
}

TEST_F(ShellTest, HudLayoutFollowsTheModule) {
    StartGame();
    EXPECT_EQ(hud().ActiveButtonGroup()->type, HUD_TYPE::DEFAULT);
    EXPECT_FALSE(hud().ActiveButtonGroup()->_skipButton->activeSelf());  // never on the home isle
    shell().LoadModule(Module::Map);
    ASSERT_TRUE(RunUntil([&] { return !shell().ModuleIsLoading(); }, 100));
    // The active group is fetched anew after each load because a module change can switch to a
    // different group.
    EXPECT_EQ(hud().ActiveButtonGroup()->type, HUD_TYPE::NO_BUTTONS);
    shell().LoadModule(Module::ZizadAdar);
    ASSERT_TRUE(RunUntil([&] { return !shell().ModuleIsLoading(); }, 100));
    EXPECT_EQ(hud().ActiveButtonGroup()->type, HUD_TYPE::MAP_ONLY);
    EXPECT_TRUE(hud().mapEnabled());
    EXPECT_FALSE(hud().arrowEnabled());
}

TEST_F(ShellTest, SkipButtonOnlyInJourneyPuzzlesWithDeveloperContent) {
    StartGame();
    ASSERT_TRUE(dm().AddNewUsername("Ann"));
    // The second pass asks for Ferryboat while it is already the current module, so the check
    // relies on that request refreshing the button as well.
    for (bool debug : {true, false}) {
        dm().ShowDebugContent = debug;
        shell().LoadModule(Module::Ferryboat);
        ASSERT_TRUE(RunUntil([&] { return !shell().ModuleIsLoading(); }, 100));
        EXPECT_EQ(hud().ActiveButtonGroup()->_skipButton->activeSelf(), debug);
    }
}

TEST_F(ShellTest, LeavingAModuleWhilePausedLetsTimeRunAndFinishesTheUnload) {
    StartGame();
    Time::timeScale = 0;  // a player screen is open
    shell().LoadModule(Module::Map);
    ASSERT_TRUE(RunUntil([&] { return !shell().ModuleIsLoading(); }, 100));
    // Nothing in the test sets the scale back, so the shell itself must have done it.
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_EQ(shell().CurrentLoadedModule(), Module::Map);
}

TEST(LoadingScreenPictures, RarePictureOnAboutOneLoadInAHundred) {
    wbn::testing::LogCapture quiet;
    Engine engine;
    Random::InitState(2024);
    GameObject* go = GameObject::Create("LoadingScreen");
    go->SetActive(false);  // as the scene builds it
    auto* ls = go->AddComponent<LoadingScreen>();
    for (int i = 0; i < 4; ++i) {
        GameObject* img = GameObject::Create("img" + std::to_string(i), go->transform());
        // The position in _images is the picture's number, and the last of the four is the rare
        // one.
        ls->_images.push_back(img->AddComponent<Image>());
    }
    int counts[4] = {0, 0, 0, 0};
    const int loads = 20000;
    // Each pass asks for a picture again without hiding the previous one, so every showing has to
    // make a fresh choice. The fixed seed keeps the counts repeatable.
    for (int i = 0; i < loads; ++i) {
        go->SetActive(true);
        ls->ShowLoadingImages(true);
        if (i < 2) engine.Frame();  // the first showings run their frame: the start step keeps the picture
        int shown = ls->ShownImage();
        ASSERT_GE(shown, 0);
        ++counts[shown];
    }
    // 20000 / 100 expects 200 rare pictures, so 140 to 260 pass.
    EXPECT_NEAR(counts[3], loads / 100, 60);  // 1 in 100, within a generous margin
    // The other 99 in 100 are shared by three pictures: 20000 * 99 / 300 = 6600 each, give or take
    // 400. Multiplying first matters, as 99 / 300 alone would be 0 in integers.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(counts[i], loads * 99 / 300, 400);
    ls->ShowLoadingImages(false);
    EXPECT_EQ(ls->ShownImage(), -1);
}

TEST(ModuleLookupTable, TheLastEntryForAModuleWinsAndMissingOnesAreEmpty) {
    // An index may be a name or a number, and 6 is Ferryboat here, so the first two entries
    // describe the same module.
    auto table = ModuleLookup::FromJson(nlohmann::json::parse(R"({"modules": [
        {"index": "Ferryboat", "sceneName": "Old"}, {"index": 6, "sceneName": "New"},
        {"index": "NotAModule", "sceneName": "X"}, {"sceneName": "NoIndex"}]})"));
    EXPECT_EQ(table.GetSceneNameForModule(Module::Ferryboat), "New");
    // A missing module gives an empty scene name, the same answer as an entry with an empty one;
    // GetDataForModule tells the two apart.
    EXPECT_EQ(table.GetSceneNameForModule(Module::Toads), "");
    EXPECT_FALSE(table.GetDataForModule(Module::Toads).has_value());
    // Both Ferryboat entries are kept and the later one wins at lookup. The unknown name and the
    // entry without an index are dropped, leaving 2 of 4.
    EXPECT_EQ(table._modules.size(), 2u);
}

}  // namespace
