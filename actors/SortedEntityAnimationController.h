#pragma once
// A clip controller that also gives its object's renderer (the clip player) a
// fixed sorting layer and order, set at the start step and again whenever a
// caller that moves the prop in depth changes the two fields and asks.
// AddSortedClipController puts one (of any kind derived from it) on an object
// whose clip a scene layout placed, keeping the layout's sorting.
#include <string>

#include "actors/EntityAnimationController.h"
#include "platform/draw/Drawing.h"

namespace wbn {

class SortedEntityAnimationController : public EntityAnimationController {
public:
    std::string _sortingLayerName = "Default";
    int _orderInLayer = 0;

    void Start() override;
    void UpdateLayerSorting();
};

// A controller of kind T on the object, sorted as the layout sorted the object's clip player (or
// renderer); none for no object.
template <typename T>
T* AddSortedClipController(platform::GameObject* go) {
    if (!go) return nullptr;
    T* controller = go->AddComponent<T>();
    if (auto* renderer = go->GetComponent<platform::Renderer>()) {
        controller->_sortingLayerName = renderer->sortingLayerName;
        controller->_orderInLayer = renderer->sortingOrder;
    }
    return controller;
}

}  // namespace wbn
