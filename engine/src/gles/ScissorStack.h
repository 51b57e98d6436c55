// The frame's clips as GL scissors: in pixels, each the intersection with the one below, and the play
// area at the bottom, which no clip's end takes away. The scissor test stays on for the whole frame,
// so the scene's fly-ins from beyond its edges keep out of the bands beside it.
#pragma once

#include <vector>

#include "GlState.h"
#include "engine/Math.h"
#include "engine/ViewLayout.h"

namespace mv::gles {

class ScissorStack {
public:
    explicit ScissorStack(GlState& gl) : gl_(gl) {}

    // A new frame: the play area alone, into whose pixels `projection` maps the world.
    void reset(const Mat4& projection, const PixelRect& playArea);
    // A clip of `world` (design units) inside the present one.
    void push(const Rect& world);
    void pop();
    // The innermost clip to GL.
    void apply();

private:
    GlState& gl_;
    Mat4 projection_{1.0f};
    PixelRect playArea_;
    std::vector<Rect> clips_;
};

}  // namespace mv::gles
