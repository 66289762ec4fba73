/*
 * Builds the journey map's options button and its options, credits and log panels in code. Each
 * builder creates the objects under a parent, adds the controller, stores the widgets in the
 * controller's fields and connects their events to its methods. The handlers capture the
 * controller as a plain pointer, which works because the widgets sit below the controller's own
 * object. Rectangles are x, y, width and height from the parent's lower left corner, on a screen
 * of 2048 by 1536.
 */
#include "shell/MapPanels.h"

#include <functional>

#include "platform/draw/SpriteRenderer.h"
#include "platform/input/Physics2D.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilder.h"
#include "shell/CreditsController.h"
#include "shell/LockedLook.h"
#include "shell/LogPanelController.h"
#include "shell/OptionsButtonController.h"
#include "shell/OptionsController.h"
#include "shell/UiBuild.h"

namespace wbn {

using namespace platform;
using shellui::kInk;
using shellui::kPanel;

namespace {

// Drawing orders: above the map's own UI, below the HUD's captions and player screens.
constexpr int kOptionsOrder = 20, kCreditsOrder = 22, kLogOrder = 24;
// Both are font sizes: the first for the player's settings and buttons, the second for the
// developer entries. Tick box sizes are passed separately.
constexpr float kToggleSize = 56, kDevSize = 40;

// ---- The options button ----

OptionsButtonController* BuildOptionsButton(Transform* parent) {
    GameObject* go = GameObject::Create("Options Button", parent);
    go->transform()->localPosition = {-910, 654, 0};
    auto* face = go->AddComponent<SpriteRenderer>();
    face->SetSprite("art/HUD/OptionsButton");
    face->sortingLayerName = "Foreground";
    // The button is a sprite and not a canvas widget, so it needs a collider to give it an area
    // that can be pressed.
    go->AddComponent<BoxCollider2D>()->size = {200, 200};
    GameObject* light = GameObject::Create("Active State", go->transform());
    light->transform()->localScale = {1.3f, 1.3f, 1};
    auto* glow = light->AddComponent<SpriteRenderer>();
    glow->SetSprite("art/HUD/Glow");
    glow->sortingLayerName = "Foreground";
    // Puts the glow behind the face in the same layer; its 1.3 scale lets it show around the edge.
    glow->sortingOrder = -1;
    auto* button = go->AddComponent<OptionsButtonController>();
    button->_activeState = light;
    return button;
}

// ---- Widgets of the panels ----

// A setting: a big tick box at the left and its label.
template <typename T = Toggle>
T* SettingToggle(const std::string& name, Transform* parent, const Rect& r, float fontSize, float box) {
    GameObject* go = shellui::MakeRect(name, parent, r);
    // Centres the box in the row's height: a box of 120 in a row of 140 starts at (140 - 120) / 2
    // = 10.
    Image* back = shellui::MakeImage("Background", go->transform(), Rect(0, (r.height - box) / 2, box, box),
                                     Color::white(), "art/HUD/Checkbox");
    Image* tick = shellui::MakeImage("Checkmark", back->transform(), Rect(0, 0, box, box), Color::white(),
                                     "art/HUD/CheckboxTick");
    // The tick is only drawn; presses are left to the row.
    tick->raycastTarget = false;
    // The label begins 24 to the right of the box and takes what is left: in a row of 640 with a
    // box of 120 it starts at 144 and is 496 wide.
    shellui::MakeText("Label", go->transform(), Rect(box + 24, 0, r.width - box - 24, r.height), "", fontSize,
                      TextAnchor::MiddleLeft, kInk);
    // The whole row takes the press, not only the box.
    shellui::MakeImage("Hit", go->transform(), Rect(0, 0, r.width, r.height), Color::clear());
    auto* toggle = go->AddComponent<T>();
    toggle->targetGraphic = back;
    toggle->graphic = tick;
    // The toggle received its graphics after it was added, so its look is matched to its value by
    // hand.
    toggle->UpdateVisualState();
    // Locked (captions while Spanish is chosen): greyed, so that it does not look usable.
    go->AddComponent<LockedLook>()->widget = toggle;
    return toggle;
}

// Two settings of which one is on; a click on either tells `onClick` which was clicked.
struct Choice {
    ToggleExtended* first;
    ToggleExtended* second;
};
Choice ChoicePair(Transform* parent, ToggleGroup* group, const Rect& first, const Rect& second, float fontSize,
                  float box, const std::function<void(const GameObject*)>& onClick) {
    Choice c{SettingToggle<ToggleExtended>("Choice 1", parent, first, fontSize, box),
             SettingToggle<ToggleExtended>("Choice 2", parent, second, fontSize, box)};
    for (ToggleExtended* t : {c.first, c.second}) {
        // The shared group makes the two exclude each other.
        t->SetGroup(group);
        // `onClick` is copied into the handler because the parameter refers to a temporary that is
        // gone once the pair is built. The new value is ignored; the clicked object tells which
        // choice was meant.
        t->onClicked.AddPersistentListener([onClick, t](bool) { onClick(t->gameObject()); });
    }
    return c;
}

Button* DevButton(const std::string& label, Transform* parent, const Rect& r) {
    Button* b = shellui::PillButton(label, parent, r, false, kDevSize);
    shellui::SetLabel(b->GetComponentInChildren<Text>(true), label);
    return b;
}

// ---- The options panel ----

void BuildAudioAndLanguage(OptionsController* o, Transform* card) {
    GameObject* audio = shellui::MakeRect("Audio Elements", card, Rect(100, 500, 640, 360));
    o->_audioElements = audio;
    o->_sfxToggle = SettingToggle("Sound Effects", audio->transform(), Rect(0, 220, 640, 140), kToggleSize, 120);
    o->_musicToggle = SettingToggle("Music", audio->transform(), Rect(0, 40, 640, 140), kToggleSize, 120);
    o->_sfxToggle->onValueChanged.AddPersistentListener([o](bool v) { o->OnSFXToggle(v); });
    o->_musicToggle->onValueChanged.AddPersistentListener([o](bool v) { o->OnMusicToggle(v); });

    // Level with the audio group at the top: 320 + 540 and 500 + 360 both give 860. Rows are 140
    // high and start 180 apart, which leaves gaps of 40.
    GameObject* language = shellui::MakeRect("Language Elements", card, Rect(820, 320, 640, 540));
    o->_languageElements = language;
    const Choice languages = ChoicePair(language->transform(), language->AddComponent<ToggleGroup>(),
                                        Rect(0, 400, 640, 140), Rect(0, 220, 640, 140), kToggleSize, 120,
                                        [o](const GameObject* clicked) { o->OnLanguageToggle(clicked); });
    // `first` is the upper row, at 400, so English stands above Spanish.
    o->_englishToggle = languages.first;
    o->_spanishToggle = languages.second;
    o->_captionsToggle = SettingToggle("Captions", language->transform(), Rect(0, 40, 640, 140), kToggleSize, 120);
    o->_captionsToggle->onValueChanged.AddPersistentListener([o](bool v) { o->OnCaptionsToggle(v); });
}

void BuildDeveloperEntries(OptionsController* o, Transform* root) {
    Image* box = shellui::MakeImage("Developer Elements", root, Rect(244, 30, 1560, 340), kPanel);
    shellui::MakeImage("Ribbon", box->transform(), Rect(0, 322, 1560, 18), shellui::kAccent);
    o->_developerElements = box->gameObject();
    // Cell (3, 1) starts at x = 40 + 3 * 375 = 1165 and y = 220 - 100 = 120. It ends at x = 1520,
    // inside the box's 1560. Columns are 20 apart and rows 10.
    auto cell = [](int column, int row) { return Rect(40 + column * 375.0f, 220 - row * 100.0f, 355, 90); };
    // Takes cell (0, 0), which is why the table below begins at column 1.
    o->_debugToggle = SettingToggle("Debug Content", box->transform(), cell(0, 0), kDevSize, 80);
    shellui::SetLabel(o->_debugToggle->GetComponentInChildren<Text>(true), "Developer");
    o->_debugToggle->onValueChanged.AddPersistentListener([o](bool v) { o->OnDebugToggle(v); });
    struct Entry {
        const char* label;
        int column, row;
        // The table can hold these methods because they share one signature, without parameters or
        // result.
        void (OptionsController::*handler)();
    };
    const Entry entries[] = {
        {"Visit all", 1, 0, &OptionsController::VisitAll},
        {"Show log", 2, 0, &OptionsController::ShowLog},
        {"Print player", 3, 0, &OptionsController::OnPrintUserDataTapped},
        {"Fill camp 1", 0, 1, &OptionsController::AddSixeenZirovuzArad},
        {"Fill camp 2", 1, 1, &OptionsController::AddSixteenZizadAdar},
        {"Fill town", 2, 1, &OptionsController::AddSixteenWumbelinville},
        {"Reset player", 3, 1, &OptionsController::OnResetUserDataTapped},
    };
    for (const Entry& e : entries) {
        Button* b = DevButton(e.label, box->transform(), cell(e.column, e.row));
        // The method pointer is copied into the handler, since the table is local and gone by the
        // time a button is pressed.
        b->onClick.AddPersistentListener([o, h = e.handler] { (o->*h)(); });
    }
    // Labels count from 1 and the handler from 0: "Path 1 level" calls ChangePathLevel(0). These
    // four fill the third row.
    for (int path = 0; path < 4; ++path) {
        Button* b = DevButton("Path " + std::to_string(path + 1) + " level", box->transform(), cell(path, 2));
        // Keeps the label clear of the last 90 units of the button. The cell is 355 wide, so the
        // level number can start at 265.
        if (Text* label = b->GetComponentInChildren<Text>(true))
            RectTransform::Ensure(label->gameObject())->Stretch(8, 90, 0, 0);
        // Added in path order, so the position in the list is the path's number.
        o->_levelIndicators.emplace_back(shellui::MakeText("Level", b->transform(), Rect(265, 0, 70, 90), "", kDevSize,
                                                           TextAnchor::MiddleCenter, shellui::kAccent));
        b->onClick.AddPersistentListener([o, path] { o->ChangePathLevel(path); });
    }
}

OptionsController* BuildOptions(Transform* parent) {
    Image* card = shellui::ShadedPanel("Options Panel", kOptionsOrder, parent, Rect(244, 400, 1560, 1060));
    // The controller goes on the card's parent, so switching its object off takes the shade, the
    // card and the developer box together.
    GameObject* root = card->transform()->parent()->gameObject();
    auto* o = root->AddComponent<OptionsController>();
    o->_titleText = shellui::MakeText("Title", card->transform(), Rect(200, 910, 1160, 110), "", 80,
                                      TextAnchor::MiddleCenter, kInk);
    Button* close = shellui::IconButton("Close", card->transform(), Rect(1400, 890, 140, 140), "art/HUD/CloseButton");
    close->onClick.AddPersistentListener([o] { o->OnDismiss(); });
    BuildAudioAndLanguage(o, card->transform());
    o->_quitButton = shellui::PillButton("Quit", card->transform(), Rect(100, 360, 640, 140), false, kToggleSize);
    o->_quitButton->onClick.AddPersistentListener([o] { o->OnQuitButton(); });
    o->_userButton = shellui::PillButton("Change Player", card->transform(), Rect(100, 60, 640, 160), true, kToggleSize);
    o->_userButton->onClick.AddPersistentListener([o] { o->OnChangeUser(); });
    o->_creditsButtons = shellui::PillButton("Credits", card->transform(), Rect(820, 60, 640, 160), false, kToggleSize);
    o->_creditsButtons->onClick.AddPersistentListener([o] { o->OnCredits(); });
    // Placed on the root because it lies outside the card: the box reaches from 30 to 370, and the
    // card starts at 400.
    BuildDeveloperEntries(o, root->transform());
    return o;
}

// ---- Credits ----

CreditsController* BuildCredits(Transform* parent) {
    Canvas* canvas = shellui::MakeCanvas("Credits Panel", kCreditsOrder, parent);
    shellui::MakeImage("Background", canvas->transform(), Rect(0, 0, 2048, 1536), kInk);
    GameObject* container = shellui::MakeRect("Text Container", canvas->transform(), Rect(0, 0, 2048, 1536));
    // Cuts the text boxes off at the container's edges, so that a box beyond them is not drawn.
    container->AddComponent<RectMask2D>();
    // On the canvas object itself, so that hiding the controller's object hides the background and
    // the text as well.
    auto* credits = canvas->gameObject()->AddComponent<CreditsController>();
    credits->_textContainer = container;
    Button* close = shellui::IconButton("Close", canvas->transform(), Rect(1848, 1336, 160, 160), "art/HUD/CloseButton");
    close->onClick.AddPersistentListener([credits] { credits->OnCloseButton(); });
    return credits;
}

GameObject* BuildCreditsTextBox(Transform* parent) {
    Text* box = shellui::MakeText("Credits Text Box", parent, Rect(0, 0, 1500, 100), "", 56, TextAnchor::UpperCenter,
                                  Color::white());
    // Its top hangs from the container's top edge, at the start line below the screen.
    auto* rt = RectTransform::Ensure(box->gameObject());
    // Equal anchors pin the box to one point, the middle of the container's top edge, so its size
    // does not follow the container's.
    rt->anchorMin = rt->anchorMax = {0.5f, 1};
    // With the pivot at the top, a box that becomes taller grows downward and its top stays where
    // it was put.
    rt->pivot = {0.5f, 1};
    // Set last, because the position is measured from the anchors and the pivot.
    rt->SetAnchoredPosition({0, CreditsController::NEW_BOX_Y});
    return box->gameObject();
}

// ---- The developer log ----

LogPanelController* BuildLogPanel(Transform* parent) {
    Image* card = shellui::ShadedPanel("Log Panel", kLogOrder, parent, Rect(124, 68, 1800, 1400));
    auto* log = card->transform()->parent()->gameObject()->AddComponent<LogPanelController>();
    // Here the toggle group sits on the card itself, as both toggles are its direct children.
    const Choice lists = ChoicePair(card->transform(), card->gameObject()->AddComponent<ToggleGroup>(),
                                    Rect(60, 1240, 420, 110), Rect(520, 1240, 420, 110), 52, 100,
                                    [log](const GameObject* clicked) { log->OnLogTypeToggle(clicked); });
    shellui::SetLabel(lists.first->GetComponentInChildren<Text>(true), "Messages");
    shellui::SetLabel(lists.second->GetComponentInChildren<Text>(true), "Problems");
    // Messages is the starting choice. It is set without a notification, so building the panel
    // does not fill the text or trim a list; Show reads the toggle when the panel opens.
    lists.first->SetIsOnWithoutNotify(true);
    log->_logToggle = lists.first;
    log->_errorToggle = lists.second;
    Button* clear = shellui::PillButton("Clear", card->transform(), Rect(1040, 1240, 360, 110), false, 52);
    shellui::SetLabel(clear->GetComponentInChildren<Text>(true), "Clear");
    clear->onClick.AddPersistentListener([log] { log->OnClear(); });
    Button* close = shellui::IconButton("Close", card->transform(), Rect(1620, 1220, 140, 140), "art/HUD/CloseButton");
    close->onClick.AddPersistentListener([log] { log->OnDismiss(); });
    ScrollRect* scroll = ui::CreateScrollView(card->transform(), "Log View", Rect(60, 60, 1680, 1140));
    Text* field = shellui::MakeText("Log Text", scroll->content->transform(), Rect(0, 0, 1680, 1140), "", 40,
                                    TextAnchor::UpperLeft, kInk);
    field->richText = false;  // log lines are shown as written
    // The log controller sets the height of the content alone, so the text has to stretch with it.
    RectTransform::Ensure(field->gameObject())->Stretch();
    log->_logField = field;
    log->_logContent = scroll->content;
    return log;
}

}  // namespace

MapPanels BuildMapPanels(Transform* parent) {
    MapPanels p;
    p.optionsButton = BuildOptionsButton(parent);
    p.options = BuildOptions(parent);
    p.credits = BuildCredits(parent);
    p.log = BuildLogPanel(parent);
    // Credits and log are built active and switched off once complete; their controllers switch
    // them on when asked. The options panel is left as it was built.
    p.credits->gameObject()->SetActive(false);
    p.log->gameObject()->SetActive(false);
    return p;
}

void RegisterMapPanelTemplates(TemplateRegistry& templates) {
    // Hands over the builder and not a finished box, so that a text box can be made under whatever
    // parent is given.
    templates.Register(CreditsController::TEXT_BOX_TEMPLATE, BuildCreditsTextBox);
}

}  // namespace wbn
