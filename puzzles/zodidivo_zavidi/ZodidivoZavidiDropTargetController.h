#pragma once
// The drop zone at the foot of a bridge. It is a plain drop target; its type is
// how the puzzle tells a bridge's zone from any other target in the scene.
#include "actors/DropTargetController.h"

namespace wbn {

class ZodidivoZavidiDropTargetController : public DropTargetController {};

}  // namespace wbn
