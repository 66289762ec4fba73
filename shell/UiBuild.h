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

// The game's interface colours.
inline const platform::Color kPanel{1.0f, 0.969f, 0.91f};      // #fff7e8
inline const platform::Color kInk{0.169f, 0.137f, 0.251f};     // #2b2340
inline const platform::Color kButton{1.0f, 0.812f, 0.29f};     // #ffcf4a
inline const platform::Color kPressed{0.941f, 0.663f, 0.165f}; // #f0a92a
inline const platform::Color kAccent{1.0f, 0.478f, 0.349f};    // #ff7a59
inline const platform::Color kShade{0.169f, 0.137f, 0.251f, 0.55f};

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

// Small setters the screens share; each does nothing for a widget that is absent.
void SetLabel(platform::Text* text, const std::string& value);
void SetUsable(platform::Selectable* widget, bool usable);
// A game string in the player's language; "" without the game-state service.
std::string GameText(const std::string& key);
std::string GameTextUpper(const std::string& key);
std::string GameTextLower(const std::string& key);

// An image showing the picture `sprite` in white; it takes presses only when `presses` (a face the
// player touches), so pictures laid over a widget leave its presses to it.
platform::Image* MakePicture(platform::Transform* parent, const std::string& name, const platform::Rect& r,
                             const std::string& sprite, bool presses);

// A big rounded button with a dark label of `fontSize` ("go": the green one that goes on).
platform::Button* PillButton(const std::string& name, platform::Transform* parent, const platform::Rect& r, bool go,
                             float fontSize = 46);
// A round picture button: the picture is the whole button.
platform::Button* IconButton(const std::string& name, platform::Transform* parent, const platform::Rect& r,
                             const std::string& picture);
// A layer of its own with a shade over the whole frame that holds every press below it, and a
// panel with a ribbon along its top on it; returns the panel.
platform::Image* ShadedPanel(const std::string& name, int order, platform::Transform* root, const platform::Rect& r);

}  // namespace wbn::shellui
