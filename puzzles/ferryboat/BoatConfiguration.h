#pragma once
// One level's ferry: its cargo, its seats by seat number and the slot group
// of those seats. The puzzle shows the boat of its level and hides the others
// (by their objects' active flags), so Show and Hide have nothing to do.
#include <functional>
#include <vector>

#include "platform/object/Object.h"

namespace wbn {

class DestinationGroup;
class SeatAnimationController;

class BoatConfiguration : public platform::Component {
public:
    platform::Ref<platform::GameObject> cargo;
    std::vector<platform::Ref<SeatAnimationController>> seats;  // by seat number
    platform::Ref<DestinationGroup> destinationGroup;
    // Wires the seats and their slot group (the two fields above); the scene sets it and the puzzle
    // runs it for the boat of its level only, as it shows that boat, so the hidden boats wire none.
    std::function<void()> buildSeats;

    void Show() {}
    void Hide() {}
    // The seat's eject clip; nothing for a seat number the boat lacks.
    void PlayEjectAnimation(int index, bool ejectRight);
};

}  // namespace wbn
