/*
 * Keeps creatures in rows, adding each to the first row with room and walking them to that row's
 * places. A creature's place follows from its position in the row's list, so removing one moves
 * those behind it up by one. Adding and removing change the lists only; the creatures start
 * walking when AllWumbelinsMoveIntoPosition is called.
 */
#include "puzzles/dovav_ozav/SlotManager.h"

#include <algorithm>

#include "actors/WumbelinController.h"
#include "core/records/Wumbelin.h"
#include "platform/tweens/Tween.h"

namespace wbn {

using namespace platform;

namespace {

// Empty references are left out: a row with three entries, one of them empty, counts as two.
int Filled(const SlotManager::ObjectRow& row) {
    return static_cast<int>(std::count_if(row._wumbelins.begin(), row._wumbelins.end(),
                                          [](const Ref<WumbelinController>& w) { return w.get() != nullptr; }));
}

}  // namespace

// Creatures without data cannot match and are passed over.
bool SlotManager::IsWumbelinUnique(const Wumbelin& record) const {
    for (const ObjectRow& row : _rows)
        for (const auto& w : row._wumbelins)
            if (w && w->Data() && Wumbelin::CheckAppearanceEquality(*w->Data(), record)) return false;
    return true;
}

int SlotManager::CountFilledSlots() const {
    int filled = 0;
    for (const ObjectRow& row : _rows) filled += Filled(row);
    return filled;
}

void SlotManager::AddToNextAvailable(WumbelinController* wc) {
    for (ObjectRow& row : _rows) {
        if (Filled(row) >= static_cast<int>(row.slots.size())) continue;
        row._wumbelins.push_back(wc);
        return;
    }
}

void SlotManager::Remove(WumbelinController* wc) {
    for (ObjectRow& row : _rows) {
        auto it = std::find_if(row._wumbelins.begin(), row._wumbelins.end(),
                               [wc](const Ref<WumbelinController>& w) { return w.get() == wc; });
        if (it == row._wumbelins.end()) continue;
        row._wumbelins.erase(it);
        return;
    }
}

void SlotManager::AllWumbelinsMoveIntoPosition() {
    // Counts down across the rows without starting again: two rows of two creatures get 16, 15 and
    // then 14, 13. Empty entries use up no number.
    int order = kFirstSortingOrder;
    for (ObjectRow& row : _rows) {
        for (std::size_t i = 0; i < row._wumbelins.size() && i < row.slots.size(); ++i) {
            WumbelinController* wc = row._wumbelins[i].get();
            GameObject* place = row.slots[i].get();
            if (!wc) continue;
            wc->SetSortingOrder(order--, true);
            if (!place) continue;
            const Vector3 target = place->transform()->position();
            const Vector3 at = wc->transform()->position();
            // Only x and y decide whether a creature has arrived, so a difference in z alone
            // starts no walk.
            if (at.x == target.x && at.y == target.y) continue;
            std::vector<Vector3> points;
            if (wc->LastSlot() == -1)
                if (auto path = TweenPath::GetPath(row.pathToRow)) points = *path;
            // Added last in every case, so a row without a known path still leads to the place.
            points.push_back(target);
            wc->TweenAlongPath(points, static_cast<int>(i), -1);
        }
    }
}

void SlotManager::SetAllDraggable(bool draggable) {
    for (ObjectRow& row : _rows)
        for (auto& w : row._wumbelins)
            if (w) w->Draggable(draggable);
}

std::vector<std::shared_ptr<Wumbelin>> SlotManager::GetDataForAll() const {
    std::vector<std::shared_ptr<Wumbelin>> out;
    for (const ObjectRow& row : _rows)
        for (const auto& w : row._wumbelins)
            if (w && w->Data()) out.push_back(w->Data());
    return out;
}

}  // namespace wbn
