// Textured quads in world design units, and the command that draws a run of them.
#pragma once

#include <cstddef>

#include "engine/DrawCommand.h"
#include "engine/Math.h"

namespace mv {

class Texture;

// One corner of a textured quad, in world design units.
struct QuadVertex {
    Vec3 position{0.0f};
    Color4B color;  // premultiplied by alpha, like the textures
    Vec2 texCoord{0.0f};
};

struct Quad {
    QuadVertex bottomLeft, bottomRight, topLeft, topRight;
};

// Textured quads sharing a texture and blend: sprites, labels, particles. Consecutive quad commands with
// the same texture and blend are drawn as one batch.
class QuadCommand : public DrawCommand {
public:
    QuadCommand() : DrawCommand(Type::Quads) {}

    // `quads` must stay valid until the frame has been rendered. Clears the colour offset.
    void init(float globalZ, const Texture* texture, BlendFunc blend, const Quad* quads, std::size_t count);
    // Added after the vertex colour to the straight (not premultiplied) colour and alpha of every pixel,
    // in 0..1 units, each channel then clamped to 0..1; the caller scales the alpha offset by the node's
    // opacity. Where the vertex alpha is 0 the offset alone gives the colour. Quads batch only with quads
    // of the same offset, plain ones (zero) with plain ones.
    void setColorOffset(const Vec4& offset) { colorOffset_ = offset; }

    [[nodiscard]] const Texture* texture() const { return texture_; }
    [[nodiscard]] const Quad* quads() const { return quads_; }
    [[nodiscard]] std::size_t quadCount() const { return count_; }
    [[nodiscard]] const Vec4& colorOffset() const { return colorOffset_; }

private:
    const Texture* texture_ = nullptr;
    const Quad* quads_ = nullptr;
    std::size_t count_ = 0;
    Vec4 colorOffset_{0.0f};
};

}  // namespace mv
