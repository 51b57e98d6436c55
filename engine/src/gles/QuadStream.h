// A frame's textured quads in one stream buffer, uploaded once (a ring of a few buffers, so the driver
// never waits on one a previous frame still reads), and drawn in batches through one shared buffer of
// quad indices.
#pragma once

#include <GLES2/gl2.h>

#include <array>
#include <cstddef>
#include <vector>

#include "GlState.h"
#include "core/DrawPlan.h"
#include "engine/DrawList.h"
#include "engine/QuadCommand.h"

namespace mv::gles {

class QuadStream {
public:
    explicit QuadStream(GlState& gl) : gl_(gl) {}
    ~QuadStream();
    QuadStream(const QuadStream&) = delete;
    QuadStream& operator=(const QuadStream&) = delete;

    // Makes the buffers and fills the index buffer.
    void init();
    // This frame's quads, in drawing order, into the next buffer of the ring.
    void upload(const std::vector<DrawList::Entry>& entries);
    // Draws a batch of the uploaded quads with the program, texture and blend already set.
    void draw(const DrawPlan::Step& batch);

private:
    static constexpr std::size_t kBuffers = 3;

    GlState& gl_;
    std::array<GLuint, kBuffers> buffers_{};
    std::array<std::size_t, kBuffers> capacity_{};
    std::size_t current_ = 0;
    GLuint indexBuffer_ = 0;
    std::vector<QuadVertex> vertices_;
};

}  // namespace mv::gles
