/*
 * Runs the composing and delivery of an entree. Toggle changes and the two click handlers meet in
 * ChangeTopping, which edits the one composed entree, redraws the display, asks for the submit
 * flash and sends a record. Submitting copies that entree into a new view for the puzzle
 * controller, sends the delivery record, stores the code and then switches the toggles off. The
 * records count instances from _previousEntrees, so a code is stored only after its own record.
 * Update turns shouldFlash into the button highlight frame by frame.
 */
#include "puzzles/dovav_ozav/DovavOzavEntreeMachine.h"

#include <algorithm>
#include <cmath>

#include "platform/object/Log.h"
#include "platform/object/Random.h"
#include "platform/object/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Toggle.h"
#include "puzzles/dovav_ozav/DovavOzavController.h"
#include "puzzles/dovav_ozav/DovavOzavEntreeView.h"
#include "puzzles/frame/PuzzleRecord.h"

namespace wbn {

using namespace platform;

namespace {

// Machine records name no creature, so "instanceID" counts no look-alikes in a party.
PuzzleRecord MachineRecord(WBNLogEventType type) {
    static const PartyRecords kNoParty;
    return PuzzleRecord(type, kNoParty);
}

Color Blend(Color a, Color b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
}

}  // namespace

void DovavOzavEntreeMachineController::Init() {
    if (DovavOzavController* puzzle = DovavOzavController::Instance())
        puzzle->OnInputToggle.Add([this](bool enabled) { HandleOnInputToggle(enabled); });
    InitButtonHandlers();
    SetHighlight(submitButtonHighlightOff);
}

void DovavOzavEntreeMachineController::WireToggles(std::vector<Ref<ToggleExtended>>& toggles, bool pizza) {
    for (std::size_t i = 0; i < toggles.size(); ++i) {
        ToggleExtended* toggle = toggles[i].get();
        if (!toggle) continue;
        toggle->SetIsOn(false);
        // The parent object is hidden, not the toggle itself; AddPizzaToppingButtons and
        // AddSundaeToppingButtons bring back the first n.
        if (Transform* holder = toggle->transform()->parent()) holder->gameObject()->SetActive(false);
        // The list index decides the topping, so the toggles must be listed in enumeration order:
        // index 3 gives 8, which is MUSHROOM in the pizza list.
        const int bit = 1 << i;
        toggle->RemoveAllListenersExtended();
        toggle->onValueChanged.AddListener([this, bit, pizza](bool on) { ChangeTopping(bit, on, pizza); });
        toggle->onClicked.AddListener([this](bool) { PlayRandomButtonSound(); });
    }
}

void DovavOzavEntreeMachineController::InitButtonHandlers() {
    WireToggles(pizzaButtons, true);
    WireToggles(sundaeButtons, false);
    // The flag keeps the click handler single if InitButtonHandlers runs again; a second handler
    // would submit twice per click.
    if (Button* submit = submitButton.get(); submit && !submitWired_) {
        submit->onClick.AddListener([this] { OnSubmitButtonClicked(); });
        submitWired_ = true;
    }
    UpdateDisplay();
}

// Shows the first n and hides none, so a smaller n later leaves the earlier ones up. An n beyond
// the list is cut to its size.
void DovavOzavEntreeMachineController::AddPizzaToppingButtons(int n) {
    for (int i = 0; i < n && i < static_cast<int>(pizzaButtons.size()); ++i)
        if (ToggleExtended* t = pizzaButtons[static_cast<std::size_t>(i)].get())
            if (Transform* holder = t->transform()->parent()) holder->gameObject()->SetActive(true);
}

void DovavOzavEntreeMachineController::AddSundaeToppingButtons(int n) {
    for (int i = 0; i < n && i < static_cast<int>(sundaeButtons.size()); ++i)
        if (ToggleExtended* t = sundaeButtons[static_cast<std::size_t>(i)].get())
            if (Transform* holder = t->transform()->parent()) holder->gameObject()->SetActive(true);
}

DovavOzavEntree& DovavOzavEntreeMachineController::CurrentlyConfiguredEntree() {
    if (!currentlyConfiguredEntree) currentlyConfiguredEntree = DovavOzavEntree();
    return *currentlyConfiguredEntree;
}

// Counts the earlier uses of the code; callers add 1 for the entree at hand. With the code stored
// twice, the record says 3.
int DovavOzavEntreeMachineController::GetInstanceIDOfEntree(const std::string& code) const {
    return static_cast<int>(std::count(_previousEntrees.begin(), _previousEntrees.end(), code));
}

std::string DovavOzavEntreeMachineController::PreviousEntrees() const {
    std::string out;
    for (std::size_t i = 0; i < _previousEntrees.size(); ++i) out += (i ? "," : "") + _previousEntrees[i];
    return out;
}

bool DovavOzavEntreeMachineController::SubmitInteractable() const {
    const Button* submit = submitButton.get();
    return submit && submit->interactable();
}

void DovavOzavEntreeMachineController::HandleOnInputToggle(bool enabled) {
    if (Button* submit = submitButton.get()) submit->SetInteractable(enabled);
    if (!enabled) StopSubmitFlash();
}

void DovavOzavEntreeMachineController::UpdateDisplay() {
    if (DovavOzavEntreeView* display = entreeDisplay.get()) display->UpdateEntree(CurrentlyConfiguredEntree());
}

void DovavOzavEntreeMachineController::OnEntreeMachinePizzaButtonClick(int topping, bool add) {
    ChangeTopping(topping, add, true);
}

void DovavOzavEntreeMachineController::OnEntreeMachineSundaeButtonClick(int topping, bool add) {
    ChangeTopping(topping, add, false);
}

void DovavOzavEntreeMachineController::ChangeTopping(int topping, bool add, bool pizza) {
    DovavOzavEntree& entree = CurrentlyConfiguredEntree();
    const WBNLogEventType select = pizza ? WBNLogEventType::SELECT_PIZZA_TOPPING : WBNLogEventType::SELECT_ICE_CREAM_TOPPING;
    const WBNLogEventType remove = pizza ? WBNLogEventType::REMOVE_PIZZA_TOPPING : WBNLogEventType::REMOVE_ICE_CREAM_TOPPING;
    PuzzleRecord record = MachineRecord(add ? select : remove);
    // Taken before the edit below, since entree is a reference and its code changes with it.
    const std::string before = entree.ToTraceHavenString();
    record.Set("previousObjectID", before).Set("previousInstanceID", GetInstanceIDOfEntree(before) + 1);
    if (add)
        pizza ? entree.AddPizzaTopping(topping) : entree.AddSundaeTopping(topping);
    else
        pizza ? entree.RemovePizzaTopping(topping) : entree.RemoveSundaeTopping(topping);
    UpdateDisplay();
    StartSubmitFlash();
    // During a reset the bits, counts and display above still change; the record is dropped here.
    if (_togglesAreResetting) return;
    const std::string after = entree.ToTraceHavenString();
    record.Set("objectID", after)
        .Set("instanceID", GetInstanceIDOfEntree(after) + 1)
        .PreviousLocation(kMachineLocation)
        .Location(kMachineLocation)
        .Set("topping", pizza ? PizzaToppingName(topping) : SundaeToppingName(topping));
    record.Send();
}

void DovavOzavEntreeMachineController::OnSubmitButtonClicked() {
    HandleOnInputToggle(false);
    if (DovavOzavEntreeMachineAnimationController* clip = entreeMachineAnimation.get()) clip->LaunchPizza();
    // A copy, so later toggle changes cannot alter what the view, the record and the stored code
    // are made from.
    const DovavOzavEntree entree = CurrentlyConfiguredEntree();
    if (DovavOzavEntreeViewSWF* view = DovavOzavEntreeViewFactory::GenerateEntreeView(entree, true)) {
        view->_sortingLayerName = "Foreground";
        // Each generated view gets a higher order than the one before. Both sorting fields are set
        // ahead of UpdateLayerSorting so that it works from the new values.
        view->_orderInLayer = ++_generatedPizzaCount;
        view->UpdateLayerSorting();
        if (GameObject* launch = entreeLaunchPosition.get())
            view->transform()->SetPosition(launch->transform()->position());
        if (DovavOzavController* puzzle = DovavOzavController::Instance()) puzzle->TriggerEntreeDelivery(view);
    }
    StopSubmitFlash();
    const std::string code = entree.ToTraceHavenString();
    MachineRecord(WBNLogEventType::DELIVER_PIZZA_ICE_CREAM)
        .Set("objectID", code)
        .Set("instanceID", GetInstanceIDOfEntree(code) + 1)
        .Location(kDeliveryLocation)
        .Send();
    // Stored after the count above: the first delivery of a code finds 0 and is logged as 1,
    // whereas storing it earlier would give 2.
    _previousEntrees.push_back(code);
    ResetToggles();
}

void DovavOzavEntreeMachineController::ResetToggles() {
    _togglesAreResetting = true;
    for (auto* toggles : {&pizzaButtons, &sundaeButtons})
        for (auto& t : *toggles)
            if (t) t->SetIsOn(false);
    UpdateDisplay();
    _togglesAreResetting = false;
}

void DovavOzavEntreeMachineController::PlayRandomButtonSound() {
    if (_buttonSoundPaths.empty()) return;
    const auto i = static_cast<std::size_t>(Random::Range(0, static_cast<int>(_buttonSoundPaths.size())));
    if (DovavOzavController* puzzle = DovavOzavController::Instance())
        puzzle->PlaySecondaryAudioResource(_buttonSoundPaths[i], nullptr);
}

// Folds time into a 2 second period: 1.5 and 2.5 both give 0.5. Negative time counts as 0.
float DovavOzavEntreeMachineController::FlashWave(double seconds) {
    const double t = std::fmod(std::max(0.0, seconds), 2.0);
    return static_cast<float>(t < 1 ? t : 2 - t);
}

void DovavOzavEntreeMachineController::SetHighlight(Color c) {
    if (Image* highlight = submitButtonHighlight.get()) highlight->color = c;
}

void DovavOzavEntreeMachineController::Update() {
    // After shouldFlash drops, a positive flashPingPong keeps the wave running on a clickable
    // button until it dips to 0 or below, so the light fades out rather than cutting off.
    if (shouldFlash || flashPingPong > 0) {
        if (SubmitInteractable()) {
            // The offset shifts the wave to the range -0.1 to 0.9, so near each trough it falls
            // below 0 and the fade-out can end; the clamp shows such values as fully off.
            flashPingPong = FlashWave(Time::time) - kFlashOffset;
            SetHighlight(Blend(submitButtonHighlightOff, submitButtonHighlightOn, std::clamp(flashPingPong, 0.0f, 1.0f)));
        } else {
            SetHighlight(submitButtonHighlightOff);
        }
        return;
    }
    // A wave that ended below 0 is first set to 0; the next idle frame then writes the off colour.
    if (flashPingPong < 0)
        flashPingPong = 0;
    else
        SetHighlight(submitButtonHighlightOff);
}

}  // namespace wbn
