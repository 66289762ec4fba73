#include "journey/town/WumbelinvilleUi.h"

#include <array>
#include <functional>

#include "journey/town/EndGameBanner.h"
#include "journey/town/PlaqueController.h"
#include "journey/town/WumbelinvilleController.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "shell/UiBuild.h"

namespace wbn::townui {

using namespace platform;

namespace {

const Color kInk(0.169f, 0.137f, 0.251f);          // #2b2340
const Color kShade(0.169f, 0.137f, 0.251f, 0.55f);
const Color kCream(1.0f, 0.969f, 0.91f);           // #fff7e8
constexpr float kArrow = 180;
constexpr float kMargin = 28;

// A round picture button that takes presses over its whole square.
Button* PictureButton(const std::string& name, Transform* parent, const Rect& r, const std::string& picture) {
    Button* b = shellui::MakeButton(name, parent, r, "", Color::white());
    auto* face = b->GetComponent<Image>();
    face->SetSprite(picture);
    face->preserveAspect = true;
    return b;
}

void BuildArrows(WumbelinvilleController* town, Canvas* canvas) {
    // On the street's ends, below the outer buildings and beside the crowd.
    const float y = 540 - kArrow / 2;
    Button* left = PictureButton("LeftArrow", canvas->transform(), Rect(kMargin, y, kArrow, kArrow),
                                 "art/Wumbelinville/TurnLeft");
    Button* right = PictureButton("RightArrow", canvas->transform(), Rect(2048 - kMargin - kArrow, y, kArrow, kArrow),
                                  "art/Wumbelinville/TurnRight");
    left->onClick.AddPersistentListener([town] { town->OnLeftArrow(); });
    right->onClick.AddPersistentListener([town] { town->OnRightArrow(); });
    town->_leftButton = left;
    town->_rightButton = right;
}

struct PanelLine {
    const char* name;
    Rect rect;  // in the panel's picture
    float size;
    Color color;
};

// A shade over the whole frame (which takes every press under it) holding a picture with four
// lines of text and a closing tick; the texts in the order given.
std::array<Text*, 4> ShadedPanel(GameObject* shade, const Rect& panel, const std::string& picture,
                                 const std::array<PanelLine, 4>& lines, const Rect& tick,
                                 std::function<void()> onDismiss) {
    Image* face = shellui::MakeImage("Panel", shade->transform(), panel, Color::white(), picture);
    face->raycastTarget = false;
    std::array<Text*, 4> texts{};
    for (size_t i = 0; i < lines.size(); ++i)
        texts[i] = shellui::MakeText(lines[i].name, face->transform(), lines[i].rect, "", lines[i].size,
                                     TextAnchor::MiddleCenter, lines[i].color);
    Button* ok = PictureButton("Dismiss", face->transform(), tick, "art/Wumbelinville/Tick");
    ok->onClick.AddPersistentListener(std::move(onDismiss));
    return texts;
}

PlaqueController* BuildPlaque(Canvas* canvas) {
    GameObject* shade = shellui::MakeImage("Plaque", canvas->transform(), Rect(0, 0, 2048, 1536), kShade)->gameObject();
    auto* plaque = shade->AddComponent<PlaqueController>();
    const auto texts = ShadedPanel(shade, Rect(284, 168, 1480, 1200), "art/Wumbelinville/Plaque",
                                   {PanelLine{"Header", Rect(150, 900, 1180, 130), 84, kInk},
                                    PanelLine{"Body", Rect(170, 430, 1140, 440), 50, kInk},
                                    PanelLine{"Level", Rect(150, 330, 1180, 80), 48, kInk},
                                    PanelLine{"Date", Rect(150, 250, 1180, 80), 48, kInk}},
                                   Rect(650, 50, 180, 180), [plaque] { plaque->OnDismiss(); });
    plaque->_header = texts[0];
    plaque->_body = texts[1];
    plaque->_level = texts[2];
    plaque->_date = texts[3];
    return plaque;
}

}  // namespace

void BuildTownUi(WumbelinvilleController* town, Transform* parent) {
    // Under the HUD's buttons (10), so the map and help stay in reach over a plaque or the banner.
    Canvas* arrows = shellui::MakeCanvas("Town Arrows", 6, parent);
    BuildArrows(town, arrows);
    Canvas* plaque = shellui::MakeCanvas("Town Plaque", 7, parent);
    town->_plaque = BuildPlaque(plaque);
    Canvas* banner = shellui::MakeCanvas("Town Banner", 8, parent);
    town->_endGameBannerContainer = shellui::MakeRect("EndGameBannerContainer", banner->transform(), Rect(0, 0, 2048, 1536));
}

GameObject* BuildEndGameBanner(Transform* parent) {
    GameObject* shade = shellui::MakeImage("EndGameBanner", parent, Rect(0, 0, 2048, 1536), kShade)->gameObject();
    auto* banner = shade->AddComponent<EndGameBanner>();
    // The header on the ribbon, the rest on the panel under the bunting. The ribbon's ends stop short
    // of the HUD's buttons at the right edge, which stay in reach over it.
    const auto texts = ShadedPanel(shade, Rect(224, 250, 1600, 978), "art/Wumbelinville/Banner",
                                   {PanelLine{"Header", Rect(267, 791, 1067, 160), 98, kCream},
                                    PanelLine{"Body", Rect(231, 427, 1138, 249), 53, kInk},
                                    PanelLine{"End1", Rect(231, 338, 1138, 80), 46, kInk},
                                    PanelLine{"End2", Rect(231, 258, 1138, 80), 41, kInk}},
                                   Rect(720, 62, 160, 160), [banner] { banner->Hide(); });
    banner->_header = texts[0];
    banner->_body = texts[1];
    banner->_end1 = texts[2];
    banner->_end2 = texts[3];
    return shade;
}

}  // namespace wbn::townui
