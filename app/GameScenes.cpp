#include "app/GameScenes.h"

#include "actors/WumbelinTemplate.h"
#include "journey/CreatorScene.h"
#include "journey/map/MapScene.h"
#include "journey/reststop/RestStopScenes.h"
#include "journey/town/WumbelinvilleScene.h"
#include "journey/transitions/TransitionScenes.h"
#include "platform/object/Engine.h"
#include "platform/object/Log.h"
#include "puzzles/dezuvur_azer/DezuvurAzerScenes.h"
#include "puzzles/dovav_ozav/DovavOzavScenes.h"
#include "puzzles/ferryboat/FerryboatScenes.h"
#include "puzzles/ravezu/DururController.h"
#include "puzzles/ravezu/RavezuScenes.h"
#include "puzzles/rizud_ezer_arira/RizudEzerAriraScenes.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzScenes.h"
#include "puzzles/toads/ToadsScenes.h"
#include "puzzles/toads/tool/ToadsGridEditorScenes.h"
#include "puzzles/zerur_aved/ZerurAvedScenes.h"
#include "puzzles/vivire_dirodiz/VivireDirodizScenes.h"
#include "puzzles/zodidivo_zavidi/ZodidivoZavidiScenes.h"
#include "puzzles/vivur_izudivur/VivurIzudivurScenes.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidScenes.h"
#include "research/bridge/ResearchScenes.h"
#include "shell/ShellScenes.h"

namespace wbn {

void RegisterGameScenes(platform::Engine& engine) {
    // Keep this ahead of RegisterResearchScenes, which adds its pieces to the shell's main scene.
    RegisterShellScenes(engine.scenes());
    RegisterCreatorScenes(engine.scenes());
    RegisterZodidivoZavidiScenes(engine.scenes());
    RegisterDovavOzavScenes(engine.scenes());
    RegisterFerryboatScenes(engine.scenes());
    RegisterRuvazUzuzScenes(engine.scenes());
    RegisterRizudEzerAriraScenes(engine.scenes());
    RegisterToadsScenes(engine.scenes());
    RegisterDezuvurAzerScenes(engine.scenes());
    RegisterToadsGridEditorScenes(engine.scenes());
    RegisterRavezuScenes(engine.scenes());
    RegisterRavezuTemplates(engine.templates());
    RegisterZerurAvedScenes(engine.scenes());
    RegisterVivurIzudivurScenes(engine.scenes());
    RegisterVivurIzudivurTemplates(engine.templates());
    RegisterVivireDirodizScenes(engine.scenes());
    RegisterZozuzidivureRedidScenes(engine.scenes());
    RegisterRestStopScenes(engine.scenes());
    RegisterWumbelinvilleScenes(engine.scenes());
    // The research client goes into the shell's main scene.
    RegisterResearchScenes(engine.scenes(), engine.templates());
    RegisterWumbelinTemplates(engine.templates());
    // A module's templates need not directly follow its scenes: these come long after theirs,
    // while the Ravezu ones come right after. A module with both needs both calls.
    RegisterDovavOzavTemplates(engine.templates());
    RegisterMapScenes(engine.scenes());
    RegisterMapTemplates(engine.templates());
    RegisterTransitionScenes(engine.scenes());
    RegisterTransitionTemplates(engine.templates());
    RegisterWumbelinvilleTemplates(engine.templates());
    // Every module has a scene of its own; one that lost it would still load, showing its name.
    for (Module m : RegisterPlaceholderModuleScenes(engine.scenes()))
        platform::Log::Warning("Module " + ModuleName(m) + " has no scene of its own; a stand-in shows its name");
}

}  // namespace wbn
