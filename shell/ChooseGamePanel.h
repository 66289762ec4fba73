#pragma once
// The name list of the player screens: one NameToggle per saved game (the
// practice-only player is never among the names it is given), a new-game entry,
// and the start, delete, cancel and watch-the-intro buttons. Made from the
// template "HUD/Panel - Choose Game", or its " LARGE" form in the expanded-user
// version (up to 30 names, sorted, in a scroll list, with new-game and practice
// buttons). It only reports what the player picked; the flow acts on it.
//
// Start and delete are unusable until a toggle is switched on, and delete is
// usable only while a player's toggle (not the new-game one) is selected.
#include <string>
#include <vector>

#include "platform/object/Event.h"
#include "platform/object/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace wbn {

class NameToggle;

class ChooseGamePanel : public platform::Component {
public:
    static constexpr const char* TEMPLATE = "HUD/Panel - Choose Game";
    static constexpr const char* LARGE_SUFFIX = " LARGE";
    static constexpr const char* TOGGLE_TEMPLATE = "HUD/Toggle - Username";

    platform::Event<std::string> gameNameSelected;
    platform::Event<> newGameSelected;
    platform::Event<std::string> gameNameDeleted;
    platform::Event<> chooseGameCancelled;
    platform::Event<> viewIntroSelected;
    platform::Event<> practiceUserSelected;

    // Set by the template. The last four exist only in the larger template.
    platform::Ref<platform::GameObject> _listOfNames;  // carries the toggle group and the list layout
    platform::Ref<platform::Text> _titleText;
    platform::Ref<platform::Button> _cancelButton;
    platform::Ref<platform::Text> _cancelButtonText;
    platform::Ref<platform::Button> _startButton;
    platform::Ref<platform::Text> _startButtonText;
    platform::Ref<platform::Button> _deleteButton;
    platform::Ref<platform::Text> _deleteButtonText;
    platform::Ref<platform::Text> _watchIntroText;
    platform::Ref<platform::GameObject> _scrollContainer;
    platform::Ref<platform::Button> _newGameButton;
    platform::Ref<platform::Text> _newGameButtonText;
    platform::Ref<platform::Button> _practiceButton;
    platform::Ref<platform::Text> _practiceText;

    int MAX_NAMES = 5;
    bool isExpandedUser = false;

    void Awake() override;

    void Show(std::vector<std::string> names, bool allowCancel);
    void AddToggle(const std::string& toggleName, bool isNewUser);
    void ToggleToggled(bool on);
    NameToggle* GetSelectedToggle() const;
    void Hide();
    const std::vector<platform::Ref<NameToggle>>& toggles() const { return _toggles; }

    void OnStartButton();
    void OnDeleteButton();
    void OnCancelButton() { chooseGameCancelled.Raise(); }
    void OnNewGameButton() { newGameSelected.Raise(); }
    void OnPracticeButton() { practiceUserSelected.Raise(); }
    void OnViewIntroButton() { viewIntroSelected.Raise(); }

private:
    void SetTexts();

    std::vector<platform::Ref<NameToggle>> _toggles;
};

}  // namespace wbn
