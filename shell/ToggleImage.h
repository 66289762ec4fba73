#pragma once
// A toggle whose picture hides while it is on.
#include "platform/ui/Graphic.h"
#include "platform/ui/Toggle.h"

namespace wbn {

class ToggleImage : public platform::Toggle {
public:
    void Awake() override;
    void OnPointerClick(const platform::UiPointerEventData& e) override;
    void DisableTargetImage();
    void ValueChanged(bool value);
};

}  // namespace wbn
