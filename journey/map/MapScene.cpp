/*
 * Builds the journey map's objects in code and registers the builder and the achievement entry
 * with the scene and template registries. BuildMap makes the controller first, then fills its
 * fields from a layout read by name: places, legend and labels, and after them the shared panels,
 * the caption and the corner buttons. The layout helpers give null for a part that is absent, and
 * MapController skips null references, so a partial layout gives a partial map. The fields must be
 * filled before MapController::Start, which subscribes once to what it finds.
 */
#include "journey/map/MapScene.h"

#include "actors/SceneLayout.h"
#include "core/content/GameStringKeys.h"
#include "core/content/GameStrings.h"
#include "core/records/Module.h"
#include "journey/map/AchievementsPanel.h"
#include "journey/map/LegendButton.h"
#include "journey/map/MapController.h"
#include "journey/map/MapGlow.h"
#include "journey/map/MapLegendController.h"
#include "journey/map/MapLocationController.h"
#include "platform/draw/SpriteRenderer.h"
#include "platform/draw/TextRenderer.h"
#include "platform/object/Log.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "shell/AchievementPopup.h"
#include "shell/CreditsController.h"
#include "shell/LogPanelController.h"
#include "shell/MapPanels.h"
#include "shell/ModuleRoot.h"
#include "shell/OptionsButtonController.h"
#include "shell/OptionsController.h"
#include "shell/UiBuild.h"

namespace wbn {

using namespace platform;

namespace {

using shellui::kInk;
using shellui::kPanel;

constexpr const char* kLayout = "scenes/Map";
constexpr float kIcon = 170;       // the map's round buttons, beside the options button
constexpr float kMargin = 30;
constexpr float kButtonsLeft = 210;  // right of the options button in the top left corner
constexpr float kEntryPitch = 210;
constexpr int kAchievementsOrder = 21;  // beside the options panel's layer, under the credits'
// The options button of the panels' builder, and its caption below it.
const Vector3 kOptionsButtonAt{-910, 654, 0};
const Vector3 kOptionsCaptionAt{-910, 536, 0};

// Which of the two arrays a module is in decides how the map treats it: this one feeds
// _otherModules, clickable in journey mode, the next feeds _puzzles, clickable in practice.
// ModuleName of each entry must match a name under Places in the layout.
const Module kCamps[] = {Module::WumbelinIsle, Module::ZirovuzArad, Module::ZizadAdar, Module::Wumbelinville};
const Module kPuzzles[] = {Module::ZodidivoZavidi, Module::RizudEzerArira, Module::DovavOzav,
                           Module::Ferryboat,      Module::Toads,          Module::RuvazUzuz,
                           Module::Ravezu,         Module::VivurIzudivur,  Module::DezuvurAzer,
                           Module::ZerurAved,      Module::VivireDirodiz,  Module::ZozuzidivureRedid};

// Stretches a path name's ribbon to the name, whatever its language. The measure is the window's
// font, or headless an approximation that can fall short of it: the ribbon keeps some room spare.
class RibbonFit : public Component {
public:
    static constexpr float kPad = 34;
    static constexpr float kSpare = 1.2f;
    Ref<TextRenderer> text;
    Ref<SpriteRenderer> ribbon;

    void LateUpdate() override {
        if (!text || !ribbon || !ribbon->sprite) return;
        // A name measured at 200 gives 200 * 1.2 + 2 * 34 = 308. Measuring again at each late
        // update follows a change of language without being told.
        const float width = Drawing::MeasureText(text->text, text->fontSize).size.x * kSpare + 2 * kPad;
        // Height comes from the sprite, so only the width stretches.
        ribbon->size = {width, ribbon->sprite->size.y};
    }
};

// Null for a missing parent as well as for a missing child, so callers can look up a part without
// testing the parent first.
Ref<GameObject> Child(GameObject* parent, const std::string& name) {
    Transform* t = parent ? parent->transform()->Find(name) : nullptr;
    return t ? t->gameObject() : nullptr;
}

MapLocationController* MakeLocation(GameObject* layout, Module m) {
    GameObject* go = FindInLayout(layout, "Places/" + ModuleName(m));
    if (!go) return nullptr;
    auto* location = go->AddComponent<MapLocationController>();
    location->_correspondingModule = m;
    location->_inactiveImage = Child(go, "Inactive");
    location->_activeGlowImage = Child(go, "Glow");
    if (location->_activeGlowImage) location->_activeGlowImage->AddComponent<MapGlow>();
    location->_downGlow = Child(go, "Down");
    location->_bannerImage = Child(go, "Banner");
    location->_countText = Child(go, "Count");
    // A picture's position in the vector is the level that SetPathLevel compares with, so the
    // layout's numbered pictures have to run from 0 without a gap.
    for (int level = 0; level < 4; ++level) {
        if (auto image = Child(go, "Level" + std::to_string(level))) location->_pathImages.push_back(image);
        if (auto image = Child(go, "AltLevel" + std::to_string(level))) location->_altPathImages.push_back(image);
    }
    return location;
}

// The legend's words in one language, in the texts of its text group.
void LegendTexts(GameObject* group, Language lang) {
    if (!group) return;
    auto strings = Resources::Load<GameStrings>(GameStrings::RESOURCE_PATH);
    auto set = [&](const std::string& name, const std::string& key) {
        // Without the string table the key itself becomes the text; a name the group lacks is
        // passed over.
        if (auto* t = FindComponentInLayout<TextRenderer>(group, name)) t->text = strings ? strings->GetGameString(key, lang) : key;
    };
    set("Journey", GameStringKeys::Map_Legend_Journey);
    set("Practice", GameStringKeys::Mode_Practice);
    for (int level = 0; level < 4; ++level) set("Level" + std::to_string(level), GameStringKeys::LevelKey(level));
}

MapLegendController* MakeLegend(GameObject* layout) {
    GameObject* go = FindInLayout(layout, "Legend");
    if (!go) return nullptr;
    auto* legend = go->AddComponent<MapLegendController>();
    // One card serves both languages, because the words are separate texts that ShowLanguage
    // switches.
    legend->_journeySprite = legend->_journeySprite_sp = Resources::Load<Sprite>("art/Map/Legend/CardJourney");
    legend->_practiceSprite = legend->_practiceSprite_sp = Resources::Load<Sprite>("art/Map/Legend/CardPractice");
    auto button = [&](const std::string& name, int index) -> LegendButton* {
        auto child = Child(go, name);
        if (!child) {
            Log::Error("The map's legend has no button " + name);
            return nullptr;
        }
        auto* b = child->AddComponent<LegendButton>();
        b->_buttonIndex = index;
        return b;
    };
    // These indices are what OnModeButton receives: 0 selects the journey, 1 practice.
    legend->_journeyModeButton = button("Journey", 0);
    legend->_practiceModeButton = button("Practice", 1);
    for (int level = 0; level < 4; ++level) {
        // Pushed even when null, so that a missing button or mark does not shift the ones after
        // it: position n must stay level n.
        legend->_levelButtons.push_back(button("Level" + std::to_string(level), level));
        legend->_levelIndicators.push_back(Child(go, "Mark" + std::to_string(level)));
    }
    legend->_legendText_en = Child(go, "TextEN");
    legend->_legendText_es = Child(go, "TextES");
    LegendTexts(legend->_legendText_en.get(), Language::ENGLISH);
    LegendTexts(legend->_legendText_es.get(), Language::SPANISH);
    return legend;
}

void MakeLabels(GameObject* layout, MapController* map) {
    // These ids are path ids of the journey layout, because UpdatePathLabels looks each one up
    // with GetPathByID.
    for (int id = 0; id < 4; ++id) {
        GameObject* go = FindInLayout(layout, "Labels/Path" + std::to_string(id));
        if (!go) continue;
        MapController::PathLabel label;
        label.id = id;
        label.shadow = Child(go, "Shadow");
        label.label = FindComponentInLayout<TextRenderer>(go, "Text");
        auto* fit = go->AddComponent<RibbonFit>();
        fit->text = label.label;
        if (label.shadow) fit->ribbon = label.shadow->GetComponent<SpriteRenderer>();
        map->_pathLabels.push_back(label);
    }
}

// A round icon button in the row along the top left, after the options button; `slot` counts from it.
Button* CornerButton(Canvas* canvas, const std::string& name, int slot, const std::string& picture) {
    // Slot 0 starts at x 210 and slot 1 at 210 + 186 = 396. The y is 1536 - 30 - 170 = 1336,
    // measured from the canvas bottom, which leaves the margin above the icon.
    const Rect r(kButtonsLeft + slot * (kIcon + 16), 1536 - kMargin - kIcon, kIcon, kIcon);
    return shellui::IconButton(name, canvas->transform(), r, picture);
}

AchievementsPanel* MakeAchievementsPanel(Transform* root) {
    Image* box = shellui::ShadedPanel("Achievements Panel", kAchievementsOrder, root, Rect(324, 118, 1400, 1300));
    // The controller sits one level above the returned box. The close button lies inside that
    // object, so the panel pointer captured below lives as long as the button does.
    auto* panel = box->transform()->parent()->gameObject()->AddComponent<AchievementsPanel>();
    panel->_title = shellui::MakeText("Title", box->transform(), Rect(160, 1140, 1080, 110), "", 72,
                                      TextAnchor::MiddleCenter, kInk);
    Button* close = shellui::IconButton("Close", box->transform(), Rect(1240, 1140, 140, 140), "art/HUD/CloseButton");
    close->onClick.AddPersistentListener([panel] { panel->OnDismiss(); });
    // Its top edge is at 60 + 1060 = 1120, 20 below the title, and 70 is left free on either side
    // of the 1400 wide box.
    GameObject* viewport = shellui::MakeRect("Viewport", box->transform(), Rect(70, 60, 1260, 1060));
    viewport->AddComponent<RectMask2D>();
    GameObject* list = shellui::MakeRect("List", viewport->transform(), Rect(0, 0, 1260, 1060));
    auto* rect = list->GetComponent<RectTransform>();
    // Anchored to the viewport's top edge and stretched across its width, with the pivot at the
    // top, so that the list grows downwards and its first entry stays at the top.
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {0, 0};
    rect->SetAnchoredPosition({0, 0});
    auto* layout = list->AddComponent<VerticalLayoutGroup>();
    // With entries of no height, their tops lie at 0, 210, 420 and so on.
    layout->spacing = kEntryPitch;
    layout->childControlHeight = true;  // entries give no height: the spacing is the whole pitch
    auto* scroll = viewport->AddComponent<ScrollRect>();
    scroll->content = rect;
    scroll->viewport = viewport->GetComponent<RectTransform>();
    panel->_scrollContainer = list;
    panel->_noAchievements = shellui::MakeText("None", box->transform(), Rect(120, 560, 1160, 200), "", 52,
                                               TextAnchor::MiddleCenter, kInk);
    return panel;
}

// An entry of the achievements list. The list places its entries one pitch apart by its spacing
// alone, so the entry's own rectangle has no height and its pictures and texts hang below its top.
GameObject* BuildSingleAchievement(Transform* parent) {
    // 190, which leaves 20 between one card and the next.
    constexpr float h = kEntryPitch - 20;
    GameObject* row = shellui::MakeRect("SingleAchievement", parent, Rect(0, 0, 1260, 0));
    auto* rect = row->GetComponent<RectTransform>();
    rect->anchorMin = rect->anchorMax = {0, 1};
    rect->pivot = {0, 1};
    // Heights count upwards from the row's top, so a rectangle that starts at -190 and is 190 high
    // hangs exactly below it.
    Image* card = shellui::MakeImage("Card", row->transform(), Rect(0, -h, 1260, h), kPanel, "art/Map/EntryCard");
    card->raycastTarget = false;
    // Runs from -165 to -25, centred in the card with 25 above and below.
    Image* star = shellui::MakeImage("Star", row->transform(), Rect(20, -h + 25, 140, 140), Color::white(), "art/HUD/Star");
    star->preserveAspect = true;
    star->raycastTarget = false;
    auto* entry = row->AddComponent<SingleAchievementController>();
    entry->_nameField = shellui::MakeText("Name", row->transform(), Rect(180, -76, 1050, 60), "", 46,
                                          TextAnchor::MiddleLeft, kInk);
    // Reaches from -182 to -78, just under the name, whose lower edge is at -76, and ends 8 above
    // the card's lower edge.
    entry->_descriptionField = shellui::MakeText("Description", row->transform(), Rect(180, -h + 8, 1050, h - 86), "",
                                                 34, TextAnchor::UpperLeft, kInk);
    return row;
}

void BuildMap(Scene&) {
    auto* map = MakeModuleRoot<MapController>("Map");
    GameObject* root = map->gameObject();

    GameObject* layout = BuildSceneLayout(kLayout, root->transform());
    if (layout) {
        // MakeLocation may return null and the slot is still added; MapController tests each
        // reference before use.
        for (Module m : kPuzzles) map->_puzzles.push_back(MakeLocation(layout, m));
        for (Module m : kCamps) map->_otherModules.push_back(MakeLocation(layout, m));
        map->_legend = MakeLegend(layout);
        MakeLabels(layout, map);
    } else {
        // The panels and buttons below do not need the layout and are built all the same.
        Log::Error("The map's layout " + std::string(kLayout) + " cannot be read; the map shows no places");
    }

    // The options, credits and developer log panels, with the options button in the world.
    MapPanels panels = BuildMapPanels(root->transform());
    map->_optionsButton = panels.optionsButton;
    map->_optionsPanel = panels.options;
    map->_creditsPanel = panels.credits;
    map->_logPanel = panels.log;
    if (panels.optionsButton) {
        // In the row of the map's round buttons, and as big as they are.
        panels.optionsButton->transform()->localPosition = kOptionsButtonAt;
        // 170 / 200 = 0.85 of the button's own size.
        panels.optionsButton->transform()->localScale = {kIcon / 200, kIcon / 200, 1};
    }
    // Gets its text from UpdateScreenText, at start and again after a language change.
    GameObject* caption = GameObject::Create("Options Caption", root->transform());
    caption->transform()->localPosition = kOptionsCaptionAt;
    auto* captionText = caption->AddComponent<TextRenderer>();
    captionText->fontSize = 40;
    captionText->color = kInk;
    captionText->sortingLayerName = "Foreground";
    map->_optionsButtonText = captionText;

    Canvas* canvas = shellui::MakeCanvas("Map Canvas", 10, root->transform());
    Button* achievements = CornerButton(canvas, "AchievementsButton", 0, "art/Map/AchievementsButton");
    achievements->onClick.AddPersistentListener([map] { map->OnAchievementsButton(); });
    Button* credits = CornerButton(canvas, "CreditsButton", 1, "art/Map/CreditsButton");
    credits->onClick.AddPersistentListener([map] { map->OnCredits(); });
    map->_achievementsPanel = MakeAchievementsPanel(root->transform());
}

}  // namespace

void RegisterMapScenes(SceneRegistry& registry) { registry.Register("Map", BuildMap); }

void RegisterMapTemplates(TemplateRegistry& templates) {
    // Registered under the same constant that an empty _cell falls back to, so the two cannot
    // drift apart.
    templates.Register(AchievementsPanel::CELL_TEMPLATE, BuildSingleAchievement);
}

}  // namespace wbn
