#pragma once
// What the creator's tests share: the journey fixture with the isle's own scene,
// started at the home isle, the interface sounds heard, the way to a current
// player, and pointer actions in world units on the design panel, the grid and
// the HUD.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "journey/AttributeGroup.h"
#include "journey/CreatorController.h"
#include "journey/CreatorScene.h"
#include "journey/JourneyFixture.h"
#include "platform/clips/ClipSoundManager.h"
#include "platform/draw/Camera.h"
#include "platform/input/Input.h"
#include "platform/object/Random.h"
#include "platform/object/Time.h"
#include "platform/ui/RectTransform.h"
#include "shell/UserManagementController.h"

namespace wbn::testing {

class CreatorTest : public JourneyTest {
protected:
    void SetUp() override {
        JourneyTest::SetUp();
        // Interface sounds are heard by a fake output that notes what plays.
        auto heard = sounds_;
        platform::ClipSoundManager::Instance().SetOutput(
            {[](const std::string& path) { return std::make_shared<std::string>(path); },
             [heard](const std::shared_ptr<void>& sound, float, platform::ClipSoundVoice,
                     std::function<void()> ended) {
                 heard->push_back(*static_cast<const std::string*>(sound.get()));
                 ended();
                 return true;
             },
             nullptr});  // sounds end at once: nothing to stop
    }
    void RegisterScenes() override { RegisterCreatorScenes(engine().scenes()); }
    void TearDown() override {
        platform::ClipSoundManager::Instance().Reset();
        JourneyTest::TearDown();
    }

    // Every interface sound played since the last Clear, by resource path.
    const std::vector<std::string>& Sounds() const { return *sounds_; }
    void ClearSounds() { sounds_->clear(); }
    bool Heard(const std::string& path) const {
        return std::find(sounds_->begin(), sounds_->end(), path) != sounds_->end();
    }

    // Players already on the device (each with a fresh saved game) and the intro seen; then
    // the game starts and runs until the isle is on screen, with the player screens over it.
    void StartGame(const std::vector<std::string>& players = {}) {
        PrepareDevice(players);
        StartShell();
        WaitForIsle();
    }

    void WaitForIsle() {
        ASSERT_TRUE(RunUntil(
            [] {
                auto* shell = MainController::Instance();
                return shell && !shell->ModuleIsLoading() && shell->CurrentLoadedModule() == Module::WumbelinIsle &&
                       dynamic_cast<CreatorController*>(shell->ActiveModule()) && !shell->LoadingScreenShown();
            },
            120))
            << logs().Dump();
        RunFrames(3);  // the creator's first frames
    }

    // A new player made on the player screens, as their name entry does it.
    void CreatePlayer(const std::string& name = "Ada") {
        ASSERT_TRUE(dm().AddNewUsername(name));
        hud()._userManagement->newUserCreated.Raise();
        RunFrames(1);
    }

    void StartWithNewPlayer(const std::string& name = "Ada") {
        StartGame();
        CreatePlayer(name);
    }

    // Loads the isle again, as the map does, and waits for it.
    void ReopenIsle() {
        ASSERT_TRUE(RunUntil([this] { return !shell().ModuleIsLoading() && !shell().LoadingScreenShown(); }, 300));
        shell().LoadModule(Module::WumbelinIsle);
        RunFrames(1);
        WaitForIsle();
    }

    CreatorController& creator() { return *dynamic_cast<CreatorController*>(shell().ActiveModule()); }
    UserData& player() { return ud(); }
    DestinationGroup& grid() { return *creator()._destinationGroup; }

    std::vector<WumbelinController*> GridCreatures() {
        std::vector<WumbelinController*> out;
        for (auto* body : grid().GetControllersForAll()) out.push_back(dynamic_cast<WumbelinController*>(body));
        return out;
    }

    // ---- Pointer actions, in world units as scenario scripts give them ----

    void Drag(platform::Vector2 from, platform::Vector2 to, int steps = 10) {
        platform::Input::InjectPointerMove(ToScreen(from));
        platform::Input::InjectPointerDown(ToScreen(from));
        RunFrames(1);
        for (int i = 1; i <= steps; ++i) {
            platform::Input::InjectPointerMove(ToScreen(platform::Vector2::Lerp(from, to, float(i) / steps)));
            RunFrames(1);
        }
        platform::Input::InjectPointerUp(ToScreen(to));
        RunFrames(1);
    }

    // A widget of the design panel by name ("One Die", "All Dice", "Hair/Trait 2").
    platform::GameObject* PanelWidget(const std::string& path) {
        platform::Transform* t = creator().transform()->Find("Design Panel/Panel/" + path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject() : nullptr;
    }

    AttributeGroup* Row(WumbelinAttributes a) {
        AttributeGroup* rows[4] = {creator()._hairGroup.get(), creator()._eyesGroup.get(), creator()._noseGroup.get(),
                                   creator()._feetGroup.get()};
        return rows[static_cast<int>(a)];
    }
    // Taps the card of a trait on the design panel.
    void TapTrait(WumbelinAttributes a, int trait) { Click(Row(a)->toggles()[trait].get()); }
    void Design(int hair, int eyes, int nose, int feet) {
        TapTrait(WumbelinAttributes::HAIR, hair);
        TapTrait(WumbelinAttributes::EYES, eyes);
        TapTrait(WumbelinAttributes::NOSE, nose);
        TapTrait(WumbelinAttributes::FEET, feet);
    }
    // Makes the creation and waits until every walker stands in its place.
    void MakeAndSettle() {
        Click(creator()._arrowButton.get());
        Settle();
    }
    void Settle() {
        ASSERT_TRUE(RunUntil([this] { return creator().walkingCount() == 0 && creator().PartyCount() == grid().CountFilledSlots(); },
                             30 * 30));
        RunFrames(2);
    }
    // Rolls the whole party and waits until it stands on the grid.
    void RollPartyAndSettle() {
        Click(creator()._randomAllButton.get());
        ASSERT_TRUE(RunUntil([this] { return creator().pendingRandomWumbelins().empty(); }, 30 * 40));
        Settle();
    }

    bool Pressable(const platform::Button* b) const { return b && b->IsInteractable(); }
    bool Shown(const platform::Component* c) const { return c && c->gameObject()->activeInHierarchy(); }


private:
    std::shared_ptr<std::vector<std::string>> sounds_ = std::make_shared<std::vector<std::string>>();
};

}  // namespace wbn::testing
