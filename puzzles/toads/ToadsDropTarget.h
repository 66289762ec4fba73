#pragma once
// The start of one pond row on the left shore, where a toad is dropped to
// cross that row; a drop target like any other (it blinks while a toad that
// may start there hangs over it). ToadsDropTargetController lists the twelve:
// a target's index in the list is its row.
#include <vector>

#include "actors/DropTargetController.h"
#include "platform/object/Object.h"

namespace wbn {

class ToadsDropTarget : public DropTargetController {};

class ToadsDropTargetController : public platform::Component {
public:
    // Editor-set: the twelve row starts, row 0 first.
    std::vector<platform::Ref<ToadsDropTarget>> _dropTargetCollection;

    static ToadsDropTargetController* Instance() { return _instance.get(); }
    // The target's row; -1 when it is not one of the list (or there is no list).
    static int GetDropTargetIndex(const ToadsDropTarget* target);

    void Start() override { _instance = this; }
    void OnDestroy() override {
        if (_instance.get() == this) _instance.reset();
    }

private:
    static inline platform::Ref<ToadsDropTargetController> _instance;
};

}  // namespace wbn
