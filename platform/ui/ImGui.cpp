/*
 * Runs each enabled behaviour's OnGUI several times a frame and turns its calls into draw items
 * and clickable rectangles. A layout pass records the calls as a tree of nodes, which is then
 * measured and placed; an event pass makes the same calls again, matches them to the nodes by
 * order, handles the pointer and typing, and draws. If a control was used, that drawing is dropped
 * and a fresh layout and a redraw replace it. OnGUI must therefore make the same calls in the same
 * order in every pass. The finished items and rectangles are kept until the next run, for the
 * overlay and for pointer claims.
 */
#include "platform/ui/ImGui.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "platform/draw/Camera.h"
#include "platform/draw/Drawing.h"
#include "platform/object/Engine.h"
#include "platform/object/EngineLocal.h"
#include "platform/input/Input.h"
#include "platform/object/Log.h"
#include "platform/ui/RichText.h"
#include "platform/ui/UiState.h"

namespace wbn::platform {

namespace {

constexpr float kScale = View::kFrameWidth / GUI::kScreenWidth;  // frame units per GUI unit
constexpr float kFont = 13;                                      // GUI units
constexpr float kGap = 4;                                        // between neighbouring controls
constexpr float kPad = 4;                                        // inside buttons and text areas
constexpr float kToggleBox = 14;

const Color kButton{0.27f, 0.27f, 0.27f, 0.92f};
const Color kButtonHover{0.36f, 0.36f, 0.36f, 0.95f};
const Color kButtonPressed{0.18f, 0.18f, 0.18f, 0.95f};
const Color kTextAreaBack{0.12f, 0.12f, 0.12f, 0.92f};
const Color kBox{0.1f, 0.1f, 0.1f, 0.7f};
const Color kTextColor{0.93f, 0.93f, 0.93f, 1};
const Color kCheck{0.93f, 0.93f, 0.93f, 1};

enum class Kind { Area, Vertical, Horizontal, Label, Button, Toggle, TextArea, Space };

// One recorded call. Parent and children are indexes into GuiState::nodes, not pointers, because
// that vector grows while the layout pass records.
struct Node {
    Kind kind = Kind::Vertical;
    std::string text;
    std::shared_ptr<GuiTexture> image;
    // Negative means no option was given, so the size comes from the content or the parent; 0 is a
    // real fixed size.
    float fixedW = -1, fixedH = -1;
    float space = 0;
    Rect areaRect;  // GUI units, top-left origin
    int parent = -1;
    std::vector<int> children;
    float x = 0, y = 0, w = 0, h = 0;  // laid out, GUI units
};

bool IsGroup(Kind k) { return k == Kind::Area || k == Kind::Vertical || k == Kind::Horizontal; }

float LineH() { return LineHeight(kFont * kScale) / kScale; }

// Measures without wrapping: a wrap width of 0 is also what Texts passes when its wrap is off.
// Text is laid out in frame units, so the result is divided back into GUI units.
float TextW(const std::string& s) {
    if (s.empty()) return 0;
    return LayoutText({TextRun{s, kTextColor, kFont * kScale}}, 0).width / kScale;
}

// Empty text still takes one line, so an empty label or text area keeps its height. The wrap width
// is held at 1 or more, because a box narrower than its padding would otherwise give 0, the value
// used for no wrapping.
float TextH(const std::string& s, float wrap) {
    if (s.empty()) return LineH();
    return std::max(
        LineH(), LayoutText({TextRun{s, kTextColor, kFont * kScale}}, std::max(1.0f, wrap) * kScale).height / kScale);
}

// Shrinks to maxH with the proportions kept and does not enlarge; maxH of 0 or less means no
// limit. A 64x32 image with maxH 16 becomes 32x16.
Vector2 ImageSize(const Node& n, float maxH) {
    if (!n.image) return {0, 0};
    float w = static_cast<float>(n.image->width), h = static_cast<float>(n.image->height);
    if (maxH > 0 && h > maxH && h > 0) {
        w *= maxH / h;
        h = maxH;
    }
    return {w, h};
}

// The width a node would like, found from its content upwards; a fixed width wins over everything
// below it. The extra units must match the insets used when drawing: a button with a 20 wide image
// and a 50 wide text wants 8 + 50 + 20 + 4 = 82.
float NaturalW(const std::vector<Node>& nodes, int i, bool inHorizontal) {
    const Node& n = nodes[static_cast<size_t>(i)];
    if (n.fixedW >= 0) return n.fixedW;
    switch (n.kind) {
        case Kind::Space:
            return inHorizontal ? n.space : 0;
        case Kind::Label:
            return TextW(n.text) + 4;
        case Kind::Button: {
            // A fixed button height limits the image, which also narrows it, so the width has to
            // be measured with the shrunk image that Button will draw.
            const Vector2 img = ImageSize(n, n.fixedH >= 0 ? n.fixedH - 2 * kPad : -1);
            return 2 * kPad + TextW(n.text) + img.x + (img.x > 0 && !n.text.empty() ? kPad : 0);
        }
        case Kind::Toggle:
            return kToggleBox + kPad + TextW(n.text) + 2;
        case Kind::TextArea:
            return TextW(n.text) + 2 * kPad;
        case Kind::Horizontal: {
            float w = 0;
            for (size_t k = 0; k < n.children.size(); ++k) w += NaturalW(nodes, n.children[k], true) + (k ? kGap : 0);
            return w;
        }
        case Kind::Area:
        case Kind::Vertical: {
            float w = 0;
            for (int c : n.children) w = std::max(w, NaturalW(nodes, c, false));
            return w;
        }
    }
    return 0;
}

// Hands widths down from parent to child. It must run before AssignHeight, since wrapped text
// needs its final width to know its height. Children of a vertical group or area are each offered
// the full width; a row shares its width out.
void AssignWidth(std::vector<Node>& nodes, int i, float w, bool inHorizontal) {
    Node& n = nodes[static_cast<size_t>(i)];
    n.w = n.fixedW >= 0 ? n.fixedW : w;
    if (n.kind == Kind::Space) n.w = inHorizontal ? n.space : 0;
    if (n.kind == Kind::Area || n.kind == Kind::Vertical) {
        for (int c : n.children) AssignWidth(nodes, c, n.w, false);
    } else if (n.kind == Kind::Horizontal) {
        const auto children = n.children;
        std::vector<float> widths;
        float total = 0, flexTotal = 0;
        int flexCount = 0;
        for (size_t k = 0; k < children.size(); ++k) {
            const Node& c = nodes[static_cast<size_t>(children[k])];
            const float nw = NaturalW(nodes, children[k], true);
            widths.push_back(nw);
            total += nw + (k ? kGap : 0);
            // Only children without a fixed width take part in stretching and shrinking; spaces
            // keep their exact size.
            if (c.fixedW < 0 && c.kind != Kind::Space) {
                flexTotal += nw;
                ++flexCount;
            }
        }
        // Room to spare is split equally, a shortage in proportion to natural width. Naturals of
        // 60 and 36 with a gap of 4 total 100: in a row of 200 each gains 50, giving 110 and 86;
        // in a row of 52 the factor is (96 - 48) / 96 = 0.5, giving 30 and 18.
        const float leftover = nodes[static_cast<size_t>(i)].w - total;
        for (size_t k = 0; k < children.size(); ++k) {
            const Node& c = nodes[static_cast<size_t>(children[k])];
            if (c.fixedW >= 0 || c.kind == Kind::Space || flexCount == 0) continue;
            if (leftover >= 0)
                widths[k] += leftover / static_cast<float>(flexCount);
            else if (flexTotal > 0)
                widths[k] *= std::max(0.0f, (flexTotal + leftover) / flexTotal);
        }
        for (size_t k = 0; k < children.size(); ++k) AssignWidth(nodes, children[k], widths[k], true);
    }
}

// Works from the leaves up, using the widths already assigned. A vertical group adds its children
// and the gaps; a row takes its tallest child, and the shorter ones keep their own height rather
// than being stretched.
float AssignHeight(std::vector<Node>& nodes, int i, bool inHorizontal) {
    Node& n = nodes[static_cast<size_t>(i)];
    float h = 0;
    switch (n.kind) {
        case Kind::Space:
            h = inHorizontal ? 0 : n.space;
            break;
        case Kind::Label:
            h = TextH(n.text, n.w - 4);
            break;
        case Kind::Button:
            // The image counts at full size here, so a 40 high image gives a button of 48. A fixed
            // height replaces this below, and Button then shrinks the image to fit.
            h = std::max(LineH(), ImageSize(n, -1).y) + 2 * kPad;
            break;
        case Kind::Toggle:
            h = std::max(kToggleBox, LineH()) + 2;
            break;
        case Kind::TextArea:
            h = TextH(n.text, n.w - 2 * kPad) + 2 * kPad;
            break;
        case Kind::Horizontal: {
            const auto children = n.children;
            for (int c : children) h = std::max(h, AssignHeight(nodes, c, true));
            break;
        }
        case Kind::Area:
        case Kind::Vertical: {
            const auto children = n.children;
            for (size_t k = 0; k < children.size(); ++k) h += AssignHeight(nodes, children[k], false) + (k ? kGap : 0);
            break;
        }
    }
    Node& again = nodes[static_cast<size_t>(i)];
    // Applied after the children were measured, because they need their own heights for Position
    // even when the group's height is fixed.
    if (again.fixedH >= 0 && again.kind != Kind::Space) h = again.fixedH;
    again.h = h;
    return h;
}

// The last layout step, as it advances by the children's final widths or heights. A row at x 10
// with children 30 and 50 wide puts them at 10 and 44.
void Position(std::vector<Node>& nodes, int i, float x, float y) {
    Node& n = nodes[static_cast<size_t>(i)];
    n.x = x;
    n.y = y;
    const auto children = n.children;
    if (n.kind == Kind::Horizontal) {
        float cx = x;
        for (size_t k = 0; k < children.size(); ++k) {
            if (k) cx += kGap;
            Position(nodes, children[k], cx, y);
            cx += nodes[static_cast<size_t>(children[k])].w;
        }
    } else if (IsGroup(n.kind)) {
        float cy = y;
        for (size_t k = 0; k < children.size(); ++k) {
            if (k) cy += kGap;
            Position(nodes, children[k], x, cy);
            cy += nodes[static_cast<size_t>(children[k])].h;
        }
    }
}

// GUI y runs down from the top, frame y up from the bottom, so the result's y is the box's lower
// edge: y 10 with height 20 ends 30 GUI units below the frame's top.
Rect ToFrame(float x, float y, float w, float h) {
    return {x * kScale, View::kFrameHeight - (y + h) * kScale, w * kScale, h * kScale};
}

Color Dim(Color c, bool on) { return on ? c : c.WithAlpha(c.a * 0.45f); }

struct GuiState;
GuiState* g_active = nullptr;  // the state whose OnGUI runs now

// Holds what outlives a single OnGUI call: the registered behaviours, the recorded layout, the
// pointer and keyboard owners, and the output. The frame lists hold the last finished run, while
// the pass lists are being filled.
struct GuiState : PointerClaimer {
    Engine* engine = nullptr;
    std::vector<GuiBehaviour*> behaviours;

    enum class Pass { None, Layout, Event, Redraw };
    Pass pass = Pass::None;
    std::vector<Node> nodes;  // the layout pass's calls, in call order (node 0: the screen)
    // Indexes of the groups now open, innermost last; the screen stays at the bottom.
    std::vector<int> stack;
    size_t cursor = 0;  // the event and redraw passes walk the layout's calls in the same order
    unsigned behaviourIndex = 0;
    int controlIndex = 0;
    bool changed = false;
    bool warnedMismatch = false;

    Vector2 mouse;  // GUI units
    bool down = false, up = false;
    bool pressUsed = false, releaseUsed = false;
    // Ids from NextId: hot is the control the press began on, keyboard the text area that receives
    // typing. Real ids start at 0, so -1 means none.
    long long hot = -1, keyboard = -1;

    std::vector<DrawItem> frameItems, passItems;
    std::vector<Rect> clickable, passClickable;  // GUI units

    int claimerId = 0, overlayId = 0;

    // The claimer and the overlay were registered with a plain pointer to this state, so both must
    // be withdrawn before it goes away.
    ~GuiState() override {
        Input::RemovePointerClaimer(claimerId);
        Drawing::RemoveOverlay(overlayId);
    }

    void Install(Engine& e, const std::shared_ptr<GuiState>& self) {
        const auto run = [self] { self->RunFrame(); };
        // The system's function holds a shared pointer, so the state lives at least as long as
        // that function is kept.
        e.AddSystem(FramePhase::LateSystems, run, 1000);
        claimerId = Input::AddPointerClaimer(this, kGuiClaimerOrder);
        overlayId = Drawing::AddOverlay(kGuiOverlayOrder, [this](DrawList& out) {
            // Items are copied, not moved, so the same picture can be drawn again if no new
            // RunFrame came between.
            for (auto& it : frameItems) out.Add(it);
        });
    }

    static Vector2 ToGui(Vector2 screen) {
        const Vector2 f = View::ScreenToFrame(screen);
        return {f.x / kScale, (View::kFrameHeight - f.y) / kScale};
    }

    // Tests against the rectangles of the last finished run, which are the controls last handed to
    // the overlay. Edges count as inside.
    bool OverControl(Vector2 screen) const {
        const Vector2 p = ToGui(screen);
        for (auto& r : clickable)
            if (p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height) return true;
        return false;
    }
    bool ClaimPointerPress(const PointerEventData& e) override { return OverControl(e.screenPosition); }
    bool IsPointerOver(Vector2 screen) override { return OverControl(screen); }

    void RunPass(GuiBehaviour* b, Pass p) {
        pass = p;
        if (p == Pass::Layout) {
            nodes.clear();
            Node screen;
            screen.kind = Kind::Area;
            screen.areaRect = {0, 0, GUI::kScreenWidth, GUI::kScreenHeight};
            nodes.push_back(screen);
        }
        // Every pass starts from the same state: groups left open by the previous pass are
        // forgotten, the cursor skips node 0 (the screen), and control numbering restarts so that
        // a control gets the same id in each pass.
        stack = {0};
        cursor = 1;
        controlIndex = 0;
        // This flag is shared by all behaviours. Resetting it before and after the call keeps one
        // OnGUI that leaves it off from dimming the next.
        GUI::enabled = true;
        // A throwing OnGUI is logged and the other behaviours still run. What it recorded before
        // the throw is still laid out.
        try {
            b->OnGUI();
        } catch (const std::exception& ex) {
            Log::Exception("Exception in OnGUI of " + b->gameObject()->name + ": " + ex.what());
        } catch (...) {
            Log::Exception("Exception in OnGUI of " + b->gameObject()->name);
        }
        GUI::enabled = true;
        if (p == Pass::Layout) Layout();
        pass = Pass::None;
    }

    // Treats each area, the screen included, as a separate root. Area rectangles are in screen
    // coordinates even when the call is nested, and since Begin unlinks areas from their parents,
    // none is laid out twice.
    void Layout() {
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (nodes[i].kind != Kind::Area) continue;
            const Rect r = nodes[i].areaRect;
            nodes[i].fixedW = r.width;
            AssignWidth(nodes, static_cast<int>(i), r.width, false);
            AssignHeight(nodes, static_cast<int>(i), false);
            // The area keeps the height it was given, whatever its content added up to; taller
            // content simply runs past the lower edge.
            nodes[i].h = r.height;
            Position(nodes, static_cast<int>(i), r.x, r.y);
        }
    }

    void RunFrame() {
        // Input is read once, so every behaviour and pass of this frame sees the same pointer.
        const Vector2 screen = Input::mousePosition();
        mouse = ToGui(screen);
        down = Input::GetMouseButtonDown(0);
        up = Input::GetMouseButtonUp(0);
        pressUsed = releaseUsed = false;
        passItems.clear();
        passClickable.clear();
        g_active = this;
        // A copy, because OnGUI may enable or disable behaviours and so change the list during the
        // loop. One enabled now first runs next frame; one disabled before its turn is skipped by
        // the check below.
        auto list = behaviours;
        for (behaviourIndex = 0; behaviourIndex < list.size(); ++behaviourIndex) {
            GuiBehaviour* b = list[behaviourIndex];
            if (!b || b->IsDestroying() || !b->isActiveAndEnabled()) continue;
            // Marks where this behaviour's output starts, so a redraw can drop its event pass
            // output without touching that of the behaviours before it.
            const size_t itemsBefore = passItems.size(), rectsBefore = passClickable.size();
            changed = false;
            RunPass(b, Pass::Layout);
            RunPass(b, Pass::Event);
            if (changed) {
                // A control was used: show the frame as it is now.
                passItems.resize(itemsBefore);
                passClickable.resize(rectsBefore);
                RunPass(b, Pass::Layout);
                // Redraw handles no input, so the click or typing that caused it is not reported a
                // second time.
                RunPass(b, Pass::Redraw);
            }
        }
        g_active = nullptr;
        // Cleared only after all behaviours have seen the release, since the control that was
        // pressed may belong to any of them.
        if (up) hot = -1;
        frameItems = std::move(passItems);
        clickable = std::move(passClickable);
        // A moved-from vector has no guaranteed content, so both are emptied explicitly.
        passItems.clear();
        passClickable.clear();
    }

    // ---- Calls from GUILayout ----

    int Record(Node n) {
        // The layout pass appends the node under the innermost open group. The index is returned
        // rather than a reference, because a later append can move the nodes.
        if (pass == Pass::Layout) {
            n.parent = stack.back();
            nodes.push_back(std::move(n));
            const int i = static_cast<int>(nodes.size()) - 1;
            nodes[static_cast<size_t>(nodes[static_cast<size_t>(i)].parent)].children.push_back(i);
            return i;
        }
        // Later passes: the call at the same place in the layout.
        if (cursor < nodes.size() && nodes[cursor].kind == n.kind) return static_cast<int>(cursor++);
        // A call of another kind than the layout had here gets -1 and is not drawn. The cursor
        // still moves on, so one swapped control costs one place and those after it can match
        // again. Only the kind is compared: changed text keeps the old place until the next
        // layout.
        ++cursor;
        return -1;
    }

    void Begin(Kind k, const Rect& area, GuiOptions options) {
        Node n;
        n.kind = k;
        n.areaRect = area;
        for (auto& o : options) (o.kind == GUILayoutOption::Kind::Width ? n.fixedW : n.fixedH) = o.value;
        const int i = Record(std::move(n));
        if (pass == Pass::Layout && k == Kind::Area) {
            // Areas are placed on their own, not in the flow around them.
            auto& parent = nodes[static_cast<size_t>(nodes[static_cast<size_t>(i)].parent)].children;
            // Record has just appended this area, so the last child is the one to remove.
            parent.pop_back();
            nodes[static_cast<size_t>(i)].parent = -1;
        }
        // Pushed even when it is -1 after a mismatch, so that the matching End has an entry to
        // pop.
        stack.push_back(i);
    }

    void End(Kind k) {
        // The screen entry must stay, since Record reads the top of the stack for its parent.
        if (stack.size() <= 1) return;  // an End without its Begin
        const int top = stack.back();
        // A wrong End is reported but still closes the innermost group. EndVertical is accepted
        // for an area.
        if (pass == Pass::Layout && top >= 0 && nodes[static_cast<size_t>(top)].kind != k &&
            !(k == Kind::Vertical && nodes[static_cast<size_t>(top)].kind == Kind::Area) && !warnedMismatch) {
            warnedMismatch = true;  // once: OnGUI runs every frame
            Log::Warning("GUILayout: an End does not match its Begin");
        }
        stack.pop_back();
    }

    // A control of the layout at index i, or none.
    const Node* Laid(int i) const {
        return i >= 0 && static_cast<size_t>(i) < nodes.size() ? &nodes[static_cast<size_t>(i)] : nullptr;
    }

    // A press and a release over the control: the click, in the event pass.
    bool Clicked(const Node& n, long long id, bool& hover, bool& pressed) {
        // The press makes a control hot and the release clicks it only if the pointer is still
        // over it, so sliding off cancels. Where controls overlap, the first one called takes the
        // press. A press and release within one frame still click, because the press is handled
        // first.
        hover = mouse.x >= n.x && mouse.x <= n.x + n.w && mouse.y >= n.y && mouse.y <= n.y + n.h;
        pressed = hot == id;
        if (pass != Pass::Event || !GUI::enabled) return false;
        if (down && !pressUsed && hover) {
            hot = id;
            pressUsed = true;
        }
        bool clicked = false;
        if (up && !releaseUsed && hot == id) {
            releaseUsed = true;
            clicked = hover;
        }
        pressed = hot == id && !up;
        return clicked;
    }

    // The behaviour's place goes in the high bits and the control's number in the low 20: the
    // third control of the second behaviour gets 1048576 + 2 = 1048578. Labels, spaces and groups
    // take no number.
    long long NextId() { return (static_cast<long long>(behaviourIndex) << 20) + controlIndex++; }

    void AddItem(DrawItem it) {
        it.space = DrawSpace::Frame;
        passItems.push_back(std::move(it));
    }
    void Fill(float x, float y, float w, float h, Color c) {
        DrawItem it;
        it.kind = DrawKind::FillRect;
        const Rect r = ToFrame(x, y, w, h);
        it.center = r.center();
        it.size = {r.width, r.height};
        it.color = c;
        AddItem(it);
    }
    void Picture(const GuiTexture& tex, float x, float y, float w, float h, bool on) {
        // Without a picture name the texture is a plain rectangle in its fill colour.
        if (tex.picture.empty()) {
            Fill(x, y, w, h, Dim(tex.fill, on));
            return;
        }
        DrawItem it;
        it.kind = DrawKind::Picture;
        it.picture = tex.picture;
        const Rect r = ToFrame(x, y, w, h);
        it.center = r.center();
        it.size = {r.width, r.height};
        it.color = Dim(Color::white(), on);
        AddItem(it);
    }
    // Lines of text in a box (GUI units), wrapped at its width, left-aligned or centred.
    void Texts(const std::string& text, float x, float y, float w, float h, bool hcentre, bool vcentre, bool wrap,
               Color c) {
        if (text.empty()) return;
        // The wrap width has the same lower limit as in TextH, and callers pass the same inset as
        // AssignHeight, so lines break where they were measured. Changing one inset means changing
        // the other.
        const TextLayout l = LayoutText({TextRun{text, c, kFont * kScale}}, wrap ? std::max(1.0f, w) * kScale : 0);
        const float lh = LineH();
        // Text taller than the box sticks out equally at both ends and is clipped: 26 in a box of
        // 20 starts 3 above it.
        float top = vcentre ? y + (h - l.height / kScale) / 2 : y;
        for (auto& line : l.lines) {
            const float lw = line.width / kScale;
            const float left = hcentre ? x + (w - lw) / 2 : x;
            // Only one run was laid out, so all pieces of a line share a colour and size and can
            // be joined into one item.
            std::string s;
            for (auto& p : line.pieces) s += p.text;
            // A blank line adds no item but still moves the next line down.
            if (s.find_first_not_of(' ') != std::string::npos) {
                DrawItem it;
                it.kind = DrawKind::Text;
                it.text = s;
                it.fontSize = kFont * kScale;
                const Rect r = ToFrame(left, top, lw, lh);
                it.center = r.center();
                it.size = {r.width, r.height};
                it.color = c;
                it.clip = true;
                it.clipRect = ToFrame(x, y, w, h);
                AddItem(it);
            }
            top += line.height / kScale;
        }
    }
    void Clickable(const Node& n) {
        // Disabled controls are left out, so OverControl does not count them and a press on one is
        // not claimed.
        if (GUI::enabled) passClickable.push_back({n.x, n.y, n.w, n.h});
    }

    static GuiState* Get() { return EngineLocal<GuiState>::Get(); }
    static GuiState* Peek() { return EngineLocal<GuiState>::Peek(); }
};

GuiState* Active() {
    // Null outside a running pass; the controls then do nothing and hand back false or the value
    // they were given.
    if (!g_active) return nullptr;
    return g_active->pass == GuiState::Pass::None ? nullptr : g_active;
}

Node MakeNode(Kind k, const std::string& text, GuiOptions options) {
    Node n;
    n.kind = k;
    n.text = text;
    for (auto& o : options) (o.kind == GUILayoutOption::Kind::Width ? n.fixedW : n.fixedH) = o.value;
    return n;
}

}  // namespace

// ---- Textures ----

std::shared_ptr<GuiTexture> GuiTexture::Solid(int width, int height, Color c) {
    auto t = std::make_shared<GuiTexture>();
    t->width = width;
    t->height = height;
    t->fill = c;
    return t;
}

std::shared_ptr<GuiTexture> GuiTexture::FromSprite(const std::shared_ptr<Sprite>& sprite) {
    // A null sprite gives a null texture, which a button treats as having no image.
    if (!sprite) return nullptr;
    auto t = std::make_shared<GuiTexture>();
    t->width = static_cast<int>(sprite->size.x);
    t->height = static_cast<int>(sprite->size.y);
    t->picture = sprite->file;
    return t;
}

// ---- Behaviours ----

void GuiBehaviour::OnEnable() {
    auto* s = GuiState::Get();
    if (!s) return;
    // The list order is also the call and drawing order, so later entries draw over earlier ones.
    // The search keeps a behaviour from being entered twice and run twice a frame.
    if (std::find(s->behaviours.begin(), s->behaviours.end(), this) == s->behaviours.end())
        s->behaviours.push_back(this);
}

void GuiBehaviour::OnDisable() {
    auto* s = GuiState::Peek();
    if (!s) return;
    auto& v = s->behaviours;
    std::replace(v.begin(), v.end(), this, static_cast<GuiBehaviour*>(nullptr));
    v.erase(std::remove(v.begin(), v.end(), nullptr), v.end());
}

// Repeating the removal after an earlier OnDisable finds no entry and changes nothing.
void GuiBehaviour::OnDestroy() { OnDisable(); }

// ---- GUI: controls at absolute places ----

void GUI::Box(const Rect& r) {
    auto* s = Active();
    // Absolute controls have no node: nothing needs measuring, so the layout pass skips them and
    // they do not move the cursor.
    if (!s || s->pass == GuiState::Pass::Layout) return;
    s->Fill(r.x, r.y, r.width, r.height, Dim(kBox, GUI::enabled));
}

void GUI::Label(const Rect& r, const std::string& text) {
    auto* s = Active();
    if (!s || s->pass == GuiState::Pass::Layout) return;
    s->Texts(text, r.x + 2, r.y, r.width - 4, r.height, false, false, true, Dim(kTextColor, GUI::enabled));
}

// ---- GUILayout ----

void GUILayout::BeginArea(const Rect& r) {
    if (auto* s = Active()) s->Begin(Kind::Area, r, {});
}
void GUILayout::EndArea() {
    if (auto* s = Active()) s->End(Kind::Area);
}
void GUILayout::BeginHorizontal(GuiOptions options) {
    if (auto* s = Active()) s->Begin(Kind::Horizontal, {}, options);
}
void GUILayout::EndHorizontal() {
    if (auto* s = Active()) s->End(Kind::Horizontal);
}
void GUILayout::BeginVertical(GuiOptions options) {
    if (auto* s = Active()) s->Begin(Kind::Vertical, {}, options);
}
void GUILayout::EndVertical() {
    if (auto* s = Active()) s->End(Kind::Vertical);
}

void GUILayout::Space(float pixels) {
    auto* s = Active();
    if (!s) return;
    Node n;
    n.kind = Kind::Space;
    // Whether this becomes width or height is decided at layout, by the direction of the group
    // around it.
    n.space = pixels;
    s->Record(std::move(n));
}

void GUILayout::Label(const std::string& text, GuiOptions options) {
    auto* s = Active();
    if (!s) return;
    // Recorded in every pass, before any return: the layout needs the node, and later passes must
    // move the cursor past it.
    const int i = s->Record(MakeNode(Kind::Label, text, options));
    if (s->pass == GuiState::Pass::Layout) return;
    if (const Node* n = s->Laid(i))
        s->Texts(text, n->x + 2, n->y, n->w - 4, n->h, false, false, true, Dim(kTextColor, GUI::enabled));
}

bool GUILayout::Button(const GUIContent& content, GuiOptions options) {
    auto* s = Active();
    if (!s) return false;
    Node made = MakeNode(Kind::Button, content.text, options);
    made.image = content.image;
    const int i = s->Record(std::move(made));
    // Taken before the early returns, so a button that lost its place still uses up its number and
    // the ids after it do not shift.
    const long long id = s->NextId();
    if (s->pass == GuiState::Pass::Layout) return false;
    const Node* n = s->Laid(i);
    if (!n) return false;
    bool hover = false, pressed = false;
    const bool clicked = s->Clicked(*n, id, hover, pressed);
    const bool on = GUI::enabled;
    // The pressed shade shows only while the pointer is over the button, which tells the user
    // whether letting go would click.
    s->Fill(n->x, n->y, n->w, n->h, Dim(pressed && hover ? kButtonPressed : hover && on ? kButtonHover : kButton, on));
    const Vector2 img = ImageSize(*n, n->h - 2 * kPad);
    const float textW = TextW(content.text);
    const float gap = img.x > 0 && !content.text.empty() ? kPad : 0;
    const float groupW = img.x + gap + textW;
    // Image, gap and text are centred as one group: 20 + 4 + 30 = 54 in a button 100 wide starts
    // 23 in. If the group is too wide, it starts at the padding and its text is clipped on the
    // right.
    const float left = n->x + std::max(kPad, (n->w - groupW) / 2);
    if (content.image) s->Picture(*content.image, left, n->y + (n->h - img.y) / 2, img.x, img.y, on);
    if (!content.text.empty()) {
        if (img.x > 0)
            s->Texts(content.text, left + img.x + gap, n->y, n->x + n->w - (left + img.x + gap), n->h, false, true,
                     false, Dim(kTextColor, on));
        else
            s->Texts(content.text, n->x + kPad, n->y, n->w - 2 * kPad, n->h, true, true, false, Dim(kTextColor, on));
    }
    s->Clickable(*n);
    // Makes RunFrame lay out and draw this behaviour again, so what the caller does on true shows
    // in the same frame.
    if (clicked) s->changed = true;
    return clicked;
}

bool GUILayout::Toggle(bool value, const std::string& text, GuiOptions options) {
    auto* s = Active();
    if (!s) return value;
    const int i = s->Record(MakeNode(Kind::Toggle, text, options));
    const long long id = s->NextId();
    if (s->pass == GuiState::Pass::Layout) return value;
    const Node* n = s->Laid(i);
    if (!n) return value;
    bool hover = false, pressed = false;
    const bool clicked = s->Clicked(*n, id, hover, pressed);
    // The toggle keeps no state. The caller must store the result and pass it back, or the redraw
    // shows the old value.
    const bool result = clicked ? !value : value;
    const bool on = GUI::enabled;
    const float boxY = n->y + (n->h - kToggleBox) / 2;
    s->Fill(n->x + 1, boxY, kToggleBox, kToggleBox, Dim(hover && on ? kButtonHover : kButton, on));
    // An 8x8 mark inside the 14x14 box, 3 units in on each side.
    if (result) s->Fill(n->x + 4, boxY + 3, kToggleBox - 6, kToggleBox - 6, Dim(kCheck, on));
    const float textX = n->x + 1 + kToggleBox + kPad;
    s->Texts(text, textX, n->y, n->x + n->w - textX, n->h, false, true, false, Dim(kTextColor, on));
    s->Clickable(*n);
    if (clicked) s->changed = true;
    return result;
}

std::string GUILayout::TextArea(const std::string& text, GuiOptions options) {
    auto* s = Active();
    if (!s) return text;
    const int i = s->Record(MakeNode(Kind::TextArea, text, options));
    const long long id = s->NextId();
    if (s->pass == GuiState::Pass::Layout) return text;
    const Node* n = s->Laid(i);
    if (!n) return text;
    std::string result = text;
    const bool on = GUI::enabled;
    // Input is taken in the event pass alone, so typed characters are added once a frame although
    // this runs in several passes.
    if (s->pass == GuiState::Pass::Event && on) {
        const bool hover =
            s->mouse.x >= n->x && s->mouse.x <= n->x + n->w && s->mouse.y >= n->y && s->mouse.y <= n->y + n->h;
        if (s->down && !s->pressUsed && hover) {
            s->keyboard = id;
            s->pressUsed = true;
        } else if (s->down && s->keyboard == id && !hover) {
            // A press outside drops the keyboard even when another control has already used that
            // press.
            s->keyboard = -1;
        }
        if (s->keyboard == id) {
            // Editing happens at the end of the text, on code points rather than bytes, so
            // Backspace cannot leave half of a multi-byte character behind.
            std::u32string chars = DecodeUtf8(result);
            bool edited = false;
            if (Input::GetKeyDown(KeyCode::Backspace) && !chars.empty()) {
                chars.pop_back();
                edited = true;
            }
            for (char32_t c : DecodeUtf8(Input::inputString())) {
                // Control characters are dropped, such as 0x08 and 0x0D; Backspace and Return are
                // handled by their key checks, so neither acts twice.
                if (c < 0x20 || c == 0x7F) continue;
                chars += c;
                edited = true;
            }
            if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
                chars += U'\n';
                edited = true;
            }
            if (edited) {
                result = EncodeUtf8(chars);
                // The layout is then repeated with the text the caller stored, so the box can grow
                // by a new line in the same frame.
                s->changed = true;
            }
        }
    }
    s->Fill(n->x, n->y, n->w, n->h, Dim(kTextAreaBack, on));
    s->Texts(result, n->x + kPad, n->y + kPad, n->w - 2 * kPad, n->h - 2 * kPad, false, false, true,
             Dim(kTextColor, on));
    s->Clickable(*n);
    return result;
}

}  // namespace wbn::platform
