/*
 * Fills the player list with toggles, keeps the buttons in step with the selection and raises
 * events for what was picked. Show builds the rows through AddToggle, each row reports changes to
 * ToggleToggled, and the start and delete handlers read the selection afresh from the toggles.
 * Hide destroys the rows, so it belongs between two calls of Show. Awake has to run before Show,
 * because it decides the row limit and which layout is used.
 */
#include "shell/ChooseGamePanel.h"

#include <algorithm>

#include "core/content/GameStringKeys.h"
#include "platform/object/Engine.h"
#include "platform/object/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextCase.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "shell/DataManager.h"
#include "shell/UiBuild.h"
#include "shell/HUDController.h"
#include "shell/MainController.h"
#include "shell/NameToggle.h"

namespace wbn {

using namespace platform;
using shellui::GameText;
using shellui::GameTextUpper;
using shellui::SetLabel;
using shellui::SetUsable;

namespace {

// Alphabetical regardless of case, so that "ann" stands beside "Ann"; ties in byte order.
bool Alphabetical(const std::string& a, const std::string& b) {
    // For example "ann" comes before "Bob" here, though in plain byte order the capital B would
    // come first.
    const std::string la = ToLowerCase(a), lb = ToLowerCase(b);
    return la != lb ? la < lb : a < b;
}

}  // namespace

void ChooseGamePanel::Awake() {
    if (const DataManager* dm = DataManager::Instance()) {
        isExpandedUser = dm->isExpandedUserVersion;
        if (isExpandedUser) MAX_NAMES = 30;
    }
}

// Forgets the earlier toggles without destroying their objects; that is done in Hide. The names
// are taken by value, so sorting them leaves the caller's list alone.
void ChooseGamePanel::Show(std::vector<std::string> names, bool allowCancel) {
    gameObject()->SetActive(true);
    float rowStep = 0;
    if (isExpandedUser && _scrollContainer)
        if (auto* layout = _scrollContainer->GetComponent<VerticalLayoutGroup>()) rowStep = layout->spacing;
    _toggles.clear();
    SetUsable(_newGameButton.get(), false);
    if (isExpandedUser) std::sort(names.begin(), names.end(), Alphabetical);

    float listHeight = 0;
    const int count = static_cast<int>(names.size());
    // The new-game entry takes the place after the last name, if the limit leaves one. With a
    // limit of 5, three names fill places 0 to 2, the entry gets place 3 and place 4 stays empty;
    // five names leave no place for it.
    for (int i = 0; i < MAX_NAMES; ++i) {
        if (i < count) {
            AddToggle(names[static_cast<size_t>(i)], false);
            // The layout's spacing alone counts as the height of a row: with a spacing of 50, 12
            // names make the scroll container 600 high.
            if (isExpandedUser) listHeight += rowStep;
        } else if (i == count) {
            // The larger layout has a fixed button for a new game, so it needs no row in the list;
            // without that button the row is used after all.
            if (isExpandedUser && _newGameButton)
                SetUsable(_newGameButton.get(), true);
            else
                AddToggle(GameText(GameStringKeys::New_Game), true);
        }
    }
    SetUsable(_cancelButton.get(), allowCancel);
    if (isExpandedUser && _scrollContainer)
        RectTransform::Ensure(_scrollContainer.get())->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, listHeight);
    SetTexts();
    // No toggle is on yet in the new list, so there is nothing to start or delete. ToggleToggled
    // changes this at the first choice.
    SetUsable(_startButton.get(), false);
    SetUsable(_deleteButton.get(), false);
}

void ChooseGamePanel::SetTexts() {
    SetLabel(_titleText.get(), GameTextUpper(GameStringKeys::User_Select_Title));
    if (_cancelButton && _cancelButton->gameObject()->activeSelf())
        SetLabel(_cancelButtonText.get(), GameTextUpper(GameStringKeys::Cancel_Btn));
    SetLabel(_startButtonText.get(), GameTextUpper(GameStringKeys::Start_Btn));
    SetLabel(_deleteButtonText.get(), GameTextUpper(GameStringKeys::Delete_Btn));
    SetLabel(_newGameButtonText.get(), GameTextUpper(GameStringKeys::New_Game));
    SetLabel(_practiceText.get(), GameTextUpper(GameStringKeys::Mode_Practice));
    SetLabel(_watchIntroText.get(), GameTextUpper(GameStringKeys::Watch_Intro));
}

void ChooseGamePanel::AddToggle(const std::string& toggleName, bool isNewUser) {
    if (!_listOfNames) return;
    const HUDController* hud = HUDController::Instance();
    // The HUD's own lookup is used when there is a HUD, otherwise the current registry is asked
    // directly.
    const TemplateRegistry::Builder* builder =
        hud ? hud->GetResourceByName(TOGGLE_TEMPLATE) : TemplateRegistry::Current().Find(TOGGLE_TEMPLATE);
    if (!builder) return;
    GameObject* go = (*builder)(_listOfNames->transform());
    auto* nameToggle = go ? go->GetComponent<NameToggle>() : nullptr;
    auto* toggle = go ? go->GetComponent<Toggle>() : nullptr;
    if (!nameToggle || !toggle) {
        Log::Error(std::string("The template ") + TOGGLE_TEMPLATE + " makes no name toggle");
        if (go) Destroy(go);
        return;
    }
    // The row starts switched off, and its listener is added last, so setting it up neither
    // enables the buttons nor plays a click.
    toggle->SetIsOnWithoutNotify(false);
    toggle->SetGroup(_listOfNames->GetComponent<ToggleGroup>());
    nameToggle->SetName(toggleName);
    nameToggle->IsNewUserToggle(isNewUser);
    nameToggle->nameToggled.Add([this](bool on) { ToggleToggled(on); });
    _toggles.emplace_back(nameToggle);
}

// Works out the delete button from the toggles themselves, not from the argument, which says only
// what one toggle did. The click is for switching on, so a toggle going off stays silent.
void ChooseGamePanel::ToggleToggled(bool on) {
    SetUsable(_startButton.get(), true);
    // Only a player's own entry can be deleted; with none selected there is nothing to delete.
    const NameToggle* selected = GetSelectedToggle();
    SetUsable(_deleteButton.get(), selected && !selected->IsNewUserToggle());
    if (on)
        if (MainController* shell = MainController::Instance()) shell->PlayUIClick();
}

// Returns the first toggle that is on, or null if none is. Rows whose object is gone are passed
// over.
NameToggle* ChooseGamePanel::GetSelectedToggle() const {
    for (const auto& t : _toggles) {
        const Toggle* toggle = t ? t->GetComponent<Toggle>() : nullptr;
        if (toggle && toggle->isOn()) return t.get();
    }
    return nullptr;
}

void ChooseGamePanel::Hide() {
    gameObject()->SetActive(false);
    for (auto& t : _toggles) {
        if (!t) continue;
        // Off at once, so that a list shown again in this frame lays out only its new rows.
        t->gameObject()->SetActive(false);
        Destroy(t->gameObject());
    }
    _toggles.clear();
}

// The new-game entry is told by its flag, not its name, because its text is a translated label and
// could equal a player's name.
void ChooseGamePanel::OnStartButton() {
    const NameToggle* selected = GetSelectedToggle();
    if (!selected) return;
    if (selected->IsNewUserToggle())
        newGameSelected.Raise();
    else
        gameNameSelected.Raise(selected->GetName());
}

// Only raises the event: the row stays in the list until the panel is hidden.
void ChooseGamePanel::OnDeleteButton() {
    const NameToggle* selected = GetSelectedToggle();
    if (!selected || selected->IsNewUserToggle()) return;
    gameNameDeleted.Raise(selected->GetName());
}

}  // namespace wbn
