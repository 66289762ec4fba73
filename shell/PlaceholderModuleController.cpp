/*
 * Runs the main-scene check without using its answer, and logs the module's name before the base
 * class's PostStart.
 */
#include "shell/PlaceholderModuleController.h"

#include "platform/object/Log.h"

namespace wbn {

using namespace platform;

void PlaceholderModuleController::Start() { CheckForMainScene(); }

Routine PlaceholderModuleController::PostStart() {
    Log::Info("Module " + ModuleName(module) + " is a placeholder");
    co_await ModuleControllerBase::PostStart();
}

}  // namespace wbn
