#include "journey/town/WumbelinvilleUi.h"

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

// The tick that closes a panel.
Button* DismissButton(Transform* parent, const Rect& r) {
    Button* ok = PictureButton("Dismiss", parent, r, "art/Wumbelinville/Tick");
    return ok;
}

PlaqueController* BuildPlaque(Canvas* canvas) {
    Image* shade = shellui::MakeImage("Plaque", canvas->transform(), Rect(0, 0, 2048, 1536), kShade);
    auto* plaque = shade->gameObject()->AddComponent<PlaqueController>();
    Image* board = shellui::MakeImage("Board", shade->transform(), Rect(284, 168, 1480, 1200), Color::white(),
                                      "art/Wumbelinville/Plaque");
    board->raycastTarget = false;
    Transform* t = board->transform();
    plaque->_header = shellui::MakeText("Header", t, Rect(150, 900, 1180, 130), "", 84, TextAnchor::MiddleCenter, kInk);
    plaque->_body = shellui::MakeText("Body", t, Rect(170, 430, 1140, 440), "", 50, TextAnchor::MiddleCenter, kInk);
    plaque->_level = shellui::MakeText("Level", t, Rect(150, 330, 1180, 80), "", 48, TextAnchor::MiddleCenter, kInk);
    plaque->_date = shellui::MakeText("Date", t, Rect(150, 250, 1180, 80), "", 48, TextAnchor::MiddleCenter, kInk);
    DismissButton(t, Rect(650, 50, 180, 180))->onClick.AddPersistentListener([plaque] { plaque->OnDismiss(); });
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
    Image* shade = shellui::MakeImage("EndGameBanner", parent, Rect(0, 0, 2048, 1536), kShade);
    auto* banner = shade->gameObject()->AddComponent<EndGameBanner>();
    Image* ribbon = shellui::MakeImage("Ribbon", shade->transform(), Rect(124, 218, 1800, 1100), Color::white(),
                                       "art/Wumbelinville/Banner");
    ribbon->raycastTarget = false;
    Transform* t = ribbon->transform();
    // The header on the ribbon, the rest on the panel under the bunting.
    banner->_header = shellui::MakeText("Header", t, Rect(300, 890, 1200, 180), "", 110, TextAnchor::MiddleCenter, kCream);
    banner->_body = shellui::MakeText("Body", t, Rect(260, 480, 1280, 280), "", 60, TextAnchor::MiddleCenter, kInk);
    banner->_end1 = shellui::MakeText("End1", t, Rect(260, 380, 1280, 90), "", 52, TextAnchor::MiddleCenter, kInk);
    banner->_end2 = shellui::MakeText("End2", t, Rect(260, 290, 1280, 90), "", 46, TextAnchor::MiddleCenter, kInk);
    DismissButton(t, Rect(810, 70, 180, 180))->onClick.AddPersistentListener([banner] { banner->Hide(); });
    return shade->gameObject();
}

}  // namespace wbn::townui
