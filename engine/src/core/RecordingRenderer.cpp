// The renderer without pixels: copies each frame's commands in drawing order.
#include "engine/RecordingRenderer.h"

#include <cstring>

#include "engine/CustomCommand.h"
#include "engine/Node.h"
#include "engine/Texture.h"

namespace mv {

namespace {

RecordedCommand record(const DrawList::Entry& entry) {
    const DrawCommand& command = *entry.command;
    RecordedCommand result;
    result.type = command.type();
    result.owner = entry.owner ? entry.owner->getName() : "";
    result.globalZ = command.globalZ();
    result.blend = command.blend();
    switch (command.type()) {
        case DrawCommand::Type::Quads: {
            const auto& quads = static_cast<const QuadCommand&>(command);
            result.textureSerial = quads.texture() ? quads.texture()->serial() : 0;
            result.drawnTextureSerial = quads.texture() ? quads.texture()->drawnTexture().serial() : 0;
            result.quads.assign(quads.quads(), quads.quads() + quads.quadCount());
            result.colorOffset = quads.colorOffset();
            break;
        }
        case DrawCommand::Type::Custom: {
            const auto& custom = static_cast<const CustomCommand&>(command);
            if (const VertexBuffer* buffer = custom.vertexBuffer()) {
                const std::uint8_t* begin = buffer->data() + custom.drawStart() * buffer->vertexSize();
                result.vertices.assign(begin, begin + custom.drawCount() * buffer->vertexSize());
                result.vertexCount = custom.drawCount();
            }
            if (const ProgramState* state = custom.programState()) {
                std::memcpy(&result.mvp[0][0], state->mvpMatrix(), sizeof(float) * 16);
            }
            break;
        }
        case DrawCommand::Type::ClipBegin:
            result.clip = static_cast<const ClipBeginCommand&>(command).rect();
            break;
        case DrawCommand::Type::ClipEnd:
            break;
    }
    return result;
}

}  // namespace

void RecordingRenderer::render(const DrawList& list, const RenderTarget& target) {
    frame_.clear();
    target_ = target;
    stats_ = {};
    countUploads(list);
    std::uint64_t lastTexture = 0;
    BlendFunc lastBlend;
    Vec4 lastColorOffset{0.0f};
    bool batchOpen = false;
    for (const DrawList::Entry& entry : list.sorted()) {
        frame_.push_back(record(entry));
        const RecordedCommand& recorded = frame_.back();
        ++stats_.commands;
        if (recorded.type == DrawCommand::Type::Quads) {
            stats_.quads += static_cast<int>(recorded.quads.size());
            bool joins = batchOpen && recorded.drawnTextureSerial == lastTexture &&
                         recorded.blend == lastBlend && recorded.colorOffset == lastColorOffset;
            if (!joins) {
                ++stats_.drawCalls;
            }
            batchOpen = true;
            lastTexture = recorded.drawnTextureSerial;
            lastBlend = recorded.blend;
            lastColorOffset = recorded.colorOffset;
            continue;
        }
        batchOpen = false;
        if (recorded.type == DrawCommand::Type::Custom) {
            ++stats_.drawCalls;
            stats_.customVertices += static_cast<int>(recorded.vertexCount);
        }
    }
}

void RecordingRenderer::countUploads(const DrawList& list) {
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

std::vector<std::string> RecordingRenderer::drawOrder() const {
    std::vector<std::string> names;
    for (const RecordedCommand& command : frame_) {
        if (!command.owner.empty()) {
            names.push_back(command.owner);
        }
    }
    return names;
}

}  // namespace mv
