/*
 * Carries a mover through its hops and answers for its state. A hop fixes its end points, start
 * time and next due time; UpdatePosition then draws the object along the curve and runs the stored
 * callback at the end. The cell MoveTo hands over to the point MoveTo, so both share one callback
 * slot, which is emptied before a new hop fills it. Current cell and visit marks change when a hop
 * starts, not when it lands. The tile type steers both the stuck search and the visible clip part.
 */
#include "puzzles/toads/ToadsTileMovementEntity.h"

#include <deque>
#include <unordered_set>

#include "actors/WumbelinController.h"
#include "core/records/Wumbelin.h"
#include "platform/clips/ClipPlayer.h"
#include "platform/object/Log.h"
#include "platform/object/Random.h"
#include "platform/object/Time.h"
#include "puzzles/frame/PuzzleRecord.h"
#include "puzzles/toads/ToadsController.h"
#include "puzzles/toads/ToadsTileMovementController.h"

namespace wbn {

using namespace platform;

namespace {

double Now() { return Time::time; }

// L plus a draw from [-L/4, L/4].
double NextHopDelay(float loop) { return loop + Random::Range(-0.25f * loop, 0.25f * loop); }

enum class Turn { Left, Right, Reverse };

// Facing RIGHT (1, 0) and turning DOWN (0, 1) meets b.x == -a.y and b.y == a.x, so it is Right.
// Equal headings would fall through to Left, so callers must compare them first, as the cell
// MoveTo does.
Turn Classify(JumpDirection from, JumpDirection to) {
    const GridCell a = StepOf(from), b = StepOf(to);
    if (b.x == -a.y && b.y == a.x) return Turn::Right;  // a quarter turn clockwise, rows growing downward
    if (b.x == -a.x && b.y == -a.y) return Turn::Reverse;
    return Turn::Left;
}

}  // namespace

// ---- Properties ----

void ToadsTileMovementEntity::TileType(ToadsTileType type) {
    // Without a clip the type is just kept, and InitMovieClip shows its part later.
    _tileType = type;
    UpdateToadParts();
}

bool ToadsTileMovementEntity::ReadyToMove() const { return Now() > _nextMoveTime; }

float ToadsTileMovementEntity::SampleAnimationSpeed() const {
    const float elapsed = static_cast<float>(Now() - _animationStartTime);
    // The speed works as a duration: at 2, the default curve, which ends at 0.5, takes one second.
    // Zero or a negative value falls back to plain elapsed seconds and avoids dividing by zero.
    return _animationCurve.Evaluate(_animationPlaybackSpeed > 0 ? elapsed / _animationPlaybackSpeed : elapsed);
}

// Looks the clip up on the child once and caches it. A failed search removes this component and
// returns null, so callers must test the result.
MovieClip* ToadsTileMovementEntity::Clip() {
    if (MovieClip* c = _clip.get()) return c;
    // A mover already going away must not log the error or be destroyed again.
    if (IsDestroying()) return nullptr;
    GameObject* child = _childObject.get();
    auto* player = child ? child->GetComponent<ClipPlayer>() : nullptr;
    if (player && player->clip()) {
        _clip = player->clip();
        return _clip.get();
    }
    Log::Error("The object " + (child ? child->name : gameObject()->name) +
               " has no clip to play: its mover is removed");
    Destroy(this);
    return nullptr;
}

// ---- Hops ----

void ToadsTileMovementEntity::LandPendingHop() {
    if (!_movementCallback) return;
    // The slot is emptied before the call, so a landing that starts a new hop finds nothing
    // pending and its new callback is not wiped afterwards. A moved-from function has no
    // guaranteed state, hence the explicit nullptr.
    std::function<void()> landing = std::move(_movementCallback);
    _movementCallback = nullptr;
    landing();
}

void ToadsTileMovementEntity::MoveTo(const GridCell& tile, JumpDirection jumpDirection,
                                     std::function<void()> callback) {
    // Done before the cell changes, so the earlier landing still finds _currentTile at the target
    // of its own hop.
    LandPendingHop();
    const GridCell oldCell = _currentTile;
    _currentTile = tile;
    // A first hop has no earlier heading and writes no turn.
    if (_lastJumpDirection != JumpDirection::NONE && _lastJumpDirection != jumpDirection)
        LogTurn(_lastJumpDirection, jumpDirection, oldCell);
    _lastJumpDirection = jumpDirection;
    MoveTo(ToadsController::GetTileWorldPosition(tile.x, tile.y), jumpDirection, std::move(callback));
}

void ToadsTileMovementEntity::MoveTo(Vector2 worldPosition, JumpDirection jumpDirection,
                                     std::function<void()> callback) {
    LandPendingHop();
    ++_moveCount;
    // Marks the cell with the hop's number, counted from 1, so 0 is left to mean never entered and
    // a lower mark means longer ago. Called through the cell overload, this is the target; called
    // directly, it is the cell being left.
    UpdateLocationVisits(_currentTile, _moveCount);
    _fromWorldPosition = transform()->position();
    _toWorldPosition = worldPosition;
    _animationStartTime = Now();
    // Counted from the start of the hop, not its landing: with L = 2 the next is due 1.5 to 2.5
    // seconds from now.
    _nextMoveTime = Now() + NextHopDelay(_animationLoopSpeed);
    JumpTo(jumpDirection);
    // An empty callback is allowed; the hop then ends without a landing action.
    _movementCallback = std::move(callback);
}

void ToadsTileMovementEntity::PlaceRider(const Ref<GameObject>& point) {
    WumbelinController* rider = _ridingWumbelin.get();
    if (!rider || !point) return;
    // Local positions are copied, so the rider meets the point when both have the same parent.
    rider->transform()->localPosition = point->transform()->localPosition;
}

void ToadsTileMovementEntity::JumpTo(JumpDirection jumpDirection) {
    Transform* t = transform();
    switch (jumpDirection) {
        case JumpDirection::RIGHT:
        case JumpDirection::LEFT:
            // LEFT reuses the right-hand clip and landing point; the negative x scale mirrors
            // them.
            PlaceRider(_wbnLandingPointRight);
            t->localScale = {jumpDirection == JumpDirection::LEFT ? -1.0f : 1.0f, 1, 1};
            PlayRightAnimation();
            break;
        case JumpDirection::UP:
            PlaceRider(_wbnLandingPointUp);
            // Undoes the mirroring a previous left hop may have left behind.
            t->localScale = {1, 1, 1};
            PlayUpAnimation();
            break;
        case JumpDirection::DOWN:
            PlaceRider(_wbnLandingPointDown);
            t->localScale = {1, 1, 1};
            PlayDownAnimation();
            break;
        case JumpDirection::NONE: break;
    }
}

void ToadsTileMovementEntity::UpdatePosition() {
    const float p = SampleAnimationSpeed();
    const Vector3 to{_toWorldPosition.x, _toWorldPosition.y, 0};
    // Only the drawn position is clamped; p stays raw for the landing test. The object is moved
    // first, so the landing finds it at its end point.
    transform()->SetPosition(Vector3::Lerp(_fromWorldPosition, to, Mathf::Clamp01(p)));
    if (p >= 1) LandPendingHop();
    EntityAnimationController::Update();
}

// ---- Visits ----

int ToadsTileMovementEntity::GetTileMoveCount(const GridCell& cell) const {
    auto it = _previousLocationVisits.find(cell);
    return it == _previousLocationVisits.end() ? 0 : it->second;
}

void ToadsTileMovementEntity::ResetTileMoveCounts(const GridCell& cell) {
    auto it = _previousLocationVisits.find(cell);
    // A mark of 0 reads the same as no entry, so unknown cells need none added.
    if (it != _previousLocationVisits.end()) it->second = 0;
}

void ToadsTileMovementEntity::ResetMoveTime() { _nextMoveTime = Now() + NextHopDelay(_animationLoopSpeed); }

// Both ends become the present position, so UpdatePosition does not pull a waiting mover towards
// the ends of an older hop.
void ToadsTileMovementEntity::SetInitialWorldPosition() {
    _fromWorldPosition = transform()->position();
    _toWorldPosition = _fromWorldPosition.xy();
}

void ToadsTileMovementEntity::BeginNavigation(const GridCell& cell) {
    _isNavigatingGrid = true;
    _currentTile = cell;
    SetInitialWorldPosition();
    _draggable = false;
    // Raised before any hop of this crossing, so a toad's turn records carry the new number.
    ++_timesUsed;
    ResetTileMoveCounts();
    ResetMoveTime();
}

// Breadth-first search over pads that carry the feature. Cells held by other movers count as
// passable, because they only cause a wait. The mover's own cell is not tested for the feature.
bool ToadsTileMovementEntity::AmIStuck() {
    const bool withRider = _ridingWumbelin.get() != nullptr;
    auto onExitLine = [withRider](const GridCell& c) { return withRider ? c.x == kPondSize - 1 : c.y == kPondSize - 1; };
    // A crab that follows no feature yet walks straight down, over anything; a mover already on its
    // exit line leaves on its next turn. Neither is stuck.
    const bool freeWalker = _entityType == EntityType::CRAB && _tileType == ToadsTileType::NONE;
    if (freeWalker || onExitLine(_currentTile)) return lastStuckStatus = false;
    std::unordered_set<GridCell> seen{_currentTile};
    std::deque<GridCell> open{_currentTile};
    while (!open.empty()) {
        const GridCell c = open.front();
        open.pop_front();
        for (JumpDirection d : {JumpDirection::RIGHT, JumpDirection::UP, JumpDirection::DOWN, JumpDirection::LEFT}) {
            const GridCell step = StepOf(d);
            const GridCell n{c.x + step.x, c.y + step.y};
            if (!InPond(n) || seen.count(n)) continue;
            if (!ToadsTileMovementController::CanOccupyTileIgnoreOthers(_tileType, n.x, n.y)) continue;
            // Reached only by a cell that carries the feature: with a rider at (10, 4), a matching
            // pad at (11, 4) ends the search at once.
            if (onExitLine(n)) return lastStuckStatus = false;
            // Marked when queued, not when taken out, so no cell is queued twice and the search
            // ends after at most 144 cells.
            seen.insert(n);
            open.push_back(n);
        }
    }
    return lastStuckStatus = true;
}

std::string ToadsTileMovementEntity::ToTraceHavenObjectID() const { return ToTraceHavenObjectID(_tileType); }

std::string ToadsTileMovementEntity::ToTraceHavenObjectID(ToadsTileType type) {
    const int t = static_cast<int>(type);
    // NONE needs no case of its own: -1 + 1 gives "000". LILY3 (2) gives "300", CROSS (6) "030"
    // and RED (11) "005".
    if (t <= 3) return std::to_string(t + 1) + "00";
    // One digit each (built by characters: GCC 12 misreads a literal joined to a number's text).
    if (t <= 6) return {'0', static_cast<char>('0' + t - 3), '0'};
    if (t <= 11) return {'0', '0', static_cast<char>('0' + t - 6)};
    return "";
}

void ToadsTileMovementEntity::LogTurn(JumpDirection from, JumpDirection to, const GridCell& oldCell) {
    const Turn turn = Classify(from, to);
    const bool toad = _entityType == EntityType::TOAD;
    WBNLogEventType event;
    if (toad)
        event = turn == Turn::Left    ? WBNLogEventType::TOAD_TURN_LEFT
                : turn == Turn::Right ? WBNLogEventType::TOAD_TURN_RIGHT
                                      : WBNLogEventType::TOAD_TURN_180;
    else
        event = turn == Turn::Left    ? WBNLogEventType::CRAB_TURN_LEFT
                : turn == Turn::Right ? WBNLogEventType::CRAB_TURN_RIGHT
                                      : WBNLogEventType::CRAB_TURN_180;
    PuzzleRecord record(event, ToadsController::PuzzleWumbelins());
    // The cell is passed in because _currentTile already names the target. Cell (3, 2) has
    // location code 3 + 12 * 2 + 1 = 28.
    const std::string pad = ToadsController::GetLilypadObjectID(oldCell.x, oldCell.y);
    if (!toad) {
        record.Set("objectID", ToTraceHavenObjectID()).Set("instanceID", ToTraceHavenInstanceID());
        record.Location(LocationCode(oldCell)).Set("lilypadObjectID", pad).Send();
        return;
    }
    record.Set("toadObjectID", ToTraceHavenObjectID()).Set("toadInstanceID", _timesUsed);
    record.Location(LocationCode(oldCell)).Set("lilypadObjectID", pad);
    if (WumbelinController* rider = _ridingWumbelin.get()) record.Creature(*rider).Cohort(*rider);
    record.Send();
}

// ---- Clip and parts ----

void ToadsTileMovementEntity::InitMovieClip() {
    EntityAnimationController::InitMovieClip();
    // Clip() also fills _clip, which the part look-ups below read.
    MovieClip* clip = Clip();
    if (!clip) return;
    // Remembers which clip the tokens belong to, so CleanupMovieClip can unhook it whatever _clip
    // holds by then. The listeners capture this and must not outlive the mover.
    partsClip_ = clip;
    enterToken_ = clip->AddEventListener(ClipEvent::kEnterFrame, [this](const ClipEvent&) { OnEnterFrame(); });
    changedToken_ = clip->AddEventListener(ClipEvent::kChanged, [this](const ClipEvent&) { OnEnterFrame(); });
    DisableAllToadParts();
    UpdateLayerSorting();
    if (_tileType != ToadsTileType::NONE) EnableToadPart(_tileType);
}

void ToadsTileMovementEntity::CleanupMovieClip() {
    EntityAnimationController::CleanupMovieClip();
    if (MovieClip* clip = partsClip_.get()) {
        clip->RemoveEventListener(ClipEvent::kEnterFrame, enterToken_);
        clip->RemoveEventListener(ClipEvent::kChanged, changedToken_);
    }
    partsClip_.reset();
}

void ToadsTileMovementEntity::OnEnterFrame() { UpdateToadParts(); }

void ToadsTileMovementEntity::UpdateToadParts() {
    // Tests _clip rather than calling Clip(), which would remove a mover whose clip is not there
    // yet.
    if (!_clip) return;
    DisableAllToadParts();
    if (_tileType != ToadsTileType::NONE) EnableToadPart(_tileType);
}

void ToadsTileMovementEntity::DisableAllToadParts() {
    for (const char* name : kTileTypePartNames)
        if (MovieClip* part = GetObjectByName(name)) part->SetVisible(false);
}

void ToadsTileMovementEntity::EnableToadPart(ToadsTileType type) {
    // Also stores the type, so the next refresh keeps this part. Other parts are not hidden here;
    // callers do that first.
    _tileType = type;
    if (MovieClip* part = GetObjectByName(TileTypePartName(type))) part->SetVisible(true);
}

MovieClip* ToadsTileMovementEntity::GetObjectByName(const std::string& name) {
    MovieClip* clip = _clip.get();
    if (!clip || name.empty()) return nullptr;
    MovieClip* holder = clip->GetChildByName("body");
    // Once there is a "body", a part missing from it is not looked for in the clip itself.
    return (holder ? holder : clip)->GetChildByName(name);
}

void ToadsTileMovementEntity::UpdateLayerSorting() {
    GameObject* child = _childObject.get();
    auto* player = child ? child->GetComponent<ClipPlayer>() : nullptr;
    if (!player) return;
    player->sortingLayerName = _sortingLayerName;
    player->sortingOrder = _orderInLayer;
}

void ToadsTileMovementEntity::Start() {
    // Noted before the base Start can move anything.
    _worldStartPoint = transform()->position();
    EntityAnimationController::Start();
}

}  // namespace wbn
