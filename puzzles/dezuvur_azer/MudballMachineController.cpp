/*
 * Drives the mud machine as a chain of callbacks, from filling the container through forming,
 * stamping and painting a ball to giving the controls back. Each step hands the next one on
 * through WhileAlive, so a late callback does nothing once the machine is gone. Most steps go
 * straight on when their part is not set. The chosen colour, shape and fill colour live in the
 * machine and are read when a step starts or lands, not when the ball is begun. The level must be
 * set before Initalize, which picks the first attributes and opens the Change methods.
 */
#include "puzzles/dezuvur_azer/MudballMachineController.h"

#include "platform/clips/MovieClip.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/object/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "puzzles/dezuvur_azer/DezuvurAzerController.h"
#include "puzzles/dezuvur_azer/MudballClip.h"
#include "puzzles/dezuvur_azer/MudballMachineParts.h"
#include "shell/SecondaryAudioController.h"
#include "shell/ToggleImage.h"

namespace wbn {

using namespace platform;

// ---- Start and set-up ----

void MudballMachineController::Start() {
    EntityAnimationController::Start();
    DisableAllButtons();
}

void MudballMachineController::InitMovieClip() {
    EntityAnimationController::InitMovieClip();
    if (MovieClip* clip = Clip()) clip->Stop();
}

// Children without a Toggle are skipped, so an index into the result counts toggles, not children.
// An unset group gives an empty list, and the loops over it do nothing.
std::vector<Toggle*> MudballMachineController::Toggles(const Ref<GameObject>& group) {
    std::vector<Toggle*> out;
    if (!group) return out;
    for (Transform* child : group->transform()->children())
        if (auto* toggle = child->gameObject()->GetComponent<Toggle>()) out.push_back(toggle);
    return out;
}

// The enum value serves as the index, so the toggles must stand in enum order. An index outside
// the row changes nothing.
void MudballMachineController::TurnOn(const Ref<GameObject>& group, int index) {
    const std::vector<Toggle*> toggles = Toggles(group);
    if (index < 0 || index >= static_cast<int>(toggles.size())) return;
    Toggle* toggle = toggles[static_cast<std::size_t>(index)];
    toggle->SetIsOn(true);
    if (auto* image = dynamic_cast<ToggleImage*>(toggle)) image->DisableTargetImage();
}

void MudballMachineController::Initalize(const DezuvurAzerConfig& config) {
    FillMudContainer(config._attempts);
    _color = static_cast<DezuvurAzerColors>(Random::Range(0, dezuvur::kValues));
    _shape = static_cast<DezuvurAzerShapes>(Random::Range(0, dezuvur::kValues));
    TurnOn(colorGroup, static_cast<int>(_color));
    TurnOn(shapeGroup, static_cast<int>(_shape));
    // Below the hard levels the third row is covered and its toggles are hidden, and _shapeColor
    // is not picked.
    if (!dezuvur::IsHardLevel(level)) {
        if (SpriteRenderer* cover = hardButtonCoverUp.get()) cover->SetEnabled(true);
        for (Toggle* toggle : Toggles(shapeColorGroup)) toggle->gameObject()->SetActive(false);
    } else {
        if (SpriteRenderer* cover = hardButtonCoverUp.get()) cover->SetEnabled(false);
        _shapeColor = static_cast<DezuvurAzerColors>(Random::Range(0, dezuvur::kValues));
        TurnOn(shapeColorGroup, static_cast<int>(_shapeColor));
    }
    // Set last: a Change call made while the toggles above are switched on returns at once and
    // starts no animation.
    _initialized = true;
}

// ---- Filling ----

void MudballMachineController::FillMudContainer(int attempts) {
    GoToAndPlay(PIPE1_SLURP_LABEL, std::string(PIPE1_SLURP_LABEL) + "_end", true);
    if (MudballMachineCrystalController* gauge = _crystalController.get())
        gauge->Fill(attempts, FILL_TICK_SECONDS, WhileAlive(this, &MudballMachineController::OnContainerFilled));
    else
        OnContainerFilled();
    // Without a gauge the container already counts as filled here, so the first pump sound plays
    // once and SFXClipFinished ends the loop.
    _pumpSFXIndex = 0;
    SecondaryAudioController::PlayResource(
        PUMP_SFX[0], [this] { SFXClipFinished(); }, "", this);
}

// Runs at the end of each pump sound, so the fill's end lets the current sound play out. After
// index 5, (5 + 1) % 6 gives 0, which is moved to 1: the opening sound is heard only at the start.
void MudballMachineController::SFXClipFinished() {
    if (_containerFilled) return;
    _pumpSFXIndex = (_pumpSFXIndex + 1) % static_cast<int>(PUMP_SFX.size());
    if (_pumpSFXIndex == 0) _pumpSFXIndex = 1;
    SecondaryAudioController::PlayResource(
        PUMP_SFX[static_cast<std::size_t>(_pumpSFXIndex)], [this] { SFXClipFinished(); }, "", this);
}

void MudballMachineController::OnContainerFilled() {
    // Must come before CreateMudball, which plays the second pipe on the same clip.
    GoToAndStop(PIPE1_SLURP_LABEL);
    DezuvurAzerController::MoveWumbelinsOntoCatapultOnInstance();
    CreateMudball();
    _containerFilled = true;
}

int MudballMachineController::GetMudLevel() const {
    const MudballMachineCrystalController* gauge = _crystalController.get();
    return gauge ? gauge->MudLevel() : 0;
}

// ---- Forming a ball ----

void MudballMachineController::CreateMudball() {
    MudballMachineCrystalController* gauge = _crystalController.get();
    // DeductMud is both the test and the payment, so it may be called only once per ball.
    if (!gauge || !gauge->DeductMud()) {
        DezuvurAzerController::MudEmpty();
        return;
    }
    GoToAndPlay(PIPE2_SLURP_LABEL, std::string(PIPE2_SLURP_LABEL) + "_end", true);
    if (MudballClipController* ball = _mudballController.get())
        ball->FormMudball(WhileAlive(this, &MudballMachineController::MudballFormed));
    else
        MudballFormed();
}

void MudballMachineController::MudballFormed() {
    // The first pipe's label also serves as the resting frame after the second pipe has run.
    GoToAndStop(PIPE1_SLURP_LABEL);
    ChangeShape(_shape, WhileAlive(this, &MudballMachineController::ArmFinished));
}

// Before Initalize has finished, the call is dropped together with its callback. The shape is
// stored before the arm moves, because SplatLanded reads _shape at the landing; a change made
// during the swing is therefore the one stamped.
void MudballMachineController::ChangeShape(DezuvurAzerShapes shape, std::function<void()> callback) {
    if (!_initialized) return;
    _shape = shape;
    if (MudballSplatArmController* arm = _splatArmController.get()) {
        arm->PlaySplatAnimation(WhileAlive(this, &MudballMachineController::SplatLanded), std::move(callback));
        return;
    }
    // Without an arm the stamp and the callback follow at once, in the order the arm would give
    // them.
    SplatLanded();
    if (callback) callback();
}

void MudballMachineController::SplatLanded() {
    if (MudballClipController* ball = _mudballController.get()) ball->ChangeShape(_shape);
}

// The coil turns only after the arm has finished, and painting starts only after the coil, since
// each waits for the other's callback.
void MudballMachineController::ArmFinished() {
    GoToAndPlay(COIL_MOVE_LABEL, std::string(COIL_MOVE_LABEL) + "_end", false,
                WhileAlive(this, &MudballMachineController::CoilFinished));
}

void MudballMachineController::CoilFinished() {
    ChangeBallColor(_color, WhileAlive(this, &MudballMachineController::ColorFinished));
}

// The clip controller receives the callback and runs it after painting; without one it runs here,
// so the chain still reaches ColorFinished.
void MudballMachineController::ChangeBallColor(DezuvurAzerColors color, std::function<void()> callback) {
    if (!_initialized) return;
    _color = color;
    if (MudballClipController* ball = _mudballController.get())
        ball->PaintBase(color, std::move(callback));
    else if (callback)
        callback();
}

// Only the hard levels have a fill colour to paint, so below them the ball is ready now.
void MudballMachineController::ColorFinished() {
    if (!dezuvur::IsHardLevel(level)) {
        BallReady();
        return;
    }
    ChangeShapeColor(_shapeColor, WhileAlive(this, &MudballMachineController::ShapeColorFinished));
}

void MudballMachineController::ChangeShapeColor(DezuvurAzerColors color, std::function<void()> callback) {
    if (!_initialized) return;
    _shapeColor = color;
    if (MudballClipController* ball = _mudballController.get())
        ball->PaintShape(color, std::move(callback));
    else if (callback)
        callback();
}

void MudballMachineController::ShapeColorFinished() { BallReady(); }

void MudballMachineController::BallReady() {
    // The toggles come on before the puzzle is told, so whatever the puzzle then does to the
    // controls has the last word. The launch arrow is left alone.
    EnableMachineButtons();
    DezuvurAzerController::MudballFormed();
}

// ---- Firing ----

void MudballMachineController::FireMudball(DezuvurAzerTile* tile, DezuvurAzerColors color, DezuvurAzerShapes shape,
                                           DezuvurAzerColors fillColor, std::function<void()> callback) {
    if (MudBallMachineDiskController* disk = _diskController.get())
        disk->FireMudball(tile, color, shape, fillColor, std::move(callback));
}

void MudballMachineController::ArrowButtonPressed() {
    DezuvurAzerController::ArrowButtonPressed(_color, _shape, _shapeColor);
}

// The digits are the enum values plus one. At a hard level, colour 2, shape 0 and fill colour 4
// give "315"; below it the same ball gives "310".
std::string MudballMachineController::BallToTraceHavenID() const {
    std::string id = std::to_string(static_cast<int>(_color) + 1) + std::to_string(static_cast<int>(_shape) + 1);
    id += dezuvur::IsHardLevel(level) ? std::to_string(static_cast<int>(_shapeColor) + 1) : "0";
    return id;
}

// ---- Controls ----

void MudballMachineController::SetMachineButtons(bool on) {
    // Remembers the last request for MachineButtonsOn, even when the rows hold no toggles.
    buttonsOn_ = on;
    for (const auto* group : {&colorGroup, &shapeGroup, &shapeColorGroup})
        for (Toggle* toggle : Toggles(*group)) toggle->SetInteractable(on);
}

void MudballMachineController::SetArrowButton(bool on) {
    if (Button* button = arrowButton.get()) button->SetInteractable(on);
}

// Unlike the toggles' flag, this reads the button itself; with no button the arrow counts as off.
bool MudballMachineController::ArrowOn() const {
    const Button* button = arrowButton.get();
    return button && button->interactable();
}

void MudballMachineController::EnableAllButtons() {
    EnableMachineButtons();
    EnableArrowButton();
}

void MudballMachineController::DisableAllButtons() {
    DisableMachineButtons();
    DisableArrowButton();
}

// Goes through _arrowButton, a separate reference from the arrowButton that SetArrowButton
// switches.
void MudballMachineController::HighlightArrowButton() {
    if (DezuvurAzerArrowButton* arrow = _arrowButton.get()) arrow->Highlight();
}

}  // namespace wbn
