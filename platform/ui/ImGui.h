#pragma once
// The immediate-mode GUI of the developer tools.
//
// A GuiBehaviour's OnGUI describes its controls anew on every pass, in code:
//
//     void OnGUI() override {
//         GUILayout::BeginArea({0, 0, 400, 768});
//         GUILayout::BeginHorizontal();
//         if (GUILayout::Button("Load Grid")) ShowLoad();
//         GUILayout::EndHorizontal();
//         _cheese = GUILayout::Toggle(_cheese, "hasCheese");
//         GUILayout::EndArea();
//         GUI::Box({10, 40, 300, 60});
//         GUI::Label({10, 40, 300, 30}, "TH Queue Length: " + std::to_string(n));
//     }
//
// Coordinates are GUI units: a 1024 x 768 screen laid over the frame, origin at
// the top-left corner, y growing downwards; a Rect given here is (left, top,
// width, height) in those units. Controls stack top to bottom in a vertical
// group (an area, or the screen outside any area) and left to right in a
// horizontal one, a few units apart, and stretch to share the width they are
// given (a Width or Height option fixes a size).
//
// OnGUI runs every frame after LateUpdate, also while the game is paused: once
// to lay the controls out, once to handle the pointer and the keys and draw,
// and, when a control was used, once more each way so that the frame shows the
// result. It must therefore describe the same controls for the same state, and
// change state only through what the controls return. A button reports a click
// (a press and a release over it) in the pass that handles the release; a
// toggle flips the same way; a text area takes the keys after a press on it.
// While GUI::enabled is false, controls draw dimmed and take no input. A press
// on a control is kept from the UI canvases and the world below; the GUI draws
// above every canvas.
#include <initializer_list>
#include <memory>
#include <string>

#include "platform/object/Math.h"
#include "platform/object/Object.h"
#include "platform/draw/SpriteRenderer.h"

namespace wbn::platform {

// A small picture for GUI buttons: a solid swatch, or an SVG picture.
class GuiTexture {
public:
    int width = 0, height = 0;
    Color fill = Color::white();
    std::string picture;  // SVG file; empty: the swatch colour

    static std::shared_ptr<GuiTexture> Solid(int width, int height, Color c);
    static std::shared_ptr<GuiTexture> FromSprite(const std::shared_ptr<Sprite>& sprite);
};

struct GUIContent {
    std::string text;
    std::shared_ptr<GuiTexture> image;
    GUIContent() = default;
    GUIContent(std::string t) : text(std::move(t)) {}
    GUIContent(const char* t) : text(t) {}
    GUIContent(std::shared_ptr<GuiTexture> img, std::string t = "") : text(std::move(t)), image(std::move(img)) {}
};

struct GUILayoutOption {
    enum class Kind { Width, Height };
    Kind kind;
    float value;
};

using GuiOptions = std::initializer_list<GUILayoutOption>;

class GUI {
public:
    static constexpr float kScreenWidth = 1024;
    static constexpr float kScreenHeight = 768;
    // Controls made while this is false draw dimmed and take no input. Back to true before
    // every OnGUI.
    static inline bool enabled = true;

    // Controls placed by their own rectangle (GUI units), outside every area and group: a box is
    // a dark panel, a label its text wrapped at the rectangle's width from the top-left corner,
    // cut at the rectangle. Neither takes input; both draw in call order with the others.
    static void Box(const Rect& screenRect);
    static void Label(const Rect& screenRect, const std::string& text);
};

class GUILayout {
public:
    static GUILayoutOption Width(float w) { return {GUILayoutOption::Kind::Width, w}; }
    static GUILayoutOption Height(float h) { return {GUILayoutOption::Kind::Height, h}; }

    static void BeginArea(const Rect& screenRect);
    static void EndArea();
    static void BeginHorizontal(GuiOptions options = {});
    static void EndHorizontal();
    static void BeginVertical(GuiOptions options = {});
    static void EndVertical();
    static void Space(float pixels);

    static void Label(const std::string& text, GuiOptions options = {});
    static bool Button(const GUIContent& content, GuiOptions options = {});
    static bool Toggle(bool value, const std::string& text, GuiOptions options = {});
    // An editable text (several lines); returns the text as edited.
    static std::string TextArea(const std::string& text, GuiOptions options = {});
};

class GuiBehaviour : public Component {
public:
    virtual void OnGUI() = 0;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
};

}  // namespace wbn::platform
