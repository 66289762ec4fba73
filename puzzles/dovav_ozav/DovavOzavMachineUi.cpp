/*
 * Builds the canvas with the entree machine's controls and hands them to the machine controller.
 * BuildMachineUi places five pizza toggles, three sundae toggles and the submit button with its
 * glow around named points of the layout object, so those points decide the positions while the
 * constants here decide the sizes.
 */
#include "puzzles/dovav_ozav/DovavOzavMachineUi.h"

#include <string>

#include "actors/SceneLayout.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilder.h"
#include "puzzles/dovav_ozav/DovavOzavEntreeMachine.h"
#include "shell/UiBuild.h"

namespace wbn {

using namespace platform;

namespace {

constexpr float kToggleSide = 120;
constexpr float kSocketSide = 132;
constexpr float kSubmitSide = 180;
constexpr float kGlowSide = 240;
constexpr int kCanvasOrder = 0;  // under the HUD and its dialogs
// The index ties each icon to the layout point and the machine button of the same number. A
// changed order here changes which picture a button shows, not which topping it stands for.
const char* const kPizzaIcons[] = {"Pineapple", "Pepper", "Pepperoni", "Mushroom", "Cheese"};
const char* const kSundaeIcons[] = {"Whip", "Sprinkles", "Fudge"};

Rect Around(GameObject* layout, const std::string& point, float side) {
    return SquareAroundLayoutPoint(layout, point, side);
}

Image* Picture(Transform* parent, const std::string& name, const Rect& r, const std::string& art, bool presses) {
    return shellui::MakePicture(parent, name, r, "art/DovavOzav/" + art, presses);
}

ToggleExtended* MakeToggle(Transform* canvas, GameObject* layout, const std::string& point, const std::string& icon) {
    // The holder carries the toggle's socket, so that a level without the topping shows no empty hole.
    GameObject* holder = ui::CreateElement(canvas, point, Around(layout, point, kSocketSide));
    Picture(holder->transform(), "Socket", {0, 0, kSocketSide, kSocketSide}, "ToggleSocket", false);
    // Centres the toggle in its socket: (132 - 120) / 2 leaves 6 on each side.
    const float inset = (kSocketSide - kToggleSide) / 2;
    GameObject* go = ui::CreateElement(holder->transform(), "Toggle", {inset, inset, kToggleSide, kToggleSide});
    // Of the toggle's pictures only the tile takes presses; the icon and the mark are made
    // without.
    Image* tile = Picture(go->transform(), "Tile", {0, 0, kToggleSide, kToggleSide}, "ToggleTile", true);
    Picture(go->transform(), "Picture", {16, 16, kToggleSide - 32, kToggleSide - 32}, "Icon" + icon, false);
    Image* mark = Picture(go->transform(), "On", {0, 0, kToggleSide, kToggleSide}, "ToggleOn", false);
    auto* toggle = go->AddComponent<ToggleExtended>();
    toggle->targetGraphic = tile;
    toggle->graphic = mark;
    // Called after both graphics are assigned, so that they can take on the toggle's starting
    // state.
    toggle->UpdateVisualState();
    return toggle;
}

}  // namespace

void BuildMachineUi(DovavOzavEntreeMachineController& machine, GameObject* root, GameObject* layout) {
    GameObject* canvas = ui::CreateCanvas("Entree Machine Buttons", kCanvasOrder, root->transform());
    // Buttons are appended in index order, so the machine's lists should be empty before this
    // call.
    for (int i = 0; i < 5; ++i)
        machine.pizzaButtons.emplace_back(
            MakeToggle(canvas->transform(), layout, "PizzaToggle" + std::to_string(i), kPizzaIcons[i]));
    for (int i = 0; i < 3; ++i)
        machine.sundaeButtons.emplace_back(
            MakeToggle(canvas->transform(), layout, "SundaeToggle" + std::to_string(i), kSundaeIcons[i]));
    Image* face = Picture(canvas->transform(), "Submit", Around(layout, "Submit", kSubmitSide), "Submit", true);
    auto* submit = face->gameObject()->AddComponent<Button>();
    submit->targetGraphic = face;
    machine.submitButton = submit;
    // Shares the button's centre and reaches (240 - 180) / 2 = 30 beyond it on each side. It takes
    // no presses, which leaves them to the button.
    Image* glow = Picture(canvas->transform(), "Submit Glow", Around(layout, "Submit", kGlowSide), "SubmitGlow", false);
    glow->color = machine.submitButtonHighlightOff;
    machine.submitButtonHighlight = glow;
}

}  // namespace wbn
