#pragma once
// Where the hotel's spots stand in one screen layout (the intro or play, wide
// or narrow doors): rows of marker objects, the grid's children being its rows
// and each row's children its markers, and the scale the spots take there.
// The wake-up step collects the markers and hides them; GetPos answers (0, 0)
// for a place beyond the markers.
#include <vector>

#include "platform/object/Math.h"
#include "platform/object/Object.h"

namespace wbn {

class DoorPlacementGrid : public platform::Component {
public:
    float scaleFactor = 1;

    void Awake() override;
    platform::Vector2 GetPos(int row, int column) const;
    int RowCount() const { return static_cast<int>(_markers.size()); }

private:
    std::vector<std::vector<platform::Ref<platform::GameObject>>> _markers;
};

}  // namespace wbn
