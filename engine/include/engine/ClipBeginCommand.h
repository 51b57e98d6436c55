// The start of a clip, which a ClipEndCommand closes.
#pragma once

#include "engine/DrawCommand.h"
#include "engine/Math.h"

namespace mv {

// Restricts the commands up to the matching ClipEnd to a rectangle in world design units.
class ClipBeginCommand : public DrawCommand {
public:
    ClipBeginCommand() : DrawCommand(Type::ClipBegin) {}
    void init(float globalZ, const Rect& worldRect);
    [[nodiscard]] const Rect& rect() const { return rect_; }

private:
    Rect rect_;
};

}  // namespace mv
