// A layer filled with one colour, the size of the visible area unless given another size.
#pragma once

#include "engine/CustomCommand.h"
#include "engine/Layer.h"

namespace mv {

class ColorLayer : public Layer {
public:
    static ColorLayer* create(const Color4B& color);
    static ColorLayer* create(const Color4B& color, const Size& size);

    void draw(DrawList& list, const Mat4& transform, std::uint8_t opacity) override;

protected:
    bool initWithColor(const Color4B& color, const Size& size);

private:
    struct Vertex {
        float x, y, z;
        float r, g, b, a;
    };
    CustomCommand command_;
    Vertex vertices_[6] = {};
};

}  // namespace mv
