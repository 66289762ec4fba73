/*
 * Turns the scene's canvases into layouts, pointer events, hover and selection notices, and draw
 * items. Nearly all of it rests on WalkLayer, which goes through one layer in drawing order and
 * hands each object the placement, alpha, blocking and clip it inherits. A press fills `gesture`,
 * drags update it and the release empties it, so those calls must come in that order. On the
 * drawing side, CoversView records its walk in `walked` and Draw uses it up in the same frame, or
 * walks afresh when there is none. The lists in `kept` are reused between walks.
 */
#include "platform/ui/UiState.h"

#include <algorithm>
#include <functional>
#include <set>
#include <typeinfo>

#include "platform/draw/Camera.h"
#include "platform/draw/Drawing.h"
#include "platform/object/Engine.h"
#include "platform/object/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace wbn::platform {

void LogUiException(const char* what, Component* c, const char* error) {
    Log::Exception(std::string("Exception in ") + what + " of " + c->gameObject()->name + ": " + error);
}

namespace {

// What an object inherits while its layer is walked.
struct WalkState {
    UiPlacement placement;
    float alpha = 1;
    bool interactable = true;
    bool blocks = true;
    bool clip = false;
    Rect clipRect;
};

// Rectangles that do not meet give size 0 and not a negative one: spans 0 to 100 and 150 to 200
// give x 150 and width max(0, 100 - 150) = 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Groups combine down the tree: alpha 0.5 inside 0.5 gives 0.25, and a flag that is off above
// stays off below. ignoreParentGroups starts over with the group's own values, so the same inner
// group would then give 0.5.
void ApplyGroups(const GameObject* go, WalkState& s) {
    for (auto& c : go->components()) {
        auto* cg = dynamic_cast<const CanvasGroup*>(c.get());
        if (!cg || cg->IsDestroying() || !cg->enabled()) continue;
        if (cg->ignoreParentGroups) {
            s.alpha = cg->alpha;
            s.interactable = cg->interactable;
            s.blocks = cg->blocksRaycasts;
        } else {
            s.alpha *= cg->alpha;
            s.interactable = s.interactable && cg->interactable;
            s.blocks = s.blocks && cg->blocksRaycasts;
        }
    }
}

// Placement is worked out first, because the mask's rectangle comes from it. The result holds for
// the object itself as well as its children, so a mask clips its own graphic too.
WalkState Enter(const GameObject* go, const WalkState& parent) {
    WalkState s = parent;
    s.placement = PlaceIn(go, parent.placement);
    // Most objects have no group: the remembered lookup says so without a walk.
    if (go->GetComponent<CanvasGroup>()) ApplyGroups(go, s);
    if (auto* m = go->GetComponent<RectMask2D>(); m && m->enabled()) {
        // Clips are kept in frame units: a turned mask clips to the rectangle around it.
        const Rect mask = s.placement.turn.Bounds(s.placement.world);
        s.clipRect = s.clip ? Intersect(s.clipRect, mask) : mask;
        s.clip = true;
    }
    return s;
}

// The state a layer's canvas object starts from: what its parents pass down to it.
WalkState LayerStart(const GameObject* go) {
    // Climbs to the root and applies Enter on the way back down, so groups and masks above a
    // nested canvas still count when it is walked as a layer of its own.
    const Transform* parent = go->transform()->parent();
    return Enter(go, parent ? LayerStart(parent->gameObject()) : WalkState{});
}

// Visits every drawn object of a layer in drawing order, with its state.
template <typename Visit>
void WalkLayer(GameObject* go, const WalkState& state, bool isLayerRoot, Visit& visit) {
    if (!go->activeSelf() || go->IsDestroying()) return;
    // The layer's own canvas is let through; otherwise one with overrideSorting would leave out
    // itself and everything in it.
    if (!isLayerRoot) {
        if (auto* c = go->GetComponent<Canvas>()) {
            if (!c->enabled()) return;       // a switched-off canvas hides what it holds
            if (c->overrideSorting) return;  // a layer of its own
        }
    }
    // Parent before children, and children in their order: whatever is visited later is drawn on
    // top, which Raycast and CoversView rely on.
    visit(go, state);
    for (Transform* child : go->transform()->children()) {
        GameObject* cg = child->gameObject();
        if (!cg->activeSelf() || cg->IsDestroying()) continue;
        WalkLayer(cg, Enter(cg, state), false, visit);
    }
}

UiDrawContext ContextOf(const WalkState& s) {
    UiDrawContext ctx;
    ctx.rect = s.placement.world;
    ctx.scale = s.placement.scale;
    ctx.turn = s.placement.turn;
    ctx.alpha = s.alpha;
    ctx.clip = s.clip;
    ctx.clipRect = s.clipRect;
    return ctx;
}

// Turns what a graphic drew in its unturned rectangle (its clip is in frame units already).
void TurnItems(DrawList& out, size_t from, const UiTurn& turn) {
    if (turn.IsIdentity()) return;
    for (size_t i = from; i < out.items.size(); ++i) {
        DrawItem& it = out.items[i];
        it.center = turn.Apply(it.center);
        it.rotation += turn.rotation;
    }
}

// A kept list taken out of the state while in use, so that a nested walk (a layout that asks
// for another) gets one of its own; it goes back, emptied but with its room, afterwards.
template <typename T>
class Borrowed {
public:
    explicit Borrowed(std::vector<T>& kept) : kept_(kept) {
        list.swap(kept_);
        list.clear();
    }
    // With two nested uses the inner one hands its buffer back first; the outer then swaps in its
    // own, and the inner buffer is freed with `list`.
    ~Borrowed() {
        list.clear();
        list.swap(kept_);
    }
    Borrowed(const Borrowed&) = delete;
    Borrowed& operator=(const Borrowed&) = delete;
    std::vector<T> list;

private:
    std::vector<T>& kept_;
};

// An image on the object that hides the whole view: opaque paint over all of it.
bool HidesView(const GameObject* go, const UiDrawContext& ctx) {
    const auto holdsView = [](const Rect& r) {
        return r.x <= 0 && r.y <= 0 && r.xMax() >= View::kFrameWidth && r.yMax() >= View::kFrameHeight;
    };
    // Answers false in doubt, as for a turned image: a missed cover only costs extra drawing,
    // while a wrong one would drop objects that show.
    if (!ctx.turn.IsIdentity() || !holdsView(ctx.rect) || (ctx.clip && !holdsView(ctx.clipRect))) return false;
    bool hides = false;
    go->ForEachComponent<Image>([&](const Image* img) {
        if (hides || !img->enabled() || img->DrawColor(ctx).a < 1) return;
        // Only an image drawn as Image draws it: a class of its own may draw otherwise.
        if (typeid(*img) != typeid(Image)) return;
        const bool picture = img->sprite && !img->sprite->file.empty();
        // Without a picture the opaque colour alone covers the rectangle. A picture must be opaque
        // itself and fill the rectangle, which preserveAspect may prevent by leaving strips.
        hides = !picture || (!img->preserveAspect && img->sprite->IsOpaque());
    });
    return hides;
}

int Depth(const GameObject* go) {
    int d = 0;
    for (const Transform* t = go->transform()->parent(); t; t = t->parent()) ++d;
    return d;
}

}  // namespace

// ---- Lifetime ----

void UiState::Install(Engine& e, const std::shared_ptr<UiState>& self) {
    // After the input step: what the pointer is over once this frame's input is in.
    const auto hover = [self] { self->UpdateHover(); };
    // The lambda owns a share of the state, so the state lives at least as long as the engine
    // keeps this system.
    e.AddSystem(FramePhase::Input, hover, Input::kSystemOrder + 10);
    // The claimer and the overlay hold a bare `this`, so the destructor must take them out by the
    // ids kept here.
    claimerId = Input::AddPointerClaimer(this, kUiClaimerOrder);
    overlayId = Drawing::AddOverlay(
        kUiOverlayOrder, [this](DrawList& out) { Draw(out); }, [this] { return CoversView(); });
}

UiState::~UiState() {
    Input::RemovePointerClaimer(claimerId);
    Drawing::RemoveOverlay(overlayId);
}

// ---- Layout ----

void UiState::RebuildLayouts() {
    if (liveLayouts <= 0) return;
    Borrowed<Canvas*> layers(kept.layers);
    Borrowed<VerticalLayoutGroup*> groups(kept.groups);
    Borrowed<ScrollRect*> scrolls(kept.scrolls);
    auto collect = [&](GameObject* go, const WalkState&) {
        go->ForEachComponent<VerticalLayoutGroup>([&](VerticalLayoutGroup* g) {
            if (g->enabled()) groups.list.push_back(g);
        });
        go->ForEachComponent<ScrollRect>([&](ScrollRect* sr) {
            if (sr->enabled()) scrolls.list.push_back(sr);
        });
    };
    Canvas::SortedLayers(layers.list);
    for (Canvas* layer : layers.list) WalkLayer(layer->gameObject(), LayerStart(layer->gameObject()), true, collect);
    // Outer groups are laid out before the groups inside them, so an inner group works from the
    // place its outer group gave it. Equal depths keep drawing order. Scroll views are clamped
    // last, once the layouts are done.
    std::stable_sort(groups.list.begin(), groups.list.end(), [](VerticalLayoutGroup* a, VerticalLayoutGroup* b) {
        return Depth(a->gameObject()) < Depth(b->gameObject());
    });
    for (auto* g : groups.list) g->SetLayout();
    for (auto* sr : scrolls.list) sr->Clamp();
}

// ---- Picking ----

GameObject* UiState::Raycast(Vector2 p) const {
    Borrowed<Canvas*> layers(kept.raycastLayers);
    Canvas::SortedLayers(layers.list);
    GameObject* hit = nullptr;
    auto test = [&](GameObject* go, const WalkState& s) {
        // Only this object is passed over: the walk goes on, and a child whose group ignores its
        // parents can still be hit.
        if (!s.blocks) return;
        if (s.clip && !s.clipRect.Contains(p)) return;
        if (!s.placement.Contains(p)) return;
        go->ForEachComponent<Graphic>([&](Graphic* g) {
            if (g->enabled() && g->raycastTarget) hit = go;  // later in drawing order is on top
        });
    };
    // Topmost layer first, ending at the first layer with a hit; within a layer `hit` is
    // overwritten as the walk goes on, so the last match wins.
    for (auto it = layers.list.rbegin(); it != layers.list.rend(); ++it) {
        Canvas* layer = *it;
        if (!layer->receivesPointer) continue;
        WalkLayer(layer->gameObject(), LayerStart(layer->gameObject()), true, test);
        if (hit) return hit;
    }
    return nullptr;
}

UiPointerEventData UiState::MakePointerData(Vector2 p) const {
    UiPointerEventData d;
    d.selectedObject = selected.get();
    d.position = p;
    // Outside a gesture pressPosition is p and delta is zero. During one, delta counts from
    // lastPosition, so (100, 50) to (104, 50) gives (4, 0), and lastPosition must be moved only
    // after the events are made.
    d.pressPosition = gesture.active ? gesture.pressPosition : p;
    d.delta = gesture.active ? p - gesture.lastPosition : Vector2{};
    d.pointerPress = gesture.press.get();
    d.pointerDrag = gesture.drag.get();
    d.dragging = gesture.dragging;
    d.eligibleForClick = gesture.eligibleForClick;
    return d;
}

// ---- Hover ----

void UiState::UpdateHover() {
    const Vector2 p = View::ScreenToFrame(Input::mousePosition());
    Dropdown* dd = openDropdown.get();
    if (dd && !dd->IsExpanded()) dd = nullptr;
    if (dd) dd->ListHover(p);
    // An open list takes the hover for itself: with no hit the chain is empty, and the objects
    // hovered before get their exit.
    GameObject* hit = dd ? nullptr : Raycast(p);
    Borrowed<Ref<GameObject>> kChain(kept.chain), kPrevious(kept.previousChain);
    auto& chain = kChain.list;
    for (GameObject* o = hit; o; o = o->transform()->parent() ? o->transform()->parent()->gameObject() : nullptr)
        chain.emplace_back(o);
    auto contains = [](const std::vector<Ref<GameObject>>& v, GameObject* o) {
        return std::any_of(v.begin(), v.end(), [o](const Ref<GameObject>& r) { return r.get() == o; });
    };
    UiPointerEventData d = MakePointerData(p);
    d.pointerCurrentRaycast = hit;
    auto& previous = kPrevious.list;
    previous.swap(hoverChain);
    hoverChain = chain;  // copied into the room the previous chain had
    // Exits run from the innermost object outwards, enters from the outermost in. Moving from
    // child B to child C of A sends an exit to B and an enter to C, and A hears nothing. The Refs
    // are read again before each call, since a handler may destroy objects.
    for (auto& r : previous)
        if (GameObject* o = r.get(); o && !contains(chain, o))
            ExecuteOn<UiPointerExitHandler>(o, "OnPointerExit", [&](UiPointerExitHandler& h) { h.OnPointerExit(d); });
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        if (GameObject* o = it->get(); o && !contains(previous, o))
            ExecuteOn<UiPointerEnterHandler>(o, "OnPointerEnter",
                                             [&](UiPointerEnterHandler& h) { h.OnPointerEnter(d); });
}

// ---- Drawing ----

// Layouts and widget shades brought up to date, as a frame is drawn.
void UiState::PrepareDraw() {
    RebuildLayouts();
    Borrowed<Selectable*> widgets(kept.selectables);
    widgets.list = selectables;  // a widget may enable or disable others
    for (auto* s : widgets.list) s->UpdateVisualState();
}

void UiState::DrawObject(GameObject* go, const UiDrawContext& ctx, DrawList& out) {
    go->ForEachComponent<Graphic>([&](Graphic* g) {
        if (!g->enabled()) return;
        auto* text = dynamic_cast<Text*>(g);
        InputField* field = text ? text->inputOwner() : nullptr;
        const size_t first = out.items.size();
        // Each graphic is guarded on its own, so one that throws a standard exception is logged
        // and the rest are still drawn; items it added before that stay and are turned. Selection
        // goes in before the text and the caret after it, to lie behind and in front.
        try {
            if (field) field->PopulateSelection(out, ctx);
            g->Populate(out, ctx);
            if (field) field->PopulateCaret(out, ctx);
        } catch (const std::exception& ex) {
            LogUiException("drawing", g, ex.what());
        }
        TurnItems(out, first, ctx.turn);
    });
}

bool UiState::CoversView() {
    // Stays -1 until the walk is complete, so Draw cannot take up a half-made one.
    walked.frame = -1;
    PrepareDraw();
    auto& visits = walked.visits;
    visits.clear();
    walked.layerStarts.clear();
    walked.covered = false;
    auto collect = [&](GameObject* go, const WalkState& s) {
        if (s.alpha <= 0 || !go->GetComponent<Graphic>()) return;
        visits.push_back({go, ContextOf(s)});
        if (HidesView(go, visits.back().context)) {
            // A later image in the same layer replaces an earlier cover, since the walk finishes
            // the layer: `cover` ends as the topmost one.
            walked.cover = visits.size() - 1;
            walked.covered = true;
        }
    };
    // From the top down: the layers under a cover are never walked.
    Borrowed<Canvas*> layers(kept.layers);
    Canvas::SortedLayers(layers.list);
    for (auto it = layers.list.rbegin(); it != layers.list.rend() && !walked.covered; ++it) {
        walked.layerStarts.push_back(visits.size());
        WalkLayer((*it)->gameObject(), LayerStart((*it)->gameObject()), true, collect);
    }
    walked.layerStarts.push_back(visits.size());
    walked.frame = Time::frameCount;
    return walked.covered;
}

void UiState::Draw(DrawList& out) {
    if (walked.frame == Time::frameCount) {
        // The walk made for this frame (objects are freed only at a frame's end), back to front,
        // from the cover up.
        walked.frame = -1;
        const auto& starts = walked.layerStarts;
        // Layers were recorded top first, so k counts down. With 3 visits in the top layer and 2
        // in the next, the last of them the cover, starts is {0, 3, 5} and cover is 4: visit 4 is
        // drawn, then 0 to 2, and 3 is left out as hidden.
        for (size_t k = starts.size() - 1; k-- > 0;) {
            const bool bottom = k + 2 == starts.size();
            for (size_t i = bottom && walked.covered ? walked.cover : starts[k]; i < starts[k + 1]; ++i)
                DrawObject(walked.visits[i].object, walked.visits[i].context, out);
        }
    } else {
        PrepareDraw();
        auto draw = [&](GameObject* go, const WalkState& s) {
            if (s.alpha > 0) DrawObject(go, ContextOf(s), out);
        };
        Borrowed<Canvas*> layers(kept.layers);
        Canvas::SortedLayers(layers.list);
        for (Canvas* layer : layers.list)
            WalkLayer(layer->gameObject(), LayerStart(layer->gameObject()), true, draw);
    }
    if (Dropdown* dd = openDropdown.get(); dd && dd->IsExpanded()) dd->PopulateList(out);
}

// ---- Pointer ----

bool UiState::ClaimPointerPress(const PointerEventData& e) {
    const Vector2 p = View::ScreenToFrame(e.screenPosition);
    RebuildLayouts();
    gesture = Gesture{};
    if (Dropdown* dd = openDropdown.get(); dd && dd->IsExpanded()) {
        gesture.active = true;
        gesture.onList = true;
        gesture.pressPosition = gesture.lastPosition = p;
        dd->ListPress(p);
        return true;  // the open list takes every press; one outside it closes it
    }
    GameObject* hit = Raycast(p);
    // A press on no UI clears the selection and is left unclaimed.
    if (!hit) {
        eventSystem.SetSelectedGameObject(nullptr);
        return false;
    }
    gesture.active = true;
    gesture.pressPosition = gesture.lastPosition = p;
    gesture.pressScreen = e.screenPosition;
    gesture.rawPress = hit;
    gesture.eligibleForClick = true;
    // Done before OnPointerDown, in which the pressed widget may select itself. A press within the
    // selected widget leaves the selection alone.
    if (FindHandlerObject<UiSelectHandler>(hit) != selected.get()) eventSystem.SetSelectedGameObject(nullptr);
    GameObject* press = FindHandlerObject<UiPointerDownHandler>(hit);
    UiPointerEventData d = MakePointerData(p);
    d.pointerCurrentRaycast = hit;
    if (press) {
        d.pointerPress = press;
        ExecuteOn<UiPointerDownHandler>(press, "OnPointerDown", [&](UiPointerDownHandler& h) { h.OnPointerDown(d); });
    } else {
        press = FindHandlerObject<UiPointerClickHandler>(hit);
    }
    gesture.press = press;
    gesture.drag = FindHandlerObject<UiDragHandler>(hit);
    return true;
}

void UiState::ClaimedPointerDrag(const PointerEventData& e) {
    const Vector2 p = View::ScreenToFrame(e.screenPosition);
    if (!gesture.active) return;
    if (gesture.onList) {
        if (Dropdown* dd = openDropdown.get()) dd->ListDrag(p, p - gesture.lastPosition);
        gesture.lastPosition = p;
        return;
    }
    GameObject* drag = gesture.drag.get();
    if (drag && !gesture.dragging &&
        Vector2::Distance(e.screenPosition, gesture.pressScreen) >= EventSystem::kDragThreshold) {
        gesture.dragging = true;
        UiPointerEventData d = MakePointerData(p);
        // The begin event carries no movement; OnDrag follows in this same call with the step
        // since the last move, not the whole way from the press.
        d.delta = {};
        ExecuteOn<UiBeginDragHandler>(drag, "OnBeginDrag", [&](UiBeginDragHandler& h) { h.OnBeginDrag(d); });
    }
    if (gesture.dragging && drag) {
        // On later moves press is already null, so OnPointerUp is sent once. An object that is
        // both pressed and dragged keeps its press and can still be clicked on release.
        if (GameObject* press = gesture.press.get(); press != drag) {
            // The drag belongs to another object (a list that scrolls): the press is cancelled.
            UiPointerEventData d = MakePointerData(p);
            if (press)
                ExecuteOn<UiPointerUpHandler>(press, "OnPointerUp", [&](UiPointerUpHandler& h) { h.OnPointerUp(d); });
            gesture.eligibleForClick = false;
            gesture.press.reset();
        }
        UiPointerEventData d = MakePointerData(p);
        ExecuteOn<UiDragHandler>(drag, "OnDrag", [&](UiDragHandler& h) { h.OnDrag(d); });
    }
    gesture.lastPosition = p;
}

void UiState::ClaimedPointerRelease(const PointerEventData& e) {
    const Vector2 p = View::ScreenToFrame(e.screenPosition);
    if (!gesture.active) return;
    if (gesture.onList) {
        if (Dropdown* dd = openDropdown.get()) dd->ListRelease(p);
        gesture = Gesture{};
        return;
    }
    RebuildLayouts();
    UiPointerEventData d = MakePointerData(p);
    GameObject* press = gesture.press.get();
    if (press) ExecuteOn<UiPointerUpHandler>(press, "OnPointerUp", [&](UiPointerUpHandler& h) { h.OnPointerUp(d); });
    // Looked up after OnPointerUp, which may change what lies under the pointer. A click needs the
    // release to find the same object that was pressed. The order is up, click, end of drag, and
    // the gesture is emptied last because these steps read it.
    GameObject* over = Raycast(p);
    d.pointerCurrentRaycast = over;
    GameObject* clickTarget = over ? FindHandlerObject<UiPointerClickHandler>(over) : nullptr;
    press = gesture.press.get();  // the up handler may have destroyed it
    if (press && gesture.eligibleForClick && press == clickTarget)
        ExecuteOn<UiPointerClickHandler>(press, "OnPointerClick",
                                         [&](UiPointerClickHandler& h) { h.OnPointerClick(d); });
    if (GameObject* drag = gesture.drag.get(); drag && gesture.dragging)
        ExecuteOn<UiEndDragHandler>(drag, "OnEndDrag", [&](UiEndDragHandler& h) { h.OnEndDrag(d); });
    gesture = Gesture{};
}

bool UiState::IsPointerOver(Vector2 screen) {
    if (Dropdown* dd = openDropdown.get(); dd && dd->IsExpanded()) return true;
    return Raycast(View::ScreenToFrame(screen)) != nullptr;
}

// ---- EventSystem ----

EventSystem* EventSystem::current() {
    auto* s = UiState::Get();
    return s ? &s->eventSystem : nullptr;
}

GameObject* EventSystem::currentSelectedGameObject() const { return state_->selected.get(); }

BaseEventData EventSystem::MakeEventData() const {
    BaseEventData d;
    d.selectedObject = state_->selected.get();
    return d;
}

void EventSystem::SetSelectedGameObject(GameObject* go) {
    // A handler of OnDeselect or OnSelect that sets the selection again is ignored, which keeps
    // the two notices from nesting.
    if (selecting_) return;
    GameObject* old = state_->selected.get();
    if (go == old) return;
    selecting_ = true;
    BaseEventData d;
    d.selectedObject = old;
    if (old) ExecuteOn<UiDeselectHandler>(old, "OnDeselect", [&](UiDeselectHandler& h) { h.OnDeselect(d); });
    state_->selected = go;
    d.selectedObject = go;
    if (go) ExecuteOn<UiSelectHandler>(go, "OnSelect", [&](UiSelectHandler& h) { h.OnSelect(d); });
    selecting_ = false;
}

GameObject* EventSystem::RaycastTop(Vector2 framePoint) const {
    state_->RebuildLayouts();
    return state_->Raycast(framePoint);
}

bool EventSystem::IsPointerOverGameObject() const { return state_->IsPointerOver(Input::mousePosition()); }

bool EventSystem::ExecutePointerClick(GameObject* go) {
    auto* s = UiState::Get();
    if (!go || !s) return false;
    // The click is aimed at the object's centre and goes straight to it: there is no picking, so
    // something lying over it does not matter, and no press or release events are sent.
    UiPointerEventData d = s->MakePointerData(PlacementOf(go).world.center());
    d.pointerPress = go;
    d.pointerCurrentRaycast = go;
    d.eligibleForClick = true;
    return ExecuteOn<UiPointerClickHandler>(go, "OnPointerClick",
                                            [&](UiPointerClickHandler& h) { h.OnPointerClick(d); });
}

}  // namespace wbn::platform
