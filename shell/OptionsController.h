#pragma once
// The options panel of the journey map: sound effects, music, language and
// captions of the current player, change player, credits; with developer
// content on, also the developer entries (fill the camps and the town with
// creatures, mark every location visited, step path levels, reset or print the
// player's record, open the log panel). The map binds it once (SetParent) and
// opens it; its entries are wired to the handlers by the panel's builder.
//
// Spanish always plays with captions: choosing Spanish turns them on and locks
// their toggle; choosing English unlocks it and turns them off. The developer
// group is shown or hidden only when the map binds the panel.
#include <string>
#include <vector>

#include "core/records/Module.h"
#include "platform/object/Event.h"
#include "platform/object/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Toggle.h"
#include "shell/UserManagementController.h"

namespace wbn {

class DataManager;
class DialogBoxController;
class MapPanelHost;

class OptionsController : public platform::Component {
public:
    // How many creatures a developer fill entry adds.
    static constexpr int FILL_COUNT = 16;

    platform::Event<> languageChanged;
    platform::Event<> levelsChanged;

    // Set in the scene builder. The title, the change-player button and the sound and music
    // toggles are required; every other widget may be absent.
    platform::Ref<platform::Text> _titleText;
    platform::Ref<platform::Button> _userButton;
    platform::Ref<platform::Button> _quitButton;
    platform::Ref<platform::Button> _creditsButtons;
    platform::Ref<platform::GameObject> _audioElements;
    platform::Ref<platform::Toggle> _sfxToggle;
    platform::Ref<platform::Toggle> _musicToggle;
    platform::Ref<platform::GameObject> _languageElements;
    platform::Ref<platform::Toggle> _englishToggle;
    platform::Ref<platform::Toggle> _spanishToggle;
    platform::Ref<platform::Toggle> _captionsToggle;
    platform::Ref<platform::GameObject> _developerElements;
    platform::Ref<platform::Toggle> _debugToggle;
    std::vector<platform::Ref<platform::Text>> _levelIndicators;
    bool _showLanguageElements = true;

    void SetParent(MapPanelHost* map);
    void Show();
    void Hide();
    bool IsVisible() const;
    void UpdateScreenText();

    void OnSFXToggle(bool value);
    void OnMusicToggle(bool value);
    // `clicked`: the toggle the player pressed (the English one, or any other for Spanish).
    void OnLanguageToggle(const platform::GameObject* clicked);
    void OnCaptionsToggle(bool value);
    void OnChangeUser();
    void OnDismiss();
    void OnQuitButton();
    void OnQuitConfirm(int buttonIndex);
    void OnDebugToggle(bool value);
    void VisitAll();
    void AddSixeenZirovuzArad() { AddSixteen(Module::ZirovuzArad); }
    void AddSixteenZizadAdar() { AddSixteen(Module::ZizadAdar); }
    void AddSixteenWumbelinville();
    void ShowLog();
    void ChangePathLevel(int path);
    void OnResetUserDataTapped();
    void OnPrintUserDataTapped();
    void LogGameSessionStart();
    void OnCredits();

    void OnDestroy() override;
    UserManagementController* heldFlow() const { return _umc.flow(); }

private:
    void AddSixteen(Module whichCampsite);
    // New registered creatures for the current player; fewer (none) when the appearances run out.
    std::vector<int> MakeCreatures() const;
    void UpdatePathLevels();
    void CleanUpUserManagement() { _umc.Unsubscribe(); }
    void LoadModule(Module m);
    void SetLabelOf(platform::Selectable* widget, const std::string& text);

    platform::Ref<DataManager> _dm;
    MapPanelHost* _map = nullptr;
    UserManagementSubscription _umc;
    platform::Ref<DialogBoxController> _dialog;
    platform::EventToken _dialogToken = 0;
};

}  // namespace wbn
