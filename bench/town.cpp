// Frame cost of the home town at its busiest: a full town (every award building, every house,
// the newest party of 16 spread over the views), on the view holding the most creatures, with
// the big fireworks show playing back to back, the buildings' sparkles streaming, creatures
// jumping and the narration looping, and every frame's draw list built as a window draws it.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "actors/DestinationGroup.h"
#include "actors/SortedEntityAnimationController.h"
#include "actors/WumbelinTemplate.h"
#include "core/save/SaveStore.h"
#include "core/save/UserData.h"
#include "journey/town/EndGameBanner.h"
#include "journey/town/WumbelinvilleBuildingController.h"
#include "journey/town/WumbelinvilleController.h"
#include "journey/town/WumbelinvilleScene.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/draw/Drawing.h"
#include "platform/draw/ParticleSystem.h"
#include "platform/object/Engine.h"
#include "platform/object/Log.h"
#include "platform/store/KeyValueStore.h"
#include "shell/DataManager.h"
#include "shell/DeveloperPlayer.h"
#include "shell/HUDController.h"
#include "shell/MainController.h"
#include "shell/ShellScenes.h"

using namespace wbn;
using namespace wbn::platform;

namespace {

constexpr int kTownPath = 3;

struct TownScene {
    std::shared_ptr<KeyValueStore> store = std::make_shared<MemoryKeyValueStore>();
    Engine engine{std::make_unique<HeadlessBackend>()};
    WumbelinvilleController* town = nullptr;

    TownScene() {
        KeyValueStore::SetCurrent(store);
        RegisterShellScenes(engine.scenes());
        RegisterPlaceholderModuleScenes(engine.scenes());
        RegisterWumbelinTemplates(engine.templates());
        RegisterWumbelinvilleScenes(engine.scenes());
        RegisterWumbelinvilleTemplates(engine.templates());
        UserNames names;
        names.havePlayedIntro = true;
        store->SetFloat(SaveStore::SAVE_VERSION_KEY, SaveStore::SAVE_VERSION_NUMBER);
        SaveStore::SaveUserNames(*store, names);
        SceneManager::LoadScene(MainController::MAIN_SCENE);
        RunUntil([] { return Ready(); });
        DataManager& dm = *DataManager::Instance();
        dm.AddNewUsername("Bench");
        UserData& ud = *dm.CurrentUserData();
        for (int left = dm.MAX_WUMBELINS - 16; left > 0; left -= 16) ud.wumbelinvilleState.AddNewParty(NewRegisteredParty(ud, left < 16 ? left : 16));
        for (int award = 0; award < 16; ++award) ud.wumbelinvilleState.AwardEarned(award / 4, award % 4, &ud);
        ud.currentParty = NewRegisteredParty(ud, 16);
        ud.currentPath = kTownPath;
        ud.currentIndexInPath = 3;
        MainController::Instance()->LoadModule(Module::Wumbelinville);
        RunUntil([] { return Ready() && WumbelinvilleController::Instance(); });
        town = WumbelinvilleController::Instance();
        if (town->_banner) town->_banner->Hide();
        ShowBusiestView();
    }

    static bool Ready() {
        MainController* shell = MainController::Instance();
        return shell && HUDController::Instance() && !shell->ModuleIsLoading() && shell->ActiveModule() &&
               !shell->LoadingScreenShown();
    }

    void RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 600 && !done(); ++i) engine.Frame();
    }

    void ShowBusiestView() {
        size_t busiest = 0;
        for (size_t i = 0; i < town->_views.size(); ++i)
            if (town->_views[i]->_destinationGroup->CountFilledSlots() >
                town->_views[busiest]->_destinationGroup->CountFilledSlots())
                busiest = i;
        town->_currentDirectionIndex = static_cast<int>(busiest);
        town->DisplayDirectionalView();
        for (auto& b : town->_currentView->_buildings) {
            b->_particleSystem->looping = true;
            b->_particleSystem->Play();
        }
        engine.Frame();
    }

    // One frame; the big show starts again as soon as one ends.
    void Frame() {
        auto* clip = town->_fireworks->_animation.get();
        if (!clip->IsPlaying() && clip->endFrame() == -1) town->_fireworks->PlayFireworksOnce(FireworksSize::BIG, nullptr);
        engine.Frame();
    }
};

void BM_TownFrame(benchmark::State& state) {
    Log::SetEcho(false);
    TownScene scene;
    for (int i = 0; i < 90; ++i) scene.Frame();  // pictures loaded, the show and the sparkles under way
    DrawList list;  // kept from frame to frame, as the window keeps its own
    for (auto _ : state) {
        scene.Frame();
        Drawing::BuildFrame(list);
        benchmark::DoNotOptimize(list.items.data());
    }
    // What the scene really did, so a broken scene does not pass for a fast one.
    int particles = 0;
    for (auto& b : scene.town->_currentView->_buildings) particles += b->_particleSystem->particleCount();
    state.counters["creatures"] = scene.town->_currentView->_destinationGroup->CountFilledSlots();
    state.counters["buildings"] = static_cast<double>(scene.town->_currentView->_buildings.size());
    state.counters["particles"] = particles;
    state.counters["fireworks"] = scene.town->_fireworks->_animation->IsPlaying();
    state.counters["drawn"] = static_cast<double>(Drawing::BuildFrame().items.size());
}

}  // namespace

BENCHMARK(BM_TownFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
