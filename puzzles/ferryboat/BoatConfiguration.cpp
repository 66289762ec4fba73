/*
 * Passes an eject request on to the seat with that number, or logs a warning when the number is
 * out of range or its entry is empty.
 */
#include "puzzles/ferryboat/BoatConfiguration.h"

#include "platform/object/Log.h"
#include "puzzles/ferryboat/SeatAnimationController.h"

namespace wbn {

void BoatConfiguration::PlayEjectAnimation(int index, bool ejectRight) {
    if (index < 0 || index >= static_cast<int>(seats.size()) || !seats[static_cast<std::size_t>(index)]) {
        platform::Log::Warning("The ferry has no seat " + std::to_string(index) + " to eject from");
        return;
    }
    seats[static_cast<std::size_t>(index)]->PlayEjectAnimation(ejectRight);
}

}  // namespace wbn
