#pragma once
// A developer's way straight into the home town with a party arriving, so that the
// town's arrival, its award building, its houses and its banner can be played and
// looked at without walking a whole journey: a developer visit (`--town-arrival`,
// debug builds only) that the shell runs in place of the first module.
namespace wbn {

class DataManager;

struct DeveloperTown {
    int arriving = 16;  // Wumbelins on the road into town, 1 to 16
    // The town already holds parties up to the maximum less the arrivals, with fifteen awards
    // seen, so the arrival fills it and earns the sixteenth.
    bool full = false;
};

#ifndef NDEBUG
// Makes the developer player (shell/DeveloperPlayer.h) afresh in journey mode with the party on
// the road past the last puzzle of the path into the town, and fills the town first when asked;
// the town's start then greets the party as an arrival. False, with the reason in the log, when
// it cannot. Debug builds only.
bool PrepareDeveloperTown(DataManager& dm, const DeveloperTown& town);
#endif

}  // namespace wbn
