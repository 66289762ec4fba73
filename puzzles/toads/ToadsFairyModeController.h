#pragma once
// The fairy's wand mode: while it is on, the player picks two pads and they
// change places, all three features together (ToadsController.SwapTiles
// spends a wand turn). An overlay over the pond fades in while the mode is on.
// Before the toads may move at levels 1 to 3, the fairy shows how: her clip
// swaps two pairs of pads that the level preparation had swapped first, so the
// pond ends exactly as prepared.
//
// Contracts:
// - CanMove is false while one pad is picked: no mover starts a hop and no crab
//   comes up until the second pick (or the mode going off) clears the pick.
// - Picks are ignored with the mode off and on a pad a mover holds. The
//   player's picks are ignored while the fairy's demonstration plays.
// - A fade turned around midway goes on from the opacity it reached.
// - Picks made by the player in a started level ring the chimes in turn; the
//   count runs for the whole program, across visits.
#include <functional>
#include <vector>

#include "platform/draw/SpriteRenderer.h"
#include "platform/input/Input.h"
#include "platform/object/Object.h"
#include "platform/object/Routine.h"
#include "puzzles/toads/ToadsTileType.h"

namespace wbn {

class EntityAnimationController;

class ToadsFairyModeController : public platform::Component {
public:
    static constexpr int kDemonstrationLastFrame = 79;

    // Editor-set.
    platform::Ref<EntityAnimationController> _zovozAnimation;
    platform::Ref<platform::SpriteRenderer> _fairyModeOverlay;
    int _fadeSpeedMultiplier = 3;

    // Pads picked by the player in started levels, since the program began.
    static inline int wandUses = 0;

    static ToadsFairyModeController* Instance() { return _instance.get(); }
    static bool CanMove();
    static void OnTileClick(int x, int y, bool clickedByFairy);
    static void PlaybackZovozAnimation(std::function<void()> callback);
    static void StartFairyMode();
    static void EndFairyMode();
    static void RemoveAllSelectionGlow();
    static void UpdateOverlayAlpha(float alpha);
    static bool DemonstrationPlaying();

    float CurrentAlpha() const { return _currentAlpha; }
    const std::vector<GridCell>& SelectedTiles() const { return _selectedTiles; }

    void Start() override;
    void OnDestroy() override;

private:
    platform::Routine DoFadeIn();
    platform::Routine DoFadeOut();
    void Click(int x, int y, bool clickedByFairy);
    void SecondPick(bool clickedByFairy);
    void AddDemonstrationFrames();

    static inline platform::Ref<ToadsFairyModeController> _instance;
    float _currentAlpha = 0;
    std::vector<GridCell> _selectedTiles;
    bool demonstrationPlaying_ = false;
};

// The wand the fairy leaves beside the pond, with its gauge of turns left; a
// click on it turns the wand mode on or off (not while the game is paused).
class ToadsFairyWandController : public platform::Component, public platform::PointerHandler {
public:
    // Editor-set: the gauge's fill, scaled upward from its foot.
    platform::Ref<platform::GameObject> _wandFillLayer;

    static ToadsFairyWandController* Instance() { return _singleton.get(); }
    static void ShowWand(bool isShown);
    static void SetFillAmount(float fraction);
    static bool WandShown();

    void Start() override;
    void OnDestroy() override;
    void OnPointerClick(const platform::PointerEventData& e) override;

private:
    static inline platform::Ref<ToadsFairyWandController> _singleton;
};

}  // namespace wbn
