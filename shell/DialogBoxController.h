#pragma once
// The message dialog with a row of buttons, and the two built on it: the paged
// help box and the rest area's box with a header. The dialog does not hide
// itself when a button is pressed: its listener decides. The buttons shown
// stand centred in the row of button slots (a lone one in the middle).
#include <string>
#include <vector>

#include "platform/object/Event.h"
#include "platform/object/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace wbn {

class SecondaryAudioSource;

class DialogBoxController : public platform::Component {
public:
    // A button of the dialog was pressed: its index in _buttons (-1 when not in the list).
    platform::Event<int> dialogBoxButtonEvent;
    platform::Ref<platform::Text> _messageText;
    std::vector<platform::Ref<platform::Button>> _buttons;
    float previousTimescale = 1;

    void SetText(const std::string& mainText, const std::vector<std::string>& buttonText);
    // Wired to each button: reports the button on the event system's selected object.
    void OnButtonClicked();
    // The same, for a known button (the scene wires each button to this).
    void OnButtonClicked(platform::Button* button);

private:
    void LayOutButtons(size_t shown);
    std::vector<float> slotX_;  // where the buttons stood as built, taken at the first SetText
};

class HelpBoxController : public DialogBoxController {
public:
    platform::Event<int> helpPageChanged;
    platform::Ref<platform::Text> _headerText;
    platform::Ref<platform::Text> _levelText;
    platform::Ref<platform::Button> _replayButton;
    platform::Ref<platform::Button> _backButton;
    platform::Ref<platform::Button> _nextButton;
    std::vector<std::string> _helpData;
    int _currentPageIndex = 0;
    std::vector<std::string> _generalButtonText;
    std::string _replayNarration;
    std::string _replayNarrationBundleName;
    bool _narrationBundleIsLoading = false;
    platform::Ref<SecondaryAudioSource> _narrationSource;

    void SetHelpData(const std::vector<std::string>& helpData, int startingPageIndex,
                     const std::vector<std::string>& generalButtonText, const std::string& backButtonText,
                     const std::string& nextButtonText, const std::string& replayNarration,
                     const std::string& replayNarrationBundleName);
    void SetHeader(const std::string& text);
    void SetLevel(const std::string& text);
    void OnBackButton();
    void OnNextButton();
    void OnReplayButton();
    void OnReplayDone();
    void CleanUp();

private:
    void ShowCurrentPage();
};

// A dialog with a header line; the rest stops only ever hide it.
class RestAreaBoxController : public DialogBoxController {
public:
    platform::Ref<platform::Text> _headerText;

    void SetHeader(const std::string& text);
};

}  // namespace wbn
