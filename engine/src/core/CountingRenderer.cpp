// Counting a frame's draws and uploads without drawing it.
#include "engine/CountingRenderer.h"

#include "core/DrawPlan.h"
#include "engine/CustomCommand.h"
#include "engine/QuadCommand.h"

namespace mv {

void CountingRenderer::render(const DrawList& list, const RenderTarget&) {
    stats_ = {};
    ++framesRendered_;
    sorted_ = list.sorted();
    countUploads(list);
    countDraws();
}

void CountingRenderer::countDraws() {
    stats_.commands = static_cast<int>(sorted_.size());
    const DrawPlan plan(sorted_);
    stats_.drawCalls = plan.drawCalls();
    for (const DrawPlan::Step& step : plan.steps()) {
        stats_.quads += static_cast<int>(step.quadCount);
        stats_.customVertices += static_cast<int>(step.vertices);
    }
}

// A vertex buffer counts as uploaded when its serial was not drawn last frame or its version
// differs: version 3 in both frames costs nothing, 3 then 4 costs the whole buffer.
void CountingRenderer::countUploads(const DrawList& list) {
    std::unordered_map<std::uint64_t, std::uint64_t> drawn;
    std::size_t quadBytes = 0;
    for (const DrawList::Entry& entry : list.entries()) {
        if (entry.command->type() == DrawCommand::Type::Quads) {
            const auto& quads = static_cast<const QuadCommand&>(*entry.command);
            // Four vertices a quad, so 10 textured quads add 40 QuadVertex sizes; a command
            // without a texture adds nothing.
            quadBytes += quads.texture() ? quads.quadCount() * 4 * sizeof(QuadVertex) : 0;
            continue;
        }
        if (entry.command->type() != DrawCommand::Type::Custom) {
            continue;
        }
        const VertexBuffer* buffer = static_cast<const CustomCommand&>(*entry.command).vertexBuffer();
        // A buffer shared by several commands counts once a frame.
        if (!buffer || drawn.contains(buffer->serial())) {
            continue;
        }
        drawn.emplace(buffer->serial(), buffer->version());
        auto known = bufferVersions_.find(buffer->serial());
        if (known == bufferVersions_.end() || known->second != buffer->version()) {
            ++stats_.uploads;
            stats_.bytesUploaded += buffer->sizeInBytes();
        }
    }
    // All quads of the frame together make one upload, however many commands hold them.
    if (quadBytes > 0) {
        ++stats_.uploads;
        stats_.bytesUploaded += quadBytes;
    }
    // Keeps only the buffers drawn this frame, so one that sits out a frame counts as an upload
    // when it returns.
    bufferVersions_ = std::move(drawn);
}

}  // namespace mv
