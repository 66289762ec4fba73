/*
 * Turns the mud machine's state into clip frames, animator triggers and glow, and passes toggle
 * choices to DezuvurAzerController. A shot has two halves: FireMudball stores the tile, colors and
 * shape and starts a label, and the clip's fired event later reads those stored values in
 * MudballFired to create the flying ball. The gauge keeps its stored level apart from the frame on
 * show, and a coroutine raises the frame until the two agree.
 */
#include "puzzles/dezuvur_azer/MudballMachineParts.h"

#include <cmath>

#include "platform/clips/MovieClip.h"
#include "platform/draw/Animator.h"
#include "platform/object/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Toggle.h"
#include "puzzles/dezuvur_azer/DezuvurAzerController.h"
#include "puzzles/dezuvur_azer/DezuvurAzerGrid.h"
#include "puzzles/dezuvur_azer/Mudball.h"

namespace wbn {

using namespace platform;

// ---- The crystal gauge ----

void MudballMachineCrystalController::InitMovieClip() {
    EntityAnimationController::InitMovieClip();
    // The frames are levels, so the clip must not run through them by itself.
    if (MovieClip* clip = Clip()) clip->Stop();
}

// Level 0 goes to frame 1, level 3 to frame 4. Only the picture changes; _level stays as it was.
void MudballMachineCrystalController::SetMudLevel(int level) { SetFrameAndStop(level + 1); }

// Read from the clip, so during a fill it trails MudLevel(), which already gives the target.
int MudballMachineCrystalController::ShownLevel() {
    MovieClip* clip = Clip();
    return clip ? clip->currentFrame() - 1 : 0;
}

void MudballMachineCrystalController::Fill(int level, float timeBetweenTicks, std::function<void()> callback) {
    _callback = std::move(callback);
    _timeBetweenTicks = timeBetweenTicks;
    // The target is stored at once, so a DeductMud during the fill counts down from the target and
    // not from the level on show.
    _level = level;
    StartCoroutine(FillRoutine());
}

bool MudballMachineCrystalController::DeductMud() {
    if (_level <= 0) return false;
    --_level;
    // During a fill this jumps the gauge: with target 5 and 2 shown, it shows 4, and the routine's
    // next pass finds 4 < 5 and ends.
    SetMudLevel(_level);
    return true;
}

Routine MudballMachineCrystalController::FillRoutine() {
    for (;;) {
        MovieClip* clip = Clip();
        const int frame = clip ? clip->currentFrame() : 0;
        // The level reached, or the gauge full: a fill never waits on a frame the clip cannot show.
        if (!clip || _level < frame || frame >= clip->totalFrames()) {
            // Moved out and cleared before the call, so a callback that starts another Fill keeps
            // the new callback it sets.
            std::function<void()> done = std::move(_callback);
            _callback = nullptr;
            if (done) done();
            co_return;
        }
        // From empty to level 2: frame 1 shows level 1, frame 2 shows level 2, then 2 < 3 ends the
        // fill. The callback thus comes one tick after the last rise.
        SetMudLevel(frame);  // one level up: frame F shows level F - 1
        co_await Seconds(_timeBetweenTicks);
    }
}

// ---- The disk ----

void MudBallMachineDiskController::InitMovieClip() {
    EntityAnimationController::InitMovieClip();
    MovieClip* clip = Clip();
    // A second listener on the same clip would create two balls for one shot.
    if (!clip || listened_.get() == clip) return;
    listened_ = clip;
    firedToken_ = clip->AddEventListener(FIRED_EVENT, [this](const ClipEvent&) { MudballFired(); });
}

void MudBallMachineDiskController::CleanupMovieClip() {
    // The listener captures this, so it is taken off the clip it was added to, which may differ
    // from the present Clip().
    if (MovieClip* clip = listened_.get()) clip->RemoveEventListener(FIRED_EVENT, firedToken_);
    listened_ = nullptr;
    EntityAnimationController::CleanupMovieClip();
}

void MudBallMachineDiskController::FireMudball(DezuvurAzerTile* tile, DezuvurAzerColors color, DezuvurAzerShapes shape,
                                               DezuvurAzerColors fillColor, std::function<void()>) {
    _tile = tile;
    _color = color;
    _shape = shape;
    _fillColor = fillColor;
    // Without a tile, hatch 2 lies between the pivots and shoots straight ahead; MudballFired then
    // creates no ball, though the label's end still calls FormMudball.
    PlayShootAnimation(tile ? tile->_hatch : 2);
}

const char* MudBallMachineDiskController::ShootLabel(int hatchNumber) {
    if (hatchNumber <= PIVOT_LEFT) return SHOOT_LEFT;
    if (hatchNumber >= PIVOT_RIGHT) return SHOOT_RIGHT;
    return SHOOT_CENTER;
}

void MudBallMachineDiskController::PlayShootAnimation(int hatchNumber) {
    const std::string label = ShootLabel(hatchNumber);
    GoToAndPlay(label, label + "_end", false, [] { DezuvurAzerController::FormMudball(); });
}

void MudBallMachineDiskController::MudballFired() {
    DezuvurAzerTile* tile = _tile.get();
    if (!tile) return;
    // Without a spawn point the ball starts at the disk itself.
    const Vector3 from = _fireSpawnPosition ? _fireSpawnPosition->transform()->position() : transform()->position();
    const Vector3 to = tile->transform()->position();
    MudballController::CreateMudball(_color, _shape, _fillColor, {from.x, from.y}, {to.x, to.y});
}

// ---- The launch arrow's look ----

void DezuvurAzerArrowButton::Awake() { _animator = gameObject()->GetComponent<Animator>(); }

// A trigger waits until a transition takes it: one set for the state the arrow is in already
// would fire later, after the other trigger, and undo it.
void DezuvurAzerArrowButton::Idle() {
    Animator* a = _animator.get();
    if (!a) return;
    a->ResetTrigger(HIGHLIGHT_ANIMATION_TRIGGER);
    if (Highlighted()) a->SetTrigger(IDLE_ANIMATION_TRIGGER);
}

void DezuvurAzerArrowButton::Highlight() {
    Animator* a = _animator.get();
    if (!a) return;
    a->ResetTrigger(IDLE_ANIMATION_TRIGGER);
    if (!Highlighted()) a->SetTrigger(HIGHLIGHT_ANIMATION_TRIGGER);
}

void DezuvurAzerArrowButton::Clicked() { Highlight(); }
void DezuvurAzerArrowButton::Hover() { Idle(); }

bool DezuvurAzerArrowButton::Highlighted() const {
    const Animator* a = _animator.get();
    // This is the state the animator is in, not the trigger last set, so it changes only once the
    // transition is taken.
    return a && a->currentState() == HIGHLIGHT_STATE;
}

void DezuvurAzerArrowButton::Update() {
    Graphic* glow = _glow.get();
    if (!glow) return;
    const Selectable* button = _button.get();
    const bool on = Highlighted() && (!button || button->IsInteractable());
    // The sine is scaled to 0..1, one cycle per GLOW_PERIOD: at 0.3 s the pulse is 1 and alpha
    // 1.0, at 0.9 s it is 0 and alpha 0.45.
    const float pulse = 0.5f + 0.5f * std::sin(static_cast<float>(Time::time) * 6.2831853f / GLOW_PERIOD);
    Color c = glow->color;
    c.a = on ? 0.45f + 0.55f * pulse : 0.0f;
    glow->color = c;
}

// ---- The toggles ----

void MudballMachineToggleButton::Awake() {
    if (Toggle* toggle = gameObject()->GetComponent<Toggle>())
        toggle->onValueChanged.AddPersistentListener([this](bool value) { OnValueChanged(value); });
}

void MudballMachineToggleButton::OnValueChanged(bool value) {
    // _previousValue starts false, so a first report of "off" does nothing. Turning off is
    // recorded too, or the next "on" would not count as a change.
    if (value == _previousValue) return;
    _previousValue = value;
    if (value) TurnedOn();
}

void MudballMachineBallColorButton::TurnedOn() { DezuvurAzerController::BallColorChanged(_color); }
void MudballMachineShapeButton::TurnedOn() { DezuvurAzerController::ShapeChanged(_shape); }
void MudballMachineShapeColorButton::TurnedOn() { DezuvurAzerController::ShapeColorChanged(_color); }

}  // namespace wbn
