// A flat-shaded triangle list with a colour per point, drawn through one custom command on the
// built-in position-colour program (positions moved into world space on the CPU at each draw).
#pragma once

#include <vector>

#include "engine/CustomCommand.h"
#include "engine/Node.h"

namespace demo {

class DemoMesh : public mv::Node {
public:
    // Three points per triangle, one colour per point; null when the counts do not fit.
    static DemoMesh* create(std::vector<mv::Point> points, std::vector<mv::Color4F> colours);

    void draw(mv::DrawList& list, const mv::Mat4& transform, std::uint8_t opacity) override;
    [[nodiscard]] std::size_t vertexCount() const { return points_.size(); }

private:
    struct Record {
        float x, y, z, r, g, b, a;
    };
    static_assert(sizeof(Record) == 28, "position three floats, colour four floats");

    DemoMesh() = default;
    bool initWithShape(std::vector<mv::Point> points, std::vector<mv::Color4F> colours);

    std::vector<mv::Point> points_;
    std::vector<mv::Color4F> colours_;
    std::vector<Record> records_;
    mv::UniformLocation mvp_;
    mv::CustomCommand command_;
};

}  // namespace demo
