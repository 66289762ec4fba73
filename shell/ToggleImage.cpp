/*
 * Ties the visibility of the toggle's target graphic to its state, on clicks and on value changes.
 */
#include "shell/ToggleImage.h"

namespace wbn {

using namespace platform;

void ToggleImage::Awake() {
    Toggle::Awake();
    onValueChanged.AddPersistentListener([this](bool v) { ValueChanged(v); });
}

void ToggleImage::OnPointerClick(const UiPointerEventData& e) {
    // The base goes first, so isOn() below is the state after the click.
    Toggle::OnPointerClick(e);
    if (targetGraphic) targetGraphic->SetEnabled(!isOn());
}

void ToggleImage::DisableTargetImage() {
    if (targetGraphic) targetGraphic->SetEnabled(false);
}

void ToggleImage::ValueChanged(bool value) {
    if (!value && targetGraphic) targetGraphic->SetEnabled(true);
}

}  // namespace wbn
