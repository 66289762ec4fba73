// The journey tests' fixture: modules shown, transitions skipped, saves read back, and the rest stops.
#include "tests/puzzles/JourneyPathFixture.h"

#include <algorithm>
#include <filesystem>

#include "core/save/SaveStore.h"
#include "journey/CreatorScene.h"
#include "journey/reststop/RestStopController.h"
#include "journey/reststop/RestStopScenes.h"
#include "journey/reststop/RestStopVisit.h"
#include "journey/town/WumbelinvilleScene.h"
#include "journey/transitions/MapInterstitialController.h"
#include "journey/transitions/TransitionScenes.h"
#include "platform/draw/Drawing.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Button.h"
#ifdef WBN_HAVE_SDL
#include "platform/backend/sdl/SdlBackend.h"
#endif

namespace wbn::testing {

using namespace platform;

// Drives a whole journey through the shell: it waits for modules, skips the map between them, and
// compares the party in memory and in the store with the ids a test expects. A test usually gets
// creatures through a puzzle, calls Leave, then ExpectSavedAfter, then TravelTo or ArriveAt. The
// camp in home_ decides which party receives those left behind, so it has to be set before the
// first Leave. Id lists are kept sorted throughout, because they are compared whole and searched
// by bisection.
void JourneyPathTest::SetUp() {
    ToadsTest::SetUp();
    // The real scenes between the puzzles, in place of their stand-ins.
    RegisterCreatorScenes(engine().scenes());
    RegisterTransitionScenes(engine().scenes());
    RegisterTransitionTemplates(engine().templates());
    RegisterRestStopScenes(engine().scenes());
    RegisterWumbelinvilleScenes(engine().scenes());
    RegisterWumbelinvilleTemplates(engine().templates());
}

// The shell is looked up afresh on each check and may be missing. The module's ready line must
// also be in the log, so clearing the log after the module has loaded turns the answer to false.
bool JourneyPathTest::RunUntilShown(Module m, int maxFrames) {
    const bool shown = RunUntil([m] {
        const MainController* s = MainController::Instance();
        return s && s->CurrentLoadedModule() == m && !s->ModuleIsLoading() && s->ActiveModule() &&
               !s->LoadingScreenShown();
    }, maxFrames);
    RunFrames(2);
    return shown && logs().Contains("Module " + ModuleName(m) + " ready");
}

// Gives up at the first stage that fails: the map never shown, no press accepted within 600
// frames, or the next module not shown.
bool JourneyPathTest::TravelTo(Module next) {
    if (!RunUntilShown(Module::MapInterstitial)) return false;
    auto* transition = Active<MapInterstitialController>();
    if (!transition || !RunUntil([&] { return transition->AllowClickToSkip(); }, 600)) return false;
    transition->OnClick();
    return RunUntilShown(next);
}

// Works on its own copy, so the caller's order stays as it was.
std::vector<int> JourneyPathTest::Sorted(std::vector<int> ids) {
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<int> JourneyPathTest::Travelling() { return Sorted(dm().CurrentUserData()->currentParty.IDs()); }

// Takes the user as an argument so that the same choice serves the live data and a copy read from
// the store. The reference points into that user and must not outlive it.
TravelParty& JourneyPathTest::HomeOf(UserData& user) const {
    if (home_ == Module::ZirovuzArad) return user.zirovuzAradParty;
    if (home_ == Module::ZizadAdar) return user.zizadAdarParty;
    return user.creatorParty;
}

std::vector<int> JourneyPathTest::AtHome() { return Sorted(HomeOf(*dm().CurrentUserData()).IDs()); }

// Empty views and views without data are passed over, so the result can be shorter than the input.
std::vector<int> JourneyPathTest::IdsOf(const std::vector<Ref<WumbelinController>>& views) {
    std::vector<int> ids;
    for (const auto& v : views)
        if (v && v->Data()) ids.push_back(v->Data()->id());
    return Sorted(ids);
}

UserData JourneyPathTest::Saved() {
    UserData saved;
    EXPECT_EQ(SaveStore::ReadRecord(KeyValueStore::Current(), SaveStore::UserKey(dm().CurrentUserName()),
                                    "the journey test's read", saved),
              SaveStore::ReadOutcome::Read);
    return saved;
}

void JourneyPathTest::Leave(const std::string& reason, const std::vector<int>& travellers, std::vector<int>& leftHome) {
    ASSERT_TRUE(RunUntil([this] { return hud().arrowEnabled(); }, 900)) << logs().Dump();
    // Taken before the presses, because leaving reduces the current party to the travellers.
    const std::vector<int> party = Travelling();
    logs().Clear();
    PressLeaveArrow();
    PressLeaveArrow();
    const auto exits = Records(WBNLogEventType::PUZZLE_EXIT);
    // Two presses must still make a single exit record.
    ASSERT_EQ(exits.size(), 1u);
    EXPECT_EQ(exits[0].Value("reason"), reason);
    EXPECT_EQ(exits[0].Value("numWumbelinsDeparting"), std::to_string(travellers.size()));
    // The search needs `travellers` sorted. With a party of 1, 4, 7 and traveller 4, ids 1 and 7
    // join `leftHome`, which keeps growing from puzzle to puzzle.
    for (int id : party)
        if (!std::binary_search(travellers.begin(), travellers.end(), id)) leftHome.push_back(id);
    leftHome = Sorted(leftHome);
    EXPECT_EQ(Travelling(), travellers);
    EXPECT_EQ(AtHome(), leftHome);
}

// The index expected here is still that of the puzzle just finished; it moves on when the next
// stop is reached.
void JourneyPathTest::ExpectSavedAfter(int puzzleIndex, const std::vector<int>& travellers,
                                       const std::vector<int>& leftHome, int path) {
    UserData saved = Saved();
    EXPECT_EQ(saved.currentPath, path);
    EXPECT_EQ(saved.currentIndexInPath, puzzleIndex);
    EXPECT_EQ(Sorted(saved.currentParty.IDs()), travellers);
    EXPECT_EQ(Sorted(HomeOf(saved).IDs()), leftHome);
}

void JourneyPathTest::ArriveAt(Module end, int path, const std::vector<int>& travellers,
                               const std::vector<int>& leftHome) {
    ASSERT_TRUE(TravelTo(end)) << logs().Dump();
    auto* camp = Active<RestStopController>();
    ASSERT_NE(camp, nullptr);
    EXPECT_EQ(camp->newArrivalCount, static_cast<int>(travellers.size()));
    std::vector<int> arrived;
    for (const auto& w : camp->newWumbelins) arrived.push_back(w->id());
    EXPECT_EQ(Sorted(arrived), travellers);
    UserData saved = Saved();
    EXPECT_TRUE(saved.currentParty.IDs().empty());
    // Any end other than ZirovuzArad is looked up in the ZizadAdar party.
    const TravelParty& there = end == Module::ZirovuzArad ? saved.zirovuzAradParty : saved.zizadAdarParty;
    EXPECT_EQ(Sorted(there.IDs()), travellers);
    EXPECT_EQ(Sorted(HomeOf(saved).IDs()), leftHome);
    EXPECT_TRUE(saved.pathLevels.GetPathCompleted(path));
}

// An empty list stands for every way of not getting there, so callers check the size before going
// on.
std::vector<int> JourneyPathTest::ReachTheRestStop(Module camp) {
    ShellOptions::developerStart = {Module::Map, 0, 1u};
    SceneManager::LoadScene(MainController::MAIN_SCENE);
    WaitUntilShown();
    EXPECT_TRUE(PrepareRestStopVisit(dm(), {camp, 16, 0})) << logs().Dump();
    // From here on, those left behind are expected back at this camp instead of in the creator's
    // party.
    home_ = camp;
    shell().LoadModule(camp);
    RunFrames(1);
    if (!RunUntilShown(camp)) return {};
    auto* rest = Active<RestStopController>();
    if (!rest || !RunUntil([&] { return rest->StragglersArrived() == 3; }, 600)) return {};
    return Sorted(rest->_groundDestinationGroup->GetIdsForAll());
}

void JourneyPathTest::SetOff(bool upper, int path) {
    auto* rest = Active<RestStopController>();
    ASSERT_NE(rest, nullptr);
    Button* arrow = upper ? rest->_upperPath.get() : rest->_lowerPath.get();
    ASSERT_NE(arrow, nullptr);
    // The click is invoked directly below, so whether the arrow would take a press has to be
    // checked separately.
    ASSERT_TRUE(arrow->IsInteractable()) << "the arrow is off with " << rest->_groundDestinationGroup->CountFilledSlots()
                                         << " on the ground";
    arrow->onClick.Invoke();
    ASSERT_TRUE(RunUntil([this, path] { return dm().CurrentUserData()->currentPath == path; }, 600)) << logs().Dump();
}

// Without both build macros this does nothing, and the cast keeps the unused parameter from
// raising a warning.
void JourneyPathTest::Screenshot(const std::string& file) {
#if defined(WBN_HAVE_SDL) && defined(WBN_SCREENSHOT_DIR)
    std::string error;
    std::filesystem::create_directories(WBN_SCREENSHOT_DIR);
    EXPECT_TRUE(sdl::WriteScreenshot(Drawing::BuildFrame(), 1024, 768, std::string(WBN_SCREENSHOT_DIR) + "/" + file,
                                     &error))
        << error;
#else
    (void)file;
#endif
}

}  // namespace wbn::testing
