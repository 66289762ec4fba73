/*
 * Runs the base start step first, then copies both sorting fields to the object's renderer; an
 * object without one is left alone.
 */
#include "actors/SortedEntityAnimationController.h"

#include "platform/draw/Drawing.h"

namespace wbn {

using namespace platform;

void SortedEntityAnimationController::Start() {
    EntityAnimationController::Start();
    UpdateLayerSorting();
}

void SortedEntityAnimationController::UpdateLayerSorting() {
    if (auto* r = GetComponent<Renderer>()) {
        r->sortingLayerName = _sortingLayerName;
        r->sortingOrder = _orderInLayer;
    }
}

}  // namespace wbn
