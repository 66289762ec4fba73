/*
 * Shows a titled message and reports when it is dismissed. Show fills and raises the panel; the OK
 * button, hooked up in Awake, closes it.
 */
#include "shell/MessagePanel.h"

#include "platform/object/Log.h"

namespace wbn {

using namespace platform;

void MessagePanel::Awake() {
    if (!m_message || !m_title || !m_okButton) {
        Log::Error("The message and title widgets and the OK button must be linked.");
    }
    if (m_okButton) m_okButton->onClick.AddPersistentListener([this] { OnOkClick(); });
}

void MessagePanel::Show(const std::string& message, const std::string& title) {
    if (m_message) m_message->text = message;
    if (m_title) m_title->text = title;
    gameObject()->SetActive(true);
    transform()->SetAsLastSibling();
}

void MessagePanel::OnOkClick() {
    // Listeners run while the panel is still active; hiding it comes last.
    onClose.Raise();
    gameObject()->SetActive(false);
}

}  // namespace wbn
