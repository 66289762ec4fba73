#pragma once
// The HUD: the in-game buttons in several layouts, an event per button, and
// the overlays any module may open: the dialog, the help box, the rest area's
// box, the achievement popup with its queue, the player screens, the caption
// line and the name tag of the creature being dragged. The dialog, the help
// box and the player screens stop game time while they are open.
//
// The remembered button flags belong to the HUD, not to a layout: a change
// applies to the layout shown now and to every one ShowHUD shows later.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/content/Achievements.h"
#include "platform/object/Engine.h"
#include "platform/object/Event.h"
#include "platform/object/Object.h"
#include "platform/ui/Graphic.h"
#include "shell/SingleInstance.h"

namespace wbn {

class AchievementPopup;
class ClosedCaptioningController;
class DialogBoxController;
class HelpBoxController;
class RestAreaBoxController;
class UserManagementController;
class Wumbelin;
enum class UserManagementMode : int;

enum class HUD_TYPE : int { DEFAULT = 0, MAP_ONLY = 1, HORIZONTAL = 2, HELP_ONLY = 3, NO_BUTTONS = 4 };

// One layout of the buttons. Each call does nothing for a button the layout lacks.
class HUDButtonGroup : public platform::Component {
public:
    HUD_TYPE type = HUD_TYPE::DEFAULT;
    platform::Ref<platform::GameObject> _helpButton;
    platform::Ref<platform::GameObject> _mapButton;
    platform::Ref<platform::GameObject> _arrowButton;
    platform::Ref<platform::GameObject> _skipButton;

    void ShowHelp(bool show);
    // Only while the help button is shown.
    void EnableHelp(bool enabled);
    void EnableMap(bool enabled);
    void EnableArrow(bool enabled);
    // Starts or stops the button's group fader, when it has one.
    void BlinkArrow(bool start);
    void BlinkMap(bool start);
    void ShowSkip(bool show);
};

class HUDController : public SingleInstance<HUDController> {
public:
    platform::Event<> onHelpButton;
    platform::Event<> onMapButton;
    platform::Event<> onArrowButton;
    platform::Event<> onSkipButton;

    // Set in the scene builder.
    std::vector<platform::Ref<HUDButtonGroup>> _buttonGroups;
    platform::Ref<platform::GameObject> _buttonRoot;  // what ShowHUD and HideHUD show and hide
    platform::Ref<platform::Image> _activeWumbelinName;
    platform::Ref<DialogBoxController> _dialogBox;
    platform::Ref<RestAreaBoxController> _restAreaBox;
    platform::Ref<HelpBoxController> _helpBox;
    platform::Ref<AchievementPopup> _achievementPopup;
    platform::Ref<UserManagementController> _userManagement;
    platform::Ref<ClosedCaptioningController> _closedCaptioning;
    platform::Ref<platform::GameObject> _captionLine;

    void Awake() override;

    void ShowHUD(HUD_TYPE type, bool showSkip);
    void HideHUD();
    bool IsShown() const;
    void ShowHelp(bool show);
    void EnableHelp(bool enabled);
    void EnableMap(bool enabled);
    // Switching the arrow off also stops its blinking.
    void EnableArrow(bool enabled);
    // A button that is switched off never blinks.
    void BlinkArrow(bool start);
    void BlinkMap(bool start);
    HUDButtonGroup* ActiveButtonGroup() const { return _activeButtonGroup.get(); }
    bool helpVisible() const { return _helpVisible; }
    bool helpEnabled() const { return _helpEnabled; }
    bool mapEnabled() const { return _mapEnabled; }
    bool arrowEnabled() const { return _arrowEnabled; }

    // The name tag, only in journey mode while the HUD is shown.
    void ShowActiveWumbelinName(int wumbelinID);
    void ShowActiveWumbelinName(const Wumbelin* w);
    void HideActiveWumbelinName();

    DialogBoxController* ShowDialog(const std::string& message, const std::vector<std::string>& buttonText);
    void HideDialog();
    RestAreaBoxController* ShowRestAreaBox(const std::string& message, const std::vector<std::string>& buttonText);
    void HideRestAreaBox();
    HelpBoxController* ShowHelp(const std::string& header, const std::vector<std::string>& helpData, int startingIndex,
                                const std::vector<std::string>& buttonText, bool showLevel,
                                const std::string& replayNarration, const std::string& replayNarrationBundleName);
    void HideHelp();
    bool IsHelpVisible() const;
    // The help box's page event: remembers the page, clicks and records it.
    void HelpPageChanged(int newPageIndex);

    // Shown now when the HUD is shown and the popup free, else queued.
    void ShowAchievementPopup(const Achievement& a);
    void ProcessNextAchievementInQueue();
    void AchievementPopupComplete();
    // A popup hidden before it is done goes back to the head of the queue.
    void HideAchievementPopup();
    const std::deque<Achievement>& achievementQueue() const { return _achievementQueue; }

    UserManagementController* ShowUserManagement(UserManagementMode mode);
    void HideUserManagement();

    void ShowClosedCaptioningWithString(const std::string& text);
    void HideClosedCaptioning();
    void MoveCaptioningToTop();
    void ReturnCaptioningToBack();
    bool CaptionShown() const;

    // The object template at a resource path (the player screens make their panels from it);
    // none, with a warning, when no template is registered there.
    const platform::TemplateRegistry::Builder* GetResourceByName(const std::string& resourcePath) const;

    // Wired to the buttons in the scene.
    void OnHelp() { onHelpButton.Raise(); }
    void OnMap() { onMapButton.Raise(); }
    void OnArrow() { onArrowButton.Raise(); }
    void OnSkip() { onSkipButton.Raise(); }

private:
    void ApplyFlags(HUDButtonGroup* group, bool showSkip);

    platform::Ref<HUDButtonGroup> _activeButtonGroup;
    std::deque<Achievement> _achievementQueue;
    bool _helpVisible = true;
    bool _helpEnabled = true;
    bool _mapEnabled = true;
    bool _arrowEnabled = true;
};

}  // namespace wbn
