// Set-up of a quad command.
#include "engine/QuadCommand.h"

namespace mv {

void QuadCommand::init(float globalZ, const Texture* texture, BlendFunc blend, const Quad* quads,
                       std::size_t count) {
    setGlobalZ(globalZ);
    setBlend(blend);
    texture_ = texture;
    quads_ = quads;
    count_ = count;
    colorOffset_ = Vec4(0.0f);
}

}  // namespace mv
