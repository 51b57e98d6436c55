// The frame's clips as GL scissors.
#include "ScissorStack.h"

#include <algorithm>
#include <cmath>

namespace mv::gles {

// Turns nested clips in world units into pixel rectangles and hands the innermost to glScissor.
// reset() must come first in a frame, since it lays down the bottom rectangle that the other
// methods read; it makes no GL call, so apply() is needed for the play area to take effect before
// the first push(). After that push() and pop() apply their own result.
void ScissorStack::reset(const Mat4& projection, const PixelRect& playArea) {
    projection_ = projection;
    playArea_ = playArea;
    clips_.assign(1, Rect{{static_cast<float>(playArea.x), static_cast<float>(playArea.y)},
                          {static_cast<float>(playArea.width), static_cast<float>(playArea.height)}});
}

void ScissorStack::push(const Rect& world) {
    // World design units to the play area's pixels through the projection (clip space -1..1).
    Vec4 low = projection_ * Vec4(world.minX(), world.minY(), 0.0f, 1.0f);
    Vec4 high = projection_ * Vec4(world.maxX(), world.maxY(), 0.0f, 1.0f);
    auto toPixels = [](float clip, int areaStart, int areaSize) {
        // With an area starting at 100 and 800 wide, clip -0.5 gives 100 + 0.25 * 800 = 300.
        return static_cast<float>(areaStart) + (clip * 0.5f + 0.5f) * static_cast<float>(areaSize);
    };
    float x0 = toPixels(low.x, playArea_.x, playArea_.width);
    float y0 = toPixels(low.y, playArea_.y, playArea_.height);
    float x1 = toPixels(high.x, playArea_.x, playArea_.width);
    float y1 = toPixels(high.y, playArea_.y, playArea_.height);
    // Minimum and absolute difference keep the size positive even if the projection flips an axis.
    Rect pixels{{std::min(x0, x1), std::min(y0, y1)}, {std::fabs(x1 - x0), std::fabs(y1 - y0)}};
    const Rect& outer = clips_.back();
    float clipLeft = std::max(pixels.minX(), outer.minX());
    float clipBottom = std::max(pixels.minY(), outer.minY());
    float clipRight = std::min(pixels.maxX(), outer.maxX());
    float clipTop = std::min(pixels.maxY(), outer.maxY());
    // A clip wholly outside the outer one gets size zero, which lets no pixel through, and is
    // still pushed so its pop() matches.
    clips_.push_back({{clipLeft, clipBottom},
                      {std::max(0.0f, clipRight - clipLeft), std::max(0.0f, clipTop - clipBottom)}});
    apply();
}

void ScissorStack::pop() {
    // The play area itself is never popped, whatever an unbalanced list asks.
    if (clips_.size() > 1) {
        clips_.pop_back();
    }
    apply();
}

void ScissorStack::apply() {
    const Rect& r = clips_.back();
    glEnable(GL_SCISSOR_TEST);
    // Clips stay in floats on the stack and are rounded only here, so nesting does not accumulate
    // rounding.
    glScissor(static_cast<GLint>(std::lround(r.minX())), static_cast<GLint>(std::lround(r.minY())),
              static_cast<GLsizei>(std::lround(r.size.width)),
              static_cast<GLsizei>(std::lround(r.size.height)));
    gl_.countCalls(2);
}

}  // namespace mv::gles
