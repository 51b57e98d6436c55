// The mesh-node pattern, written once for the sky, earth, tree, leaves, petals and eggs.
#include "scenery/MeshNode.h"

#include "engine/Assert.h"
#include "engine/DrawList.h"

namespace {

// Byte offsets into VertexRecord: x, y and z take 3 * 4 = 12 bytes, so the colour starts at 12 and
// its four floats end at 28, the stride. Reordering the record's fields means changing these too.
constexpr std::size_t kPositionOffset = 0;
constexpr std::size_t kColorOffset = 12;

}  // namespace

MeshNode::MeshNode(int listCount, mv::BlendFunc blend)
    : lists_(static_cast<std::size_t>(listCount)), blend_(blend) {
    MV_ASSERT(listCount >= 1, "a mesh node needs at least one shape list");
}

void MeshNode::clearShape() {
    MV_ASSERT(!command_.vertexBuffer(), "the vertex count is fixed once initGl has run");
    for (ShapeList& list : lists_) {
        list.points.clear();
        list.colors.clear();
    }
    records_.clear();
}

void MeshNode::reserveShape(int list, std::size_t count) {
    lists_[list].points.reserve(count);
    lists_[list].colors.reserve(count);
    records_.reserve(records_.size() + count);
}

void MeshNode::appendVertex(int list, mv::Vec2 point, const mv::Color4F& color) {
    MV_ASSERT(!command_.vertexBuffer(), "the vertex count is fixed once initGl has run");
    lists_[list].points.push_back(point);
    lists_[list].colors.push_back(color);
    // The zeroed record keeps records_ as long as all the lists' points together, which sizes the
    // vertex buffer in initGl and lets calcVertexData write by index.
    records_.push_back({});
}

void MeshNode::initGl() {
    programState_ = mv::ProgramState::create(mv::ProgramType::PositionColor);
    command_.setProgramState(programState_);
    mv::VertexLayout& layout = programState_->vertexLayout();
    // A negative location means the program has no such attribute, which is then left out of the
    // layout.
    if (const int position = programState_->getAttributeLocation("a_position"); position >= 0) {
        layout.setAttribute("a_position", position, mv::VertexFormat::Float3, kPositionOffset, false);
    }
    if (const int color = programState_->getAttributeLocation("a_color"); color >= 0) {
        layout.setAttribute("a_color", color, mv::VertexFormat::Float4, kColorOffset, false);
    }
    layout.setStride(sizeof(VertexRecord));
    mvpLocation_ = programState_->getUniformLocation("u_MVPMatrix");
    command_.createVertexBuffer(sizeof(VertexRecord), records_.size(), mv::BufferUsage::Dynamic);
    command_.setVertexDrawInfo(0, records_.size());
    command_.setPrimitive(mv::Primitive::Triangles);
}

// The projection is set on every draw because it can change while the vertices stay the same. The
// opacity argument is ignored, so a fade has to go through the colour lists.
void MeshNode::draw(mv::DrawList& list, const mv::Mat4& transform, std::uint8_t /*opacity*/) {
    MV_ASSERT(command_.vertexBuffer(), "initGl must run before a mesh node is drawn");
    command_.init(getGlobalZOrder(), blend_);
    list.add(command_, this);
    programState_->setUniform(mvpLocation_, &list.projection()[0][0], sizeof(mv::Mat4));
    if (shapeChanged_ || transform != drawnTransform_ || getPositionZ() != drawnZ_) {
        calcVertexData(transform);
        updateVertexBuffer();
    }
}

void MeshNode::calcVertexData() {
    calcVertexData(getNodeToWorldTransform());
}

// Clears the change flag and remembers the transform and z, so a call from outside draw needs
// updateVertexBuffer after it: the next draw would see no change and keep the old GPU copy.
void MeshNode::calcVertexData(const mv::Mat4& modelView) {
    const float z = getPositionZ();
    shapeChanged_ = false;
    drawnTransform_ = modelView;
    drawnZ_ = z;
    // Runs on across the lists: after a first list of 10 points, point 2 of the second fills
    // record 12.
    std::size_t next = 0;
    for (const ShapeList& list : lists_) {
        for (std::size_t i = 0; i < list.points.size(); ++i, ++next) {
            // The node's own z serves as the local depth of each point, which is why draw also
            // compares it.
            const mv::Vec4 view = modelView * mv::Vec4(list.points[i].x, list.points[i].y, z, 1.0f);
            const mv::Color4F& color = list.colors[i];
            records_[next] = {view.x / view.w, view.y / view.w, view.z / view.w, color.r,
                              color.g,         color.b,         color.a};
        }
    }
}

void MeshNode::updateVertexBuffer() {
    if (!records_.empty()) {
        command_.updateVertexBuffer(records_.data(), records_.size() * sizeof(VertexRecord));
    }
}
