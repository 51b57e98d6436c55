// A rectangle of one colour, drawn as two triangles with the built-in position-colour program.
#include "engine/ColorLayer.h"

#include <cstring>

#include "engine/Director.h"
#include "engine/DrawList.h"

namespace mv {

// Draws its content size as one evenly coloured rectangle. initWithColor() splits the colour into
// the node's tint and opacity and prepares the program and a buffer of six vertices, so it has to
// run before draw(). Each draw() computes the transformed corners on the CPU and queues the
// command, but uploads the vertices only when they differ from the copy kept in vertices_.
ColorLayer* ColorLayer::create(const Color4B& color) {
    return create(color, Director::getInstance()->getVisibleSize());
}

ColorLayer* ColorLayer::create(const Color4B& color, const Size& size) {
    auto* layer = new ColorLayer();
    return adopt(layer, layer->initWithColor(color, size));
}

bool ColorLayer::initWithColor(const Color4B& color, const Size& size) {
    setContentSize(size);
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    command_.setProgramState(ProgramState::createPositionColor(sizeof(Vertex)));
    command_.createVertexBuffer(sizeof(Vertex), 6, BufferUsage::Dynamic);
    return true;
}

void ColorLayer::draw(DrawList& list, const Mat4& transform, std::uint8_t opacity) {
    const Size& size = getContentSize();
    const Color3B& tint = getColor();
    // Premultiplied, like everything else drawn with the "over" blend.
    float alpha = opacity / 255.0f;
    // White at opacity 51 gives an alpha of 0.2 and 0.2 in each colour channel.
    Color4F color{tint.r / 255.0f * alpha, tint.g / 255.0f * alpha, tint.b / 255.0f * alpha, alpha};
    const Point corners[6] = {{0.0f, 0.0f}, {size.width, 0.0f},        {size.width, size.height},
                              {0.0f, 0.0f}, {size.width, size.height}, {0.0f, size.height}};
    Vertex vertices[6];
    for (int i = 0; i < 6; ++i) {
        Vec4 p = transform * Vec4(corners[i], 0.0f, 1.0f);
        vertices[i] = {p.x, p.y, p.z, color.r, color.g, color.b, color.a};
    }
    command_.init(getGlobalZOrder(), kBlendPremultiplied);
    list.add(command_, this);
    Mat4 projection = list.projection();
    // The corners already carry the node's transform, so the uniform holds the projection alone.
    // Applying the transform here too would move the layer twice.
    command_.programState()->setUniform(command_.programState()->getUniformLocation("u_MVPMatrix"),
                                        &projection[0][0], sizeof(projection));
    // A layer that did not move or change colour has nothing new to send.
    if (std::memcmp(vertices, vertices_, sizeof(vertices_)) != 0) {
        // Remembers what was sent last; without this copy the comparison above would keep
        // measuring against old vertices.
        std::memcpy(vertices_, vertices, sizeof(vertices_));
        command_.updateVertexBuffer(vertices_, sizeof(vertices_));
    }
}

}  // namespace mv
