#pragma once
// The HUD: the in-game buttons in several layouts, an event per button, and
// the overlays any module may open (the dialog, the help box, the caption
// line). Dialogs and the help box stop game time while they are open.
#include <string>
#include <vector>

#include "platform/object/Event.h"
#include "platform/object/Object.h"

namespace wbn {

class ClosedCaptioningController;
class DialogBoxController;
class Wumbelin;
class HelpBoxController;

enum class HUD_TYPE : int { DEFAULT = 0, MAP_ONLY = 1, HORIZONTAL = 2, HELP_ONLY = 3, NO_BUTTONS = 4 };

class HUDButtonGroup : public platform::Component {
public:
    HUD_TYPE type = HUD_TYPE::DEFAULT;
    platform::Ref<platform::GameObject> _helpButton;
    platform::Ref<platform::GameObject> _mapButton;
    platform::Ref<platform::GameObject> _arrowButton;
    platform::Ref<platform::GameObject> _skipButton;

    void ShowHelp(bool show);
    void EnableHelp(bool enabled);
    void EnableMap(bool enabled);
    void EnableArrow(bool enabled);
    void ShowSkip(bool show);
};

class HUDController : public platform::Component {
public:
    platform::Event<> onHelpButton;
    platform::Event<> onMapButton;
    platform::Event<> onArrowButton;
    platform::Event<> onSkipButton;

    // Set in the scene builder.
    std::vector<platform::Ref<HUDButtonGroup>> _buttonGroups;
    platform::Ref<platform::GameObject> _buttonRoot;  // what ShowHUD and HideHUD show and hide
    platform::Ref<DialogBoxController> _dialogBox;
    platform::Ref<HelpBoxController> _helpBox;
    platform::Ref<ClosedCaptioningController> _closedCaptioning;
    platform::Ref<platform::GameObject> _captionLine;
    platform::Ref<platform::GameObject> _userManagement;
    platform::Ref<platform::GameObject> _activeWumbelinName;  // the name tag, with a text among its children

    static HUDController* Instance() { return _instance; }

    void Awake() override;
    void OnDestroy() override;

    void ShowHUD(HUD_TYPE type, bool showSkip);
    void HideHUD();
    bool IsShown() const;
    void ShowHelp(bool show);
    void EnableHelp(bool enabled);
    void EnableMap(bool enabled);
    void EnableArrow(bool enabled);
    HUDButtonGroup* ActiveButtonGroup() const { return _activeButtonGroup.get(); }
    bool helpVisible() const { return _helpVisible; }
    bool helpEnabled() const { return _helpEnabled; }
    bool mapEnabled() const { return _mapEnabled; }
    bool arrowEnabled() const { return _arrowEnabled; }

    DialogBoxController* ShowDialog(const std::string& message, const std::vector<std::string>& buttonText);
    void HideDialog();
    HelpBoxController* ShowHelp(const std::string& header, const std::vector<std::string>& helpData, int startingIndex,
                                const std::vector<std::string>& buttonText, bool showLevel,
                                const std::string& replayNarration, const std::string& replayNarrationBundleName);
    void HideHelp();
    bool IsHelpVisible() const;
    void HideUserManagement();

    // The name tag of the creature being dragged: shown in journey mode while the HUD is active.
    void ShowActiveWumbelinName(const Wumbelin* wumbelin);
    void HideActiveWumbelinName();

    void ShowClosedCaptioningWithString(const std::string& text);
    void HideClosedCaptioning();
    void MoveCaptioningToTop();
    void ReturnCaptioningToBack();
    bool CaptionShown() const;

    // Wired to the buttons in the scene.
    void OnHelp() { onHelpButton.Raise(); }
    void OnMap() { onMapButton.Raise(); }
    void OnArrow() { onArrowButton.Raise(); }
    void OnSkip() { onSkipButton.Raise(); }

private:
    void ApplyFlags(HUDButtonGroup* group, bool showSkip);

    static inline HUDController* _instance = nullptr;
    platform::Ref<HUDButtonGroup> _activeButtonGroup;
    bool _helpVisible = true;
    bool _helpEnabled = true;
    bool _mapEnabled = true;
    bool _arrowEnabled = true;
};

}  // namespace wbn
