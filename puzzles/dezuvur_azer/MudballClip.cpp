/*
 * Plays the ball being made in the machine as a chain of clip animations: forming, painting the
 * body, stamping a shape and painting that shape. MudballClipController fronts the body, nozzle
 * and stamp, and the splat arm is driven separately. Each step stores a callback, plays a labelled
 * range and runs the callback at its end, which lets the caller start the next step from there. A
 * missing part or a colour with nothing to paint still runs the callback, so the chain doesn't
 * stall.
 */
#include "puzzles/dezuvur_azer/MudballClip.h"

#include "platform/clips/MovieClip.h"
#include "platform/ui/TextCase.h"
#include "shell/SecondaryAudioController.h"

namespace wbn {

using namespace platform;

namespace {

// Takes the callback out before running it, so that it runs once even when it starts the next step.
void RunOnce(MudballCallback& callback) {
    // Clearing must come before the call: if run() starts another step, that step stores its own
    // callback in the same slot, and clearing afterwards would erase it.
    MudballCallback run = std::move(callback);
    callback = nullptr;
    if (run) run();
}

std::size_t ColorIndex(DezuvurAzerColors color) {
    const int c = static_cast<int>(color);
    // Out-of-range colours share the None slot: 2 stays 2, while -1 and 7 both become 5. The label
    // tables indexed with this therefore need an entry at 5.
    return static_cast<std::size_t>(c >= 0 && c < dezuvur::kValues ? c : dezuvur::kNone);
}

}  // namespace

// ---- The ball's body ----

void MudballBaseController::InitMovieClip() {
    EntityAnimationController::InitMovieClip();
    if (MovieClip* clip = Clip()) clip->Stop();
}

void MudballBaseController::PlayFormingAnimation(MudballCallback callback) {
    _callback = std::move(callback);
    const std::string& label = _frameLables[static_cast<int>(Lables::Form_Ball)];
    // A range runs from a label to the same label with "_end" added, a naming rule the clips must
    // follow.
    GoToAndPlay(label, label + "_end", false, [this] { FormingAnimationFinished(); });
}

void MudballBaseController::FormingAnimationFinished() {
    GoToAndStop(_frameLables[static_cast<int>(Lables::Formed_Ball)]);
    // This picks the ColorLayers overload, which applies None to the layers and so clears the
    // colour of an earlier ball. The DezuvurAzerColors overload would return without touching
    // them.
    SetColor(ColorLayers::None);
    RunOnce(_callback);
}

void MudballBaseController::SetColor(DezuvurAzerColors color) {
    // None means no change here: the body keeps the layer it shows.
    if (color == DezuvurAzerColors::None) return;
    SetColor(static_cast<ColorLayers>(ColorIndex(color)));
}

void MudballBaseController::SetColor(ColorLayers layer) {
    MovieClip* clip = Clip();
    if (!clip) return;
    for (std::size_t i = 0; i < _colorNames.size(); ++i)
        if (MovieClip* child = clip->GetChildByName(_colorNames[i]))
            child->SetVisible(static_cast<int>(i) == static_cast<int>(layer));
}

// Reads the colour back from the clip instead of a stored field: the first visible child in
// _colorNames order decides, and None is the answer when there is no clip or no visible child.
MudballBaseController::ColorLayers MudballBaseController::ShownColor() {
    MovieClip* clip = Clip();
    if (!clip) return ColorLayers::None;
    for (std::size_t i = 0; i < _colorNames.size(); ++i)
        if (MovieClip* child = clip->GetChildByName(_colorNames[i]); child && child->visible())
            return static_cast<ColorLayers>(i);
    return ColorLayers::None;
}

void MudballBaseController::PlayStartAnimation() { GoToAndStop(_frameLables[0]); }
void MudballBaseController::PlayBallFly() { GoToAndStop(_frameLables[2]); }
void MudballBaseController::PlayBigBallSplat() { GoToAndStop(_frameLables[3]); }
void MudballBaseController::PlayerSmallBallSplat() { GoToAndStop(_frameLables[4]); }
void MudballBaseController::Hide() { SetFrameAndStop(0); }

// ---- The paint nozzle ----

void MudballPaintController::InitMovieClip() {
    EntityAnimationController::InitMovieClip();
    if (MovieClip* clip = Clip()) clip->Stop();
}

void MudballPaintController::PlayBallPaintAnimation(DezuvurAzerColors color, MudballCallback callback) {
    Paint(_ballFrameLables[ColorIndex(color)], std::move(callback));
}

void MudballPaintController::PlayShapePaintAnimation(DezuvurAzerColors color, MudballCallback callback) {
    Paint(_shapeFrameLables[ColorIndex(color)], std::move(callback));
}

void MudballPaintController::Paint(const std::string& label, MudballCallback callback) {
    // Stored before the check below because that branch finishes at once. The callback can
    // therefore run before the Play call returns, so callers must have their own state set
    // beforehand, as PaintBase and PaintShape do.
    _callback = std::move(callback);
    if (label == _ballFrameLables[dezuvur::kNone] || GetIndexOfFrameName(label + "_end") == 0) {
        // Nothing to paint: the chain goes on.
        PaintAnimationFinished();
        return;
    }
    GoToAndPlay(label, label + "_end", false, [this] { PaintAnimationFinished(); });
    // The second sound is started from the first one's callback. The paint step ends with the
    // animation and doesn't wait for either.
    SecondaryAudioController::PlayResource(
        SPIT_SFX, [] { SecondaryAudioController::PlayResource(GLOP_SFX, nullptr); }, "", this);
}

void MudballPaintController::PaintAnimationFinished() {
    // Idle comes first: the callback may start the next paint at once, and going idle after it
    // would cut that animation off.
    PlayIdleAnimation();
    RunOnce(_callback);
}

void MudballPaintController::PlayIdleAnimation() { GoToAndStop(_ballFrameLables[dezuvur::kNone]); }
void MudballPaintController::Hide() { SetFrameAndStop(0); }

// ---- The shape stamp ----

void MudballShapeController::InitMovieClip() {
    EntityAnimationController::InitMovieClip();
    SetShapeAndColor(DezuvurAzerShapes::None, DezuvurAzerColors::None);
}

std::string MudballShapeController::Label(DezuvurAzerShapes shape, DezuvurAzerColors color) const {
    // The member names in lower case: a shape None reads "none", so None and None is "none_none".
    return ToLowerCase(dezuvur::ShapeName(static_cast<int>(shape))) + "_" + _frameLables[ColorIndex(color)];
}

void MudballShapeController::SetShape(DezuvurAzerShapes shape) {
    // Combines the new shape with the remembered colour, as SetColor does with the remembered
    // shape, so the two can be set in either order.
    GoToAndStop(Label(shape, _color));
    _shape = shape;
}

void MudballShapeController::SetColor(DezuvurAzerColors color) {
    GoToAndStop(Label(_shape, color));
    _color = color;
}

void MudballShapeController::SetShapeAndColor(DezuvurAzerShapes shape, DezuvurAzerColors color) {
    _shape = shape;
    _color = color;
    // One None is enough to blank the stamp, but both values are still remembered: after Star with
    // None the clip shows "none_none", and a later SetColor builds its label from Star.
    const bool none = shape == DezuvurAzerShapes::None || color == DezuvurAzerColors::None;
    GoToAndStop(none ? "none_none" : Label(shape, color));
}

void MudballShapeController::Hide() { SetFrameAndStop(0); }

// ---- The arm that presses the stamp in ----

void MudballSplatArmController::InitMovieClip() {
    EntityAnimationController::InitMovieClip();
    MovieClip* clip = Clip();
    // Initialising again with the same clip must not add a second listener, or one landing would
    // be reported twice.
    if (!clip || listened_.get() == clip) return;
    listened_ = clip;
    landedToken_ = clip->AddEventListener(LANDED_EVENT, [this](const ClipEvent&) { SplatArmLanded(); });
}

void MudballSplatArmController::CleanupMovieClip() {
    // The listener captures this controller, so it is taken off the clip before the base class
    // cleans up.
    if (MovieClip* clip = listened_.get()) clip->RemoveEventListener(LANDED_EVENT, landedToken_);
    listened_ = nullptr;
    EntityAnimationController::CleanupMovieClip();
}

// The two callbacks mark different moments: the first waits for the clip's landed event in the
// middle of the movement, the second for the end of the range. A repeated event does nothing,
// because RunOnce has emptied the slot.
void MudballSplatArmController::PlaySplatAnimation(MudballCallback splatCallback, MudballCallback finishedCallback) {
    _callback = std::move(splatCallback);
    GoToAndPlay(SPLAT_ARM_LABEL, std::string(SPLAT_ARM_LABEL) + "_end", false, std::move(finishedCallback));
}

void MudballSplatArmController::SplatArmLanded() { RunOnce(_callback); }

// ---- The ball view as one ----

void MudballClipController::FormMudball(MudballCallback callback) {
    // A new ball starts without a shape colour, so the previous ball's must not carry over.
    _shapeColor = DezuvurAzerColors::None;
    if (MudballShapeController* shape = _shapeController.get()) shape->SetColorLabel(DezuvurAzerColors::None);
    if (MudballBaseController* base = _baseController.get())
        base->PlayFormingAnimation(std::move(callback));
    else if (callback)
        callback();
}

void MudballClipController::PaintBase(DezuvurAzerColors color, MudballCallback callback) {
    _baseColor = color;
    // PaintBase and PaintShape share this one slot, so a paint step has to finish before the next
    // begins; starting early would replace the waiting callback and it would never run.
    _callback = std::move(callback);
    if (MudballPaintController* paint = _paintController.get())
        paint->PlayBallPaintAnimation(color, WhileAlive(this, &MudballClipController::BallPaintFinished));
    else
        BallPaintFinished();
}

void MudballClipController::BallPaintFinished() {
    // The body changes colour only when the nozzle is done. After PaintBase with None, SetColor
    // returns early and the chain continues with the body as it was.
    if (MudballBaseController* base = _baseController.get()) base->SetColor(_baseColor);
    RunCallback();
}

void MudballClipController::PaintShape(DezuvurAzerColors color, MudballCallback callback) {
    _shapeColor = color;
    _callback = std::move(callback);
    if (MudballPaintController* paint = _paintController.get())
        paint->PlayShapePaintAnimation(color, WhileAlive(this, &MudballClipController::ShapePaintFinished));
    else
        ShapePaintFinished();
}

void MudballClipController::ShapePaintFinished() {
    // The stamp takes its colour after the paint animation, on the shape set by ChangeShape; the
    // caller's callback comes last and so finds the finished picture.
    if (MudballShapeController* shape = _shapeController.get()) shape->SetColor(_shapeColor);
    RunCallback();
}

void MudballClipController::RunCallback() { RunOnce(_callback); }

void MudballClipController::ChangeShape(DezuvurAzerShapes shape) {
    if (MudballShapeController* view = _shapeController.get()) view->SetShape(shape);
}

// Sends each part that exists to frame 0. Stored colours and a waiting callback are left as they
// are.
void MudballClipController::Hide() {
    if (MudballBaseController* base = _baseController.get()) base->Hide();
    if (MudballPaintController* paint = _paintController.get()) paint->Hide();
    if (MudballShapeController* shape = _shapeController.get()) shape->Hide();
}

}  // namespace wbn
