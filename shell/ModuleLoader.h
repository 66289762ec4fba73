#pragma once
// Where the game-state service's journey flow sends the player next. While the
// game runs the shell loads the modules; tests put a stand-in in its place to
// walk whole journeys without loading a scene.
#include "core/records/Module.h"

namespace wbn {

class ModuleLoader {
public:
    virtual ~ModuleLoader() = default;
    // A module load is under way; a finished puzzle is not reported twice meanwhile.
    virtual bool ModuleIsLoading() const = 0;
    virtual void LoadModule(Module module) = 0;
};

}  // namespace wbn
