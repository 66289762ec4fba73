#pragma once
// A town building or house placed in the scene, known by its number: for an award
// building the award it stands for (1 to 16, in earning order), for a house its
// place in the town's house lists.
#include "platform/object/Object.h"

namespace wbn {

class BuildingBase : public platform::Component {
public:
    // Set in the scene.
    int _id = 0;

    int ID() const { return _id; }
};

}  // namespace wbn
