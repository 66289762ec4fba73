#pragma once
// A push button: a click on it (a press and a release over it), or a simulated
// click, raises onClick while the button is active and interactable.
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace wbn::platform {

class Button : public Selectable, public UiPointerClickHandler {
public:
    UiEvent<> onClick;

    void OnPointerClick(const UiPointerEventData& e) override;
};

}  // namespace wbn::platform
