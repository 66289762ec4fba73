#pragma once
// What the creator's tests share: the whole game headless (shell, HUD, the
// isle's own scene, the creature's template) started at the home isle on a
// device that has seen the intro, the way to a current player, and pointer
// actions in world units on the design panel, the grid and the HUD.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "actors/WumbelinTemplate.h"
#include "core/save/SaveStore.h"
#include "journey/AttributeGroup.h"
#include "journey/CreatorController.h"
#include "journey/CreatorScene.h"
#include "platform/clips/ClipSoundManager.h"
#include "platform/draw/Camera.h"
#include "platform/input/Input.h"
#include "platform/object/Random.h"
#include "platform/object/Time.h"
#include "platform/ui/RectTransform.h"
#include "shell/DataManager.h"
#include "shell/HUDController.h"
#include "shell/MainController.h"
#include "shell/ShellScenes.h"
#include "shell/UserManagementController.h"
#include "support/TestSupport.h"

#ifdef WBN_HAVE_SDL
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/draw/Drawing.h"
#endif

namespace wbn::testing {

class CreatorTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ShellOptions::debugContent = true;  // research records are echoed to the log
        RegisterShellScenes(engine().scenes());
        RegisterPlaceholderModuleScenes(engine().scenes());
        RegisterCreatorScenes(engine().scenes());
        RegisterWumbelinTemplates(engine().templates());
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
    void TearDown() override {
        platform::ClipSoundManager::Instance().Reset();
        EngineTest::TearDown();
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
        auto& kv = platform::KeyValueStore::Current();
        kv.SetFloat(SaveStore::SAVE_VERSION_KEY, SaveStore::SAVE_VERSION_NUMBER);
        UserNames names;
        names.havePlayedIntro = true;
        for (const auto& p : players) names.AddName(p);
        SaveStore::SaveUserNames(kv, names);
        platform::SceneManager::LoadScene(MainController::MAIN_SCENE);
        ASSERT_TRUE(RunUntil([] { return MainController::Instance() && HUDController::Instance(); }, 30));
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

    DataManager& dm() { return *DataManager::Instance(); }
    MainController& shell() { return *MainController::Instance(); }
    HUDController& hud() { return *HUDController::Instance(); }
    CreatorController& creator() { return *dynamic_cast<CreatorController*>(shell().ActiveModule()); }
    UserData& player() { return *dm().CurrentUserData(); }
    DestinationGroup& grid() { return *creator()._destinationGroup; }

    std::vector<WumbelinController*> GridCreatures() {
        std::vector<WumbelinController*> out;
        for (auto* body : grid().GetControllersForAll()) out.push_back(dynamic_cast<WumbelinController*>(body));
        return out;
    }

    // ---- Pointer actions, in world units as scenario scripts give them ----

    static platform::Vector2 ToScreen(platform::Vector2 world) {
        if (auto* c = platform::Camera::main()) return c->WorldToScreenPoint(world).xy();
        return platform::Camera::DefaultWorldToScreen(world);
    }
    // The centre of a UI element in world units.
    static platform::Vector2 WorldCentre(const platform::GameObject* go) {
        const platform::Rect r = platform::RectTransform::WorldRectOf(go);
        return {r.x + r.width / 2 - 1024, r.y + r.height / 2 - 768};
    }
    void Click(platform::Vector2 world) {
        platform::Input::InjectPointerMove(ToScreen(world));
        platform::Input::InjectPointerDown(ToScreen(world));
        RunFrames(1);
        platform::Input::InjectPointerUp(ToScreen(world));
        RunFrames(1);
    }
    void Click(const platform::Component* widget) { Click(WorldCentre(widget->gameObject())); }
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

    // The data of every research record with this event code handed to the log hook since the
    // logs were last cleared (developer content echoes each record to the log).
    std::vector<nlohmann::json> Records(WBNLogEventType type) {
        std::vector<nlohmann::json> out;
        const std::string head = "Research record: ";
        for (const auto& l : logs().lines()) {
            const auto at = l.text.find(head);
            if (at == std::string::npos) continue;
            const auto record = nlohmann::json::parse(l.text.substr(at + head.size()), nullptr, false);
            if (record.is_discarded() || record.value("event_id", "") != std::to_string(static_cast<int>(type)))
                continue;
            out.push_back(nlohmann::json::parse(record.value("data", "{}"), nullptr, false));
        }
        return out;
    }
    nlohmann::json LastRecord(WBNLogEventType type) {
        auto all = Records(type);
        return all.empty() ? nlohmann::json() : all.back();
    }

    // ---- Screenshots ----
    static std::string ScreenshotDir() {
#ifdef WBN_SCREENSHOT_DIR
        return WBN_SCREENSHOT_DIR;
#else
        return std::filesystem::temp_directory_path().string();
#endif
    }
    bool Screenshot(const std::string& file) {
#ifdef WBN_HAVE_SDL
        std::filesystem::create_directories(ScreenshotDir());
        return platform::sdl::WriteScreenshot(platform::Drawing::BuildFrame(), 1024, 768, ScreenshotDir() + "/" + file);
#else
        (void)file;
        return true;
#endif
    }

private:
    std::shared_ptr<std::vector<std::string>> sounds_ = std::make_shared<std::vector<std::string>>();
};

}  // namespace wbn::testing
