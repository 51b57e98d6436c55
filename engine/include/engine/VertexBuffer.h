// The vertex data of a custom command, kept on the CPU. Renderers keep a GPU copy per buffer (keyed by
// its serial) and upload again only when the version has moved, so an unchanged mesh costs no upload.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace mv {

enum class BufferUsage { Static, Dynamic };

class VertexBuffer {
public:
    VertexBuffer(std::size_t vertexSize, std::size_t capacity, BufferUsage usage);
    ~VertexBuffer();
    VertexBuffer(const VertexBuffer&) = delete;
    VertexBuffer& operator=(const VertexBuffer&) = delete;

    // Copies `bytes` bytes to `offset` and moves the version; asserts that they fit the capacity.
    void update(const void* data, std::size_t bytes, std::size_t offset = 0);

    [[nodiscard]] std::size_t vertexSize() const { return vertexSize_; }
    [[nodiscard]] std::size_t capacity() const { return capacity_; }
    [[nodiscard]] BufferUsage usage() const { return usage_; }
    [[nodiscard]] const std::uint8_t* data() const { return bytes_.data(); }
    [[nodiscard]] std::size_t sizeInBytes() const { return bytes_.size(); }
    // Unique for the life of the process.
    [[nodiscard]] std::uint64_t serial() const { return serial_; }
    // Moves on every update; a renderer whose copy has another version uploads again.
    [[nodiscard]] std::uint64_t version() const { return version_; }

    // The renderer frees its GPU copy through this when a buffer dies.
    static void setDestroyedHook(std::function<void(std::uint64_t serial)> hook);

private:
    std::size_t vertexSize_;
    std::size_t capacity_;
    BufferUsage usage_;
    std::vector<std::uint8_t> bytes_;
    std::uint64_t serial_;
    std::uint64_t version_ = 1;
};

}  // namespace mv
