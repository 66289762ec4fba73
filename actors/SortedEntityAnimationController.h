#pragma once
// A clip controller that also gives its object's renderer (the clip player) a
// fixed sorting layer and order, set at the start step and again whenever a
// caller that moves the prop in depth changes the two fields and asks.
#include <string>

#include "actors/EntityAnimationController.h"

namespace wbn {

class SortedEntityAnimationController : public EntityAnimationController {
public:
    std::string _sortingLayerName = "Default";
    int _orderInLayer = 0;

    void Start() override;
    void UpdateLayerSorting();
};

}  // namespace wbn
