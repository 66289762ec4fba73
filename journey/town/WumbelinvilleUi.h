#pragma once
// The town's interface: the two turning arrows, the plaque panel and the container
// of the end banner, and the banner itself (made on demand from its template).
#include "platform/object/Object.h"

namespace wbn {
class WumbelinvilleController;
}

namespace wbn::townui {

// The arrows, the plaque and the banner container, wired into the town's fields.
void BuildTownUi(WumbelinvilleController* town, platform::Transform* parent);
// The end banner's template: a panel over the whole frame with its four texts and dismiss control.
platform::GameObject* BuildEndGameBanner(platform::Transform* parent);

}  // namespace wbn::townui
