#pragma once
// The Dovav Ozav entree machine: one toggle per topping the level offers, a
// display of the entree being composed, and a submit button that flashes while
// it takes clicks and something has changed, and launches the entree towards
// the waiting deliverer. It keeps the codes of every entree that has been in
// play (the level 3 pit entrees, then each one submitted), from which the
// research records count instance numbers, and writes the selection, removal
// and delivery records.
//
// Contracts:
// - Toggles work at any time, also while a delivery runs; the submit button
//   takes clicks only while the puzzle controller allows input (OnInputToggle).
// - A toggle's value change composes the entree and writes one record; the
//   reset after a submit clears the toggles without records or sounds.
// - A click on a toggle plays one of _buttonSoundPaths; with none listed it is
//   silent.
// - The composed entree lives for the whole puzzle.
#include <optional>
#include <string>
#include <vector>

#include "actors/SortedEntityAnimationController.h"
#include "platform/object/Math.h"
#include "platform/object/Object.h"
#include "puzzles/dovav_ozav/DovavOzavEntree.h"

namespace wbn::platform {
class Button;
class Image;
class ToggleExtended;
}  // namespace wbn::platform

namespace wbn {

class DovavOzavEntreeView;

class DovavOzavEntreeMachineAnimationController : public SortedEntityAnimationController {
public:
    void LaunchPizza() { GoToAndPlay("newpizza", "newpizza_end", false); }
};

class DovavOzavEntreeMachineController : public platform::Component {
public:
    static constexpr int kMachineLocation = 186;   // PIZZA_MACHINE
    static constexpr int kDeliveryLocation = 187;  // MEAL_DELIVERY
    static constexpr float kFlashOffset = 0.1f;

    std::vector<platform::Ref<platform::ToggleExtended>> pizzaButtons;
    std::vector<platform::Ref<platform::ToggleExtended>> sundaeButtons;
    platform::Ref<platform::Button> submitButton;
    platform::Ref<platform::Image> submitButtonHighlight;
    platform::Ref<DovavOzavEntreeView> entreeDisplay;
    platform::Ref<DovavOzavEntreeMachineAnimationController> entreeMachineAnimation;
    platform::Ref<platform::GameObject> entreeLaunchPosition;
    std::vector<std::string> _buttonSoundPaths;
    int _generatedPizzaCount = 0;
    bool shouldFlash = false;
    float flashPingPong = 0;
    platform::Color submitButtonHighlightOn{1, 1, 1, 1};
    platform::Color submitButtonHighlightOff{1, 1, 1, 0};
    bool _togglesAreResetting = false;
    std::vector<std::string> _previousEntrees;

    void Init();
    void InitButtonHandlers();
    void AddPizzaToppingButtons(int totalToppings);
    void AddSundaeToppingButtons(int totalToppings);
    DovavOzavEntree& CurrentlyConfiguredEntree();
    int GetInstanceIDOfEntree(const std::string& entreeString) const;
    void AddPreexistingPitEntree(const std::string& entreeString) { _previousEntrees.push_back(entreeString); }
    std::string PreviousEntrees() const;
    void HandleOnInputToggle(bool enabled);
    void StartSubmitFlash() { shouldFlash = true; }
    void StopSubmitFlash() { shouldFlash = false; }
    void UpdateDisplay();
    void OnEntreeMachinePizzaButtonClick(int topping, bool add);
    void OnEntreeMachineSundaeButtonClick(int topping, bool add);
    void OnSubmitButtonClicked();
    void ResetToggles();
    void PlayRandomButtonSound();
    void Update() override;

    // The submit button takes clicks now.
    bool SubmitInteractable() const;
    // The triangle wave of the flash: 0 to 1 in the first second, back to 0 in the next.
    static float FlashWave(double seconds);

private:
    void WireToggles(std::vector<platform::Ref<platform::ToggleExtended>>& toggles, bool pizza);
    void ChangeTopping(int topping, bool add, bool pizza);
    void SetHighlight(platform::Color c);

    std::optional<DovavOzavEntree> currentlyConfiguredEntree;
    bool submitWired_ = false;
};

}  // namespace wbn
