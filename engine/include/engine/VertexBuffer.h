// The vertex data of a custom command, kept on the CPU and uploaded by the renderer when drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mv {

enum class BufferUsage { Static, Dynamic };

class VertexBuffer {
public:
    VertexBuffer(std::size_t vertexSize, std::size_t capacity, BufferUsage usage);

    // Copies `bytes` bytes to `offset`; asserts that they fit the capacity.
    void update(const void* data, std::size_t bytes, std::size_t offset = 0);

    [[nodiscard]] std::size_t vertexSize() const { return vertexSize_; }
    [[nodiscard]] std::size_t capacity() const { return capacity_; }
    [[nodiscard]] BufferUsage usage() const { return usage_; }
    [[nodiscard]] const std::uint8_t* data() const { return bytes_.data(); }
    [[nodiscard]] std::size_t sizeInBytes() const { return bytes_.size(); }

private:
    std::size_t vertexSize_;
    std::size_t capacity_;
    BufferUsage usage_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace mv
