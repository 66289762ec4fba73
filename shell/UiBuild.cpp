/*
 * Wraps the platform's widget builders so that the shell's screens share one look. The basic
 * makers create one element and adjust its colour, sprite or press handling; the pill, icon and
 * panel makers are composed from them. The text helpers fetch strings from the game-state service
 * at each call, so nothing is cached here.
 */
#include "shell/UiBuild.h"

#include <algorithm>

#include "platform/ui/TextCase.h"
#include "platform/ui/UiBuilder.h"
#include "shell/DataManager.h"

namespace wbn::shellui {

using namespace platform;

Canvas* MakeCanvas(const std::string& name, int sortingOrder, Transform* parent) {
    return platform::ui::CreateCanvas(name, sortingOrder, parent)->GetComponent<Canvas>();
}

GameObject* MakeRect(const std::string& name, Transform* parent, const Rect& r) {
    return platform::ui::CreateElement(parent, name, r);
}

Image* MakeImage(const std::string& name, Transform* parent, const Rect& r, Color color, const std::string& sprite) {
    Image* img = platform::ui::CreateImage(parent, name, r, color);
    // With no sprite named, the image stays a plain rectangle of its colour.
    if (!sprite.empty()) img->SetSprite(sprite);
    return img;
}

Text* MakeText(const std::string& name, Transform* parent, const Rect& r, const std::string& text, float fontSize,
               TextAnchor anchor, Color color) {
    Text* t = platform::ui::CreateText(parent, name, r, text, fontSize, anchor);
    t->color = color;
    t->raycastTarget = false;  // labels never take presses from what they sit on
    return t;
}

Button* MakeButton(const std::string& name, Transform* parent, const Rect& r, const std::string& label, Color color) {
    // The label size follows the tighter side: a 200 x 100 button gets min(45, 56) = 45, a 100 x
    // 100 one min(45, 28) = 28.
    Button* b = platform::ui::CreateButton(parent, name, r, label, std::min(r.height * 0.45f, r.width * 0.28f));
    if (auto* bg = b->GetComponent<Image>()) bg->color = color;
    return b;
}

Image* MakePicture(Transform* parent, const std::string& name, const Rect& r, const std::string& sprite, bool presses) {
    Image* image = platform::ui::CreateImage(parent, name, r);
    image->SetSprite(sprite);
    image->raycastTarget = presses;
    return image;
}

void SetLabel(Text* text, const std::string& value) {
    if (text) text->text = value;
}

void SetUsable(Selectable* widget, bool usable) {
    if (widget) widget->SetInteractable(usable);
}

std::string GameText(const std::string& key) {
    const DataManager* dm = DataManager::Instance();
    // Without the service the result is an empty string, which the upper and lower case forms pass
    // on.
    return dm ? dm->GetGameString(key) : "";
}

std::string GameTextUpper(const std::string& key) { return ToUpperCase(GameText(key)); }
std::string GameTextLower(const std::string& key) { return ToLowerCase(GameText(key)); }

Button* PillButton(const std::string& name, Transform* parent, const Rect& r, bool go, float fontSize) {
    // White leaves the sprite's own colours untinted.
    Button* b = MakeButton(name, parent, r, "", Color::white());
    b->GetComponent<Image>()->SetSprite(go ? "art/HUD/PillGo" : "art/HUD/PillButton");
    if (auto* label = b->GetComponentInChildren<Text>(true)) {
        // Replaces the size MakeButton derived from the rectangle, so pills of different sizes can
        // share one label size.
        label->fontSize = fontSize;
        label->color = kInk;
    }
    return b;
}

Button* IconButton(const std::string& name, Transform* parent, const Rect& r, const std::string& picture) {
    Button* b = MakeButton(name, parent, r, "", Color::white());
    auto* face = b->GetComponent<Image>();
    face->SetSprite(picture);
    // The picture keeps its proportions when the rectangle has others.
    face->preserveAspect = true;
    return b;
}

Image* ShadedPanel(const std::string& name, int order, Transform* root, const Rect& r) {
    Canvas* canvas = MakeCanvas(name, order, root);
    // Made before the panel, so it is drawn beneath it; its size is the whole 2048 x 1536 frame.
    MakeImage("Shade", canvas->transform(), Rect(0, 0, 2048, 1536), kShade);
    Image* panel = MakeImage("Panel", canvas->transform(), r, kPanel);
    // The origin is lower-left, so the top strip starts 18 units below the height: in a panel 600
    // high it covers 582 to 600.
    MakeImage("Ribbon", panel->transform(), Rect(0, r.height - 18, r.width, 18), kButton);
    return panel;
}

}  // namespace wbn::shellui
