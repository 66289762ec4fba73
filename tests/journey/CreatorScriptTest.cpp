// The creator's whole-game scripts (tests/journey/fixtures): every place they click is named here and lies on the
// widget it names in the scene the game builds.
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/input/ScenarioScript.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"
#include "shell/ChooseGamePanel.h"
#include "shell/NameToggle.h"
#include "shell/NewGamePanel.h"
#include "tests/journey/CreatorFixture.h"

using namespace wbn;
using namespace wbn::platform;
using wbn::testing::CreatorTest;

namespace {

// Where a script clicks, and what is there.
struct Spot {
    const char* name;
    Vector2 at;
    // On the design panel: a path under it ("Hair/Trait 1/Body"). Elsewhere: "hud:" and a path
    // under the HUD; "new:entry" and "new:start" on the name entry; "choose:first" and
    // "choose:start" on the list of players.
    const char* widget;
};

const Spot kSpots[] = {
    {"hair ponytail", {-784, 206}, "Hair/Trait 1/Body"},
    {"eyes glasses", {-504, 56}, "Eyes/Trait 3/Body"},
    {"eyes cyclops", {-364, 56}, "Eyes/Trait 4/Body"},
    {"nose red", {-644, -94}, "Nose/Trait 2/Body"},
    {"feet shoes", {-504, -244}, "Feet/Trait 3/Body"},
    {"make arrow", {-754, -548}, "Make Arrow"},
    {"all dice", {-404, -548}, "All Dice"},
    {"go", {868, -572}, "hud:HUD Buttons/Buttons 0/Arrow/Button"},
    {"name entry", {0, 210}, "new:entry"},
    {"start a new game", {490, -555}, "new:start"},
    {"first player", {0, 450}, "choose:first"},
    {"start a chosen game", {490, -555}, "choose:start"},
};

std::string Fixture(const std::string& name) {
    return (std::filesystem::path(__FILE__).parent_path() / "fixtures" / name).string();
}

std::vector<ScenarioStep> Steps(const std::string& script) {
    std::ifstream in(Fixture(script));
    std::stringstream text;
    text << in.rdbuf();
    ScenarioParseResult parsed = ScenarioRunner::Parse(text.str());
    EXPECT_TRUE(parsed.ok()) << script << ": " << parsed.error;
    return parsed.steps;
}

class CreatorScriptTest : public CreatorTest, public ::testing::WithParamInterface<Spot> {};

TEST_P(CreatorScriptTest, TheScriptsPlaceIsOnItsWidget) {
    const Spot& s = GetParam();
    const std::string widget = s.widget;
    GameObject* go = nullptr;
    if (widget.rfind("new:", 0) == 0) {
        StartGame();
        NewGamePanel* entry = hud()._userManagement->newGamePanel();
        ASSERT_NE(entry, nullptr);
        go = widget == "new:entry" ? entry->_inputField->gameObject() : entry->_startButton->gameObject();
    } else if (widget.rfind("choose:", 0) == 0) {
        StartGame({"Ada", "Bo"});
        ChooseGamePanel* list = hud()._userManagement->chooseGamePanel();
        ASSERT_NE(list, nullptr);
        ASSERT_FALSE(list->toggles().empty());
        go = widget == "choose:first" ? list->toggles().front()->gameObject() : list->_startButton->gameObject();
    } else if (widget.rfind("hud:", 0) == 0) {
        StartWithNewPlayer();
        Transform* t = hud().transform()->Find(widget.substr(4));
        go = t ? t->gameObject() : nullptr;
    } else {
        StartWithNewPlayer();
        Design(0, 0, 0, 0);  // a look that may be made: the make arrow shows
        go = PanelWidget(widget);
    }
    ASSERT_NE(go, nullptr) << widget;
    ASSERT_TRUE(go->activeInHierarchy()) << widget;
    EXPECT_EQ(EventSystem::current()->RaycastTop({s.at.x + 1024, s.at.y + 768})->GetComponentInParent<Selectable>(),
              go->GetComponentInParent<Selectable>())
        << s.name << " at " << s.at.x << ", " << s.at.y << " does not press " << widget;
}

INSTANTIATE_TEST_SUITE_P(Spots, CreatorScriptTest, ::testing::ValuesIn(kSpots), wbn::testing::CaseName());

TEST(CreatorScripts, EveryClickOfTheScriptsIsANamedPlace) {
    for (const char* script : {"creator-first-run.script", "creator-second-run.script"}) {
        for (const ScenarioStep& step : Steps(script)) {
            if (step.kind != ScenarioStep::Kind::Click) continue;
            bool named = false;
            for (const Spot& s : kSpots) named = named || (s.at.x == step.a.x && s.at.y == step.a.y);
            EXPECT_TRUE(named) << script << " line " << step.line << ": " << step.source;
        }
    }
}

}  // namespace
