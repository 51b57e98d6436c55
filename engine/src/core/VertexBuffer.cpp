// CPU-side vertex storage of custom commands.
#include "engine/VertexBuffer.h"

#include <cstring>

#include "RendererSerials.h"
#include "engine/Assert.h"

namespace mv {

// Holds a mesh's vertices in memory as one block of vertexSize * capacity bytes, fixed at
// construction. The serial taken here and the version raised by update() let a renderer tell which
// GPU copy belongs to the buffer and whether it is stale.
VertexBuffer::VertexBuffer(std::size_t vertexSize, std::size_t capacity, BufferUsage usage)
    : vertexSize_(vertexSize),
      capacity_(capacity),
      usage_(usage),
      bytes_(vertexSize * capacity),
      serial_(RendererSerials::of<VertexBuffer>().next()) {
    MV_ASSERT(vertexSize > 0, "a vertex has at least one byte");
}

VertexBuffer::~VertexBuffer() {
    RendererSerials::of<VertexBuffer>().destroyed(serial_);
}

void VertexBuffer::update(const void* data, std::size_t bytes, std::size_t offset) {
    MV_ASSERT(offset + bytes <= bytes_.size(), "vertex data beyond the buffer's capacity");
    if (bytes > 0) {
        std::memcpy(bytes_.data() + offset, data, bytes);
        // A zero-byte update changes nothing, so the version stays and no upload follows.
        ++version_;
    }
}

void VertexBuffer::setDestroyedHook(std::function<void(std::uint64_t)> hook) {
    RendererSerials::of<VertexBuffer>().setDestroyedHook(std::move(hook));
}

}  // namespace mv
