#pragma once
// Internal: the per-engine state of the UI (canvases, widgets, the selection,
// the pointer gesture, the open drop-down list). Not for game code; use the
// widget headers and EventSystem.h.
#include <exception>
#include <memory>
#include <vector>

#include "platform/object/EngineLocal.h"
#include "platform/input/Input.h"
#include "platform/object/Math.h"
#include "platform/object/Object.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"

namespace wbn::platform {

class Canvas;
class Dropdown;
class ScrollRect;
class VerticalLayoutGroup;
class Graphic;
class Selectable;
struct DrawList;

// Overlay orders: UI canvases above the world, the developer GUI above them.
constexpr int kUiOverlayOrder = 100;
constexpr int kGuiOverlayOrder = 1000;
// Pointer claimer orders: the developer GUI first (it is on top), then the canvases.
constexpr int kGuiClaimerOrder = -20;
constexpr int kUiClaimerOrder = -10;

struct UiState : PointerClaimer {
    Engine* engine = nullptr;
    EventSystem eventSystem{this};

    std::vector<Canvas*> canvases;         // enabled canvases
    std::vector<Selectable*> selectables;  // enabled widgets, in the order they were enabled
    unsigned long long nextCanvasSequence = 1;

    Ref<GameObject> selected;
    Ref<Dropdown> openDropdown;

    struct Gesture {
        bool active = false;
        bool onList = false;                  // the open drop-down list took it
        Vector2 pressPosition, lastPosition;  // frame units
        Vector2 pressScreen;
        Ref<GameObject> press, rawPress, drag;
        bool dragging = false;
        bool eligibleForClick = false;
    } gesture;
    std::vector<Ref<GameObject>> hoverChain;  // the element under the pointer and its parents

    int claimerId = 0;
    int overlayId = 0;
    // Layout groups and scroll views enabled on active objects: none, and no layer holds one.
    int liveLayouts = 0;
    static void LayoutLive(bool live) {
        if (UiState* s = live ? Get() : Peek()) s->liveLayouts += live ? 1 : -1;
    }

    // Lists the per-frame walks keep from frame to frame (see Borrowed in UiState.cpp).
    struct Kept {
        std::vector<Canvas*> layers, raycastLayers;
        std::vector<VerticalLayoutGroup*> groups;
        std::vector<ScrollRect*> scrolls;
        std::vector<Selectable*> selectables;
        std::vector<Ref<GameObject>> chain, previousChain;
    };
    mutable Kept kept;

    // The frame's drawing walk as CoversView made it: the objects with something to draw, layer
    // by layer from the top-most down to the one holding the cover (layers under it are not
    // walked), each layer's in drawing order.
    struct Visit {
        GameObject* object;
        UiDrawContext context;
    };
    struct Walked {
        std::vector<Visit> visits;
        std::vector<size_t> layerStarts;  // where each walked layer's visits begin, and the end
        bool covered = false;
        size_t cover = 0;      // the visit of the cover, in the last layer walked
        long long frame = -1;  // the frame it was made in; -1 once drawn
    } walked;

    UiState() = default;
    UiState(const UiState&) = delete;
    UiState& operator=(const UiState&) = delete;
    ~UiState() override;

    void Install(Engine& e, const std::shared_ptr<UiState>& self);

    // Layout groups and scroll views, parents first.
    void RebuildLayouts();
    GameObject* Raycast(Vector2 framePoint) const;
    void UpdateHover();
    // Asked before the frame is built (Drawing::AddOverlay): makes the frame's walk and tells
    // whether an image in it hides the whole view (an opaque picture or fill over all of it,
    // unturned and unclipped); Draw then leaves out everything drawn before that image.
    bool CoversView();
    void Draw(DrawList& out);
    void PrepareDraw();
    void DrawObject(GameObject* go, const UiDrawContext& ctx, DrawList& out);

    // PointerClaimer
    bool ClaimPointerPress(const PointerEventData& e) override;
    void ClaimedPointerDrag(const PointerEventData& e) override;
    void ClaimedPointerRelease(const PointerEventData& e) override;
    bool IsPointerOver(Vector2 screenPosition) override;

    UiPointerEventData MakePointerData(Vector2 framePoint) const;

    static UiState* Get() { return EngineLocal<UiState>::Get(); }
    static UiState* Peek() {
        UiState* s = EngineLocal<UiState>::Peek();
        return s && s->engine == Engine::Current() ? s : nullptr;
    }
};

void LogUiException(const char* what, Component* c, const char* error);

// Walks up from `go` (itself first) to the first object with an active, enabled component
// deriving from H.
template <typename H>
GameObject* FindHandlerObject(GameObject* go) {
    for (GameObject* o = go; o; o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr)
        for (auto& c : o->components())
            if (!c->IsDestroying() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return o;
    return nullptr;
}

// Calls `fn` on every active, enabled component of `go` deriving from H (exceptions are
// logged); true when there was one.
template <typename H, typename Fn>
bool ExecuteOn(GameObject* go, const char* what, Fn&& fn) {
    if (!go) return false;
    std::vector<Ref<Component>> targets;
    for (auto& c : go->components())
        if (!c->IsDestroying() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
    bool any = false;
    for (auto& r : targets) {
        Component* c = r.get();
        if (!c || c->IsDestroying() || !c->isActiveAndEnabled()) continue;
        any = true;
        try {
            fn(*dynamic_cast<H*>(c));
        } catch (const std::exception& ex) {
            LogUiException(what, c, ex.what());
        } catch (...) {
            LogUiException(what, c, "unknown error");
        }
    }
    return any;
}

}  // namespace wbn::platform
