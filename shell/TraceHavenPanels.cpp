/*
 * Switches the shell's research panels on and off through their game objects.
 */
#include "shell/TraceHavenPanels.h"

namespace wbn {

void TraceHavenAutologinPanel::Show() {
    gameObject()->SetActive(true);
    // Hidden on each showing, so a message from an earlier one does not reappear until
    // DisplayMessage is called.
    if (_messageBox) _messageBox->SetActive(false);
}

void TraceHavenAutologinPanel::Hide() { gameObject()->SetActive(false); }

void TraceHavenAutologinPanel::DisplayMessage(const std::string& message) {
    if (_messageBox) _messageBox->SetActive(true);
    if (_messageText) _messageText->text = message;
}

void TraceHavenInactivityPanel::Show() {
    gameObject()->SetActive(true);
    // Kept in step with the panel's visibility.
    _updateTimer = true;
}

void TraceHavenInactivityPanel::Hide() {
    gameObject()->SetActive(false);
    _updateTimer = false;
}

}  // namespace wbn
