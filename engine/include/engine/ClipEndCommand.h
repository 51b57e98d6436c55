// The end of a clip: what follows draws wherever it falls again.
#pragma once

#include "engine/DrawCommand.h"

namespace mv {

class ClipEndCommand : public DrawCommand {
public:
    ClipEndCommand() : DrawCommand(Type::ClipEnd) {}
    void init(float globalZ) { setGlobalZ(globalZ); }
};

}  // namespace mv
