#pragma once
// The drawing model: what a frame shows, as a list of simple items that any
// backend can paint (the SDL window, the software screenshot, or nothing at all
// headless, where the list is still built on request and can be checked).
//
// World renderers (SpriteRenderer, particle systems, clip renderers) derive from
// Renderer. A frame draws them back to front: by sorting layer ("Default",
// "Below", "Background", "Midground", "Wumbelin", "NPC", "Foreground"), then by
// order within the layer, then farther z first (larger z is farther), then in
// creation order. Overlays (UI canvases, developer GUI) draw after the world, in
// ascending overlay order, in frame units.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/InternedString.h"
#include "platform/object/Math.h"
#include "platform/object/Object.h"

namespace wbn::platform {

class SortingLayer {
public:
    // Back-to-front index of a layer name; unknown names count as "Default" (0).
    static int GetLayerValueFromName(std::string_view name);
    static bool IsDefined(std::string_view name);
    static const std::vector<std::string>& layers();
};

enum class DrawSpace {
    World,  // world units, through the camera
    Frame,  // frame units: 0..2048 x 0..1536, origin lower-left (UI canvases)
};

enum class DrawKind {
    Picture,      // an SVG picture stretched over the box
    FillRect,     // the box filled with the colour
    OutlineRect,  // the box's outline, lineWidth units wide
    FillCircle,   // the ellipse inscribed in the box
    Text,         // text in the box (wrapped at its width when wrap is set)
};

enum class TextAlign { Left, Center, Right };
enum class TextVAlign { Top, Middle, Bottom };

struct DrawItem {
    DrawKind kind = DrawKind::FillRect;
    DrawSpace space = DrawSpace::World;
    Vector2 center;           // of the box
    Vector2 size;             // of the box (positive)
    float rotation = 0;       // degrees, counter-clockwise, about the centre
    bool flipX = false, flipY = false;  // the picture is flipped first, then turned
    Color color = Color::white();  // multiplies the picture; the fill, outline or text colour
    float blur = 0;           // blur distance as a fraction of the picture's size (0: sharp)
    InternedString picture;   // file path of the SVG (Picture)
    float lineWidth = 2;      // OutlineRect
    std::string text;         // Text (UTF-8)
    float fontSize = 32;      // Text: line height in the item's units
    TextAlign align = TextAlign::Left;
    TextVAlign valign = TextVAlign::Top;
    bool wrap = false;
    bool clip = false;        // clip to clipRect (same space)
    Rect clipRect;
};

struct DrawList {
    Color background = Color::black();  // the frame's clear colour (the main camera's background)
    // What the world items are seen through: the main camera's world rectangle and its viewport
    // within the frame (0..1).
    Rect worldView{-1024, -768, 2048, 1536};
    Rect viewport{0, 0, 1, 1};
    std::vector<DrawItem> items;

    // A new item at the end, every field at its default, to fill in place. Its text takes the room
    // of an earlier frame's long text, so a list that is cleared and built again allocates nothing
    // once warmed up.
    DrawItem& AddItem();
    void Add(const DrawItem& item) { AddItem() = item; }
    // Empties the list for the next frame, keeping its storage; the view fields back to their defaults.
    void Clear();

    // Helpers for renderers and overlays.
    void AddRect(DrawSpace space, const Rect& r, Color c);
    void AddOutline(DrawSpace space, const Rect& r, Color c, float lineWidth);
    void AddText(DrawSpace space, const Rect& box, const std::string& text, float fontSize, Color c,
                 TextAlign align = TextAlign::Left, TextVAlign valign = TextVAlign::Top, bool wrap = false);
    // A box with a centred name in it: how objects without a picture show.
    void AddLabelledOutline(DrawSpace space, Vector2 center, Vector2 size, float rotation, const std::string& label,
                            Color c);

private:
    std::vector<std::string> spare_;  // emptied texts of an earlier frame that had room of their own
};

// The axis-aligned bounds of a box turned by `degrees` about its centre.
Rect RotatedBounds(Vector2 center, Vector2 size, float degrees);

// Base of everything drawn in the world.
class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    // Remembered until the name changes (the drawing order asks every frame).
    int sortingLayerValue() const {
        if (sortingLayerName != layerNameSeen_) {
            layerNameSeen_ = sortingLayerName;
            layerValue_ = SortingLayer::GetLayerValueFromName(sortingLayerName);
        }
        return layerValue_;
    }
    // Enabled, on an active object, not being destroyed.
    bool IsLive() const;
    // Appends what it shows this frame (world space).
    virtual void Draw(DrawList& list) const = 0;
    // World-space bounds of what it shows (for outlines, culling and tests); none when empty.
    virtual bool WorldBounds(Rect& out) const;
    // Creation sequence, the last tie-break of the drawing order.
    unsigned long long sequence() const { return sequence_; }

    // Back-to-front comparison of the drawing order.
    static bool DrawsBefore(const Renderer& a, const Renderer& b);

private:
    unsigned long long sequence_ = 0;
    mutable std::string layerNameSeen_ = "Default";
    mutable int layerValue_ = 0;
};

// Measures text for layout. The SDL backend installs the real font's measure; headless a fixed
// approximation is used, so layouts stay identical from run to run.
struct TextMetrics {
    Vector2 size;      // width of the widest line, height of all lines
    int lineCount = 0;
};
using TextMeasureFn = std::function<TextMetrics(const std::string& text, float fontSize, float wrapWidth)>;

class Drawing {
public:
    // Overlays draw after the world in ascending order; `fn` appends items (usually in frame units).
    // `covers`, when given, is asked before each frame is built, top-most overlay first: true when
    // what the overlay draws this frame hides the whole view under opaque paint. The world and
    // the overlays below are then left out of the frame (nothing of them would show).
    static int AddOverlay(int order, std::function<void(DrawList&)> fn, std::function<bool()> covers = {});
    static void RemoveOverlay(int id);

    // Live renderers in drawing order, back to front.
    static std::vector<Renderer*> SortedRenderers();
    // Builds the frame as it stands: background, world renderers, overlays (less what a cover
    // hides, see AddOverlay). The second form builds into a list kept from frame to frame (the
    // window's), reusing its storage.
    static DrawList BuildFrame();
    static void BuildFrame(DrawList& list);

    // wrapWidth <= 0: no wrapping.
    static TextMetrics MeasureText(const std::string& text, float fontSize, float wrapWidth = 0);
    static void SetTextMeasure(TextMeasureFn fn);  // none restores the approximation
    // Changes whenever the measure does (layouts kept from an earlier measure are stale then).
    static unsigned long long TextMeasureStamp();
    static TextMetrics ApproximateText(const std::string& text, float fontSize, float wrapWidth);

    // Pictures: the file of a picture resource path ("art/Main/Boat" is assets/art/Main/Boat.svg).
    static std::string PictureFile(const std::string& resourcePath);
};

}  // namespace wbn::platform
