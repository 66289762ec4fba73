// The travel fixture: a current player put on a journey, modules loaded and waited for until on screen.
#include "journey/map/TravelFixture.h"

#include "core/records/Wumbelin.h"
#include "core/save/UserData.h"
#include "journey/map/MapScene.h"
#include "journey/transitions/TransitionScenes.h"
#include "shell/DeveloperPlayer.h"
#include "shell/ModuleControllerBase.h"

namespace wbn::testing {

using namespace platform;

// Registers the scenes and templates for travelling, then drives the shell by polling it frame by
// frame. Load waits for one given module, while RunUntilNextModule waits for whichever comes next.
// The other helpers write a party into the player's data, so call them before loading the module
// that reads it.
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
    // Noted before any frame runs, since the wait compares against it. A load already under way
    // also ends that wait at once.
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
    // Replaces whatever party was travelling. Index -1 stands before the path's first place, index
    // 0.
    ud().currentParty = NewRegisteredParty(ud(), count);
    ud().currentPath = path;
    ud().currentIndexInPath = -1;
}

}  // namespace wbn::testing
