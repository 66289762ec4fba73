#include "journey/map/TravelFixture.h"

#include <filesystem>

#include "actors/WumbelinTemplate.h"
#include "core/save/SaveStore.h"
#include "journey/map/MapScene.h"
#include "journey/transitions/TransitionScenes.h"
#include "platform/draw/Drawing.h"
#include "platform/store/KeyValueStore.h"
#include "shell/ModuleControllerBase.h"
#include "shell/ShellScenes.h"
#ifdef WBN_HAVE_SDL
#include "platform/backend/sdl/SdlBackend.h"
#endif

namespace wbn::testing {

using namespace platform;

void TravelTest::SetUp() {
    EngineTest::SetUp();
    RegisterShellScenes(engine().scenes());
    RegisterPlaceholderModuleScenes(engine().scenes());
    RegisterWumbelinTemplates(engine().templates());
    RegisterMapScenes(engine().scenes());
    RegisterMapTemplates(engine().templates());
    RegisterTransitionScenes(engine().scenes());
    RegisterTransitionTemplates(engine().templates());
}

void TravelTest::StartWithPlayer(const std::string& player) {
    auto& kv = KeyValueStore::Current();
    kv.SetFloat(SaveStore::SAVE_VERSION_KEY, SaveStore::SAVE_VERSION_NUMBER);
    UserNames names;
    names.havePlayedIntro = true;
    SaveStore::SaveUserNames(kv, names);
    SceneManager::LoadScene(MainController::MAIN_SCENE);
    ASSERT_TRUE(RunUntil([] {
        auto* s = MainController::Instance();
        return s && !s->ModuleIsLoading() && s->ActiveModule() && !s->LoadingScreenShown();
    }))
        << logs().Dump();
    ASSERT_TRUE(dm().AddNewUsername(player));
}

bool TravelTest::Load(Module m) {
    shell().LoadModule(m);
    return RunUntil([&] {
        return !shell().ModuleIsLoading() && shell().CurrentLoadedModule() == m && shell().ActiveModule() &&
               shell().ActiveModule()->postStartCalled() && !shell().LoadingScreenShown();
    });
}

Module TravelTest::RunUntilNextModule(int maxFrames) {
    const Module now = shell().CurrentLoadedModule();
    if (!RunUntil([&] { return shell().ModuleIsLoading() || shell().CurrentLoadedModule() != now; }, maxFrames))
        return Module::Map;
    RunUntil([&] { return !shell().ModuleIsLoading(); });
    return shell().CurrentLoadedModule();
}

void TravelTest::MusterCreatorParty(int count) {
    std::vector<Wumbelin> made = Wumbelin::GenerateRandomSet(count);
    dm().SaveWumbelinsFromCreator(made);
}

void TravelTest::SetOffOnPath(int path, int count) {
    std::vector<Wumbelin> made = Wumbelin::GenerateRandomSet(count);
    std::vector<std::shared_ptr<Wumbelin>> shared;
    for (auto& w : made) shared.push_back(std::make_shared<Wumbelin>(w));
    ud().createdWumbelins.AddNewWumbelins(shared);
    TravelParty party;
    for (auto& w : shared) party.AddToParty(w->id());
    ud().currentParty = party;
    ud().currentPath = path;
    ud().currentIndexInPath = -1;
}

void TravelTest::Screenshot(const std::string& file) {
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
