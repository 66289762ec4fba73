/*
 * Builds the mud machine's canvas: three rows of five toggles and the launch arrow with its glow.
 * BuildMachineUi makes the rows first, because each toggle looks up the ToggleGroup on its row,
 * then fills them and hands the rows to the machine. The launch button comes last and is wired
 * both ways: its click calls the machine, and the machine gets the button and its look. Places are
 * taken from named points of the layout object, so those names must match the ones built here.
 */
#include "puzzles/dezuvur_azer/DezuvurAzerMachineUi.h"

#include <string>

#include "actors/SceneLayout.h"
#include "platform/draw/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilder.h"
#include "puzzles/dezuvur_azer/MudballMachineController.h"
#include "puzzles/dezuvur_azer/MudballMachineParts.h"
#include "shell/ToggleImage.h"
#include "shell/UiBuild.h"

namespace wbn {

using namespace platform;

namespace {

constexpr float kToggleSide = 120;
// Centred on the 120 toggle, the 96 icon leaves a margin of (120 - 96) / 2 = 12 on each side.
constexpr float kIconSide = 96;
constexpr float kLaunchSide = 190;
// Larger than the launch face, so the glow shows (260 - 190) / 2 = 35 beyond it on each side.
constexpr float kGlowSide = 260;
constexpr int kCanvasOrder = 0;  // under the HUD and its dialogs
// The index into these names is also cast to the enum value, so their order must follow
// DezuvurAzerColors and DezuvurAzerShapes; a swap would show one colour and load another.
const char* const kColorNames[] = {"Blue", "Red", "Yellow", "Pink", "Green"};
const char* const kShapeNames[] = {"Square", "Triangle", "Star", "Circle", "Diamond"};

Rect Around(GameObject* layout, const std::string& point, float side) {
    return SquareAroundLayoutPoint(layout, point, side);
}

Image* Picture(Transform* parent, const std::string& name, const Rect& r, const std::string& art, bool presses) {
    return shellui::MakePicture(parent, name, r, "art/DezuvurAzer/" + art, presses);
}

// One toggle: its face while off (hidden while on), its lit face while on, its picture over both.
template <typename Handler>
Handler* MakeToggle(Transform* row, GameObject* layout, const std::string& point, const std::string& icon) {
    GameObject* go = ui::CreateElement(row, point, Around(layout, "Controls/" + point, kToggleSide));
    // Later children are drawn over earlier ones, so face, lit face and icon must be made in this
    // order.
    Image* face = Picture(go->transform(), "Face", {0, 0, kToggleSide, kToggleSide}, "ToggleUp", true);
    Image* lit = Picture(go->transform(), "On", {0, 0, kToggleSide, kToggleSide}, "ToggleOn", false);
    const float inset = (kToggleSide - kIconSide) / 2;
    Picture(go->transform(), "Picture", {inset, inset, kIconSide, kIconSide}, icon, false);
    auto* toggle = go->AddComponent<ToggleImage>();
    toggle->targetGraphic = face;
    toggle->graphic = lit;
    // The parent has to carry its ToggleGroup already, which Row sees to.
    toggle->SetGroup(row->gameObject()->GetComponent<ToggleGroup>());
    toggle->UpdateVisualState();
    // Returned so that the caller can set the colour or shape this toggle stands for.
    return go->AddComponent<Handler>();
}

GameObject* Row(Transform* canvas, const std::string& name) {
    // The row spans the whole canvas from its corner, so layout places work unchanged for the
    // toggles inside it.
    GameObject* row = ui::CreateElement(canvas, name, Rect(0, 0, 2048, 1536));
    // Pressing the toggle that is on leaves it on, so a choice once made can be changed but not
    // taken back.
    row->AddComponent<ToggleGroup>()->allowSwitchOff = false;
    return row;
}

void MakeLaunchButton(MudballMachineController& machine, Transform* canvas, GameObject* layout) {
    // Made before the face so that it lies behind it, and given alpha 0 below so that it starts
    // unseen.
    Image* glow =
        Picture(canvas, "Launch Glow", Around(layout, "Controls/LaunchButton", kGlowSide), "LaunchGlow", false);
    glow->color.a = 0;
    Image* face = Picture(canvas, "Launch", Around(layout, "Controls/LaunchButton", kLaunchSide), "LaunchButton", true);
    GameObject* go = face->gameObject();
    auto* button = go->AddComponent<Button>();
    button->targetGraphic = face;
    MudballMachineController* m = &machine;
    // The listener keeps a plain pointer, so the machine must live as long as this button can be
    // pressed.
    button->onClick.AddPersistentListener([m] { m->ArrowButtonPressed(); });
    auto* animator = go->AddComponent<Animator>();
    animator->AddState("idle");
    animator->AddState(DezuvurAzerArrowButton::HIGHLIGHT_STATE);
    // Both transitions start from any state, so either trigger works whatever is playing.
    animator->AddTransition({Animator::kAnyState,
                             DezuvurAzerArrowButton::HIGHLIGHT_STATE,
                             {AnimatorCondition::Trigger(DezuvurAzerArrowButton::HIGHLIGHT_ANIMATION_TRIGGER)}});
    animator->AddTransition(
        {Animator::kAnyState, "idle", {AnimatorCondition::Trigger(DezuvurAzerArrowButton::IDLE_ANIMATION_TRIGGER)}});
    animator->Play("idle");
    auto* look = go->AddComponent<DezuvurAzerArrowButton>();
    look->_glow = glow;
    look->_button = button;
    machine.arrowButton = button;
    machine._arrowButton = look;
}

}  // namespace

void BuildMachineUi(MudballMachineController& machine, GameObject* root, GameObject* layout) {
    GameObject* canvas = ui::CreateCanvas("Mud Machine Controls", kCanvasOrder, root->transform());
    GameObject* colors = Row(canvas->transform(), "Ball Colours");
    GameObject* shapes = Row(canvas->transform(), "Shapes");
    GameObject* fills = Row(canvas->transform(), "Fill Colours");
    for (int i = 0; i < 5; ++i) {
        const std::string n = std::to_string(i);
        // For i = 2 this takes the point "Controls/ColorToggle2" and the picture
        // "IconColorYellow", and stores colour 2; the shape beside it is the star.
        MakeToggle<MudballMachineBallColorButton>(colors->transform(), layout, "ColorToggle" + n,
                                                  std::string("IconColor") + kColorNames[i])
            ->_color = static_cast<DezuvurAzerColors>(i);
        MakeToggle<MudballMachineShapeButton>(shapes->transform(), layout, "ShapeToggle" + n,
                                              std::string("IconShape") + kShapeNames[i])
            ->_shape = static_cast<DezuvurAzerShapes>(i);
        MakeToggle<MudballMachineShapeColorButton>(fills->transform(), layout, "FillToggle" + n,
                                                   std::string("IconFill") + kColorNames[i])
            ->_color = static_cast<DezuvurAzerColors>(i);
    }
    machine.colorGroup = colors;
    machine.shapeGroup = shapes;
    machine.shapeColorGroup = fills;
    MakeLaunchButton(machine, canvas->transform(), layout);
}

}  // namespace wbn
