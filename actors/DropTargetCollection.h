#pragma once
// Drop targets that are enabled and shown together. The list's fixed order gives
// each target its index. A collection starts disabled: until SetEnabled(true)
// its visual operations do nothing, and after SetEnabled(false) again nothing,
// whatever look the targets still show.
#include <vector>

#include "actors/DropTargetController.h"
#include "platform/object/Object.h"

namespace wbn {

class DropTargetCollection : public platform::Component {
public:
    std::vector<platform::Ref<DropTargetController>> _dropTargetControllers;  // set in the scene builder

    // Stores the flag, then sets DropEnabled of every target in list order.
    void SetEnabled(bool isEnabled);
    bool IsEnabled() const { return _isEnabled; }
    void TurnOnTargetsVisual();
    void TurnOffTargetsVisual();
    // Index of the first entry that is dt; with none, the first missing or destroyed entry; else -1.
    int GetIndexOfDropTarget(const DropTargetController* dt) const;

private:
    bool _isEnabled = false;
};

}  // namespace wbn
