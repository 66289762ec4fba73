#include "journey/map/TravelFixture.h"

#include "journey/map/MapScene.h"
#include "journey/transitions/TransitionScenes.h"
#include "shell/ModuleControllerBase.h"

namespace wbn::testing {

using namespace platform;

void TravelTest::RegisterScenes() {
    RegisterMapScenes(engine().scenes());
    RegisterMapTemplates(engine().templates());
    RegisterTransitionScenes(engine().scenes());
    RegisterTransitionTemplates(engine().templates());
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

}  // namespace wbn::testing
