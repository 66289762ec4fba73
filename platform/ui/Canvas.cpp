/*
 * Keeps the enabled canvases in the shared UI state's list and works out the back-to-front layers
 * from it. Parent chains are walked anew at each call, so reparenting or changing a sorting field
 * needs no notice here. The canvas groups above an object are folded into one state in the same
 * way.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/ui/UiState.h"

namespace wbn::platform {

namespace {
unsigned long long g_canvasSequence = 0;

void Forget(Canvas* c) {
    if (auto* s = UiState::Peek()) {
        auto& v = s->canvases;
        v.erase(std::remove(v.begin(), v.end(), c), v.end());
    }
}
}  // namespace

Canvas::Canvas() : sequence_(++g_canvasSequence) {}

bool Canvas::isRootCanvas() const {
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return false;
    return true;
}

bool Canvas::isLayer() const { return overrideSorting || isRootCanvas(); }

// Climbs one enabled canvas at a time, recursing until one is a layer; disabled canvases on the
// way are passed over.
Canvas* Canvas::layer() {
    if (isLayer()) return this;
    for (const Transform* t = transform()->parent(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c->layer();
    return this;
}

void Canvas::OnEnable() {
    // The search keeps a canvas from being listed twice, which would put its layer twice into
    // SortedLayers.
    if (auto* s = UiState::Get())
        if (std::find(s->canvases.begin(), s->canvases.end(), this) == s->canvases.end()) s->canvases.push_back(this);
}

void Canvas::OnDisable() { Forget(this); }
void Canvas::OnDestroy() { Forget(this); }

std::vector<Canvas*> Canvas::SortedLayers() {
    std::vector<Canvas*> out;
    SortedLayers(out);
    return out;
}

void Canvas::SortedLayers(std::vector<Canvas*>& out) {
    out.clear();
    auto* s = UiState::Peek();
    if (!s) return;
    for (auto* c : s->canvases)
        if (!c->IsDestroying() && c->isActiveAndEnabled() && c->isLayer()) out.push_back(c);
    // The creation sequence breaks ties: an unstable sort gives the same order.
    std::sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->creationSequence() < b->creationSequence();
    });
}

void Canvas::ForceUpdateCanvases() {
    if (auto* s = UiState::Get()) s->RebuildLayouts();
}

// Walks from the object itself up to the root: group alphas of 0.5 and 0.4 give 0.2, and one false
// flag makes the result false. A null object gives the defaults.
GroupState GroupStateOf(const GameObject* go) {
    GroupState g;
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        t->gameObject()->ForEachComponent<CanvasGroup>([&](CanvasGroup* cg) {
            if (stop || !cg->enabled()) return;
            g.alpha *= cg->alpha;
            g.interactable = g.interactable && cg->interactable;
            g.blocksRaycasts = g.blocksRaycasts && cg->blocksRaycasts;
            // Set after this group has been counted, so a group that ignores its parents still
            // applies itself.
            stop = cg->ignoreParentGroups;
        });
        if (stop) return g;
    }
    return g;
}

}  // namespace wbn::platform
