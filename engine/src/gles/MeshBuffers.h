// The GPU buffers of custom commands. A mesh drawn alone keeps a buffer of its own, sent again only
// when its vertices changed; consecutive meshes drawn in one call share a buffer (a run), their drawn
// ranges one after another, and a run not drawn in a frame is let go.
#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "GlState.h"
#include "engine/DrawList.h"
#include "engine/VertexBuffer.h"

namespace mv::gles {

class MeshBuffers {
public:
    explicit MeshBuffers(GlState& gl);
    ~MeshBuffers();
    MeshBuffers(const MeshBuffers&) = delete;
    MeshBuffers& operator=(const MeshBuffers&) = delete;

    // The GL buffer of `buffer`, holding its current vertices.
    [[nodiscard]] GLuint uploaded(const VertexBuffer& buffer);
    // The run of the custom commands from `first` to before `end`, with the drawn ranges of their
    // current vertices; `vertices` is how many it holds.
    [[nodiscard]] GLuint uploadedRun(const std::vector<DrawList::Entry>& entries, std::size_t first,
                                     std::size_t end, std::size_t& vertices);
    // At the end of a frame: lets go of the runs it did not draw.
    void dropUnusedRuns();

private:
    struct GpuBuffer {
        GLuint id = 0;
        std::uint64_t version = 0;
        std::size_t bytes = 0;
    };
    struct RunMember {
        const VertexBuffer* buffer = nullptr;
        std::uint64_t serial = 0;
        std::uint64_t version = 0;
        std::size_t start = 0;
        std::size_t count = 0;
    };
    struct GpuRun {
        GLuint id = 0;
        std::vector<RunMember> members;
        bool used = false;  // this frame
    };

    // Sends the members' drawn ranges into the bound run buffer: all of them when the run holds other
    // meshes than before, else only those whose vertices changed. Returns the vertex count.
    std::size_t fill(GpuRun& run, const std::vector<RunMember>& members);

    GlState& gl_;
    std::unordered_map<std::uint64_t, GpuBuffer> buffers_;  // by the vertex buffer's serial
    std::unordered_map<std::uint64_t, GpuRun> runs_;        // by the serial of the run's first buffer
    std::vector<std::uint8_t> runBytes_;
};

}  // namespace mv::gles
