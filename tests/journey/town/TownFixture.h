#pragma once
// What the town's scene tests share: the journey fixture with the town's scene
// and templates, started at the home isle with a player chosen, on a fixed
// date, and helpers that put creatures on the road or in town, award buildings
// and enter the town.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "actors/WumbelinController.h"
#include "core/save/SaveStore.h"
#include "journey/JourneyFixture.h"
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
#include "shell/DeveloperPlayer.h"
#include "core/save/UserData.h"

namespace wbn::testing {

class TownTest : public JourneyTest {
protected:
    // The path that ends in the town.
    static constexpr int kTownPath = 3;

    void SetUp() override {
        JourneyTest::SetUp();
        previousClock_ = platform::Clock::SetCurrent(std::make_shared<platform::FixedClock>(1704456000));  // 5 Jan 2024
        StartWithPlayer("Tess");
    }
    void RegisterScenes() override {
        RegisterWumbelinvilleScenes(engine().scenes());
        RegisterWumbelinvilleTemplates(engine().templates());
    }

    void TearDown() override {
        JourneyTest::TearDown();
        platform::Clock::SetCurrent(previousClock_);
    }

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

    // A tap at a world point and a frame for what it set off.
    void Tap(platform::Vector2 world) {
        Click(world);
        RunFrames(1);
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
