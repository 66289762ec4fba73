#pragma once
// The small research panels the shell holds: the auto-login wait panel, the
// inactivity warning and the pause panel.
#include <string>

#include "platform/object/Object.h"
#include "platform/ui/Graphic.h"

namespace wbn {

class TraceHavenAutologinPanel : public platform::Component {
public:
    platform::Ref<platform::GameObject> _messageBox;
    platform::Ref<platform::Text> _messageText;

    // Shows the panel with its message box hidden.
    void Show();
    void Hide();
    // Shows the message box with the message; the panel itself is left as it is.
    void DisplayMessage(const std::string& message);
};

// Stays up until a control wired to Hide closes it, or the research error panel
// appears (which it must not cover).
class TraceHavenInactivityPanel : public platform::Component {
public:
    platform::Ref<platform::Text> _timerDisplay;
    bool _updateTimer = false;

    void Show();
    void Hide();
};

class TraceHavenPausePanel : public platform::Component {
public:
    void Show() { gameObject()->SetActive(true); }
    void Hide() { gameObject()->SetActive(false); }
};

}  // namespace wbn
