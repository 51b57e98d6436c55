// The focus ring: a dark band, a bright one and a dark one around a rounded box, so that whatever lies
// behind it (the light day sky, a white cloud, a cream clock face, the night) one of its colours
// stands out from it at 3:1 or more.
#pragma once

#include <array>
#include <cstddef>

#include "RoundedOutline.h"
#include "engine/CustomCommand.h"
#include "engine/Math.h"
#include "engine/Pressable.h"

namespace mv {

class DrawList;

class FocusRing {
public:
    // Between the shape and the ring, and the widths of the three bands from the inside out.
    static constexpr float kGap = 3.0f;
    static constexpr std::array<float, 3> kBandWidths{3.0f, 4.0f, 3.0f};
    static constexpr Color4B kDark{10, 30, 70, 255};
    static constexpr Color4B kBright{255, 210, 30, 255};
    // The ring's outer edge lies this far outside the shape.
    static constexpr float kReach = kGap + kBandWidths[0] + kBandWidths[1] + kBandWidths[2];

    FocusRing();

    // Queues the ring around `shape` (world units).
    void draw(DrawList& list, const FocusShape& shape);

private:
    struct Vertex {
        float x, y, z;
        float r, g, b, a;
    };
    static constexpr std::size_t kCapacity = kBandWidths.size() * RoundedOutline::kPoints * 6;

    void build(const FocusShape& shape);
    std::size_t addBand(std::size_t at, const FocusShape& shape, float inner, float outer,
                        const Color4B& colour);

    CustomCommand command_;
    std::array<Vertex, kCapacity> vertices_{};
    std::size_t vertexCount_ = 0;
    FocusShape built_;
};

}  // namespace mv
