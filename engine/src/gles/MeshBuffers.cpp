// The GPU buffers of custom commands.
#include "MeshBuffers.h"

#include <algorithm>

#include "GlEnums.h"
#include "engine/CustomCommand.h"

namespace mv::gles {

// Keeps the vertices of custom commands in GL buffers and sends again only what changed. A mesh
// drawn alone goes through uploaded(), which compares versions; consecutive meshes go through
// uploadedRun(), which snapshots their drawn ranges and lets fill() compare them with the snapshot
// kept from the last time. The hook set here drops a single mesh's buffer when its vertex buffer
// is destroyed, while runs go through dropUnusedRuns(), which has to follow the frame's
// uploadedRun() calls.
MeshBuffers::MeshBuffers(GlState& gl) : gl_(gl) {
    VertexBuffer::setDestroyedHook([this](std::uint64_t serial) {
        if (auto found = buffers_.find(serial); found != buffers_.end()) {
            glDeleteBuffers(1, &found->second.id);
            buffers_.erase(found);
        }
    });
}

MeshBuffers::~MeshBuffers() {
    // The hook captures this object, so it is cleared before a later vertex buffer's end could
    // call into it.
    VertexBuffer::setDestroyedHook(nullptr);
    for (auto& [serial, buffer] : buffers_) {
        glDeleteBuffers(1, &buffer.id);
    }
    for (auto& [serial, run] : runs_) {
        glDeleteBuffers(1, &run.id);
    }
}

GLuint MeshBuffers::uploaded(const VertexBuffer& buffer) {
    GpuBuffer& gpu = buffers_[buffer.serial()];
    if (gpu.id == 0) {
        glGenBuffers(1, &gpu.id);
        gl_.countCalls(1);
    }
    if (gpu.version != buffer.version()) {
        gl_.bindArrayBuffer(gpu.id);
        // A store of the same size is overwritten in place; glBufferSubData cannot resize one, so
        // a new size needs glBufferData.
        if (gpu.bytes != buffer.sizeInBytes()) {
            gl_.bufferData(GL_ARRAY_BUFFER, buffer.sizeInBytes(), buffer.data(), usageOf(buffer.usage()));
            gpu.bytes = buffer.sizeInBytes();
        } else {
            gl_.bufferSubData(GL_ARRAY_BUFFER, 0, buffer.sizeInBytes(), buffer.data());
        }
        gpu.version = buffer.version();
    }
    return gpu.id;
}

GLuint MeshBuffers::uploadedRun(const std::vector<DrawList::Entry>& entries, std::size_t first,
                                std::size_t end, std::size_t& vertices) {
    std::vector<RunMember> members;
    members.reserve(end - first);
    for (std::size_t i = first; i < end; ++i) {
        const auto& command = static_cast<const CustomCommand&>(*entries[i].command);
        const VertexBuffer& buffer = *command.vertexBuffer();
        members.push_back(
            {&buffer, buffer.serial(), buffer.version(), command.drawStart(), command.drawCount()});
    }
    // The first member's serial is the key, so the range must hold at least one command.
    GpuRun& run = runs_[members.front().serial];
    run.used = true;
    if (run.id == 0) {
        glGenBuffers(1, &run.id);
        gl_.countCalls(1);
    }
    // Bound before fill(), which writes to whatever GL_ARRAY_BUFFER names.
    gl_.bindArrayBuffer(run.id);
    vertices = fill(run, members);
    // Replaced only after fill() has compared against the old members. Their kept buffer pointers
    // are not followed later; only serials, versions and ranges are read.
    run.members = std::move(members);
    return run.id;
}

std::size_t MeshBuffers::fill(GpuRun& run, const std::vector<RunMember>& members) {
    const auto sameSlot = [](const RunMember& a, const RunMember& b) {
        return a.serial == b.serial && a.start == b.start && a.count == b.count;
    };
    std::size_t vertices = 0;
    // The four-iterator form also compares lengths, so a new run, with no members yet, takes this
    // branch.
    if (!std::equal(members.begin(), members.end(), run.members.begin(), run.members.end(), sameSlot)) {
        // Another set of meshes: the run is laid out again, each mesh's drawn range after the last.
        runBytes_.clear();
        for (const RunMember& member : members) {
            const std::size_t size = member.buffer->vertexSize();
            // Start and count are in vertices: start 6 and count 3 at 24 bytes each copy bytes 144
            // up to 216.
            const std::uint8_t* from = member.buffer->data() + member.start * size;
            runBytes_.insert(runBytes_.end(), from, from + member.count * size);
            vertices += member.count;
        }
        gl_.bufferData(GL_ARRAY_BUFFER, runBytes_.size(), runBytes_.data(), GL_DYNAMIC_DRAW);
        return vertices;
    }
    // The same meshes: only those whose vertices moved are sent, each to its place.
    std::size_t offset = 0;
    for (std::size_t i = 0; i < members.size(); ++i) {
        const RunMember& member = members[i];
        const std::size_t size = member.buffer->vertexSize();
        const std::size_t bytes = member.count * size;
        // The equal check above guarantees matching lengths, so the index is valid in both lists.
        if (member.version != run.members[i].version) {
            gl_.bufferSubData(GL_ARRAY_BUFFER, offset, bytes, member.buffer->data() + member.start * size);
        }
        // Advances past unchanged members too: after one of 72 bytes, the next is written at 72.
        offset += bytes;
        vertices += member.count;
    }
    return vertices;
}

void MeshBuffers::dropUnusedRuns() {
    for (auto it = runs_.begin(); it != runs_.end();) {
        if (it->second.used) {
            // Cleared for the next frame, in which uploadedRun() must set it again for the run to
            // survive.
            it->second.used = false;
            ++it;
            continue;
        }
        glDeleteBuffers(1, &it->second.id);
        gl_.countCalls(1);
        it = runs_.erase(it);
    }
}

}  // namespace mv::gles
