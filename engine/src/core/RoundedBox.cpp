// The box as a fan of triangles around its middle, drawn with the built-in position-colour program.
#include "RoundedBox.h"

#include <cstring>

#include "engine/DrawList.h"

namespace mv {

RoundedBox* RoundedBox::create(const Color4B& color, float cornerRadius) {
    auto* box = new RoundedBox();
    return adopt(box, box->initWithColor(color, cornerRadius));
}

bool RoundedBox::initWithColor(const Color4B& color, float cornerRadius) {
    setColor({color.r, color.g, color.b});
    setOpacity(color.a);
    cornerRadius_ = cornerRadius;
    command_.setProgramState(ProgramState::createPositionColor(sizeof(Vertex)));
    // Room for 36 outline steps of three vertices, 108 in all. The count is the same for every
    // size and radius, so draw rewrites this buffer without resizing it.
    command_.createVertexBuffer(sizeof(Vertex), kCapacity, BufferUsage::Dynamic);
    return true;
}

void RoundedBox::draw(DrawList& list, const Mat4& transform, std::uint8_t opacity) {
    const Size half{getContentSize().width / 2.0f, getContentSize().height / 2.0f};
    const Point middle{half.width, half.height};
    const Color3B& tint = getColor();
    // Premultiplied, like everything else drawn with the "over" blend.
    const float alpha = opacity / 255.0f;
    // Full red at opacity 128 gives alpha 0.502 and a red of 0.502, not 1.
    const Color4F color{tint.r / 255.0f * alpha, tint.g / 255.0f * alpha, tint.b / 255.0f * alpha, alpha};
    const auto vertex = [&](Point local) {
        // Corners are transformed here, so the shader is given only the projection, and a moved
        // node shows up as changed vertices in the comparison below.
        const Vec4 p = transform * Vec4(local, 0.0f, 1.0f);
        return Vertex{p.x, p.y, p.z, color.r, color.g, color.b, color.a};
    };
    std::array<Vertex, kCapacity> vertices;
    for (int i = 0; i < RoundedOutline::kPoints; ++i) {
        // Step 35 wraps to point 0 and closes the fan. Where a corner's arc ends, as from point 8
        // to 9, the triangle spans the straight side between two corners.
        const int next = (i + 1) % RoundedOutline::kPoints;
        const auto at = static_cast<std::size_t>(i) * 3;
        vertices[at] = vertex(middle);
        vertices[at + 1] = vertex(RoundedOutline::point(middle, half, cornerRadius_, 0.0f, i));
        vertices[at + 2] = vertex(RoundedOutline::point(middle, half, cornerRadius_, 0.0f, next));
    }
    command_.init(getGlobalZOrder(), kBlendPremultiplied);
    list.add(command_, this);
    const Mat4 projection = list.projection();
    command_.programState()->setUniform(command_.programState()->getUniformLocation("u_MVPMatrix"),
                                        &projection[0][0], sizeof(projection));
    // A box that did not move or change colour has nothing new to send.
    if (std::memcmp(vertices.data(), vertices_.data(), sizeof(vertices_)) != 0) {
        // Kept as the last data sent, which the next draw compares against; without it an
        // unchanged box would be uploaded on every draw.
        vertices_ = vertices;
        command_.updateVertexBuffer(vertices_.data(), sizeof(vertices_));
    }
}

}  // namespace mv
