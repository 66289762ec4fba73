#pragma once
// What the journey map's panels (options, credits, developer log) ask of the map
// that hosts them: its redraw, its developer "visit all", and opening the log
// and credits panels. The journey map implements it.
namespace wbn {

class MapPanelHost {
public:
    virtual ~MapPanelHost() = default;

    // Every puzzle and every isle, camp and town location counts one more journey-mode visit
    // at level 0; nothing is saved.
    virtual void CheatVisitAll() = 0;
    // Redraws what the map shows from the player's saved game.
    virtual void UpdateButtonStates() = 0;
    virtual void OnLogButton() = 0;
    virtual void OnCredits() = 0;
};

}  // namespace wbn
