/*
 * Builds the research client's four panels from the shell's widgets and links the created fields,
 * texts and buttons into the panel components. BuildTraceHavenPanels runs the panel builders on
 * two canvases and returns the pointers that the scene and the bridge connect further. Small
 * helpers keep one look: Pill for buttons, Label for texts, Field and Choice for edged inputs,
 * ShadedBox for the modal frame. Creation order matters throughout, since later siblings draw over
 * earlier ones. Stream rows are not made here up front but come from a template registered under a
 * name.
 */
#include "research/bridge/TraceHavenPanelsBuild.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "research/lsl/UIStreamItem.h"
#include "research/lsl/UIStreamsPanel.h"
#include "research/ui/UIErrorPanel.h"
#include "research/ui/UILoginPanel.h"
#include "research/ui/UILogoutPanel.h"
#include "shell/UiBuild.h"

namespace wbn {

using namespace platform;
using namespace TraceHavenSDK;

namespace {

using shellui::kAccent;
using shellui::kInk;
using shellui::kPanel;
using shellui::kShade;
// A darker step of the accent for error texts and the error panel's ribbon, readable on the panel.
const Color kErrorInk(0.70f, 0.20f, 0.10f);  // #b3331a
const Color kField(1, 1, 1);

constexpr float kBody = 44;    // body text and labels
constexpr float kEntry = 52;   // what is typed and chosen
constexpr float kTitle = 64;
constexpr float kButtonText = 52;
// With buttons placed at y 50 in the login, error and streams boxes, this height fills the band
// from 50 to 200, so other content of those boxes has to start above 200.
constexpr float kButtonHeight = 150;
// Drawn over the shell's interface, below its wait windows and messages (60).
constexpr int kPanelsOrder = 58;
// The logout panel is a line of status: over the HUD's buttons (10), under everything the game
// opens over its scenes (captions, player screens, dialogs), which cover it while they are up.
constexpr int kStatusOrder = 12;

// The label is looked up among the pill's children, inactive ones included, and its text replaced.
Button* Pill(const std::string& name, Transform* parent, const Rect& r, const std::string& label, bool go,
             float fontSize = kButtonText) {
    Button* b = shellui::PillButton(name, parent, r, go, fontSize);
    shellui::SetLabel(b->GetComponentInChildren<Text>(true), label);
    return b;
}

Text* Label(const std::string& name, Transform* parent, const Rect& r, const std::string& text, float size = kBody,
            TextAnchor anchor = TextAnchor::MiddleLeft, Color color = kInk) {
    return shellui::MakeText(name, parent, r, text, size, anchor, color);
}

// A panel box on a shade that holds every press below it, with a coloured ribbon along its top.
Image* ShadedBox(GameObject* panel, const Rect& box, Color ribbon) {
    // The shade is made before the box so that it lies under it. Parts of the box are placed from
    // the box's own lower left corner: in a box 1050 high the ribbon starts at 1050 - 18 = 1032.
    shellui::MakeImage("Shade", panel->transform(), Rect(0, 0, 2048, 1536), kShade);
    Image* b = shellui::MakeImage("Box", panel->transform(), box, kPanel);
    shellui::MakeImage("Ribbon", b->transform(), Rect(0, box.height - 18, box.width, 18), ribbon);
    return b;
}

// A dark edge around an element, so that a white field stands out on the cream panel.
void Edge(const std::string& name, Transform* parent, const Rect& r) {
    // Grows the rectangle by 4 units on each side: a field at (100, 660) of 1000 x 120 gets an
    // edge at (96, 656) of 1008 x 128. The edge is a sibling, not a parent, so it must be made
    // before its element or it would cover it.
    shellui::MakeImage(name + " Edge", parent, Rect(r.x - 4, r.y - 4, r.width + 8, r.height + 8), kInk);
}

InputField* Field(const std::string& name, Transform* parent, const Rect& r) {
    Edge(name, parent, r);
    InputField* field = platform::ui::CreateInputField(parent, name, r, "", kEntry);
    field->GetComponent<Image>()->color = kField;
    if (Text* t = field->textComponent()) t->color = kInk;
    return field;
}

// Expects a rectangle wide and high enough for the 64-unit arrow. The caption and the arrow are
// optional parts, so each is styled only if the dropdown has it.
Dropdown* Choice(const std::string& name, Transform* parent, const Rect& r) {
    Edge(name, parent, r);
    Dropdown* d = platform::ui::CreateDropdown(parent, name, r, kEntry);
    d->itemHeight = 120;
    d->itemFontSize = kEntry;
    if (d->captionText) d->captionText->color = kInk;
    // A big "open me" mark in place of the builder's small one.
    if (Transform* arrow = d->transform()->Find("Arrow")) {
        auto* image = arrow->gameObject()->GetComponent<Image>();
        image->SetSprite("art/TraceHaven/DropdownArrow");
        image->color = Color::white();
        image->preserveAspect = true;
        // Keeps 20 units free at the right and centres the mark vertically: in a 1000 x 140 field
        // it lands at x 916, y 38.
        RectTransform::Ensure(arrow->gameObject())->Place(Rect(r.width - 84, (r.height - 64) / 2, 64, 64));
    }
    return d;
}

GameObject* FullFrame(const std::string& name, Transform* parent) {
    return shellui::MakeRect(name, parent, Rect(0, 0, 2048, 1536));
}

// The title and the error text hang on the box itself and so stay up in both steps, while each
// step has a container of its own that can be switched as a whole. The box is centred: (2048 -
// 1200) / 2 = 424 and (1536 - 1050) / 2 = 243.
UILoginPanel* BuildLogin(Transform* parent) {
    GameObject* go = FullFrame("Login Panel", parent);
    auto* panel = go->AddComponent<UILoginPanel>();
    Image* box = ShadedBox(go, Rect(424, 243, 1200, 1050), kAccent);
    Transform* b = box->transform();
    Label("Title", b, Rect(60, 900, 1080, 100), "Research login", kTitle, TextAnchor::MiddleCenter);
    // Three lines: the longest message the client shows.
    panel->m_errorText = Label("Error", b, Rect(60, 210, 1080, 150), "", kBody, TextAnchor::MiddleCenter, kErrorInk);

    // Covers the whole box, so the step's parts use the same coordinates as the title and the
    // error text. The password field starts at 430, above the error text, which takes 210 to 360.
    GameObject* verify = shellui::MakeRect("Verify Step", b, Rect(0, 0, 1200, 1050));
    Label("User Name Label", verify->transform(), Rect(100, 790, 1000, 64), "User name");
    panel->m_usernameField = Field("User Name", verify->transform(), Rect(100, 660, 1000, 120));
    Label("Password Label", verify->transform(), Rect(100, 560, 1000, 64), "Password");
    InputField* password = Field("Password", verify->transform(), Rect(100, 430, 1000, 120));
    password->contentType = InputField::ContentType::Password;
    panel->m_passwordField = password;
    panel->m_verifyButton = Pill("Verify", verify->transform(), Rect(400, 50, 400, kButtonHeight), "Next", true);
    panel->m_loginTab = verify;

    // Takes the same area as the verify step, and its buttons lie in the same band as the Next
    // button, so the two steps must not be active together.
    GameObject* groups = shellui::MakeRect("Group Step", b, Rect(0, 0, 1200, 1050));
    Label("Group Label", groups->transform(), Rect(100, 790, 1000, 64), "Your group");
    panel->m_groupsDropdown = Choice("Groups", groups->transform(), Rect(100, 620, 1000, 140));
    panel->m_cancelButton = Pill("Cancel", groups->transform(), Rect(100, 50, 440, kButtonHeight), "Back", false);
    panel->m_loginButton = Pill("Login", groups->transform(), Rect(660, 50, 440, kButtonHeight), "Log in", true);
    panel->m_groupsTab = groups;
    // The panel starts at the verify step, with the group step off.
    groups->SetActive(false);

    // The listeners hold a plain pointer to the panel; the buttons sit under the panel's own
    // object.
    panel->m_verifyButton->onClick.AddPersistentListener([panel] { panel->OnVerifyClick(); });
    panel->m_loginButton->onClick.AddPersistentListener([panel] { panel->OnLoginClick(); });
    panel->m_cancelButton->onClick.AddPersistentListener([panel] { panel->OnCancelClick(); });
    go->SetActive(false);
    return panel;
}

// Hands the devices button back through `devices` without a listener, because the streams panel it
// opens is built separately; the bridge binds it.
UILogoutPanel* BuildLogout(Transform* parent, Button** devices) {
    // Edged, so that it stands apart from whatever scene is under it.
    Image* box = shellui::MakeImage("Logout Panel", parent, Rect(200, 1306, 560, 210), kInk);
    // The outer image becomes the dark edge and this one the face, 6 units in on all sides: 560 -
    // 12 = 548 and 210 - 12 = 198. From here on `box` means the face.
    box = shellui::MakeImage("Face", box->transform(), Rect(6, 6, 548, 198), kPanel);
    // The component goes on the outer image's object, so that switching the panel off takes the
    // edge away along with the face.
    GameObject* root = box->transform()->parent()->gameObject();
    auto* panel = root->AddComponent<UILogoutPanel>();
    panel->m_nameField = Label("Name", box->transform(), Rect(14, 130, 520, 64), "", kBody, TextAnchor::MiddleCenter);
    panel->m_logoutButton = Pill("Logout", box->transform(), Rect(10, 6, 260, 120), "Log out", false, kBody);
    *devices = Pill("Devices", box->transform(), Rect(278, 6, 260, 120), "Devices", false, kBody);
    panel->m_logoutButton->onClick.AddPersistentListener([panel] { panel->OnLogoutButtonClick(); });
    root->SetActive(false);
    return panel;
}

// Retry and Abort are bound here, but OK is not: the bridge gives it its action through
// m_okButton.
UIErrorPanel* BuildError(Transform* parent) {
    GameObject* go = FullFrame("Error Panel", parent);
    auto* panel = go->AddComponent<UIErrorPanel>();
    Image* box = ShadedBox(go, Rect(374, 418, 1300, 700), kErrorInk);
    Transform* b = box->transform();
    Label("Title", b, Rect(60, 560, 1180, 90), "Research connection", 60, TextAnchor::MiddleCenter);
    panel->m_errorMessage = Label("Message", b, Rect(60, 220, 1180, 330), "", 48, TextAnchor::MiddleCenter);
    panel->m_retryButton = Pill("Retry", b, Rect(150, 50, 460, kButtonHeight), "Try again", true);
    panel->m_abortButton = Pill("Abort", b, Rect(690, 50, 460, kButtonHeight), "Log out", false);
    // Lies across the other two: OK spans x 420 to 880, Retry 150 to 610 and Abort 690 to 1150.
    // The row is meant for either the pair or OK alone, never all three at once.
    panel->m_okButton = Pill("OK", b, Rect(420, 50, 460, kButtonHeight), "OK", true);
    panel->m_retryButton->onClick.AddPersistentListener([panel] { panel->OnRetryButtonClick(); });
    panel->m_abortButton->onClick.AddPersistentListener([panel] { panel->OnAbortButtonClick(); });
    go->SetActive(false);
    return panel;
}

// Returns the close button through `close`, already bound to hide the panel. The refresh button
// refills the list by the panel's own FillList.
UIStreamsPanel* BuildStreams(Transform* parent, Button** close) {
    GameObject* go = FullFrame("Streams Panel", parent);
    auto* panel = go->AddComponent<UIStreamsPanel>();
    Image* box = ShadedBox(go, Rect(224, 168, 1600, 1200), kAccent);
    Transform* b = box->transform();
    Label("Title", b, Rect(60, 1060, 1480, 100), "Device streams", kTitle, TextAnchor::MiddleCenter);
    ScrollRect* list = platform::ui::CreateScrollView(b, "Streams", Rect(60, 250, 1480, 790));
    GameObject* content = list->content->gameObject();
    // The layout stacks the rows and sets their width. With rows 130 high and gaps of 16, five
    // rows take 5 * 130 + 4 * 16 = 714 of the 790 units in view; further ones are reached by
    // scrolling.
    auto* layout = content->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 16;
    layout->childControlWidth = true;
    // Rows belong under the scroll view's content, not under the view itself, or they would
    // neither be laid out nor scroll.
    panel->m_streamsList = content;
    panel->m_emptyText = Label("Empty", b, Rect(60, 600, 1480, 120), UIStreamsPanel::kNoStreamsYet, kBody,
                               TextAnchor::MiddleCenter);
    // This is a template name, not an object, so RegisterTraceHavenTemplates must have registered
    // it before a row is made from it.
    panel->m_streamItemPrefab = kStreamItemTemplate;
    // The toggle is found by its name, "Toggle", as a child of the panel.
    Toggle* toggle = platform::ui::CreateToggle(go->transform(), "Toggle", Rect(284, 228, 660, 120),
                                                "High-frequency updates", nullptr, kBody);
    if (auto* label = toggle->GetComponentInChildren<Text>(true)) label->color = kInk;
    if (Transform* back = toggle->transform()->Find("Background")) {
        // The box on a dark edge, and its tick in the game's ink.
        const float box = 120 * 0.8f;
        // The tick box is 120 * 0.8 = 96 units square and centred at y (120 - 96) / 2 = 12, so its
        // edge runs from (-4, 8) and is 104 units square.
        Edge("Box", toggle->transform(), Rect(0, (120 - box) / 2, box, box));
        // The edge was added after the toggle's own parts and would hide the background; moving
        // the background last puts it, with its tick, on top again.
        back->SetAsLastSibling();
        if (Transform* tick = back->Find("Checkmark")) tick->gameObject()->GetComponent<Image>()->color = kInk;
    }
    toggle->onValueChanged.AddPersistentListener([panel](bool on) { panel->OnHighFrequencyToggle(on); });
    Button* refresh = Pill("Refresh", b, Rect(760, 50, 360, kButtonHeight), "Refresh", false);
    refresh->onClick.AddPersistentListener([panel] { panel->FillList(); });
    panel->m_refreshButton = refresh;
    *close = Pill("Close", b, Rect(1180, 50, 360, kButtonHeight), "Close", true);
    (*close)->onClick.AddPersistentListener([panel] { panel->Hide(); });
    go->SetActive(false);
    return panel;
}

// The builder behind kStreamItemTemplate. Unlike the panels, a row is left switched on. The button
// ends at 1160 + 300 = 1460, 20 units short of the row's 1480.
GameObject* BuildStreamItem(Transform* parent) {
    Image* row = shellui::MakeImage("Stream Item", parent, Rect(0, 0, 1480, 130), kField);
    auto* item = row->gameObject()->AddComponent<UIStreamItem>();
    item->m_text = Label("Text", row->transform(), Rect(24, 10, 1100, 110), "", kBody);
    item->m_text->wrap = false;
    Button* button = Pill("Button", row->transform(), Rect(1160, 8, 300, 114), "ATTACH", false, kBody);
    // The item gets the button, its image and its text separately, so it can change caption and
    // colours without searching for them; "ATTACH" is just the first caption.
    item->m_button = button;
    item->m_buttonForeground = button->GetComponent<Image>();
    item->m_buttonText = button->GetComponentInChildren<Text>(true);
    button->onClick.AddPersistentListener([item] { item->OnButtonClick(); });
    return row->gameObject();
}

}  // namespace

// The logout panel needs a canvas of its own because the drawing order belongs to the canvas: 12
// for the status line, 58 for the others.
TraceHavenPanels BuildTraceHavenPanels(Transform* parent) {
    TraceHavenPanels p;
    p.logout = BuildLogout(shellui::MakeCanvas("TraceHaven Status", kStatusOrder, parent)->transform(), &p.devicesButton);
    Canvas* canvas = shellui::MakeCanvas("TraceHaven Panels", kPanelsOrder, parent);
    // Later siblings draw on top: the error panel over everything else of the client's.
    p.login = BuildLogin(canvas->transform());
    p.streams = BuildStreams(canvas->transform(), &p.closeStreamsButton);
    p.error = BuildError(canvas->transform());
    return p;
}

void RegisterTraceHavenTemplates(TemplateRegistry& templates) { templates.Register(kStreamItemTemplate, BuildStreamItem); }

}  // namespace wbn
