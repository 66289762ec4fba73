// The map's achievements panel: every earned achievement once, in the order earned and the player's language.
#include <gtest/gtest.h>

#include "core/save/UserData.h"
#include "journey/map/AchievementsPanel.h"
#include "journey/map/MapController.h"
#include "journey/map/TravelFixture.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "shell/AchievementPopup.h"
#include "shell/OptionsController.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::TravelTest;

namespace {

// Opens the achievements panel on a loaded map and checks its entries, its empty state, its log
// records and its hold over the options button. OpenMapWith must run first: it prepares the save,
// loads the map, stores the controller in map_ and returns the panel, which is still hidden. The
// tests then open it through the map's button handler and read the result with Names and
// ListHeight. The log is cleared after loading, so a record found later comes from the test's own
// steps.
class AchievementsPanelTest : public TravelTest {
protected:
    AchievementsPanel* OpenMapWith(const std::vector<std::string>& earned, Language lang = Language::ENGLISH) {
        StartWithPlayer();
        // Research records reach the log with this on, and the event checks below depend on them.
        dm().ShowDebugContent = true;
        ud().language = lang;
        // The ids are marked in the order given, which is the order the panel is expected to keep.
        for (auto& id : earned) ud().earnedAchievements.SetAchievementAsEarned(id);
        EXPECT_TRUE(Load(Module::Map));
        map_ = Active<MapController>();
        logs().Clear();
        return map_->_achievementsPanel.get();
    }

    // The names shown, top to bottom (entries going away this frame left out).
    std::vector<std::string> Names(AchievementsPanel* panel) {
        std::vector<std::string> names;
        // An entry being removed stays a child until the frame has run, so inactive children must
        // be skipped to get the visible list.
        for (Transform* t : panel->_scrollContainer->transform()->children())
            if (t->gameObject()->activeSelf())
                names.push_back(t->gameObject()->GetComponent<SingleAchievementController>()->_nameField->text);
        return names;
    }
    float ListHeight(AchievementsPanel* panel) {
        return panel->_scrollContainer->GetComponent<RectTransform>()->size().y;
    }

    // Null until OpenMapWith has run.
    MapController* map_ = nullptr;
};

TEST_F(AchievementsPanelTest, APlayerWithoutAchievementsSeesTheTitleAndTheNoneLine) {
    AchievementsPanel* panel = OpenMapWith({});
    EXPECT_FALSE(panel->IsVisible());
    map_->OnAchievementsButton();
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_EQ(panel->_title->text, "AWARDS");
    EXPECT_TRUE(panel->_noAchievements->gameObject()->activeSelf());
    EXPECT_TRUE(Names(panel).empty());
    EXPECT_EQ(ListHeight(panel), 0);
    EXPECT_TRUE(logs().Contains("\"event_id\":\"301\""));
}

// The later path is earned first and must stay first. Levels in the ids count from 0 and in the
// shown names from 1, so LEVEL_1 reads Nivel 2.
TEST_F(AchievementsPanelTest, EarnedAchievementsShowInTheOrderEarnedInSpanish) {
    AchievementsPanel* panel = OpenMapWith({"PATH_1_COMPLETE_LEVEL_1", "PATH_0_COMPLETE_LEVEL_0"}, Language::SPANISH);
    map_->OnAchievementsButton();
    EXPECT_EQ(Names(panel), (std::vector<std::string>{"Camino del Río, Nivel 2", "Camino del Amanecer, Nivel 1"}));
    EXPECT_FALSE(panel->_noAchievements->gameObject()->activeSelf());
    // The height grows by one layout spacing for each entry, here two.
    EXPECT_EQ(ListHeight(panel), 2 * panel->_scrollContainer->GetComponent<VerticalLayoutGroup>()->spacing);
}

// The second opening rebuilds the list. Names is right at once, but the child count is checked
// only after a frame, when the old entries have gone.
TEST_F(AchievementsPanelTest, OpeningThePanelAgainShowsEachAchievementOnce) {
    AchievementsPanel* panel = OpenMapWith({"PATH_0_COMPLETE_LEVEL_0", "PATH_1_COMPLETE_LEVEL_0"});
    map_->OnAchievementsButton();
    panel->OnDismiss();
    map_->OnAchievementsButton();
    EXPECT_EQ(Names(panel).size(), 2u);
    RunFrames(1);
    EXPECT_EQ(panel->_scrollContainer->transform()->childCount(), 2);
}

// An unknown id costs a warning in the log, not the rest of the list.
TEST_F(AchievementsPanelTest, AnIdMissingFromTheTableIsLeftOutAndTheRestShow) {
    AchievementsPanel* panel = OpenMapWith({"RETIRED_AWARD", "PATH_0_COMPLETE_LEVEL_0"});
    map_->OnAchievementsButton();
    EXPECT_EQ(Names(panel), (std::vector<std::string>{"Sunrise Path, Level 1"}));
    EXPECT_TRUE(logs().Contains(LogType::Warning, "RETIRED_AWARD"));
}

TEST_F(AchievementsPanelTest, DismissingHidesThePanelAndRecordsIt) {
    AchievementsPanel* panel = OpenMapWith({});
    map_->OnAchievementsButton();
    panel->OnDismiss();
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_TRUE(logs().Contains("\"event_id\":\"302\""));
}

TEST_F(AchievementsPanelTest, TheOptionsButtonDoesNotOpenOverTheAchievements) {
    OpenMapWith({});
    map_->OnAchievementsButton();
    map_->OnOptionsButton();
    EXPECT_FALSE(map_->_optionsPanel->IsVisible());
    // Dismissing the panel and pressing again shows that the open panel was what held the options
    // back.
    map_->_achievementsPanel->OnDismiss();
    map_->OnOptionsButton();
    EXPECT_TRUE(map_->_optionsPanel->IsVisible());
}

}  // namespace
