// The base of the commands a frame's draw list is made of. Nodes own their commands (as members) and
// queue them each frame; a queued command must stay alive until the frame has been rendered.
#pragma once

#include "engine/BlendFunc.h"

namespace mv {

class DrawCommand {
public:
    enum class Type { Quads, Custom, ClipBegin, ClipEnd };

    explicit DrawCommand(Type type) : type_(type) {}
    virtual ~DrawCommand() = default;

    [[nodiscard]] Type type() const { return type_; }
    [[nodiscard]] float globalZ() const { return globalZ_; }
    [[nodiscard]] const BlendFunc& blend() const { return blend_; }

protected:
    void setGlobalZ(float z) { globalZ_ = z; }
    void setBlend(BlendFunc blend) { blend_ = blend; }

private:
    Type type_;
    float globalZ_ = 0.0f;
    BlendFunc blend_;
};

}  // namespace mv
