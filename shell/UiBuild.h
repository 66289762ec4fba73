#pragma once
// The shell's look over the engine's widget builders: its colours and label style, in frame
// units (2048 x 1536, origin lower-left).
#include <string>

#include "platform/object/Math.h"
#include "platform/object/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace wbn::shellui {

platform::Canvas* MakeCanvas(const std::string& name, int sortingOrder, platform::Transform* parent = nullptr);
// A plain object whose rectangle is `r` in its parent's rectangle.
platform::GameObject* MakeRect(const std::string& name, platform::Transform* parent, const platform::Rect& r);
platform::Image* MakeImage(const std::string& name, platform::Transform* parent, const platform::Rect& r,
                           platform::Color color, const std::string& sprite = "");
platform::Text* MakeText(const std::string& name, platform::Transform* parent, const platform::Rect& r,
                         const std::string& text, float fontSize,
                         platform::TextAnchor anchor = platform::TextAnchor::MiddleCenter,
                         platform::Color color = platform::Color::black());
// A button with a background and a centred label child named "Text".
platform::Button* MakeButton(const std::string& name, platform::Transform* parent, const platform::Rect& r,
                             const std::string& label, platform::Color color = platform::Color(0.95f, 0.8f, 0.3f));

}  // namespace wbn::shellui
