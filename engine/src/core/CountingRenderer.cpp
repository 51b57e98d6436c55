// Counting a frame's draws and uploads without drawing it.
#include "engine/CountingRenderer.h"

#include "engine/CustomCommand.h"
#include "engine/Texture.h"

namespace mv {

void CountingRenderer::render(const DrawList& list, const RenderTarget&) {
    stats_ = {};
    sorted_ = list.sorted();
    countUploads(list);
    countDraws();
}

void CountingRenderer::countDraws() {
    const Texture* lastTexture = nullptr;
    BlendFunc lastBlend;
    Vec4 lastColorOffset{0.0f};
    const CustomCommand* runHead = nullptr;  // custom commands that draw with it are one call
    for (const DrawList::Entry& entry : sorted_) {
        ++stats_.commands;
        const DrawCommand& command = *entry.command;
        if (command.type() == DrawCommand::Type::Quads) {
            const auto& quads = static_cast<const QuadCommand&>(command);
            const Texture* drawn = quads.texture() ? &quads.texture()->drawnTexture() : nullptr;
            stats_.quads += static_cast<int>(quads.quadCount());
            if (!(lastTexture && drawn == lastTexture && command.blend() == lastBlend &&
                  quads.colorOffset() == lastColorOffset)) {
                ++stats_.drawCalls;
            }
            lastTexture = drawn;
            lastBlend = command.blend();
            lastColorOffset = quads.colorOffset();
            runHead = nullptr;
            continue;
        }
        lastTexture = nullptr;
        if (command.type() != DrawCommand::Type::Custom) {
            runHead = nullptr;
            continue;
        }
        const auto& custom = static_cast<const CustomCommand&>(command);
        if (!(runHead && runHead->drawsWith(custom))) {
            ++stats_.drawCalls;
            runHead = &custom;
        }
        stats_.customVertices += static_cast<int>(custom.drawCount());
    }
}

void CountingRenderer::countUploads(const DrawList& list) {
    std::unordered_map<std::uint64_t, std::uint64_t> drawn;
    std::size_t quadBytes = 0;
    for (const DrawList::Entry& entry : list.entries()) {
        if (entry.command->type() == DrawCommand::Type::Quads) {
            const auto& quads = static_cast<const QuadCommand&>(*entry.command);
            quadBytes += quads.texture() ? quads.quadCount() * 4 * sizeof(QuadVertex) : 0;
            continue;
        }
        if (entry.command->type() != DrawCommand::Type::Custom) {
            continue;
        }
        const VertexBuffer* buffer = static_cast<const CustomCommand&>(*entry.command).vertexBuffer();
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
    if (quadBytes > 0) {
        ++stats_.uploads;
        stats_.bytesUploaded += quadBytes;
    }
    bufferVersions_ = std::move(drawn);
}

}  // namespace mv
