#include "shell/UiBuild.h"

#include "platform/ui/RectTransform.h"

namespace wbn::ui {

using namespace platform;

Canvas* MakeCanvas(const std::string& name, int sortingOrder, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    auto* c = go->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    if (parent) c->overrideSorting = true;
    return c;
}

GameObject* MakeRect(const std::string& name, Transform* parent, const Rect& r) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform::Ensure(go)->Place(r);
    return go;
}

Image* MakeImage(const std::string& name, Transform* parent, const Rect& r, Color color, const std::string& sprite) {
    GameObject* go = MakeRect(name, parent, r);
    auto* img = go->AddComponent<Image>();
    img->color = color;
    if (!sprite.empty()) img->SetSprite(sprite);
    return img;
}

Text* MakeText(const std::string& name, Transform* parent, const Rect& r, const std::string& text, float fontSize,
               TextAnchor anchor, Color color) {
    GameObject* go = MakeRect(name, parent, r);
    auto* t = go->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = anchor;
    t->color = color;
    t->raycastTarget = false;
    return t;
}

Button* MakeButton(const std::string& name, Transform* parent, const Rect& r, const std::string& label, Color color) {
    Image* bg = MakeImage(name, parent, r, color);
    auto* b = bg->gameObject()->AddComponent<Button>();
    b->targetGraphic = bg;
    MakeText("Text", bg->transform(), Rect(0, 0, r.width, r.height), label, r.height * 0.45f);
    return b;
}

}  // namespace wbn::ui
