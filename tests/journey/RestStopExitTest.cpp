// Leaving a rest stop: the ground party walks off on the chosen path and breaks camp once,
// however the exit is hurried; and the records of leaving by the map or quitting.
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "RestStopFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "shell/GameStringText.h"
#include "shell/ModuleLoader.h"

namespace wbn::testing {
namespace {

using namespace platform;

class RestStopExit : public RestStopTest {
protected:
    // Sixteen on the ground, done walking in.
    void OpenReady(Module camp, bool sfx) {
        Open({camp, 16, 0}, sfx);
        ASSERT_TRUE(RunUntil([&] { return rest().StragglersArrived() == 3; }, 400));
        party_ = GroundIds();
        logs().Clear();
    }
    int Departures(Module camp) { return user().cohortCounts.GetCohortCount(camp, false); }
    std::vector<int> party_;
};

// Each sign at Zirovuz Arad shows the path it leads onto as its places are: the way past the ferry
// and the toads' pond is the river's, the way past the beehive the meadow's.
TEST_F(RestStopExit, EachSignShowsTheNameAndPictureOfThePlacesItsPathLeadsTo) {
    OpenReady(Module::ZirovuzArad, true);
    const std::pair<Button*, int> signs[] = {{rest()._upperPath.get(), rest()._upperPathId},
                                             {rest()._lowerPath.get(), rest()._lowerPathId}};
    for (const auto& [sign, pathId] : signs) {
        ASSERT_TRUE(sign);
        const MapPath* path = dm().mapPaths->GetPathByID(pathId);
        ASSERT_TRUE(path) << pathId;
        const auto& on = path->puzzles;
        const bool water = std::find(on.begin(), on.end(), Module::Ferryboat) != on.end();
        SCOPED_TRACE("path " + std::to_string(pathId));
        auto* picture = sign->transform()->Find("Icon")->gameObject()->GetComponent<Image>();
        ASSERT_TRUE(picture && picture->sprite);
        EXPECT_NE(std::string(picture->sprite->file).find(water ? "IconRiver" : "IconMeadow"), std::string::npos)
            << picture->sprite->file;
        auto* name = sign->transform()->Find("Name")->gameObject()->GetComponent<Text>();
        ASSERT_TRUE(name);
        EXPECT_EQ(name->text, water ? "River Path" : "Meadow Path");
    }
}

// A path's name stays on the flat of its sign, in either language: two lines at most, and no word
// wider than the box, which ends where the board narrows into its point.
TEST_F(RestStopExit, EveryPathNameFitsOnTheFlatOfItsSignInBothLanguages) {
    constexpr float kFlat = 340.0f / 440.0f;  // the boards are straight for this much of their width
    for (Module camp : {Module::ZirovuzArad, Module::ZizadAdar}) {
        Open({camp, 16, 0});
        ASSERT_TRUE(dm().CurrentUserData());
        for (Button* sign : {rest()._upperPath.get(), rest()._lowerPath.get()}) {
            if (!sign) continue;
            auto* name = sign->transform()->Find("Name")->gameObject()->GetComponent<Text>();
            auto* key = name ? name->GetComponent<GameStringText>() : nullptr;
            ASSERT_TRUE(name && key);
            const Rect board = sign->GetComponent<RectTransform>()->WorldRect();
            const Rect box = name->GetComponent<RectTransform>()->WorldRect();
            EXPECT_LE(box.xMax(), board.x + kFlat * board.width) << key->key << " runs into the sign's point";
            for (Language language : {Language::ENGLISH, Language::SPANISH}) {
                dm().CurrentUserData()->language = language;
                name->gameObject()->SetActive(false);  // shown again, in the language now chosen
                name->gameObject()->SetActive(true);
                const std::string text = name->text;
                SCOPED_TRACE(ModuleName(camp) + ": " + text);
                EXPECT_EQ(text, dm().GetGameString(key->key));
                EXPECT_GE(name->fontSize, 32.0f) << "too small to read";
                name->text = "A";
                const float line = name->preferredHeight();
                name->text = text;
                EXPECT_LE(name->preferredHeight(), 2 * line + 0.5f) << "more than two lines";
                std::size_t from = 0;
                while (from < text.size()) {
                    const std::size_t space = std::min(text.find(' ', from), text.size());
                    name->text = text.substr(from, space - from);
                    EXPECT_LE(name->preferredWidth(), box.width) << name->text;
                    from = space + 1;
                }
                name->text = text;
            }
        }
    }
}

TEST_F(RestStopExit, TheLowerArrowSendsTheGroundPartyOffOnItsPath) {
    OpenReady(Module::ZirovuzArad, true);
    Click(rest()._lowerPath.get());
    ASSERT_TRUE(rest().ExitInProcess());
    EXPECT_EQ(rest().CurrentExitPath(), 2);
    EXPECT_EQ(ground().CountFilledSlots(), 0);
    EXPECT_EQ(rest()._lowerExitGroup->GetIdsForAll(), party_);
    EXPECT_EQ(rest()._upperExitGroup->CountFilledSlots(), 0);
    for (auto* body : rest()._lowerExitGroup->GetControllersForAll()) EXPECT_FALSE(body->Draggable());
    EXPECT_FALSE(rest().scrollingAllowed);
    EXPECT_TRUE(OnGround(0) == nullptr);
    // The cue plays out, then the party travels on path 2 and the transition loads.
    ASSERT_TRUE(RunUntil([&] { return Departures(Module::ZirovuzArad) == 1; }, 300));
    EXPECT_EQ(user().currentParty.IDs(), party_);
    EXPECT_EQ(user().currentPath, 2);
    EXPECT_TRUE(user().zirovuzAradParty.IDs().empty());
    EXPECT_TRUE(logs().Contains("Loading module MapInterstitial"));
}

// Keeps the rest stop on screen after it breaks camp, so that a late cue or wait would show.
class StayingLoader : public ModuleLoader {
public:
    std::vector<Module> requested;
    bool ModuleIsLoading() const override { return false; }
    void LoadModule(Module m) override { requested.push_back(m); }
};

TEST_F(RestStopExit, ASecondPressLeavesAtOnceOnThePathChosenFirstAndTheCueDoesNotLeaveAgain) {
    OpenReady(Module::ZirovuzArad, true);
    StayingLoader loader;
    dm().SetModuleLoader(&loader);
    rest().OnUpperPath();
    RunFrames(3);
    EXPECT_EQ(Departures(Module::ZirovuzArad), 0);
    rest().OnLowerPath();
    EXPECT_EQ(Departures(Module::ZirovuzArad), 1);
    EXPECT_EQ(user().currentPath, 1);
    // The cue ends later, with the rest stop still there: nothing breaks camp again.
    RunSeconds(4);
    EXPECT_EQ(Departures(Module::ZirovuzArad), 1);
    EXPECT_EQ(user().cohortCounts.GetWumbelinCount(Module::ZirovuzArad, false), 16);
    EXPECT_EQ(user().currentParty.IDs(), party_);
    EXPECT_EQ(Records(WBNLogEventType::PUZZLE_EXIT).size(), 1u);
    EXPECT_EQ(loader.requested, std::vector<Module>{Module::MapInterstitial});
    dm().SetModuleLoader(nullptr);
}

TEST_F(RestStopExit, WithoutSoundTheWaitEndingAfterASecondPressDoesNotLeaveAgain) {
    OpenReady(Module::ZirovuzArad, false);
    StayingLoader loader;
    dm().SetModuleLoader(&loader);
    rest().OnLowerPath();
    rest().OnLowerPath();
    RunSeconds(3);
    EXPECT_EQ(Departures(Module::ZirovuzArad), 1);
    EXPECT_EQ(user().currentPath, 2);
    EXPECT_EQ(loader.requested.size(), 1u);
    dm().SetModuleLoader(nullptr);
}

TEST_F(RestStopExit, WithSoundEffectsOffTheCampBreaksTwoSecondsAfterTheWalkBegins) {
    OpenReady(Module::ZizadAdar, false);
    EXPECT_EQ(rest()._lowerPath.get(), nullptr) << "the second camp has one way on";
    Click(rest()._upperPath.get());
    RunSeconds(1.9);
    EXPECT_EQ(Departures(Module::ZizadAdar), 0);
    RunSeconds(0.2);
    EXPECT_EQ(Departures(Module::ZizadAdar), 1);
    EXPECT_EQ(user().currentPath, 3);
}

TEST_F(RestStopExit, TheCloudKeepsTheWallStillDuringAnExit) {
    OpenReady(Module::ZirovuzArad, true);
    rest().OnCloudEasterEggPlaying(true);
    EXPECT_FALSE(rest().scrollingAllowed);
    rest().OnCloudEasterEggPlaying(false);
    EXPECT_TRUE(rest().scrollingAllowed);
    rest().OnCloudEasterEggPlaying(true);
    rest().OnUpperPath();
    rest().OnCloudEasterEggPlaying(false);
    EXPECT_FALSE(rest().scrollingAllowed);
}

TEST_F(RestStopExit, LeavingByTheMapOrQuittingIsRecordedWithTheCampsDepartures) {
    OpenReady(Module::ZizadAdar, true);
    for (bool quit : {false, true}) {
        logs().Clear();
        rest().LogLocationQuit(quit);
        const auto records = Records(WBNLogEventType::PUZZLE_EXIT);
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].data, (std::vector<std::pair<std::string, std::string>>{
                                       {"reason", quit ? "QUIT_GAME" : "RETURNED_TO_MAP"},
                                       {"numCohortsDeparted", "0"},
                                       {"numWumbelinsDeparted", "0"},
                                       {"numWumbelinsDeparting", "0"},
                                       {"cohortID", "."}}));
    }
}

}  // namespace
}  // namespace wbn::testing
