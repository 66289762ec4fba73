#pragma once
// A stock of creatures made in advance, so that scenes which show many of them
// take ready-made ones instead of building them while the player watches.
// Waiting creatures are inactive children of the pool's object, at its
// position. Handing out takes the last waiting one (the one made or released
// last). A taken creature keeps everything it had (position, facing, sorting,
// animation, flags, subscribers, record): the caller gives it a record, places
// it, subscribes, and unsubscribes before releasing it.
#include <vector>

#include "actors/WumbelinController.h"
#include "platform/object/Object.h"

namespace wbn {

class WumbelinPool : public platform::Component {
public:
    int MAX_POOL_SIZE = 51;  // creatures made at the wake-up step

    // Fills the pool with MAX_POOL_SIZE creatures of appearance 0.
    void Awake() override;
    // A new waiting creature under the pool, not yet in either list; none when none can be made.
    WumbelinController* CreateNew();
    // None when nobody waits.
    WumbelinController* GetWumbelin();
    // Takes a creature back (also one the pool never handed out); with destroy, it goes and a
    // fresh one, without a record, waits in its place.
    void ReleaseWumbelin(WumbelinController* wc, bool destroy);

    const std::vector<platform::Ref<WumbelinController>>& active() const { return _active; }
    const std::vector<platform::Ref<WumbelinController>>& inactive() const { return _inactive; }

private:
    void PutAway(WumbelinController* wc);

    std::vector<platform::Ref<WumbelinController>> _active;
    std::vector<platform::Ref<WumbelinController>> _inactive;
};

}  // namespace wbn
