// Custom commands: a node's own vertices with a built-in program.
#include "engine/CustomCommand.h"

#include <cstring>

#include "engine/Assert.h"

namespace mv {

// Holds what a node needs to draw its own vertices: the buffer, the range to draw, the blend and
// the program state. createVertexBuffer() has to come first, as updating and choosing a range both
// assert that a buffer exists; it also resets the range to the full capacity. drawsWith() decides
// whether the next command matches closely enough to be drawn together with this one.
void CustomCommand::init(float globalZ, BlendFunc blend) {
    setGlobalZ(globalZ);
    setBlend(blend);
}

void CustomCommand::createVertexBuffer(std::size_t vertexSize, std::size_t capacity, BufferUsage usage) {
    vertexBuffer_ = std::make_unique<VertexBuffer>(vertexSize, capacity, usage);
    drawStart_ = 0;
    drawCount_ = capacity;
}

void CustomCommand::updateVertexBuffer(const void* data, std::size_t bytes) {
    MV_ASSERT(vertexBuffer_, "createVertexBuffer comes before updateVertexBuffer");
    vertexBuffer_->update(data, bytes);
}

void CustomCommand::setVertexDrawInfo(std::size_t start, std::size_t count) {
    // The range is in vertices, not bytes: start 3 with count 3 needs a capacity of at least 6.
    MV_ASSERT(vertexBuffer_ && start + count <= vertexBuffer_->capacity(), "drawn range beyond the buffer");
    drawStart_ = start;
    drawCount_ = count;
}

bool CustomCommand::drawsWith(const CustomCommand& next) const {
    const ProgramState* mine = programState();
    const ProgramState* theirs = next.programState();
    if (!vertexBuffer() || !next.vertexBuffer() || !mine || !theirs) {
        return false;
    }
    // One draw has a single blend, program, layout and matrix, so all of them must match. The
    // matrices are compared byte by byte, so even a tiny difference keeps the commands apart.
    return primitive_ == Primitive::Triangles && next.primitive_ == Primitive::Triangles &&
           blend() == next.blend() && mine->type() == theirs->type() &&
           vertexBuffer()->vertexSize() == next.vertexBuffer()->vertexSize() &&
           mine->vertexLayout() == theirs->vertexLayout() &&
           std::memcmp(mine->mvpMatrix(), theirs->mvpMatrix(), sizeof(float) * 16) == 0;
}

}  // namespace mv
