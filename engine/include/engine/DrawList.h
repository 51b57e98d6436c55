// The frame's list of draw commands, filled while the scene is visited, drawn by a renderer in order
// of global z, then in the order queued (scene order).
#pragma once

#include <string>
#include <vector>

#include "engine/DrawCommand.h"
#include "engine/Math.h"

namespace mv {

class Node;

class DrawList {
public:
    // `owner` names the node that queued the command, for tests and debugging. A custom command is
    // checked here: a vertex buffer, a program state, whole triangles, a stride that fits.
    void add(DrawCommand& command, const Node* owner = nullptr);
    void clear();

    // The projection from world design units to clip space: what "u_MVPMatrix" takes.
    [[nodiscard]] const Mat4& projection() const { return projection_; }
    void setProjection(const Mat4& projection) { projection_ = projection; }

    struct Entry {
        DrawCommand* command;
        const Node* owner;
    };
    // Stable-sorted by global z.
    [[nodiscard]] std::vector<Entry> sorted() const;
    [[nodiscard]] const std::vector<Entry>& entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
    Mat4 projection_{1.0f};
};

}  // namespace mv
