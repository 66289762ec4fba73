// Zozuzidivure Redid's physics step: the finish check, the bubbles' flight from cell to cell (their
// bob, depth, arrivals at tiles and claims on the cells ahead), collisions and pushes, the hand-off
// of collided bubbles to their fall, and the depth of the creatures waiting beside the board.
//
// A bubble moves WUMBELIN_BUBBLE_SPEED units a step along a row and 0.53 of that between rows, and
// snaps onto a cell once within a step of it, so it reaches every cell exactly: the arrival and
// tile tests compare positions for equality on purpose.
#include <algorithm>
#include <cmath>

#include "actors/CelebrationController.h"
#include "actors/DestinationGroup.h"
#include "actors/WumbelinController.h"
#include "platform/object/Time.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidAnimations.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidController.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidGrid.h"
#include "puzzles/zozuzidivure_redid/ZozuzidivureRedidTile.h"
#include "shell/MainController.h"

namespace wbn {

using namespace platform;

namespace {

constexpr float kTau = 6.28318530718f;
constexpr float kSuccessPauseMin = 0.15f;
constexpr float kSuccessPauseMax = 0.4f;
constexpr float kWaitingDepthScale = 8.5f;
constexpr float kBubbleLift = 10;

bool Same(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }
Vector2 Plus(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }

}  // namespace

// A direction whose step is zero falls back to (0, -1), so FlyOne always has a neighbouring cell
// to head for.
Vector2 WumbelinBubble::GetBubbleDirectionAsVector2() const {
    const Vector2 step = zozuzidivure::Step(direction);
    return (step.x == 0 && step.y == 0) ? Vector2(0, -1) : step;
}

// Scales only the y part of the step, yet snaps on the full unscaled distance. With a step of 3
// and a target 10 units straight up, each call climbs 1.59; after five calls 2.05 is left, and the
// sixth returns the target itself. That exact return is what the equality tests in FlyOne rely on.
// The zero test avoids dividing by a zero length.
Vector3 ZozuzidivureRedidController::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    const Vector3 d = target - current;
    const float m = d.Magnitude();
    if (m <= maxDistanceDelta || m == 0) return target;
    return current + Vector3(d.x / m * maxDistanceDelta, d.y / m * maxDistanceDelta * VERTICAL_SPEED_SCALE,
                             d.z / m * maxDistanceDelta);
}

// A coordinate with no cell gives the origin, which can't be told from a real position, so FlyOne
// tests CellAt before it uses the next cell's.
Vector3 ZozuzidivureRedidController::CellPosition(Vector2 coord) const {
    GameObject* cell = ZozuzidivureRedidGrid::CellAt(static_cast<int>(coord.x), static_cast<int>(coord.y));
    return cell ? cell->transform()->position() : Vector3(0, 0, 0);
}

// ---- Claims ----

std::optional<Vector2> ZozuzidivureRedidController::ClaimOf(const WumbelinBubble& wb) const {
    for (const auto& [record, cell] : _floatingWumbelinDestinations)
        if (record.get() == &wb) return cell;
    return std::nullopt;
}

// Keeps at most one claim per record: a later claim overwrites the earlier one, which frees the
// cell behind the bubble. The record must be owned by a shared_ptr, as shared_from_this requires.
void ZozuzidivureRedidController::Claim(const WumbelinBubble& wb, Vector2 cell) {
    for (auto& [record, claimed] : _floatingWumbelinDestinations)
        if (record.get() == &wb) {
            claimed = cell;
            return;
        }
    _floatingWumbelinDestinations.emplace_back(std::const_pointer_cast<WumbelinBubble>(wb.shared_from_this()), cell);
}

// Does not leave out the asking bubble's own claim, so a bubble turned back on itself can find its
// own; CheckWumbelinCollision skips that entry.
bool ZozuzidivureRedidController::Claimed(Vector2 cell) const {
    return std::any_of(_floatingWumbelinDestinations.begin(), _floatingWumbelinDestinations.end(),
                       [cell](const auto& claim) { return Same(claim.second, cell); });
}

// ---- The start of a flight ----

void ZozuzidivureRedidController::WumbelinLaunched(WumbelinController* wc,
                                                   ZozuzidivureRedidBubbleAnimationController* bubble) {
    ZozuzidivureRedidController* self = _instance;
    if (!self || !wc) return;
    auto it = std::find_if(self->_floatingWumbelins.begin(), self->_floatingWumbelins.end(),
                           [wc](const BubbleRef& r) { return r->wc.get() == wc; });
    // The flight record has to be in the list before the launch; without one nothing happens.
    if (it == self->_floatingWumbelins.end()) return;
    WumbelinBubble& wb = **it;
    wb.moving = true;
    wb.bubble = bubble;
    self->Claim(wb, wb.coord);
    // The gap between where the creature stands and its cell's centre. FlyOne subtracts it to
    // measure the flight from centre to centre.
    wb.offset = wc->transform()->position() - self->CellPosition(wb.coord);
    Vector3 local = wc->transform()->localPosition;
    // Depth drops by one for each row of y: a launch from y = 5 gives -3.
    local.z = 2 - wb.coord.y;
    wc->transform()->localPosition = local;
    if (bubble) {
        const Vector3 at = bubble->transform()->position();
        // Done after the creature's depth is set, so that the bubble takes over the new z.
        bubble->transform()->SetPosition({at.x, at.y + kBubbleLift, wc->transform()->position().z});
        bubble->_orderInLayer = 0;
        bubble->UpdateLayerSorting();
    }
}

// ---- The step ----

void ZozuzidivureRedidController::FixedUpdate() {
    // One physics step: the finish check, the flights, one hand-off from the collided list, then
    // the waiting creatures' depth. A false from FlyOne or HandOffCollided drops whatever is left
    // until the next step.
    if (SetUpAbandoned() || !_grid) return;
    FinishCheck();
    // Runs backwards because a flight can be ended, and its entry removed, while it is being
    // handled; the entries still to come then keep their indexes.
    for (int i = static_cast<int>(_floatingWumbelins.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(_floatingWumbelins.size())) continue;  // a handler ended later flights
        // A copy of the pointer, not a reference into the list, so the record outlives its removal
        // during this step.
        const BubbleRef wb = _floatingWumbelins[static_cast<std::size_t>(i)];
        if (!wb->moving) continue;
        // Collided bubbles still count as moving until HandOffCollided stops them; this holds them
        // where they met.
        if (std::find(_wumbelinsCollided.begin(), _wumbelinsCollided.end(), wb) != _wumbelinsCollided.end()) continue;
        if (!FlyOne(wb)) return;
    }
    if (!HandOffCollided()) return;
    DepthOfWaitingCreatures();
}

void ZozuzidivureRedidController::FinishCheck() {
    if (_finished || _wumbelins.empty()) return;
    DestinationGroup* exit = _exitGroup.get();
    const int arrived = exit ? static_cast<int>(exit->Occupants().size()) : 0;
    // Compares the exit's occupants with the creatures still in play, not with the party. If two
    // of six are lost, four arrivals finish the puzzle; if all are lost, zero equals zero and it
    // finishes too.
    if (arrived != _wumbelinsInPlay) return;
    // Set before the narrator is called, so the outcome is announced once although this runs every
    // step.
    _finished = true;
    MainController* shell = MainController::Instance();
    if (_wumbelinsInPlay == static_cast<int>(_wumbelinViews.size())) {
        if (shell) shell->PlayNarratorSucceed();
        std::vector<MultipartBodyController*> bodies;
        for (const auto& b : _successfulWumbelins)
            if (b) bodies.push_back(b.get());
        if (CelebrationController* party = CelebrationController::Instance())
            party->DoCelebration(bodies, false, kSuccessPauseMin, kSuccessPauseMax);
    } else if (shell) {
        shell->PlayNarratorLose(Module::ZozuzidivureRedid);
    }
}

// Moves one bubble a step towards the neighbouring cell, lets the destination's tile act on it,
// and on reaching the cell advances the coordinate and claims the next. Returns false when the
// bubble has completed or been halted.
bool ZozuzidivureRedidController::FlyOne(const BubbleRef& ref) {
    WumbelinBubble& wb = *ref;
    WumbelinController* wc = wb.wc.get();
    // The creature is gone, so its record is ended instead of flying on with an empty bubble.
    if (!wc) {
        EndFlight(wb);
        return true;
    }
    const Vector2 next = Plus(wb.coord, wb.GetBubbleDirectionAsVector2());
    // Both tests are needed: a bubble may have no tile ahead while cells remain, or may be about
    // to step off the board.
    if (!wb.destination || !ZozuzidivureRedidGrid::CellAt(static_cast<int>(next.x), static_cast<int>(next.y))) {
        WumbelinLostOffBoard(wb);
        return true;
    }
    const Vector3 nextCell = CellPosition(next);
    Vector3 base = wc->transform()->position() - wb.offset - Vector3(0, wb.yOscillation, 0);
    base.z = 0;
    const Vector3 newPos = MoveTowards(base, nextCell, WUMBELIN_BUBBLE_SPEED);
    // The same shift goes to bubble and creature, so they keep their places relative to each
    // other; a creature without a bubble still flies.
    Vector3 delta = newPos - base;
    delta.z = 0;
    ZozuzidivureRedidBubbleAnimationController* bubble = wb.bubble.get();
    if (bubble) bubble->transform()->Translate(delta);
    wc->transform()->Translate(delta);

    wb.t += static_cast<float>(Time::fixedDeltaTime);
    const float cycle = wb.t / BOB_PERIOD;
    // Only the fraction of the cycle enters the sine. At t = 0.75 the cycle is 1.25, its fraction
    // 0.25, and the sine is 1, the top of the bob.
    wb.yOscillation = std::sin(kTau * (cycle - std::floor(cycle)));
    wc->transform()->Translate({0, wb.yOscillation, 0});

    // Depth changes only on a move between rows. The coordinate has not advanced yet, so the row
    // being left decides: leaving y = 4 gives -1.
    if (nextCell.y != CellPosition(wb.coord).y) {
        Vector3 local = wc->transform()->localPosition;
        local.z = 3 - wb.coord.y;
        wc->transform()->localPosition = local;
    }
    if (bubble) {
        const Vector3 at = bubble->transform()->position();
        bubble->transform()->SetPosition({at.x, at.y, wc->transform()->position().z});
    }

    // The tile acts before the coordinate advances, so its handler still sees the previous cell in
    // wb.coord. Any change it makes to the direction, moving or complete is picked up by the tests
    // below.
    if (wb.destination && Vector3::Distance(CellPosition(*wb.destination), newPos) == 0)
        if (ZozuzidivureRedidTile* tile = ZozuzidivureRedidGrid::TileAt(static_cast<int>(wb.destination->x),
                                                                        static_cast<int>(wb.destination->y)))
            tile->Triggered(wb);

    if (Vector3::Distance(nextCell, newPos) != 0) return true;
    // Uses the cell worked out before the tile acted, so a turn on arrival can't alter which cell
    // was reached.
    wb.coord = next;
    if (wb.complete) {
        for (Transform* t : {wc->transform(), bubble ? bubble->transform() : nullptr})
            if (t) {
                const Vector3 at = t->position();
                t->SetPosition({at.x, at.y, 0});
            }
        return false;
    }
    // Halted by its tile: the bubble claims the cell it sits on, so that another bubble heading
    // there finds it.
    if (!wb.moving) {
        Claim(wb, wb.coord);
        return false;
    }
    // Worked out from the direction as it is now, so a bubble just turned claims the cell on its
    // new course. If that cell is taken, its own claim stays where it was.
    const Vector2 claim = Plus(wb.coord, wb.GetBubbleDirectionAsVector2());
    if (Claimed(claim))
        CheckWumbelinCollision(wb, claim);
    else
        Claim(wb, claim);
    return true;
}

// Settles what happens when a bubble wants a cell that another has claimed: a held bubble is
// pushed on, one with the same direction is let be, and one with a different direction collides
// with the mover. The first push or collision ends the search.
void ZozuzidivureRedidController::CheckWumbelinCollision(WumbelinBubble& mover, Vector2 claim) {
    // A copy: a push or a collision changes records, not the claims, but stay safe against it.
    const auto claims = _floatingWumbelinDestinations;
    for (const auto& [other, cell] : claims) {
        WumbelinBubble& b = *other;
        if (&b == &mover) continue;
        if (!mover.moving || mover.falling) return;
        if (!Same(cell, claim)) continue;
        const int location = zozuzidivure::Cell(claim);
        if (!b.moving && !b.falling) {
            // Held by a light: the mover pushes it on in its own direction.
            b.moving = true;
            b.direction = mover.direction;
            ZozuzidivureRedidTile* beyond = ZozuzidivureRedidGrid::GetNextTileFromCoordInDirection(b.coord, b.direction);
            // With no tile beyond, the destination is left empty, and FlyOne treats the pushed
            // bubble as lost on its next turn.
            b.destination = beyond ? std::optional<Vector2>(beyond->Coordinates()) : std::nullopt;
            PuzzleRecord r = Record(WBNLogEventType::RELEASE_BUBBLE_FROM_SPARKLE_GRID);
            if (WumbelinController* wc = b.wc.get()) r.Creature(*wc);
            r.Location(location);
            if (WumbelinController* wc = b.wc.get()) r.Cohort(*wc);
            r.Send();
            return;
        }
        // Both head the same way, so the mover is only following; the search goes on, as another
        // record may claim the same cell.
        if (b.direction == mover.direction) continue;
        b.falling = true;
        mover.falling = true;
        // The bubble that held the claim goes in first, so it is also handed off first.
        _wumbelinsCollided.push_back(other);
        _wumbelinsCollided.push_back(std::const_pointer_cast<WumbelinBubble>(mover.shared_from_this()));
        PuzzleRecord r = Record(WBNLogEventType::BUBBLE_COLLISION);
        WumbelinController* m = mover.wc.get();
        WumbelinController* o = b.wc.get();
        if (m) r.Creature(*m);
        if (o && o->Data()) {
            r.Set("objectID2", o->Data()->ToTraceHavenString());
            r.Set("instanceID2", Wumbelin::CountDuplicates(*o->Data(), _wumbelins));
        }
        r.Location(location);
        if (o) r.Cohort(*o);
        r.Reason("Collision_" + std::to_string(location)).Send();
        return;
    }
}

// Hands over at most one bubble a step, so a colliding pair needs at least two. Returns true only
// when none was waiting, which lets the step go on to the waiting creatures' depth.
bool ZozuzidivureRedidController::HandOffCollided() {
    if (_wumbelinsCollided.empty()) return true;
    const BubbleRef wb = _wumbelinsCollided.front();
    wb->moving = false;
    wb->complete = false;
    _wumbelinsCollided.erase(_wumbelinsCollided.begin());
    WumbelinCollided(*wb);
    return false;
}

void ZozuzidivureRedidController::WumbelinCollided(WumbelinBubble& wb) {
    ZozuzidivureRedidBubbleAnimationController* bubble = wb.bubble.get();
    // With no bubble there is no clip to wait for, so the creature falls at once.
    if (!bubble) {
        if (_instance) _instance->WumbelinFellThroughGrid(wb.wc.get());
        return;
    }
    bubble->PlayCollideAnimation([](WumbelinController* wc) {
        // Looks the controller up again when the clip calls back, since it may have been destroyed
        // in the meantime.
        if (_instance) _instance->WumbelinFellThroughGrid(wc);
    });
}

void ZozuzidivureRedidController::DepthOfWaitingCreatures() {
    for (DestinationGroup* g : {_introDestinationGroup.get(), _lowerRightGroup.get(), _upperLeftGroup.get()}) {
        if (!g) continue;
        for (MultipartBodyController* body : g->GetControllersForAll()) {
            const Vector3 at = body->transform()->position();
            // The further a creature stands from the origin on either axis, the lower its z: at x
            // = 170, y = -85 it is -10 - 20 = -30.
            body->transform()->SetPosition(
                {at.x, at.y, -std::fabs(at.y) / kWaitingDepthScale - std::fabs(at.x) / kWaitingDepthScale});
        }
    }
}

}  // namespace wbn
