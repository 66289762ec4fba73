#pragma once
// Stands in for a module whose scene is not built yet: it reports ready and
// shows the module's name, so that every load works.
#include "core/records/Module.h"
#include "shell/ModuleControllerBase.h"

namespace wbn {

class PlaceholderModuleController : public ModuleControllerBase {
public:
    Module module = Module::Map;

    void Start() override;
    platform::Routine PostStart() override;
};

}  // namespace wbn
