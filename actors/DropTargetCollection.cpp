/*
 * Passes one enabled flag and the solid look on to a list of targets, skipping entries that are
 * gone. The solid look has to be cleared before SetEnabled(false), because TurnOffTargetsVisual
 * does nothing once the flag is false.
 */
#include "actors/DropTargetCollection.h"

namespace wbn {

void DropTargetCollection::SetEnabled(bool isEnabled) {
    _isEnabled = isEnabled;
    for (auto& t : _dropTargetControllers)
        if (t) t->DropEnabled(isEnabled);
}

void DropTargetCollection::TurnOnTargetsVisual() {
    if (!_isEnabled) return;
    for (auto& t : _dropTargetControllers)
        if (t) t->SolidOn();
}

void DropTargetCollection::TurnOffTargetsVisual() {
    if (!_isEnabled) return;
    for (auto& t : _dropTargetControllers)
        if (t) t->SolidOff();
}

int DropTargetCollection::GetIndexOfDropTarget(const DropTargetController* dt) const {
    for (size_t i = 0; i < _dropTargetControllers.size(); ++i)
        if (_dropTargetControllers[i].get() == dt) return static_cast<int>(i);
    return -1;
}

}  // namespace wbn
