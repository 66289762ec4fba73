#pragma once
// Keyboard focus for a form: Tab and Shift+Tab walk its fields (wrapping at
// the ends), Return and keypad Enter press its default button.
#include "platform/object/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"

namespace wbn {

class UIFocusHandler : public platform::Component {
public:
    platform::Ref<platform::Button> m_defaultButton;
    platform::Ref<platform::InputField> m_defaultInputField;

    void Start() override;
    void Update() override;
    void FocusInputField(platform::InputField* field);
};

}  // namespace wbn
