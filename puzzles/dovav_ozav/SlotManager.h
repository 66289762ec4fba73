#pragma once
// Rows of places where creatures stand, filled row by row. Part of the slot
// kit (Slot.h) and kept with it; no scene of the game carries one, the
// puzzles keep their creatures in DestinationGroups.
//
// Contracts: a row takes creatures up to its number of places; adds beyond
// every row's places are ignored. A walk into a row follows the row's named
// path only for a creature whose last slot is -1, otherwise it goes straight.
#include <memory>
#include <string>
#include <vector>

#include "platform/object/Object.h"

namespace wbn {

class Wumbelin;
class WumbelinController;

class SlotManager : public platform::Component {
public:
    struct ObjectRow {
        std::vector<platform::Ref<platform::GameObject>> slots;
        std::vector<platform::Ref<WumbelinController>> _wumbelins;
        std::string pathToRow;
        const std::vector<platform::Ref<WumbelinController>>& Wumbelins() const { return _wumbelins; }
    };

    std::vector<ObjectRow> _rows;

    // False when a creature in any row looks like the record.
    bool IsWumbelinUnique(const Wumbelin& record) const;
    int CountFilledSlots() const;
    void AddToNextAvailable(WumbelinController* wc);
    void Remove(WumbelinController* wc);
    void AllWumbelinsMoveIntoPosition();
    void SetAllDraggable(bool draggable);
    std::vector<std::shared_ptr<Wumbelin>> GetDataForAll() const;

    static constexpr int kFirstSortingOrder = 16;
};

}  // namespace wbn
