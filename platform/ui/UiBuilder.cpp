/*
 * Builds widgets out of plain objects and components. The functions build on each other:
 * CreateElement makes a placed object on the UI layer, CreateImage and CreateText put one graphic
 * on it, and the widget functions add child objects, a driving component and the links between
 * them. A link is set once both of its ends exist, and a refresh such as UpdateVisualState follows
 * the links it reads.
 */
#include "platform/ui/UiBuilder.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"

namespace wbn::platform::ui {

namespace {

const Color kFieldBack{1, 1, 1, 1};
const Color kBoxBack{0.92f, 0.92f, 0.92f, 1};
const Color kMark{0.2f, 0.2f, 0.2f, 1};
const Color kHint{0.45f, 0.45f, 0.45f, 1};

// The four numbers are margins from the parent's edges, in the order left, right, bottom, top, so
// the child follows the parent's size.
GameObject* Stretched(Transform* parent, const std::string& name, float l, float r, float b, float t) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform::Ensure(go)->Stretch(l, r, b, t);
    return go;
}

}  // namespace

GameObject* CreateCanvas(const std::string& name, int sortingOrder, Transform* parent) {
    GameObject* go = GameObject::Create(name, parent);
    go->layer = 5;  // "UI"
    RectTransform::Ensure(go);
    go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return go;
}

GameObject* CreateElement(Transform* parent, const std::string& name, const Rect& r) {
    GameObject* go = GameObject::Create(name, parent);
    go->layer = 5;
    RectTransform::Ensure(go)->Place(r);
    return go;
}

Image* CreateImage(Transform* parent, const std::string& name, const Rect& r, Color color) {
    auto* img = CreateElement(parent, name, r)->AddComponent<Image>();
    img->color = color;
    return img;
}

Text* CreateText(Transform* parent, const std::string& name, const Rect& r, const std::string& text, float fontSize,
                 TextAnchor alignment) {
    auto* t = CreateElement(parent, name, r)->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = alignment;
    return t;
}

Button* CreateButton(Transform* parent, const std::string& name, const Rect& r, const std::string& label,
                     float fontSize) {
    GameObject* go = CreateElement(parent, name, r);
    go->AddComponent<Image>()->color = kBoxBack;
    auto* b = go->AddComponent<Button>();
    auto* t = Stretched(go->transform(), "Text", 8, 8, 0, 0)->AddComponent<Text>();
    t->text = label;
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    return b;
}

Toggle* CreateToggle(Transform* parent, const std::string& name, const Rect& r, const std::string& label,
                     ToggleGroup* group, float fontSize) {
    GameObject* go = CreateElement(parent, name, r);
    // The box is 80% of the row's height and centred in it. For a height of 40: box 32, placed 4
    // up, the mark 19.2 wide with 6.4 free on each side, and the label starting at 48.
    const float box = r.height * 0.8f;
    Image* back = CreateImage(go->transform(), "Background", {0, (r.height - box) / 2, box, box}, kFieldBack);
    Image* mark = CreateImage(back->transform(), "Checkmark", {box * 0.2f, box * 0.2f, box * 0.6f, box * 0.6f}, kMark);
    // Left out of picking, so that a pointer on the mark finds the box behind it.
    mark->raycastTarget = false;
    auto* t = Stretched(go->transform(), "Label", box + 16, 0, 0, 0)->AddComponent<Text>();
    t->text = label;
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleLeft;
    auto* toggle = go->AddComponent<Toggle>();
    toggle->targetGraphic = back;
    toggle->graphic = mark;
    toggle->SetGroup(group);
    // Needs graphic to be set: a new toggle is off, and PlayEffect, reached from here, fades its
    // mark to 0.
    toggle->UpdateVisualState();
    return toggle;
}

InputField* CreateInputField(Transform* parent, const std::string& name, const Rect& r, const std::string& placeholder,
                             float fontSize) {
    return CreateInputFieldWith(parent, name, r, placeholder, fontSize,
                                [](GameObject* go) -> InputField* { return go->AddComponent<InputField>(); });
}

InputField* CreateInputFieldWith(Transform* parent, const std::string& name, const Rect& r,
                                 const std::string& placeholder, float fontSize,
                                 const std::function<InputField*(GameObject*)>& addField) {
    GameObject* go = CreateElement(parent, name, r);
    go->AddComponent<Image>()->color = kFieldBack;
    auto* hint = Stretched(go->transform(), "Placeholder", 12, 12, 4, 4)->AddComponent<Text>();
    hint->text = placeholder;
    hint->fontSize = fontSize;
    hint->alignment = TextAnchor::MiddleLeft;
    hint->color = kHint;
    hint->wrap = false;
    hint->raycastTarget = false;
    auto* t = Stretched(go->transform(), "Text", 12, 12, 4, 4)->AddComponent<Text>();
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleLeft;
    t->raycastTarget = false;
    // addField must put the field on `go` and return it, never null, as the result is used at
    // once. Both texts exist by now, ready to be linked.
    InputField* field = addField(go);
    field->placeholder = hint;
    field->SetTextComponent(t);
    return field;
}

Dropdown* CreateDropdown(Transform* parent, const std::string& name, const Rect& r, float fontSize) {
    GameObject* go = CreateElement(parent, name, r);
    go->AddComponent<Image>()->color = kFieldBack;
    // The right margin of 48 keeps the caption clear of the arrow, which takes at most 12 + 24 =
    // 36 from that edge.
    auto* caption = Stretched(go->transform(), "Label", 12, 48, 4, 4)->AddComponent<Text>();
    caption->fontSize = fontSize;
    caption->alignment = TextAnchor::MiddleLeft;
    caption->wrap = false;
    // 40% of the height, at most 24: a height of 40 gives 16, with the arrow 12 above the bottom;
    // a height of 80 would give 32 and is cut to 24.
    const float a = std::min(24.0f, r.height * 0.4f);
    Image* arrow = CreateImage(go->transform(), "Arrow", {r.width - 12 - a, (r.height - a) / 2, a, a}, kMark);
    arrow->raycastTarget = false;
    auto* d = go->AddComponent<Dropdown>();
    d->captionText = caption;
    d->RefreshShownValue();
    return d;
}

ScrollRect* CreateScrollView(Transform* parent, const std::string& name, const Rect& r) {
    GameObject* go = CreateElement(parent, name, r);
    // Raycast looks at raycastTarget and not at colour, so a fully clear image is still hit.
    go->AddComponent<Image>()->color = Color::clear();  // takes the drags on empty rows
    GameObject* view = Stretched(go->transform(), "Viewport", 0, 0, 0, 0);
    view->AddComponent<RectMask2D>();
    GameObject* content = GameObject::Create("Content", view->transform());
    content->layer = 5;
    auto* crt = RectTransform::Ensure(content);
    // Anchored along the viewport's whole top edge with the pivot on it: a sizeDelta width of 0
    // means as wide as the viewport, and a growing height reaches downwards. In a view 300 high,
    // content set to 500 extends 200 below it.
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {0, r.height};
    crt->SetAnchoredPosition({0, 0});
    auto* s = go->AddComponent<ScrollRect>();
    s->viewport = RectTransform::Ensure(view);
    s->content = crt;
    return s;
}

}  // namespace wbn::platform::ui
