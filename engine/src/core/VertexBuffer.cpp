// CPU-side vertex storage of custom commands.
#include "engine/VertexBuffer.h"

#include <cstring>

#include "engine/Assert.h"

namespace mv {

VertexBuffer::VertexBuffer(std::size_t vertexSize, std::size_t capacity, BufferUsage usage)
    : vertexSize_(vertexSize), capacity_(capacity), usage_(usage), bytes_(vertexSize * capacity) {
    MV_ASSERT(vertexSize > 0, "a vertex has at least one byte");
}

void VertexBuffer::update(const void* data, std::size_t bytes, std::size_t offset) {
    MV_ASSERT(offset + bytes <= bytes_.size(), "vertex data beyond the buffer's capacity");
    if (bytes > 0) {
        std::memcpy(bytes_.data() + offset, data, bytes);
    }
}

}  // namespace mv
