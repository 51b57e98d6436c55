// CPU-side vertex storage of custom commands.
#include "engine/VertexBuffer.h"

#include <cstring>

#include "engine/Assert.h"

namespace mv {

namespace {
std::function<void(std::uint64_t)>& destroyedHook() {
    static std::function<void(std::uint64_t)> hook;
    return hook;
}
std::uint64_t gNextSerial = 1;
}  // namespace

VertexBuffer::VertexBuffer(std::size_t vertexSize, std::size_t capacity, BufferUsage usage)
    : vertexSize_(vertexSize),
      capacity_(capacity),
      usage_(usage),
      bytes_(vertexSize * capacity),
      serial_(gNextSerial++) {
    MV_ASSERT(vertexSize > 0, "a vertex has at least one byte");
}

VertexBuffer::~VertexBuffer() {
    if (destroyedHook()) {
        destroyedHook()(serial_);
    }
}

void VertexBuffer::update(const void* data, std::size_t bytes, std::size_t offset) {
    MV_ASSERT(offset + bytes <= bytes_.size(), "vertex data beyond the buffer's capacity");
    if (bytes > 0) {
        std::memcpy(bytes_.data() + offset, data, bytes);
        ++version_;
    }
}

void VertexBuffer::setDestroyedHook(std::function<void(std::uint64_t)> hook) {
    destroyedHook() = std::move(hook);
}

}  // namespace mv
