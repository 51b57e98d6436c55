// A draw command of a node's own vertices, drawn non-indexed with a built-in program.
//
// The mesh-node pattern: in set-up, create the command's vertex buffer and a ProgramState, declare
// the layout; when drawn, `init(globalZ, blend)`, queue it, set "u_MVPMatrix" to the draw list's
// projection and upload the vertices (already transformed into world design units on the CPU).
#pragma once

#include <memory>

#include "engine/DrawCommand.h"
#include "engine/ProgramState.h"
#include "engine/Ref.h"
#include "engine/VertexBuffer.h"

namespace mv {

enum class Primitive { Triangles, TriangleStrip, Lines };

class CustomCommand : public DrawCommand {
public:
    CustomCommand() : DrawCommand(Type::Custom) {}

    void init(float globalZ, BlendFunc blend);

    // Draws `capacity` vertices from the start unless setVertexDrawInfo says otherwise.
    void createVertexBuffer(std::size_t vertexSize, std::size_t capacity, BufferUsage usage);
    void updateVertexBuffer(const void* data, std::size_t bytes);
    [[nodiscard]] const VertexBuffer* vertexBuffer() const { return vertexBuffer_.get(); }
    void setVertexDrawInfo(std::size_t start, std::size_t count);
    [[nodiscard]] std::size_t drawStart() const { return drawStart_; }
    [[nodiscard]] std::size_t drawCount() const { return drawCount_; }

    void setPrimitive(Primitive primitive) { primitive_ = primitive; }
    [[nodiscard]] Primitive primitive() const { return primitive_; }

    void setProgramState(ProgramState* state) { programState_ = state; }
    [[nodiscard]] ProgramState* programState() const { return programState_.get(); }

    // Whether `next`, queued right after this command, can be drawn in the same call: the same
    // program, layout, matrix and blend, and separate triangles (a strip would join across the seam).
    [[nodiscard]] bool drawsWith(const CustomCommand& next) const;

private:
    std::unique_ptr<VertexBuffer> vertexBuffer_;
    std::size_t drawStart_ = 0;
    std::size_t drawCount_ = 0;
    Primitive primitive_ = Primitive::Triangles;
    Ref<ProgramState> programState_;
};

}  // namespace mv
