/*
 * Turns a drop target into its pond row by searching the list for the same object, compared by
 * address.
 */
#include "puzzles/toads/ToadsDropTarget.h"

namespace wbn {

int ToadsDropTargetController::GetDropTargetIndex(const ToadsDropTarget* target) {
    ToadsDropTargetController* c = Instance();
    if (!c || !target) return -1;
    for (std::size_t i = 0; i < c->_dropTargetCollection.size(); ++i)
        if (c->_dropTargetCollection[i].get() == target) return static_cast<int>(i);
    return -1;
}

}  // namespace wbn
