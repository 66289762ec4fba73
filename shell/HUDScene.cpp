#include "shell/HUDScene.h"

#include "actors/CanvasGroupFader.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "shell/AchievementPopup.h"
#include "shell/ClosedCaptioningController.h"
#include "shell/DebugText.h"
#include "shell/DialogBoxController.h"
#include "shell/HUDController.h"
#include "shell/MainController.h"
#include "shell/PlayerScreens.h"
#include "shell/UiBuild.h"
#include "shell/UserManagementController.h"

namespace wbn {

using namespace platform;

namespace {

using shellui::IconButton;
using shellui::kAccent;
using shellui::kInk;
using shellui::kPanel;
using shellui::kShade;
using shellui::PillButton;
using shellui::ShadedPanel;
constexpr float kIcon = 180;    // help, map: well over a child's fingertip
constexpr float kArrow = 240;   // the leave arrow, the biggest thing on the HUD
constexpr float kSkip = 150;
constexpr float kMargin = 36;

// A button in a container that can fade (blinking) and, for the arrow, a light round it
// ("Glow", shown while the button may be pressed).
GameObject* FadingButton(const std::string& name, Transform* parent, const Rect& r, const std::string& picture,
                         bool glow, Button** button) {
    GameObject* box = shellui::MakeRect(name, parent, r);
    box->AddComponent<CanvasGroup>();
    box->AddComponent<CanvasGroupFader>();
    if (glow) {
        const float pad = r.width * 0.16f;
        Image* light = shellui::MakeImage("Glow", box->transform(), Rect(-pad, -pad, r.width + 2 * pad, r.height + 2 * pad),
                                          Color::white(), "art/HUD/Glow");
        light->raycastTarget = false;
        light->preserveAspect = true;
    }
    *button = IconButton("Button", box->transform(), Rect(0, 0, r.width, r.height), picture);
    return box;
}

struct Layout {
    HUD_TYPE type;
    bool help, map, arrow, skip, horizontal;
};

HUDButtonGroup* MakeGroup(HUDController* hud, Transform* parent, const Layout& l) {
    GameObject* g = shellui::MakeRect("Buttons " + std::to_string(static_cast<int>(l.type)), parent,
                                      Rect(0, 0, 2048, 1536));
    auto* group = g->AddComponent<HUDButtonGroup>();
    group->type = l.type;
    // Vertical: down the right edge from the top. Horizontal: along the top from the right,
    // leaving the right edge to the puzzle.
    auto place = [&](int slot) {
        const float top = 1536 - kMargin - kIcon;
        return l.horizontal ? Rect(2048 - kMargin - kIcon - slot * (kIcon + 24), top, kIcon, kIcon)
                            : Rect(2048 - kMargin - kIcon, top - slot * (kIcon + 24), kIcon, kIcon);
    };
    Button* b = nullptr;
    if (l.help) {
        b = IconButton("Help", g->transform(), place(0), "art/HUD/HelpButton");
        b->onClick.AddPersistentListener([hud] { hud->OnHelp(); });
        group->_helpButton = b->gameObject();
    }
    if (l.map) {
        group->_mapButton = FadingButton("Map", g->transform(), place(1), "art/HUD/MapButton", false, &b);
        b->onClick.AddPersistentListener([hud] { hud->OnMap(); });
    }
    if (l.arrow) {
        const Rect r = l.horizontal ? Rect(2048 - kMargin - kIcon - 2 * (kIcon + 24) - kArrow - 24, 1536 - kMargin - kArrow,
                                           kArrow, kArrow)
                                    : Rect(2048 - kMargin - kArrow, kMargin + 40, kArrow, kArrow);
        group->_arrowButton = FadingButton("Arrow", g->transform(), r, "art/HUD/ArrowButton", true, &b);
        b->onClick.AddPersistentListener([hud] { hud->OnArrow(); });
    }
    if (l.skip) {
        b = IconButton("Skip", g->transform(), Rect(kMargin, 1536 - kMargin - kSkip, kSkip, kSkip),
                       "art/HUD/SkipButton");
        b->onClick.AddPersistentListener([hud] { hud->OnSkip(); });
        group->_skipButton = b->gameObject();
    }
    return group;
}

void BuildButtons(HUDController* hud, Transform* root) {
    Canvas* buttons = shellui::MakeCanvas("HUD Buttons", 10, root);
    hud->_buttonRoot = buttons->gameObject();
    const Layout layouts[] = {
        {HUD_TYPE::DEFAULT, true, true, true, true, false},
        {HUD_TYPE::MAP_ONLY, true, true, false, false, false},
        {HUD_TYPE::HORIZONTAL, true, true, true, true, true},
        {HUD_TYPE::NO_BUTTONS, false, false, false, false, false},
    };
    for (const Layout& l : layouts) hud->_buttonGroups.push_back(MakeGroup(hud, buttons->transform(), l));

    // The name of the creature being dragged, at the top in the middle.
    Image* tag = shellui::MakeImage("Active Wumbelin Name", buttons->transform(), Rect(724, 1536 - 30 - 110, 600, 110),
                                    kPanel);
    tag->raycastTarget = false;
    shellui::MakeText("Text", tag->transform(), Rect(10, 5, 580, 100), "", 60, TextAnchor::MiddleCenter, kInk);
    hud->_activeWumbelinName = tag;
}

void BuildCaptions(HUDController* hud, Transform* root) {
    // Its own layer, which the shell raises above the loading screen.
    Canvas* captions = shellui::MakeCanvas("ClosedCaptioning", 30, root);
    captions->receivesPointer = false;
    auto* cc = captions->gameObject()->AddComponent<ClosedCaptioningController>();
    Image* line = shellui::MakeImage("Caption", captions->transform(), Rect(224, 20, 1600, 140), Color(0, 0, 0, 0.7f));
    line->raycastTarget = false;
    cc->_textField = shellui::MakeText("Text", line->transform(), Rect(20, 10, 1560, 120), "", 44,
                                       TextAnchor::MiddleCenter, Color::white());
    hud->_closedCaptioning = cc;
    hud->_captionLine = line->gameObject();
}

void BuildAchievementPopup(HUDController* hud, Transform* root) {
    // Above the caption line, left of the leave arrow; a strip that clips the popup, so that
    // it slides up out of it.
    Canvas* layer = shellui::MakeCanvas("AchievementPopup", 35, root);
    layer->receivesPointer = false;
    // The popup rests on the strip's floor, so that 180 units down (where it hides) it is
    // wholly below the strip.
    GameObject* strip = shellui::MakeRect("Popup Strip", layer->transform(), Rect(70, 176, 1670, 224));
    strip->AddComponent<RectMask2D>();
    Image* panel = shellui::MakeImage("Popup", strip->transform(), Rect(0, 0, 1670, AchievementPopup::DROP), kPanel);
    panel->raycastTarget = false;
    Image* ribbon = shellui::MakeImage("Ribbon", panel->transform(), Rect(0, AchievementPopup::DROP - 12, 1670, 12), kAccent);
    ribbon->raycastTarget = false;
    Image* badge = shellui::MakeImage("Badge", panel->transform(), Rect(16, 15, 140, 140), Color::white(), "art/HUD/Star");
    badge->preserveAspect = true;
    badge->raycastTarget = false;
    auto* entry = panel->gameObject()->AddComponent<SingleAchievementController>();
    entry->_nameField =
        shellui::MakeText("Name", panel->transform(), Rect(176, 110, 1470, 58), "", 46, TextAnchor::MiddleLeft, kInk);
    entry->_descriptionField = shellui::MakeText("Description", panel->transform(), Rect(176, 2, 1470, 108), "", 34,
                                                 TextAnchor::UpperLeft, kInk);
    hud->_achievementPopup = panel->gameObject()->AddComponent<AchievementPopup>();
}

void PageArrow(Button* b, const std::string& picture, float x) {
    Image* arrow = shellui::MakeImage("Arrow", b->transform(), Rect(x, 30, 90, 90), Color::white(), picture);
    arrow->preserveAspect = true;
    arrow->raycastTarget = false;
}

// Two big answer buttons: the first keeps the child where it is (green), the second goes on.
template <typename D>
void DialogButtons(D* dialog, Transform* panel, float width) {
    const float bw = 480, gap = 60;
    const float left = (width - 2 * bw - gap) / 2;
    for (int i = 0; i < 2; ++i) {
        Button* b = PillButton("Button " + std::to_string(i), panel, Rect(left + i * (bw + gap), 50, bw, 150), i == 0);
        b->onClick.AddPersistentListener([dialog, b] { dialog->OnButtonClicked(b); });
        dialog->_buttons.push_back(b);
    }
}

// A question with up to two answers on a panel in the middle of the screen.
template <typename D>
D* AnswerDialog(const std::string& name, int order, Transform* root, const Rect& message, float fontSize,
                float height = 700) {
    // The answers stay where they are whatever the height: the panel grows upwards.
    Image* panel = ShadedPanel(name, order, root, Rect(374, 418, 1300, height));
    auto* dialog = panel->transform()->parent()->gameObject()->AddComponent<D>();
    dialog->_messageText =
        shellui::MakeText("Message", panel->transform(), message, "", fontSize, TextAnchor::MiddleCenter, kInk);
    DialogButtons(dialog, panel->transform(), 1300);
    return dialog;
}

void BuildDialog(HUDController* hud, Transform* root) {
    // Room for a player's name, a blank line and a question of four lines in either language.
    hud->_dialogBox =
        AnswerDialog<DialogBoxController>("DialogBox", 40, root, Rect(110, 230, 1080, 580), 58, 860);
}

void BuildRestAreaBox(HUDController* hud, Transform* root) {
    auto* box = AnswerDialog<RestAreaBoxController>("RestAreaBox", 39, root, Rect(130, 230, 1040, 320), 52);
    box->_headerText = shellui::MakeText("Header", box->_messageText->transform()->parent(), Rect(60, 560, 1180, 100),
                                         "", 64, TextAnchor::MiddleCenter, kInk);
    hud->_restAreaBox = box;
}

void BuildHelpBox(HUDController* hud, Transform* root) {
    // Header, level line, page, one general button, back, next and replay.
    Image* hp = ShadedPanel("HelpBox", 41, root, Rect(224, 168, 1600, 1200));
    auto* help = hp->transform()->parent()->gameObject()->AddComponent<HelpBoxController>();
    help->_headerText = shellui::MakeText("Header", hp->transform(), Rect(60, 1040, 1480, 110), "", 72,
                                          TextAnchor::MiddleCenter, kInk);
    help->_levelText = shellui::MakeText("Level", hp->transform(), Rect(60, 970, 1480, 70), "", 44,
                                         TextAnchor::MiddleCenter, kAccent);
    help->_messageText = shellui::MakeText("Page", hp->transform(), Rect(140, 260, 1320, 680), "", 56,
                                           TextAnchor::MiddleCenter, kInk);
    Button* ok = PillButton("OK", hp->transform(), Rect(580, 60, 440, 150), true);
    ok->onClick.AddPersistentListener([help, ok] { help->OnButtonClicked(ok); });
    help->_buttons.push_back(ok);
    help->_backButton = PillButton("Back", hp->transform(), Rect(60, 60, 400, 150), false);
    help->_backButton->onClick.AddPersistentListener([help] { help->OnBackButton(); });
    help->_nextButton = PillButton("Next", hp->transform(), Rect(1140, 60, 400, 150), false);
    help->_nextButton->onClick.AddPersistentListener([help] { help->OnNextButton(); });
    // Arrow heads on the page buttons, for children who cannot read "Back" and "Next" yet.
    PageArrow(help->_backButton.get(), "art/HUD/PageBack", 24);
    PageArrow(help->_nextButton.get(), "art/HUD/PageNext", 400 - 24 - 90);
    help->_replayButton = PillButton("Replay", hp->transform(), Rect(1140, 1030, 400, 130), false);
    help->_replayButton->onClick.AddPersistentListener([help] { help->OnReplayButton(); });
    hud->_helpBox = help;
}

void BuildDebugText(Transform* root) {
    // Above the caption line, never in the way of a press.
    Canvas* layer = shellui::MakeCanvas("DebugText", 32, root);
    layer->receivesPointer = false;
    Text* text = shellui::MakeText("Debug Text", layer->transform(), Rect(30, 560, 1400, 940), "", 40,
                                   TextAnchor::UpperLeft, shellui::kAccent);
    text->richText = false;
    text->gameObject()->AddComponent<DebugText>();
}

GameObject* BuildWaitScreen(Transform* parent) {
    GameObject* window = shellui::MakeRect("Wait Screen", parent, Rect(0, 0, 2048, 1536));
    shellui::MakeImage("Shade", window->transform(), Rect(0, 0, 2048, 1536), kShade);
    shellui::MakeImage("Box", window->transform(), Rect(624, 518, 800, 500), kPanel);
    Image* icon = shellui::MakeImage("Spinning Icon", window->transform(), Rect(944, 748, 160, 160), Color::white(),
                                     "art/HUD/Spinner");
    icon->preserveAspect = true;
    icon->raycastTarget = false;
    shellui::MakeText("Text", window->transform(), Rect(664, 578, 720, 120), "", 56, TextAnchor::MiddleCenter, kInk);
    return window;
}

}  // namespace

void BuildHUDScene(Scene&) {
    GameObject* root = GameObject::Create("HUD");
    auto* hud = root->AddComponent<HUDController>();
    BuildButtons(hud, root->transform());
    BuildCaptions(hud, root->transform());
    BuildAchievementPopup(hud, root->transform());
    BuildRestAreaBox(hud, root->transform());
    BuildDialog(hud, root->transform());
    BuildHelpBox(hud, root->transform());
    hud->_userManagement = BuildUserManagement(root->transform());
    BuildDebugText(root->transform());
}

void RegisterShellTemplates(TemplateRegistry& templates) {
    templates.Register(MainController::WAIT_SCREEN, BuildWaitScreen);
    RegisterPlayerScreenTemplates(templates);
}

}  // namespace wbn
