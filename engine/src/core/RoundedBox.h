// A box of one colour with rounded corners, as large as its content size, its origin at its lower left
// corner like a layer's.
#pragma once

#include <array>
#include <cstddef>

#include "RoundedOutline.h"
#include "engine/CustomCommand.h"
#include "engine/Node.h"

namespace mv {

class RoundedBox : public Node {
public:
    static RoundedBox* create(const Color4B& color, float cornerRadius);

    void draw(DrawList& list, const Mat4& transform, std::uint8_t opacity) override;

protected:
    bool initWithColor(const Color4B& color, float cornerRadius);

private:
    struct Vertex {
        float x, y, z;
        float r, g, b, a;
    };
    // A triangle from the middle to each step of the outline.
    static constexpr std::size_t kCapacity = RoundedOutline::kPoints * 3;

    CustomCommand command_;
    std::array<Vertex, kCapacity> vertices_{};
    float cornerRadius_ = 0.0f;
};

}  // namespace mv
