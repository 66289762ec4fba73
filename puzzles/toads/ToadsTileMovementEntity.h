#pragma once
// A mover of the pond, the base of the toads and the crabs: it follows one pad
// feature (its tile type), remembers when it last entered each cell, hops from
// cell to cell or to a point along its keyframed hop curve, shows the feature
// it follows as a part of its clip, and answers whether it is stuck.
//
// Its clip is on a child object (`_childObject`), so that the mover's own object
// carries the hit area, the rider's landing points and the scale that mirrors a
// left hop. The movement service (ToadsTileMovementController) picks the hops.
//
// Contracts:
// - A hop lands once: its landing action runs on the first frame the curve
//   reaches 1, and a hop started before the last one landed lands that one
//   first, so every hop frees the cell it left exactly once.
// - Hop timing: the next hop is due L +/- 25 % seconds of game time after a hop
//   (or the start) began, L being `_animationLoopSpeed`.
// - The shown part follows the tile type on every clip frame and whenever the
//   type is set; NONE shows none.
#include <functional>
#include <string>
#include <unordered_map>

#include "actors/EntityAnimationController.h"
#include "platform/object/Math.h"
#include "platform/tweens/AnimationCurve.h"
#include "puzzles/toads/ToadsTileType.h"

namespace wbn {

class WumbelinController;

class ToadsTileMovementEntity : public EntityAnimationController {
public:
    enum class EntityType : int { TOAD = 0, CRAB = 1 };
    enum class CrabGridType : int { NONE = 0, LILY = 1, FLOWER = 2, COLOR = 3 };

    // Editor-set.
    EntityType _entityType = EntityType::TOAD;
    CrabGridType _crabGridType = CrabGridType::NONE;
    platform::AnimationCurve _animationCurve = platform::AnimationCurve::Linear(0, 0, 0.5f, 1);
    float _animationPlaybackSpeed = 1;
    float _animationLoopSpeed = 1;
    platform::Ref<platform::GameObject> _wbnLandingPointRight;
    platform::Ref<platform::GameObject> _wbnLandingPointUp;
    platform::Ref<platform::GameObject> _wbnLandingPointDown;
    platform::Ref<platform::GameObject> _wbnJumpOffPoint;
    platform::Ref<platform::GameObject> _childObject;
    std::string _sortingLayerName = "Wumbelin";
    int _orderInLayer = 0;

    bool lastStuckStatus = false;

    // ---- Properties ----
    bool Draggable() const { return _draggable; }
    void Draggable(bool draggable) { _draggable = draggable; }
    int TimesUsed() const { return _timesUsed; }
    void TimesUsed(int times) { _timesUsed = times; }
    ToadsTileType TileType() const { return _tileType; }
    void TileType(ToadsTileType type);
    const platform::AnimationCurve& EntityAnimationCurve() const { return _animationCurve; }
    float AnimationPlaybackSpeed() const { return _animationPlaybackSpeed; }
    float AnimationLoopSpeed() const { return _animationLoopSpeed; }
    bool ReadyToMove() const;
    // Hop progress now: the curve at the time since the hop began, over the playback speed.
    float SampleAnimationSpeed() const;
    platform::MovieClip* Clip() override;

    const GridCell& CurrentTile() const { return _currentTile; }
    bool IsNavigatingGrid() const { return _isNavigatingGrid; }
    double NextMoveTime() const { return _nextMoveTime; }
    int MoveCount() const { return _moveCount; }
    JumpDirection LastJumpDirection() const { return _lastJumpDirection; }
    WumbelinController* RidingWumbelin() const { return _ridingWumbelin.get(); }
    const platform::Vector3& WorldStartPoint() const { return _worldStartPoint; }
    bool HopLandingPending() const { return static_cast<bool>(_movementCallback); }

    // ---- Hops ----
    // Hops to a cell's pad (writing a turn record when the heading changes).
    void MoveTo(const GridCell& tile, JumpDirection jumpDirection, std::function<void()> callback);
    // Hops to a point (the depth of the landing is 0).
    void MoveTo(platform::Vector2 worldPosition, JumpDirection jumpDirection, std::function<void()> callback);
    // Faces the direction, puts the rider on its landing point and starts the hop clip.
    void JumpTo(JumpDirection jumpDirection);
    // Advances the hop under way; its landing runs once progress reaches 1.
    void UpdatePosition();
    // Runs the landing of a hop that has not landed yet (the movement service, before a new hop
    // or before the mover leaves the pond).
    void LandPendingHop();

    // ---- Visits ----
    int GetTileMoveCount(const GridCell& cell) const;
    int GetTileMoveCount() const { return GetTileMoveCount(_currentTile); }
    void ResetTileMoveCounts() { _previousLocationVisits.clear(); }
    void ResetTileMoveCounts(const GridCell& cell);
    void UpdateLocationVisits(const GridCell& tile, int moveNumber) { _previousLocationVisits[tile] = moveNumber; }
    void ResetMoveTime();
    void SetInitialWorldPosition();

    // Is there no way along its feature from its cell to its exit line (column 11 with a rider,
    // row 11 without)? Stores the answer in lastStuckStatus.
    bool AmIStuck();

    // "100" for LILY1 ... "005" for RED, "000" for NONE.
    std::string ToTraceHavenObjectID() const;
    static std::string ToTraceHavenObjectID(ToadsTileType type);
    virtual int ToTraceHavenInstanceID() const { return _timesUsed; }

    // ---- Clip and parts ----
    void InitMovieClip() override;
    void CleanupMovieClip() override;
    void UpdateToadParts();
    void DisableAllToadParts();
    void EnableToadPart(ToadsTileType type);
    // The clip's child "body" if it has one, else the clip; then its child of that name.
    platform::MovieClip* GetObjectByName(const std::string& name);
    void UpdateLayerSorting();

    // ---- What the kinds of mover do ----
    virtual void PlayRightAnimation() {}
    virtual void PlayUpAnimation() {}
    virtual void PlayDownAnimation() {}
    // Asked when the mover stands in column 11 / row 11: true starts its way off the pond.
    virtual bool HitRight() { return false; }
    virtual bool HitBottom() { return false; }

    void Start() override;

    // For the movement service.
    void BeginNavigation(const GridCell& cell);
    void EndNavigation() { _isNavigatingGrid = false; }

protected:
    void PlaceRider(const platform::Ref<platform::GameObject>& point);
    void LogTurn(JumpDirection from, JumpDirection to, const GridCell& oldCell);

    double _nextMoveTime = 0;
    std::unordered_map<GridCell, int> _previousLocationVisits;
    GridCell _currentTile;
    bool _isNavigatingGrid = true;
    double _animationStartTime = 0;
    platform::Vector2 _toWorldPosition{0, 0};
    platform::Vector3 _fromWorldPosition{0, 0, 0};
    int _moveCount = 0;
    std::function<void()> _movementCallback;
    platform::Vector3 _worldStartPoint{0, 0, 0};
    ToadsTileType _tileType = ToadsTileType::NONE;
    platform::Ref<WumbelinController> _ridingWumbelin;
    JumpDirection _lastJumpDirection = JumpDirection::NONE;
    bool _draggable = true;
    int _timesUsed = 0;

private:
    void OnEnterFrame();

    platform::Ref<platform::MovieClip> partsClip_;
    platform::EventToken enterToken_ = 0;
    platform::EventToken changedToken_ = 0;
};

}  // namespace wbn
