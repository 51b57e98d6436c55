// Set-up of a clip's start.
#include "engine/ClipBeginCommand.h"

namespace mv {

void ClipBeginCommand::init(float globalZ, const Rect& worldRect) {
    setGlobalZ(globalZ);
    rect_ = worldRect;
}

}  // namespace mv
