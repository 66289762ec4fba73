#pragma once
// A simple message with a title and an OK button (research errors).
#include <string>

#include "platform/object/Event.h"
#include "platform/object/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace wbn {

class MessagePanel : public platform::Component {
public:
    platform::Event<> onClose;
    platform::Ref<platform::Text> m_message;
    platform::Ref<platform::Text> m_title;
    platform::Ref<platform::Button> m_okButton;

    void Awake() override;
    // Sets both texts, shows the panel and draws it above its siblings.
    void Show(const std::string& message, const std::string& title);
    void OnOkClick();
};

}  // namespace wbn
