// The drawing shared by every procedural mesh: shape points and colours in the node's own space, one
// 28-byte vertex record per point, and one custom draw command on the built-in position-colour program.
// Positions are moved into world space on the CPU; the shader applies the projection alone. The world
// vertices and their GPU copy are kept until the shape, its colours or the node's transform change.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/BlendFunc.h"
#include "engine/CustomCommand.h"
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/ProgramState.h"
#include "engine/Ref.h"

class MeshNode : public mv::Node {
public:
    struct VertexRecord {
        float x, y, z;
        float r, g, b, a;
    };
    static_assert(sizeof(VertexRecord) == 28, "the vertex layout expects 28-byte records");

    void draw(mv::DrawList& list, const mv::Mat4& transform, std::uint8_t opacity) override;
    // Fills the vertex records from the shape lists, in list order, through the node's world transform.
    void calcVertexData();
    void calcVertexData(const mv::Mat4& modelView);
    // Uploads the records as they stand, without recomputing them.
    void updateVertexBuffer();

    [[nodiscard]] std::size_t getVertexCount() const { return records_.size(); }
    [[nodiscard]] const std::vector<VertexRecord>& getVertexRecords() const { return records_; }
    [[nodiscard]] const mv::BlendFunc& getBlendFunc() const { return blend_; }
    [[nodiscard]] const mv::CustomCommand& getCommand() const { return command_; }
    [[nodiscard]] mv::ProgramState* getProgramState() const { return programState_.get(); }
    [[nodiscard]] const std::vector<mv::Vec2>& points(int list = 0) const { return lists_[list].points; }
    [[nodiscard]] const std::vector<mv::Color4F>& colors(int list = 0) const { return lists_[list].colors; }

protected:
    MeshNode(int listCount, mv::BlendFunc blend);

    // Taking a list to write marks the vertices for recomputing at the next draw.
    std::vector<mv::Vec2>& mutablePoints(int list = 0) {
        shapeChanged_ = true;
        return lists_[list].points;
    }
    std::vector<mv::Color4F>& mutableColors(int list = 0) {
        shapeChanged_ = true;
        return lists_[list].colors;
    }
    // Set-up only: the vertex count is fixed once initGl has run.
    void clearShape();
    void reserveShape(int list, std::size_t count);
    void appendVertex(int list, mv::Vec2 point, const mv::Color4F& color);
    // The last step of a subclass's set-up, once its points and zeroed records exist.
    void initGl();

private:
    struct ShapeList {
        std::vector<mv::Vec2> points;
        std::vector<mv::Color4F> colors;
    };

    std::vector<ShapeList> lists_;
    std::vector<VertexRecord> records_;
    mv::BlendFunc blend_;
    mv::Ref<mv::ProgramState> programState_;
    mv::UniformLocation mvpLocation_;
    mv::CustomCommand command_;
    bool shapeChanged_ = true;
    // What the records were last computed with.
    mv::Mat4 drawnTransform_{0.0f};
    float drawnZ_ = 0.0f;
};
