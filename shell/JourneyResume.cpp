/*
 * Decides from a saved game which module opens next, changing parties and position where the rule
 * asks for it. The tests run from the most general to the most particular, and their order
 * matters: the later ones rely on the cases already settled. Nothing is saved here.
 */
#include "shell/JourneyResume.h"

#include "core/content/MapPaths.h"
#include "core/save/UserData.h"

namespace wbn {

namespace {

// The party of the camp a path starts from: the creator's for the home isle (and any other module).
TravelParty& StartCampParty(UserData& ud, const MapPath* path) {
    const Module camp = path ? path->start : Module::WumbelinIsle;
    if (camp == Module::ZirovuzArad) return ud.zirovuzAradParty;
    if (camp == Module::ZizadAdar) return ud.zizadAdarParty;
    return ud.creatorParty;
}

JourneyResume ToTheMap(UserData& ud, bool partySentBack) {
    ud.currentPath = -1;
    ud.currentIndexInPath = -1;
    return {Module::Map, partySentBack};
}

}  // namespace

JourneyResume ResumeJourney(UserData& ud, const MapPaths* paths) {
    if (ud.currentPuzzleMode == PuzzleMode::PRACTICE) return {Module::Map, false};
    if (ud.createdWumbelins.CountWumbelins() == 0) return {Module::WumbelinIsle, false};
    const MapPath* path = paths ? paths->GetPathByID(ud.currentPath) : nullptr;
    const bool travelling = !ud.currentParty.IDs().empty();
    if (ud.currentPath != -1 && ud.currentIndexInPath == -1 && travelling) {
        TravelParty& camp = StartCampParty(ud, path);
        // Added to whoever waits at the camp already; the travelling party is emptied afterwards,
        // so nobody is in both.
        for (int id : ud.currentParty.IDs()) camp.AddToParty(id);
        ud.currentParty = TravelParty();
        return ToTheMap(ud, true);
    }
    if (ud.currentPath == -1 || ud.currentIndexInPath == -1 || !path) return {Module::Map, false};
    const int count = static_cast<int>(path->puzzles.size());
    // On a path of three puzzles, index 2 gives the last puzzle and 3 or more gives the path's
    // end.
    const Module m = ud.currentIndexInPath < count && ud.currentIndexInPath >= 0
                         ? path->puzzles[static_cast<size_t>(ud.currentIndexInPath)]
                         : path->end;
    if (travelling) return {m, false};
    return ToTheMap(ud, false);
}

}  // namespace wbn
