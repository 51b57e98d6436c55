// The demo's triangle mesh.
#include "tools/demo/DemoMesh.h"

#include "engine/DrawList.h"

namespace demo {

// The shape is checked by initWithShape before adopt sees the mesh, so the bool it passes on
// decides between a usable node and null.
DemoMesh* DemoMesh::create(std::vector<mv::Point> points, std::vector<mv::Color4F> colours) {
    auto* mesh = new DemoMesh();
    return adopt(mesh, mesh->initWithShape(std::move(points), std::move(colours)));
}

bool DemoMesh::initWithShape(std::vector<mv::Point> points, std::vector<mv::Color4F> colours) {
    // The empty list needs its own test, because zero points with zero colours would pass the
    // other two. Six points with six colours are two triangles; four points fail, as 4 % 3 is 1.
    if (points.empty() || points.size() % 3 != 0 || points.size() != colours.size()) {
        return false;
    }
    points_ = std::move(points);
    colours_ = std::move(colours);
    // One record per point, sized once: draw writes by index, and the vertex buffer below is
    // created for this same count.
    records_.assign(points_.size(), Record{});
    mv::ProgramState* state = mv::ProgramState::create(mv::ProgramType::PositionColor);
    mv::VertexLayout& layout = state->vertexLayout();
    if (int at = state->getAttributeLocation("a_position"); at >= 0) {
        layout.setAttribute("a_position", at, mv::VertexFormat::Float3, 0, false);
    }
    if (int at = state->getAttributeLocation("a_color"); at >= 0) {
        // The colour starts after x, y and z, at byte 12 of the 28-byte record.
        layout.setAttribute("a_color", at, mv::VertexFormat::Float4, 3 * sizeof(float), false);
    }
    layout.setStride(sizeof(Record));
    mvp_ = state->getUniformLocation("u_MVPMatrix");
    command_.setProgramState(state);
    command_.createVertexBuffer(sizeof(Record), records_.size(), mv::BufferUsage::Dynamic);
    return true;
}

void DemoMesh::draw(mv::DrawList& list, const mv::Mat4& transform, std::uint8_t) {
    command_.init(getGlobalZOrder(), {mv::BlendFactor::One, mv::BlendFactor::OneMinusSrcAlpha});
    list.add(command_, this);
    // Only the projection goes into the matrix uniform. The loop below has already applied the
    // node's transform, and a combined matrix would apply it twice.
    command_.programState()->setUniform(mvp_, &list.projection()[0][0], sizeof(mv::Mat4));
    const float z = getPositionZ();
    for (std::size_t i = 0; i < points_.size(); ++i) {
        // The points are flat, so the node's own z serves them all; w = 1 lets the transform's
        // translation take effect.
        mv::Vec4 p = transform * mv::Vec4(points_[i], z, 1.0f);
        const mv::Color4F& c = colours_[i];
        records_[i] = {p.x, p.y, p.z, c.r, c.g, c.b, c.a};
    }
    command_.updateVertexBuffer(records_.data(), records_.size() * sizeof(Record));
}

}  // namespace demo
