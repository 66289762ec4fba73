#pragma once
// The Dezuvur Azer mud machine: it fills its container with the puzzle's mud
// (one unit per ball), forms one ball at a time (the arm stamps the shape in,
// the coil turns, the nozzle paints the ball and at the hard levels the shape),
// lets the player choose the ball's colour, shape and (levels 2 and 3) fill
// colour on three rows of toggles, and fires through its turning disk when the
// player presses its launch arrow. It talks to the puzzle through
// DezuvurAzerController's static operations.
//
// Contracts:
// - Before Initalize every control is off and attribute changes are ignored.
// - The fill ends with the puzzle's first catapult refill and the first ball;
//   every later ball is formed at the end of a shot. A ball takes one unit; with
//   none left the machine reports MudEmpty instead.
// - The toggles come back (interactable) only when a ball is ready; firing turns
//   them and the launch arrow off. The puzzle decides when the arrow comes on.
// - The pump sounds loop 1a, 1b, ... 1f, 1b ... until the fill ends.
// - A ball's id is "{colour + 1}{shape + 1}" and then the fill colour + 1 at
//   levels 2 and 3, "0" below (a blue square at level 0 is 110).
#include <functional>
#include <string>
#include <vector>

#include "actors/EntityAnimationController.h"
#include "platform/object/Object.h"
#include "puzzles/dezuvur_azer/DezuvurAzerConfig.h"
#include "puzzles/dezuvur_azer/DezuvurAzerTypes.h"

namespace wbn::platform {
class Button;
class SpriteRenderer;
class Toggle;
}  // namespace wbn::platform

namespace wbn {

class DezuvurAzerArrowButton;
class DezuvurAzerTile;
class MudballClipController;
class MudballMachineCrystalController;
class MudBallMachineDiskController;
class MudballSplatArmController;

class MudballMachineController : public EntityAnimationController {
public:
    static constexpr const char* PIPE1_SLURP_LABEL = "pipe1_slurp";
    static constexpr const char* PIPE2_SLURP_LABEL = "pipe2_slurp";
    static constexpr const char* COIL_MOVE_LABEL = "coil_move";
    static constexpr float FILL_TICK_SECONDS = 0.3125f;
    static inline const std::vector<std::string> PUMP_SFX{
        "swf/DezuvurAzer/audio/NETmudpump1a", "swf/DezuvurAzer/audio/NETmudpump1b",
        "swf/DezuvurAzer/audio/NETmudpump1c", "swf/DezuvurAzer/audio/NETmudpump1d",
        "swf/DezuvurAzer/audio/NETmudpump1e", "swf/DezuvurAzer/audio/NETmudpump1f"};

    // Editor-set.
    platform::Ref<MudballSplatArmController> _splatArmController;
    platform::Ref<MudballClipController> _mudballController;
    platform::Ref<MudballMachineCrystalController> _crystalController;
    platform::Ref<MudBallMachineDiskController> _diskController;
    platform::Ref<DezuvurAzerArrowButton> _arrowButton;
    platform::Ref<platform::GameObject> colorGroup;
    platform::Ref<platform::GameObject> shapeGroup;
    platform::Ref<platform::GameObject> shapeColorGroup;
    platform::Ref<platform::Button> arrowButton;
    platform::Ref<platform::SpriteRenderer> hardButtonCoverUp;
    int level = 0;  // the puzzle's level (set by the puzzle before Initalize)

    void Start() override;
    void InitMovieClip() override;

    void Initalize(const DezuvurAzerConfig& config);
    void FillMudContainer(int attempts);
    void CreateMudball();
    int GetMudLevel() const;
    void ChangeBallColor(DezuvurAzerColors color, std::function<void()> callback);
    void ChangeShape(DezuvurAzerShapes shape, std::function<void()> callback);
    void ChangeShapeColor(DezuvurAzerColors color, std::function<void()> callback);
    void FireMudball(DezuvurAzerTile* tile, DezuvurAzerColors color, DezuvurAzerShapes shape,
                     DezuvurAzerColors fillColor, std::function<void()> callback = nullptr);
    void EnableMachineButtons() { SetMachineButtons(true); }
    void DisableMachineButtons() { SetMachineButtons(false); }
    void EnableArrowButton() { SetArrowButton(true); }
    void DisableArrowButton() { SetArrowButton(false); }
    void EnableAllButtons();
    void DisableAllButtons();
    void HighlightArrowButton();
    void ArrowButtonPressed();
    std::string BallToTraceHavenID() const;

    // The ball's attributes now.
    DezuvurAzerColors Color() const { return _color; }
    DezuvurAzerShapes Shape() const { return _shape; }
    DezuvurAzerColors ShapeColor() const { return _shapeColor; }
    bool Initialized() const { return _initialized; }
    bool ContainerFilled() const { return _containerFilled; }
    bool ArrowOn() const;
    bool MachineButtonsOn() const { return buttonsOn_; }
    // The toggles of a row in child order (colour, shape, fill colour).
    static std::vector<platform::Toggle*> Toggles(const platform::Ref<platform::GameObject>& group);

private:
    void OnContainerFilled();
    void SFXClipFinished();
    void MudballFormed();
    void SplatLanded();
    void ArmFinished();
    void CoilFinished();
    void ColorFinished();
    void ShapeColorFinished();
    void BallReady();
    void SetMachineButtons(bool on);
    void SetArrowButton(bool on);
    static void TurnOn(const platform::Ref<platform::GameObject>& group, int index);

    bool _initialized = false;
    DezuvurAzerColors _shapeColor = DezuvurAzerColors::None;
    DezuvurAzerShapes _shape = DezuvurAzerShapes::None;
    DezuvurAzerColors _color = DezuvurAzerColors::None;
    int _pumpSFXIndex = 0;
    bool _containerFilled = false;
    bool buttonsOn_ = false;
};

}  // namespace wbn
