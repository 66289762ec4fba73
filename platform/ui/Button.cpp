/*
 * Raises onClick for a click, with the button's state checked at that moment.
 */
#include "platform/ui/Button.h"

namespace wbn::platform {

void Button::OnPointerClick(const UiPointerEventData&) {
    if (!IsActive() || !IsInteractable()) return;
    onClick.Invoke();
}

}  // namespace wbn::platform
