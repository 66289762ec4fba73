#include "shell/UiBuild.h"

#include <algorithm>

#include "platform/ui/UiBuilder.h"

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
    Button* b = platform::ui::CreateButton(parent, name, r, label, std::min(r.height * 0.45f, r.width * 0.28f));
    if (auto* bg = b->GetComponent<Image>()) bg->color = color;
    return b;
}

}  // namespace wbn::shellui
