#pragma once
// Ready-made widgets for scene builders: each makes the objects a widget needs
// (background, label, checkmark, caret text, viewport) and wires them, as a
// scene editor's "new button" would. Rectangles are in the parent's units,
// with the origin at the parent's lower-left corner; widgets come with a
// plain look that a scene may restyle.
#include <functional>
#include <string>

#include "platform/object/Math.h"
#include "platform/object/Object.h"
#include "platform/ui/Graphic.h"

namespace wbn::platform {

class Button;
class Dropdown;
class InputField;
class ScrollRect;
class Toggle;
class ToggleGroup;

namespace ui {

// A root canvas (a UI layer over the whole frame).
GameObject* CreateCanvas(const std::string& name, int sortingOrder = 0, Transform* parent = nullptr);
// A plain element with a rectangle.
GameObject* CreateElement(Transform* parent, const std::string& name, const Rect& r);
Image* CreateImage(Transform* parent, const std::string& name, const Rect& r, Color color = Color::white());
Text* CreateText(Transform* parent, const std::string& name, const Rect& r, const std::string& text,
                 float fontSize = 28, TextAnchor alignment = TextAnchor::UpperLeft);
// Background image with a centred label child "Text".
Button* CreateButton(Transform* parent, const std::string& name, const Rect& r, const std::string& label,
                     float fontSize = 28);
// A box "Background" with a "Checkmark" inside at the left, and a "Label" beside it.
Toggle* CreateToggle(Transform* parent, const std::string& name, const Rect& r, const std::string& label,
                     ToggleGroup* group = nullptr, float fontSize = 28);
// Background image, a hint text "Placeholder" and the edited text "Text".
InputField* CreateInputField(Transform* parent, const std::string& name, const Rect& r,
                             const std::string& placeholder = "", float fontSize = 28);
// The same with the field component made by `addField` (a kind derived from InputField).
InputField* CreateInputFieldWith(Transform* parent, const std::string& name, const Rect& r,
                                 const std::string& placeholder, float fontSize,
                                 const std::function<InputField*(GameObject*)>& addField);
template <typename Field>
Field* CreateInputFieldAs(Transform* parent, const std::string& name, const Rect& r,
                          const std::string& placeholder = "", float fontSize = 28) {
    return static_cast<Field*>(CreateInputFieldWith(parent, name, r, placeholder, fontSize,
                                                    [](GameObject* go) -> InputField* { return go->AddComponent<Field>(); }));
}
// Background image, a caption "Label" and an "Arrow".
Dropdown* CreateDropdown(Transform* parent, const std::string& name, const Rect& r, float fontSize = 28);
// A "Viewport" (masked) holding a "Content" pinned to its top, as tall as the view at first.
ScrollRect* CreateScrollView(Transform* parent, const std::string& name, const Rect& r);

}  // namespace ui
}  // namespace wbn::platform
