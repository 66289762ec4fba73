#pragma once
// Ruvaz Uzuz: a field of stones that carry power from root stones at its right
// end toward the left. The level generator builds a power graph on the board
// from the party: root stones that always carry power, stones that each take one
// creature, and glyph stones that pass power on only between creatures that
// share the glyph's attribute trait. The player drags creatures onto stones; a
// creature whose stone receives power is saved. The puzzle is complete when every
// creature stands on a powered stone. At the leave arrow the powered stones rise
// like lifts to the high ground on the right and their creatures walk out along
// them; the others stay behind. A creature a stone cannot take flies up and back
// to its place in the intro group; wrong drops cost nothing.
//
// Contracts beyond the frame (PuzzleController.h):
// - Every creature of the party gets a stone (the generator's promise); a set-up
//   that fails all the same (a scene without the tiles a layout needs) logs
//   "Exception starting RuvazUzuz: " and the reason and sends the party back
//   through the journey flow's last camp (AbandonSetUp), never as a success.
// - Power is recomputed after every pick-up and release; the leave arrow is on
//   while a powered stone holds a creature. At most one power sound plays a
//   frame, the first asked for; a glyph that connects or disconnects in a pass
//   writes STONES_CONNECT or STONES_DISCONNECT once for the pass's net change.
// - Completion (narration, nobody draggable) comes once, at the first frame in
//   which every creature of a non-empty party is powered. An empty party gets
//   the leave arrow and leaves with nothing to report.
// - Creatures standing on no stone take their depth from where they stand at
//   every fixed step; a creature on a stone stands just in front of its stone.
// - The frame's `_wumbelins` are the party's records; the creature views the
//   puzzle keeps (those that stay behind once leaving begins) are WumbelinViews().
// - With developer content the layout (which creature belongs on which stone) is
//   written to the log for scenario scripts; a child never sees it.
#include <map>
#include <string>
#include <vector>

#include "puzzles/frame/PuzzleController.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzGraph.h"
#include "puzzles/ruvaz_uzuz/RuvazUzuzPlan.h"

namespace wbn {

class RuvazUzuzConnectionNode;
class RuvazUzuzGrid;
class RuvazUzuzTile;
enum class RuvazUzuzColumnTypes;

class RuvazUzuzController : public PuzzleController, public RuvazUzuzPowerListener {
public:
    static constexpr int INTRO_WALKING_WUMBELINS = 3;
    static constexpr int PICKUP_SORTING_ORDER = 100;
    static constexpr const char* ENTER_CUE = "audio/sfx/EnterEQ";
    static constexpr const char* ELEVATOR_SOUND_PATH = "audio/RuvazUzuz/RuvazUzuzElevatorSound";
    static constexpr const char* TILE_POWERED_ON_SOUND_PATH = "audio/RuvazUzuz/RuvazUzuzTilePoweredOnSound";
    static constexpr const char* TILE_POWERED_DOWN_SOUND_PATH = "audio/RuvazUzuz/RuvazUzuzTilePoweredDownSound";
    static constexpr const char* TILE_REJECT_SOUND_PATH = "audio/RuvazUzuz/RuvazUzuzTileRejectSound";
    static constexpr const char* _animationSetNames[5] = {"wbn_ruvazUzuz_wheels", "wbn_ruvazUzuz_propeller",
                                                          "wbn_ruvazUzuz_spring", "wbn_ruvazUzuz_shoes",
                                                          "wbn_ruvazUzuz_skates"};
    // A creature stands this far below its stone's centre.
    static constexpr float kStoneStandOffset = 20;
    // The fly-back's landing starts this far above the creature's intro slot.
    static constexpr float kLandingHeight = 1352;
    static constexpr int kFlyBackFramesPerSecond = 15;
    // Beyond its root a leaving creature walks this many steps of this length to the right.
    static constexpr int kExitSteps = 5;
    static constexpr float kExitStepLength = 144;
    static constexpr float kWalkOutSpacing = 1;
    static constexpr float kRiseWait = 1;

    // Editor-set: stone tops and columns by column type (resource paths).
    std::string _tileTop1, _tileTop2, _tileTop3, _column1, _column2, _column3;
    // Creatures are shown at this scale in the stone field.
    float wumbelinScale = 1;

    RuvazUzuzController();

    static RuvazUzuzController* Instance();
    static const std::string& GetTileSprite(RuvazUzuzColumnTypes type);
    static const std::string& GetColumnSprite(RuvazUzuzColumnTypes type);
    static const char* GetAnimationSetFromFoot(int feet);

    void Awake() override;
    void OnDestroy() override;
    void FixedUpdate() override;

    // ---- What the stones ask of the controller ----
    void AdjustPoweredTileCount(int amount) override { _poweredGridTiles += amount; }
    void PlayPowerOnSound() override;
    void PlayPoweredOffSound() override;
    void GlyphConnected(const RuvazUzuzTraitNode& glyph, bool connected) override;

    // ---- State, for the scene and its tests ----
    int PoweredGridTiles() const { return _poweredGridTiles; }
    bool Finished() const { return _finished; }
    bool ArrowOn() const { return _arrowOn; }
    const RuvazUzuzPlan& Plan() const { return plan_; }
    const std::vector<platform::Ref<WumbelinController>>& WumbelinViews() const { return _wumbelinViews; }
    // The stone the creature stands on; none when it stands on none.
    RuvazUzuzConnectionNode* StoneOf(const WumbelinController* wc) const;
    const std::map<WumbelinAttributes, std::vector<std::string>>& Solution() const { return _traceHavenSolution; }
    std::string GetRejectReason(const RuvazUzuzConnectionNode& stone) const;
    static bool CheckForBadMatches(const RuvazUzuzTraitNode& glyph, const RuvazUzuzConnectionNode& stone);
    void RefreshGrid();
    void UpdateArrowState();

protected:
    void SetUpView(WumbelinController& view) override;
    platform::Routine SetUpBeforeWalkIn() override;
    void OnIntroWalkEnded() override { Begin(); }
    bool DraggingAllowed() const override { return !_wumbelinsLeaving && !_finished && !SetUpAbandoned(); }
    std::vector<std::string> PuzzleStartData() override;
    bool PuzzleUpdate() override;
    void OnWumbelinPickedUp(WumbelinController* wc) override;
    void OnWumbelinDropped(WumbelinController* wc, DropTargetController* target) override;

    void BeginExitSequence() override;
    std::vector<int> CollectLostIds() override;
    PuzzleExitValues ExitValues(const std::vector<int>& lostIds) override;
    bool PuzzleOver() const override;
    PuzzleExitValues PracticeEndValues(bool appQuit) override;

private:
    // The placement map: which creature stands on which stone. Entries keep their place; a new
    // entry takes the place emptied last, else goes to the end (the walk-out's order of ties).
    class Placements {
    public:
        struct Entry {
            platform::Ref<WumbelinController> view;
            RuvazUzuzConnectionNode* stone = nullptr;
        };
        void Add(WumbelinController* view, RuvazUzuzConnectionNode* stone);
        void Remove(const WumbelinController* view);
        RuvazUzuzConnectionNode* Find(const WumbelinController* view) const;
        // The entries in the map's order.
        std::vector<Entry> Entries() const;

    private:
        std::vector<Entry> slots_;
        std::vector<std::size_t> freed_;
    };

    void Begin();
    bool SetupLevel();
    void LogLayout() const;
    RuvazUzuzGrid* Grid() const;
    void SetCollidersEnabled(bool enabled);
    void PlaceOnStone(WumbelinController* wc, RuvazUzuzTile* tile, RuvazUzuzConnectionNode* stone);
    void FlyBack(WumbelinController* wc, RuvazUzuzTile* tile, const std::string& reason);
    void PlayWumbelinRejectAnimation(WumbelinController* wc);
    void Land(platform::Ref<WumbelinController> wc);
    void Landed(platform::Ref<WumbelinController> wc);
    void SetStandingDepth(WumbelinController& wc, const RuvazUzuzTile& tile) const;
    std::vector<std::pair<platform::Ref<WumbelinController>, std::vector<platform::Vector3>>> CalculateExitPaths() const;
    platform::Routine Exit();
    platform::Routine WalkWumbelinsOut(
        std::vector<std::pair<platform::Ref<WumbelinController>, std::vector<platform::Vector3>>> paths);
    int CountPoweredWumbelins() const;

    // The Part's `_wumbelins`: the views in party order, less the powered ones once leaving began.
    std::vector<platform::Ref<WumbelinController>> _wumbelinViews;
    bool _arrowOn = false;
    int _poweredGridTiles = 0;
    bool _poweredOnSoundPlayedThisFrame = false;
    bool _poweredOffSoundPlayedThisFrame = false;
    bool _finished = false;
    Placements _wumbelinTileMap;
    std::map<WumbelinAttributes, std::vector<std::string>> _traceHavenSolution;
    int _traceHavenPickupLocation = 0;
    RuvazUzuzPlan plan_;
};

}  // namespace wbn
