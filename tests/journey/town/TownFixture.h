#pragma once
// What the town's scene tests share: the whole game headless (shell, HUD, the
// creature's template, the town's scene and templates) started at the home isle
// with a player chosen, helpers that put creatures on the road or in town, award
// buildings, entering the town, and the research records the game wrote.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "actors/WumbelinController.h"
#include "actors/WumbelinTemplate.h"
#include "core/records/WBNLogData.h"
#include "core/save/SaveStore.h"
#include "journey/town/DeveloperTown.h"
#include "journey/town/WumbelinvilleController.h"
#include "journey/town/WumbelinvilleDirectionalView.h"
#include "actors/DestinationGroup.h"
#include "journey/town/BuildingBase.h"
#include "journey/town/WumbelinvilleScene.h"
#include "platform/draw/Camera.h"
#include "platform/input/Input.h"
#include "platform/object/Clock.h"
#include "platform/store/KeyValueStore.h"
#include "shell/DataManager.h"
#include "shell/HUDController.h"
#include "shell/MainController.h"
#include "shell/ShellScenes.h"
#include "support/TestSupport.h"

namespace wbn::testing {

class TownTest : public EngineTest {
protected:
    // The path that ends in the town.
    static constexpr int kTownPath = 3;

    void SetUp() override {
        EngineTest::SetUp();
        previousClock_ = platform::Clock::SetCurrent(std::make_shared<platform::FixedClock>(1704456000));  // 5 Jan 2024
        RegisterShellScenes(engine().scenes());
        RegisterPlaceholderModuleScenes(engine().scenes());
        RegisterWumbelinTemplates(engine().templates());
        RegisterWumbelinvilleScenes(engine().scenes());
        RegisterWumbelinvilleTemplates(engine().templates());
        auto& store = platform::KeyValueStore::Current();
        store.SetFloat(SaveStore::SAVE_VERSION_KEY, SaveStore::SAVE_VERSION_NUMBER);
        UserNames names;
        names.havePlayedIntro = true;
        SaveStore::SaveUserNames(store, names);
        platform::SceneManager::LoadScene(MainController::MAIN_SCENE);
        ASSERT_TRUE(RunUntil([] { return ShellReady(); }, 120)) << logs().Dump();
        ASSERT_TRUE(dm().AddNewUsername("Tess"));
    }

    void TearDown() override {
        EngineTest::TearDown();
        platform::Clock::SetCurrent(previousClock_);
    }

    static bool ShellReady() {
        MainController* shell = MainController::Instance();
        return shell && HUDController::Instance() && !shell->ModuleIsLoading() && shell->ActiveModule() &&
               !shell->LoadingScreenShown();
    }

    DataManager& dm() { return *DataManager::Instance(); }
    MainController& shell() { return *MainController::Instance(); }
    UserData& ud() { return *dm().CurrentUserData(); }
    WumbelinvilleState& town() { return ud().wumbelinvilleState; }

    // `n` new registered creatures, as one party.
    TravelParty Register(int n) { return NewRegisteredParty(ud(), n); }
    // A party of `n` on the road into town, past the path's last puzzle.
    void OnTheRoad(int n, int level = 0) {
        ud().currentParty = Register(n);
        ud().currentPath = kTownPath;
        ud().currentIndexInPath = 3;
        while (ud().pathLevels.GetLevelForPath(kTownPath) != level) ud().pathLevels.CheatIncrementPathLevel(kTownPath);
    }
    // Parties of `size` already living in town.
    void LivingInTown(int parties, int size = 16) {
        for (int i = 0; i < parties; ++i) town().AddNewParty(Register(size));
    }
    // The first `count` awards of the sixteen (path by path, level by level), seen or not.
    void Awards(int count, bool seen) {
        for (int i = 0; i < count; ++i) {
            town().AwardEarned(i / 4, i % 4, &ud());
            town().GetAwardForBuilding(town().BuildingAwardCount())->has_been_seen = seen;
        }
    }

    WumbelinvilleController& EnterTown() {
        shell().LoadModule(Module::Wumbelinville);
        RunFrames(1);
        EXPECT_TRUE(RunUntil([] { return ShellReady() && WumbelinvilleController::Instance(); }, 200))
            << logs().Dump();
        return *WumbelinvilleController::Instance();
    }
    void LeaveToMap() {
        shell().LoadModule(Module::Map);
        RunFrames(1);
        EXPECT_TRUE(RunUntil([] { return ShellReady() && !WumbelinvilleController::Instance(); }, 200));
    }

    // The research records of that kind written to the log since the test began (or the last Clear).
    std::vector<nlohmann::json> Records(WBNLogEventType type) {
        std::vector<nlohmann::json> out;
        const std::string prefix = "Research record: ";
        for (const auto& line : logs().lines()) {
            if (line.text.rfind(prefix, 0) != 0) continue;
            auto record = nlohmann::json::parse(line.text.substr(prefix.size()), nullptr, false);
            if (!record.is_object() || record.value("event_id", "") != std::to_string(static_cast<int>(type))) continue;
            out.push_back(nlohmann::json::parse(record.value("data", "{}"), nullptr, false));
        }
        return out;
    }

    // How many creatures stand in each view, in view order.
    static std::vector<int> CreaturesPerView(const WumbelinvilleController& t) {
        std::vector<int> counts;
        for (auto& view : t._views) counts.push_back(view->_destinationGroup->CountFilledSlots());
        return counts;
    }
    static WumbelinvilleDirectionalView* ViewOf(const WumbelinvilleController& t, Wumbelinville_Direction d) {
        for (auto& view : t._views)
            if (view->Direction() == d) return view.get();
        return nullptr;
    }
    // The ids of the houses that show, in every view.
    static std::vector<int> HousesShown(const WumbelinvilleController& t) {
        std::vector<int> ids;
        for (auto& view : t._views)
            for (auto& house : view->_houses)
                if (house->gameObject()->activeSelf()) ids.push_back(house->ID());
        return ids;
    }

    // A press and release at a world point, as a finger's tap.
    void Tap(platform::Vector2 world) {
        const platform::Vector2 at = platform::Camera::main()->WorldToScreenPoint({world.x, world.y, 0}).xy();
        platform::Input::InjectPointerMove(at);
        platform::Input::InjectPointerDown(at);
        RunFrames(1);
        platform::Input::InjectPointerUp(at);
        RunFrames(2);
    }

    // The player's saved game as the store holds it now.
    UserData Stored() {
        UserData stored;
        EXPECT_EQ(SaveStore::ReadRecord(platform::KeyValueStore::Current(), SaveStore::UserKey("Tess"), "Tess", stored),
                  SaveStore::ReadOutcome::Read);
        return stored;
    }

private:
    std::shared_ptr<platform::Clock> previousClock_;
};

}  // namespace wbn::testing
