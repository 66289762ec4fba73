#pragma once
// A clip controller that also gives its object's renderer (the clip player) a
// fixed sorting layer and order, set at the start step and again whenever a
// caller that moves the prop in depth changes the two fields and asks.
// AddSortedAsRenderer puts one on an object whose renderer (a layout's clip)
// already has its sorting, keeping that sorting.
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

    // Adds a T (this class or one derived from it) to the object, sorted as its renderer is.
    template <typename T>
    static T* AddSortedAsRenderer(platform::GameObject* go) {
        T* controller = go->AddComponent<T>();
        if (auto* renderer = go->GetComponent<platform::Renderer>()) {
            controller->_sortingLayerName = renderer->sortingLayerName;
            controller->_orderInLayer = renderer->sortingOrder;
        }
        return controller;
    }
};

}  // namespace wbn
