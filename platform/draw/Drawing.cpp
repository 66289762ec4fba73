#include "platform/draw/Drawing.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

#include "platform/draw/Camera.h"
#include "platform/object/Log.h"
#include "platform/object/PlatformState.h"
#include "platform/object/Resources.h"

namespace wbn::platform {

namespace {

TextMeasureFn& Measure() {
    static TextMeasureFn fn;
    return fn;
}

// Code points of a UTF-8 text (continuation bytes are not counted).
int CodePoints(const std::string& s, size_t from, size_t to) {
    int n = 0;
    for (size_t i = from; i < to; ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

// ---- Sorting layers ----

const std::vector<std::string>& SortingLayer::layers() {
    static const std::vector<std::string> kLayers = {"Default",  "Below", "Background", "Midground",
                                                     "Wumbelin", "NPC",   "Foreground"};
    return kLayers;
}

int SortingLayer::GetLayerValueFromName(std::string_view name) {
    const auto& v = layers();
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i] == name) return static_cast<int>(i);
    return 0;
}

bool SortingLayer::IsDefined(std::string_view name) {
    const auto& v = layers();
    return std::find(v.begin(), v.end(), name) != v.end();
}

// ---- Draw list helpers ----

DrawItem& DrawList::AddItem() {
    DrawItem& it = items.emplace_back();
    if (!spare_.empty()) {
        it.text.swap(spare_.back());  // an empty text with an old one's room
        spare_.pop_back();
    }
    return it;
}

void DrawList::Clear() {
    // Only texts too long to sit inside the string itself have room worth keeping; everything
    // else of an item is made afresh more cheaply than it is moved.
    static const std::size_t kInPlace = std::string().capacity();
    for (auto& it : items)
        if (it.text.capacity() > kInPlace) {
            it.text.clear();
            spare_.push_back(std::move(it.text));
        }
    items.clear();
    background = Color::black();
    worldView = {-1024, -768, 2048, 1536};
    viewport = {0, 0, 1, 1};
}

void DrawList::AddRect(DrawSpace space, const Rect& r, Color c) {
    DrawItem& it = AddItem();
    it.kind = DrawKind::FillRect;
    it.space = space;
    it.center = r.center();
    it.size = {r.width, r.height};
    it.color = c;
}

void DrawList::AddOutline(DrawSpace space, const Rect& r, Color c, float lineWidth) {
    DrawItem& it = AddItem();
    it.kind = DrawKind::OutlineRect;
    it.space = space;
    it.center = r.center();
    it.size = {r.width, r.height};
    it.color = c;
    it.lineWidth = lineWidth;
}

void DrawList::AddText(DrawSpace space, const Rect& box, const std::string& text, float fontSize, Color c,
                       TextAlign align, TextVAlign valign, bool wrap) {
    DrawItem& it = AddItem();
    it.kind = DrawKind::Text;
    it.space = space;
    it.center = box.center();
    it.size = {box.width, box.height};
    it.text = text;
    it.fontSize = fontSize;
    it.color = c;
    it.align = align;
    it.valign = valign;
    it.wrap = wrap;
}

void DrawList::AddLabelledOutline(DrawSpace space, Vector2 center, Vector2 size, float rotation,
                                  const std::string& label, Color c) {
    DrawItem& box = AddItem();
    box.kind = DrawKind::OutlineRect;
    box.space = space;
    box.center = center;
    box.size = size;
    box.rotation = rotation;
    box.color = c;
    box.lineWidth = 3;
    if (label.empty()) return;
    DrawItem& t = AddItem();
    t.kind = DrawKind::Text;
    t.space = space;
    t.center = center;
    t.size = size;
    t.text = label;
    // Small enough to fit most outlines, never unreadably small.
    t.fontSize = std::clamp(std::min(size.x, size.y) * 0.25f, 14.0f, 40.0f);
    t.color = c;
    t.align = TextAlign::Center;
    t.valign = TextVAlign::Middle;
    t.wrap = true;
}

Rect RotatedBounds(Vector2 center, Vector2 size, float degrees) {
    const float rad = degrees * Mathf::Deg2Rad;
    const float cs = std::fabs(std::cos(rad)), sn = std::fabs(std::sin(rad));
    const float bw = size.x * cs + size.y * sn, bh = size.x * sn + size.y * cs;
    return {center.x - bw / 2, center.y - bh / 2, bw, bh};
}

// ---- Renderers ----

Renderer::Renderer() {
    if (auto* s = PlatformState::Get()) {
        sequence_ = s->nextSequence++;
        s->drawOrder.push_back({this, 0, 0, 0, sequence_, false});
    }
}

Renderer::~Renderer() {
    if (auto* s = PlatformState::Peek(); s && sequence_ != 0) {
        s->goneRenderers.push_back(sequence_);
        // Without frames drawn (headless) the keys are still taken out now and then.
        if (s->goneRenderers.size() > 64 && s->goneRenderers.size() * 2 > s->drawOrder.size()) s->DropGoneRenderers();
    }
}

void PlatformState::DropGoneRenderers() {
    if (goneRenderers.empty()) return;
    std::sort(goneRenderers.begin(), goneRenderers.end());
    std::erase_if(drawOrder, [this](const DrawKey& k) {
        return std::binary_search(goneRenderers.begin(), goneRenderers.end(), k.sequence);
    });
    goneRenderers.clear();
}

bool Renderer::IsLive() const {
    const GameObject* go = gameObject();
    return go && enabled() && !IsDestroying() && !go->IsDestroying() && go->activeInHierarchy();
}

bool Renderer::WorldBounds(Rect&) const { return false; }

bool Renderer::DrawsBefore(const Renderer& a, const Renderer& b) {
    const int la = a.sortingLayerValue(), lb = b.sortingLayerValue();
    if (la != lb) return la < lb;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    const float za = a.transform()->position().z, zb = b.transform()->position().z;
    if (za != zb) return za > zb;  // farther first
    return a.sequence_ < b.sequence_;
}

// ---- The frame ----

int Drawing::AddOverlay(int order, std::function<void(DrawList&)> fn, std::function<bool()> covers) {
    auto* s = PlatformState::Get();
    if (!s) return 0;
    const int id = s->nextOverlayId++;
    PlatformState::Overlay o{id, order, std::make_shared<std::function<void(DrawList&)>>(std::move(fn)),
                             covers ? std::make_shared<std::function<bool()>>(std::move(covers)) : nullptr};
    auto pos = std::upper_bound(s->overlays.begin(), s->overlays.end(), o,
                                [](const PlatformState::Overlay& a, const PlatformState::Overlay& b) {
                                    return a.order < b.order;
                                });
    s->overlays.insert(pos, std::move(o));
    return id;
}

void Drawing::RemoveOverlay(int id) {
    auto* s = PlatformState::Peek();
    if (!s) return;
    auto& v = s->overlays;
    v.erase(std::remove_if(v.begin(), v.end(), [id](const PlatformState::Overlay& o) { return o.id == id; }), v.end());
}

namespace {

using DrawKey = PlatformState::DrawKey;

bool KeyBefore(const DrawKey& a, const DrawKey& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.z != b.z) return a.z > b.z;  // farther first
    return a.sequence < b.sequence;
}

// A live renderer's key as it stands now.
void RefreshKey(DrawKey& k) {
    k.live = k.renderer->IsLive();
    if (!k.live) return;
    k.layer = k.renderer->sortingLayerValue();
    k.order = k.renderer->sortingOrder;
    k.z = k.renderer->transform()->position().z;
}

// Keys in the order of the last frame: most frames nothing moved, or a few did. Past a few moves
// a full sort is cheaper than moving each one into place.
void Resort(std::vector<DrawKey>& keys) {
    constexpr int kFewMoves = 32;
    int outOfPlace = 0;
    for (size_t i = 1; i < keys.size(); ++i)
        if (KeyBefore(keys[i], keys[i - 1]) && ++outOfPlace > kFewMoves) {
            std::sort(keys.begin(), keys.end(), KeyBefore);
            return;
        }
    if (outOfPlace == 0) return;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (!KeyBefore(keys[i], keys[i - 1])) continue;
        const DrawKey moving = keys[i];
        size_t j = i;
        for (; j > 0 && KeyBefore(moving, keys[j - 1]); --j) keys[j] = keys[j - 1];
        keys[j] = moving;
    }
}

// Every renderer's key refreshed and the state's kept order brought up to date.
void SortKept(PlatformState& s) {
    s.DropGoneRenderers();
    for (DrawKey& k : s.drawOrder) RefreshKey(k);
    Resort(s.drawOrder);
}

// The live renderers in drawing order, sorted afresh into `keys`.
void SortFresh(PlatformState& s, std::vector<DrawKey>& keys) {
    // Renderers go only at a frame's end, never while the world is drawn: the kept keys are
    // trimmed here only outside a drawing.
    if (!s.drawingWorld) s.DropGoneRenderers();
    std::sort(s.goneRenderers.begin(), s.goneRenderers.end());
    keys.clear();
    for (const DrawKey& kept : s.drawOrder) {
        if (std::binary_search(s.goneRenderers.begin(), s.goneRenderers.end(), kept.sequence)) continue;
        DrawKey k{kept.renderer, 0, 0, 0, kept.sequence, false};
        RefreshKey(k);
        if (k.live) keys.push_back(k);
    }
    std::sort(keys.begin(), keys.end(), KeyBefore);
}

}  // namespace

std::vector<Renderer*> Drawing::SortedRenderers() {
    std::vector<Renderer*> out;
    auto* s = PlatformState::Peek();
    if (!s) return out;
    std::vector<DrawKey> keys;
    SortFresh(*s, keys);
    out.reserve(keys.size());
    for (auto& k : keys) out.push_back(k.renderer);
    return out;
}

namespace {
void DrawOne(const Renderer& r, DrawList& list) {
    try {
        r.Draw(list);
    } catch (const std::exception& ex) {
        Log::Exception(std::string("Exception drawing ") + r.gameObject()->name + ": " + ex.what());
    }
}

// The index of the top-most overlay that covers the whole view this frame, or none.
std::optional<size_t> TopCover(const PlatformState& s) {
    for (size_t i = s.overlays.size(); i-- > 0;) {
        const auto& covers = s.overlays[i].covers;
        if (!covers) continue;
        try {
            if ((*covers)()) return i;
        } catch (const std::exception& ex) {
            Log::Exception(std::string("Exception drawing an overlay: ") + ex.what());
        }
    }
    return std::nullopt;
}

void DrawWorld(PlatformState& s, DrawList& list) {
    if (s.drawingWorld) {
        // A frame built while the world is being drawn (by a renderer) sorts on its own.
        std::vector<DrawKey> keys;
        SortFresh(s, keys);
        for (auto& k : keys) DrawOne(*k.renderer, list);
        return;
    }
    SortKept(s);
    struct InWorld {
        bool& flag;
        explicit InWorld(bool& f) : flag(f) { flag = true; }
        ~InWorld() { flag = false; }
    } inWorld(s.drawingWorld);
    // By index: a renderer made while drawing joins the end and is drawn next frame.
    for (size_t i = 0, n = s.drawOrder.size(); i < n && i < s.drawOrder.size(); ++i)
        if (s.drawOrder[i].live) DrawOne(*s.drawOrder[i].renderer, list);
}
}  // namespace

DrawList Drawing::BuildFrame() {
    DrawList list;
    BuildFrame(list);
    return list;
}

void Drawing::BuildFrame(DrawList& list) {
    list.Clear();
    if (Camera* cam = Camera::main()) {
        list.background = cam->backgroundColor;
        list.worldView = cam->worldRect();
        list.viewport = cam->rect;
    }
    auto* s = PlatformState::Peek();
    if (!s) return;
    // Under a cover nothing of the world or of the overlays below would show: not built at all.
    const std::optional<size_t> cover = TopCover(*s);
    if (!cover) DrawWorld(*s, list);
    // A copy of the handles: an overlay may add or remove overlays.
    std::vector<std::shared_ptr<std::function<void(DrawList&)>>> overlays;
    overlays.swap(s->overlayScratch);
    overlays.clear();
    for (size_t i = cover.value_or(0); i < s->overlays.size(); ++i) overlays.push_back(s->overlays[i].fn);
    for (auto& fn : overlays) {
        try {
            (*fn)(list);
        } catch (const std::exception& ex) {
            Log::Exception(std::string("Exception drawing an overlay: ") + ex.what());
        }
    }
    overlays.clear();
    overlays.swap(s->overlayScratch);
}

// ---- Text ----

TextMetrics Drawing::ApproximateText(const std::string& text, float fontSize, float wrapWidth) {
    // The game's face, Andika, advances about half its size per character and takes 1.62 of it
    // per line.
    const float advance = fontSize * 0.5f, lineHeight = fontSize * 1.62f;
    TextMetrics m;
    float widest = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // Greedy word wrap on the paragraph.
        float line = 0;
        size_t i = start;
        int lines = 1;
        while (i < end) {
            size_t sp = text.find(' ', i);
            if (sp == std::string::npos || sp > end) sp = end;
            const float word = advance * static_cast<float>(CodePoints(text, i, sp));
            const float gap = line > 0 ? advance : 0;
            if (wrapWidth > 0 && line > 0 && line + gap + word > wrapWidth) {
                widest = std::max(widest, line);
                line = word;
                ++lines;
            } else {
                line += gap + word;
            }
            i = sp + 1;
        }
        widest = std::max(widest, line);
        m.lineCount += lines;
        start = end + 1;
    }
    m.size = {widest, lineHeight * static_cast<float>(m.lineCount)};
    return m;
}

TextMetrics Drawing::MeasureText(const std::string& text, float fontSize, float wrapWidth) {
    if (Measure()) return Measure()(text, fontSize, wrapWidth);
    return ApproximateText(text, fontSize, wrapWidth);
}

namespace {
unsigned long long g_measureStamp = 1;
}

void Drawing::SetTextMeasure(TextMeasureFn fn) {
    Measure() = std::move(fn);
    ++g_measureStamp;
}

unsigned long long Drawing::TextMeasureStamp() { return g_measureStamp; }

std::string Drawing::PictureFile(const std::string& resourcePath) {
    auto f = Resources::FindFile(resourcePath, {".svg"});
    return f ? *f : std::string();
}

}  // namespace wbn::platform
