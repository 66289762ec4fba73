/*
 * Builds the player screens in code: the canvas with its flow controller and new-name panel, plus
 * templates for two name lists and a single name row. BuildUserManagement makes the first part at
 * once, while the templates are only registered as functions for the registry to call. Each panel
 * builder follows the same path: create the widgets, store them in the panel component's fields,
 * and add listeners that forward to the panel's methods. Rectangles are relative to the parent
 * with y growing upwards, within a frame of 2048 by 1536.
 */
#include "shell/PlayerScreens.h"

#include <functional>

#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "shell/ChooseGamePanel.h"
#include "shell/NameToggle.h"
#include "shell/NewGamePanel.h"
#include "shell/UiBuild.h"
#include "shell/UserManagementController.h"

namespace wbn {

using namespace platform;
using shellui::kInk;
using shellui::kPanel;

namespace {

// Every panel of the screens sits on the same card in the middle of the frame.
const Rect kCard(224, 68, 1600, 1400);
constexpr float kRowWidth = 1100, kRowHeight = 140;
// 158 less the row height of 140 leaves a gap of 18 between names.
constexpr float kRowPitch = 158;      // the list's spacing: a row is a line, its picture hangs below it
// The scrolling list is tighter: 150 less 140 leaves a gap of 10.
constexpr float kLargeRowPitch = 150;
constexpr float kTitleSize = 80, kLabelSize = 52, kNameSize = 60;

// The card with its ribbon, under a parent that covers the frame.
Image* Card(Transform* parent) {
    // kCard is centred in the frame: (2048 - 1600) / 2 = 224 and (1536 - 1400) / 2 = 68.
    Image* card = shellui::MakeImage("Card", parent, kCard, kPanel);
    // Starts at 1400 - 18 = 1382, so it lies along the card's top edge.
    shellui::MakeImage("Ribbon", card->transform(), Rect(0, kCard.height - 18, kCard.width, 18), shellui::kButton);
    return card;
}

// Created empty; the builders keep it in the panel's _titleText.
Text* Title(Transform* card) {
    return shellui::MakeText("Title", card, Rect(100, 1240, 1400, 110), "", kTitleSize, TextAnchor::MiddleCenter, kInk);
}

Text* LabelOf(Button* b) { return b->GetComponentInChildren<Text>(true); }

// The three buttons along the card's foot: cancel at the left, start (green) at the right.
struct Foot {
    Button* cancel;
    Button* remove;
    Button* start;
};
// Three widths of 420 with gaps of 70 fill the span from 100 to 1500, which leaves equal margins
// on the card. Without a delete button the outer two keep their places, and `remove` stays null
// because of the `{}`.
Foot FootButtons(Transform* card, bool withDelete) {
    Foot f{};
    f.cancel = shellui::PillButton("Cancel", card, Rect(100, 70, 420, 150), false, kLabelSize);
    if (withDelete) f.remove = shellui::PillButton("Delete", card, Rect(590, 70, 420, 150), false, kLabelSize);
    f.start = shellui::PillButton("Start", card, Rect(1080, 70, 420, 150), true, kLabelSize);
    return f;
}

// The panel takes the foot's buttons and their labels; the buttons call `cancel` and `start`.
template <typename Panel>
void TakeFoot(Panel* panel, const Foot& f, std::function<void()> cancel, std::function<void()> start) {
    // Works for any panel type that has these four fields. The delete button is not handled here,
    // so a panel that has one must connect it itself.
    panel->_cancelButton = f.cancel;
    panel->_cancelButtonText = LabelOf(f.cancel);
    panel->_startButton = f.start;
    panel->_startButtonText = LabelOf(f.start);
    f.cancel->onClick.AddPersistentListener(std::move(cancel));
    f.start->onClick.AddPersistentListener(std::move(start));
}

Button* WatchIntroButton(Transform* card) {
    // Centred on the card, as 450 + 700 + 450 = 1600.
    return shellui::PillButton("Watch Intro", card, Rect(450, 270, 700, 130), false, 48);
}

// Makes one name of a list: a background to tap, a checkmark picture for the chosen state and the
// label, tied together by a Toggle and a NameToggle.
GameObject* BuildNameToggle(Transform* parent) {
    // A zero-height line in the list: the list's spacing is then the pitch from row to row.
    GameObject* row = shellui::MakeRect("Toggle - Username", parent, Rect(0, 0, kRowWidth, 0));
    // From y -140 up to 0, so the picture hangs entirely below the row's line. The checkmark and
    // the label use the same offset and must move with it.
    Image* back = shellui::MakeImage("Background", row->transform(), Rect(0, -kRowHeight, kRowWidth, kRowHeight),
                                     Color::white(), "art/HUD/NameRow");
    Image* on = shellui::MakeImage("Checkmark", row->transform(), Rect(0, -kRowHeight, kRowWidth, kRowHeight),
                                   Color::white(), "art/HUD/NameRowOn");
    // The checkmark covers the whole row, so it must let presses through to the background beneath
    // it.
    on->raycastTarget = false;
    auto* nameToggle = row->AddComponent<NameToggle>();
    nameToggle->_nameLabel = shellui::MakeText("Label", row->transform(), Rect(150, -kRowHeight, kRowWidth - 300, kRowHeight),
                                               "", kNameSize, TextAnchor::MiddleCenter, kInk);
    // Keeps a long name on one line, since the row has a fixed height.
    nameToggle->_nameLabel->wrap = false;
    auto* toggle = row->AddComponent<Toggle>();
    toggle->targetGraphic = back;
    toggle->graphic = on;
    toggle->onValueChanged.AddPersistentListener([nameToggle](bool v) { nameToggle->OnValueChanged(v); });
    // Brings the checkmark in line with the toggle's starting state, now that both graphics are
    // assigned.
    toggle->UpdateVisualState();
    return row;
}

// The parts both name-list templates share: title, foot buttons and watch-the-intro.
ChooseGamePanel* ChoosePanelBase(Transform* parent, const std::string& name, Image** cardOut) {
    // Returns the panel and also hands out its card through `cardOut`, which must not be null,
    // because each caller still adds its own list there.
    GameObject* root = shellui::MakeRect(name, parent, Rect(0, 0, 2048, 1536));
    Image* card = Card(root->transform());
    auto* panel = root->AddComponent<ChooseGamePanel>();
    panel->_titleText = Title(card->transform());
    const Foot foot = FootButtons(card->transform(), true);
    TakeFoot(panel, foot, [panel] { panel->OnCancelButton(); }, [panel] { panel->OnStartButton(); });
    panel->_deleteButton = foot.remove;
    panel->_deleteButtonText = LabelOf(foot.remove);
    // Connected here because TakeFoot covers only cancel and start.
    foot.remove->onClick.AddPersistentListener([panel] { panel->OnDeleteButton(); });
    Button* intro = WatchIntroButton(card->transform());
    panel->_watchIntroText = LabelOf(intro);
    intro->onClick.AddPersistentListener([panel] { panel->OnViewIntroButton(); });
    *cardOut = card;
    return panel;
}

GameObject* BuildChooseGame(Transform* parent) {
    Image* card = nullptr;
    ChooseGamePanel* panel = ChoosePanelBase(parent, "Panel - Choose Game", &card);
    // Centred, as (1600 - 1100) / 2 = 250. The height of 790 holds exactly five rows at a pitch of
    // 158.
    GameObject* list = shellui::MakeRect("List Of Names", card->transform(), Rect(250, 430, kRowWidth, 790));
    auto* layout = list->AddComponent<VerticalLayoutGroup>();
    layout->spacing = kRowPitch;
    list->AddComponent<ToggleGroup>()->allowSwitchOff = true;  // nothing is chosen until a child taps a name
    panel->_listOfNames = list;
    return panel->gameObject();
}

// The variant for many names: the list scrolls and stands further left, ending at 80 + 1100 =
// 1180, which makes room for the New Game and Practice buttons at 1230.
GameObject* BuildChooseGameLarge(Transform* parent) {
    Image* card = nullptr;
    ChooseGamePanel* panel = ChoosePanelBase(parent, "Panel - Choose Game LARGE", &card);
    ScrollRect* scroll = ui::CreateScrollView(card->transform(), "Scroll View", Rect(80, 430, kRowWidth, 790));
    // The layout and the toggle group go on the scrolled content, not on the view around it,
    // because the name rows are laid out there.
    GameObject* content = scroll->content->gameObject();
    auto* layout = content->AddComponent<VerticalLayoutGroup>();
    layout->spacing = kLargeRowPitch;
    content->AddComponent<ToggleGroup>()->allowSwitchOff = true;
    panel->_scrollContainer = content;
    panel->_listOfNames = content;
    Button* newGame = shellui::PillButton("New Game", card->transform(), Rect(1230, 1000, 300, 200), true, 46);
    panel->_newGameButton = newGame;
    panel->_newGameButtonText = LabelOf(newGame);
    newGame->onClick.AddPersistentListener([panel] { panel->OnNewGameButton(); });
    Button* practice = shellui::PillButton("Practice", card->transform(), Rect(1230, 740, 300, 200), false, 46);
    panel->_practiceButton = practice;
    panel->_practiceText = LabelOf(practice);
    practice->onClick.AddPersistentListener([panel] { panel->OnPracticeButton(); });
    return panel->gameObject();
}

// Builds the panel for typing a new name. It has no delete button, and its practice button sits in
// a group of its own.
NewGamePanel* BuildNewGame(Transform* parent) {
    GameObject* root = shellui::MakeRect("Panel - New Game", parent, Rect(0, 0, 2048, 1536));
    Image* card = Card(root->transform());
    auto* panel = root->AddComponent<NewGamePanel>();
    panel->_titleText = Title(card->transform());

    auto* entry = ui::CreateInputFieldAs<NameInputField>(card->transform(), "Name Entry", Rect(200, 820, 1200, 180), "", 72);
    Text* typed = entry->textComponent();
    Ref<Graphic> hint = entry->placeholder;
    entry->characterLimit = NewGamePanel::NAME_CHARACTER_LIMIT;
    entry->GetComponent<Image>()->SetSprite("art/HUD/NameField");
    typed->color = kInk;
    // Markup typed into a name is shown as plain characters instead of being applied.
    typed->richText = false;
    typed->alignment = TextAnchor::MiddleCenter;
    // The placeholder is held as a general Graphic; if it is not a Text, the cast gives null, the
    // alignment is skipped and _placeholderTextField stays null.
    if (auto* h = dynamic_cast<Text*>(hint.get())) h->alignment = TextAnchor::MiddleCenter;
    // The typed name and the hint get the same insets, so the text does not jump when one replaces
    // the other.
    RectTransform::Ensure(typed->gameObject())->Stretch(140, 140, 4, 4);
    RectTransform::Ensure(hint->gameObject())->Stretch(140, 140, 4, 4);
    panel->_inputField = entry;
    panel->_placeholderTextField = dynamic_cast<Text*>(hint.get());
    entry->onValueChanged.AddPersistentListener([panel](const std::string& v) { panel->OnValueChange(v); });
    entry->onEndEdit.AddPersistentListener([panel](const std::string& v) { panel->OnEndEdit(v); });
    entry->pointerPressed.Add([panel] { panel->HandleOnPointerDown(); });

    // A parent of its own, kept in _expandedUserUI, lets the practice button be shown or hidden as
    // a group.
    GameObject* expanded = shellui::MakeRect("Expanded User UI", card->transform(), Rect(450, 500, 700, 150));
    Button* practice = shellui::PillButton("Practice", expanded->transform(), Rect(0, 0, 700, 150), false, kLabelSize);
    panel->_expandedUserUI = expanded;
    panel->_practiceButton = practice;
    panel->_practiceButtonText = LabelOf(practice);
    practice->onClick.AddPersistentListener([panel] { panel->OnPracticeButton(); });

    TakeFoot(panel, FootButtons(card->transform(), false), [panel] { panel->OnCancel(); }, [panel] { panel->OnStart(); });
    Button* intro = WatchIntroButton(card->transform());
    panel->_watchIntroText = LabelOf(intro);
    intro->onClick.AddPersistentListener([panel] { panel->OnViewIntroButton(); });
    // Left hidden after wiring, so the panel does not appear merely because the canvas is switched
    // on.
    root->SetActive(false);
    return panel;
}

}  // namespace

// Makes the flow's canvas under `root` and returns its controller, with the canvas switched off.
UserManagementController* BuildUserManagement(Transform* root) {
    // Below the HUD's dialog, which asks its questions over it.
    Canvas* canvas = shellui::MakeCanvas("UserManagement", 38, root);
    // Created before the panel so that it is drawn behind it; it covers the whole frame.
    shellui::MakeImage("Shade", canvas->transform(), Rect(0, 0, 2048, 1536), shellui::kShade);
    auto* flow = canvas->gameObject()->AddComponent<UserManagementController>();
    flow->_newGamePanel = BuildNewGame(canvas->transform());
    // Off until the first Show, when it wakes and makes its name list.
    canvas->gameObject()->SetActive(false);
    return flow;
}

void RegisterPlayerScreenTemplates(TemplateRegistry& templates) {
    templates.Register(ChooseGamePanel::TEMPLATE, BuildChooseGame);
    // The large list's key is the plain key with the suffix appended, so a lookup has to compose
    // it the same way.
    templates.Register(std::string(ChooseGamePanel::TEMPLATE) + ChooseGamePanel::LARGE_SUFFIX, BuildChooseGameLarge);
    templates.Register(ChooseGamePanel::TOGGLE_TEMPLATE, BuildNameToggle);
}

}  // namespace wbn
