#pragma once
// The developer log panel of the journey map: one of the collector's two lists
// (messages or problems) in a scroll view, with toggles to choose the list,
// clear and dismiss. Showing a list trims it in the collector for good, oldest
// entries first, until its text has at most MAX_CHARACTERS characters.
#include "platform/object/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Toggle.h"
#include "shell/LogOutput.h"

namespace wbn {

class LogPanelController : public platform::Component {
public:
    static constexpr int MAX_CHARACTERS = 15600;

    // Set in the scene builder.
    platform::Ref<platform::Text> _logField;
    platform::Ref<platform::Toggle> _logToggle;
    platform::Ref<platform::Toggle> _errorToggle;
    // The scroll view's content, which the shown text fills: as tall as the text.
    platform::Ref<platform::RectTransform> _logContent;

    // Shows the messages when the log toggle is on, else the problems when the error toggle is
    // on, else the text of the previous opening.
    void Show();
    void Hide();
    bool IsVisible() const;
    void UpdateText(LogPanelType type);
    // `clicked`: the toggle the developer pressed.
    void OnLogTypeToggle(const platform::GameObject* clicked);
    void OnClear();
    void OnDismiss() { Hide(); }

    // Characters (code points) of a UTF-8 text.
    static int CountCharacters(const std::string& text);
};

}  // namespace wbn
