// A frame's textured quads, uploaded once and drawn in batches.
#include "QuadStream.h"

#include <algorithm>
#include <cstddef>

#include "engine/ProgramState.h"
#include "engine/Texture.h"

namespace mv::gles {

namespace {

// Gathers the frame's textured quads into one vertex stream and draws ranges of it with shared
// indices. init() makes the GL buffers first; upload() then flattens the quad commands in list
// order into the next buffer of the ring, and draw() reads from that same buffer through current_.
// The corner order written by upload() has to match the index pattern built by init().
constexpr unsigned kQuadAttributes =
    (1u << kAttributePosition) | (1u << kAttributeColor) | (1u << kAttributeTexCoord);
// The stream grows in steps, so a frame with a few more quads does not reallocate the driver's store.
constexpr std::size_t kMinStreamBytes = 64 * 1024;

}  // namespace

QuadStream::~QuadStream() {
    // Zero names are ignored by GL, so this also holds if init() never ran.
    glDeleteBuffers(static_cast<GLsizei>(buffers_.size()), buffers_.data());
    glDeleteBuffers(1, &indexBuffer_);
}

void QuadStream::init() {
    glGenBuffers(static_cast<GLsizei>(buffers_.size()), buffers_.data());
    glGenBuffers(1, &indexBuffer_);
    std::vector<GLushort> indices(kMaxIndexedQuads * 6);
    for (std::size_t q = 0; q < kMaxIndexedQuads; ++q) {
        // Indices are 16-bit, so four vertices a quad allow at most 16384 quads here. Quad 2 has
        // base 8 and gets 8, 9, 10 and 10, 9, 11.
        auto base = static_cast<GLushort>(q * 4);
        // bottom-left, bottom-right, top-left, top-right
        GLushort quad[6] = {base,
                            static_cast<GLushort>(base + 1),
                            static_cast<GLushort>(base + 2),
                            static_cast<GLushort>(base + 2),
                            static_cast<GLushort>(base + 1),
                            static_cast<GLushort>(base + 3)};
        std::copy(quad, quad + 6, &indices[q * 6]);
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(GLushort)),
                 indices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void QuadStream::upload(const std::vector<DrawList::Entry>& entries) {
    vertices_.clear();
    for (const DrawList::Entry& entry : entries) {
        if (entry.command->type() != DrawCommand::Type::Quads) {
            continue;
        }
        const auto& command = static_cast<const QuadCommand&>(*entry.command);
        // Skipped quads take no room in the stream, so the segment starts given to draw() must not
        // count them.
        if (!command.texture()) {
            continue;
        }
        // An image in an atlas page is drawn from its place in the page.
        const Texture& texture = *command.texture();
        for (std::size_t q = 0; q < command.quadCount(); ++q) {
            const Quad& quad = command.quads()[q];
            for (const QuadVertex* corner :
                 {&quad.bottomLeft, &quad.bottomRight, &quad.topLeft, &quad.topRight}) {
                vertices_.push_back(*corner);
                vertices_.back().texCoord = texture.toDrawn(corner->texCoord);
            }
        }
    }
    // With nothing to send, the ring does not advance.
    if (vertices_.empty()) {
        return;
    }
    current_ = (current_ + 1) % kBuffers;
    std::size_t bytes = vertices_.size() * sizeof(QuadVertex);
    gl_.bindArrayBuffer(buffers_[current_]);
    std::size_t& capacity = capacity_[current_];
    if (capacity < bytes) {
        // At least doubling keeps reallocations rare: a first need of 10000 bytes allocates 65536,
        // and a later need of 70000 allocates 131072.
        capacity = std::max({bytes, capacity * 2, kMinStreamBytes});
        // Null data only reserves the store; the vertices follow in the glBufferSubData call,
        // which needs enough capacity already there.
        gl_.bufferData(GL_ARRAY_BUFFER, capacity, nullptr, GL_STREAM_DRAW);
    }
    gl_.bufferSubData(GL_ARRAY_BUFFER, 0, bytes, vertices_.data());
}

void QuadStream::draw(const DrawPlan::Step& batch) {
    auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    DrawPlan::forEachIndexedDraw(batch, [&](const DrawPlan::IndexedDraw& draw) {
        // The shared indices start from zero in every segment, so the attribute pointers are moved
        // to the segment's first vertex instead. This lets a stream go beyond what 16-bit indices
        // reach.
        std::size_t base = draw.segmentStart * 4 * sizeof(QuadVertex);
        gl_.bindArrayBuffer(buffers_[current_]);
        gl_.enableAttributes(kQuadAttributes);
        gl_.attributePointer(kAttributePosition, 3, GL_FLOAT, false, stride,
                             base + offsetof(QuadVertex, position));
        // Normalized, so the bytes 0..255 arrive in the shader as 0..1.
        gl_.attributePointer(kAttributeColor, 4, GL_UNSIGNED_BYTE, true, stride,
                             base + offsetof(QuadVertex, color));
        gl_.attributePointer(kAttributeTexCoord, 2, GL_FLOAT, false, stride,
                             base + offsetof(QuadVertex, texCoord));
        gl_.bindElementBuffer(indexBuffer_);
        // The last argument is a byte offset into the index buffer: at 12 bytes a quad,
        // firstInSegment 10 gives 120.
        gl_.drawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.quadCount * 6),
                         draw.firstInSegment * 6 * sizeof(GLushort));
    });
}

}  // namespace mv::gles
