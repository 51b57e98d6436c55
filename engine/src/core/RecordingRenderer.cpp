// The renderer without pixels: copies each frame's commands in drawing order.
#include "engine/RecordingRenderer.h"

#include <cstring>

#include "engine/ClipBeginCommand.h"
#include "engine/CustomCommand.h"
#include "engine/Node.h"
#include "engine/Texture.h"

namespace mv {

namespace {

// Flattens draw commands into records that copy their quads, vertex bytes and matrix instead of
// pointing at them. Each render replaces the previous frame's records, and drawOrder reads the
// owners' names back from them.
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
            // 0 marks a command without a texture. The next field is kept apart because
            // drawnTexture may be a different texture from the one the command names.
            result.textureSerial = quads.texture() ? quads.texture()->serial() : 0;
            result.drawnTextureSerial = quads.texture() ? quads.texture()->drawnTexture().serial() : 0;
            result.quads.assign(quads.quads(), quads.quads() + quads.quadCount());
            result.colorOffset = quads.colorOffset();
            break;
        }
        case DrawCommand::Type::Custom: {
            const auto& custom = static_cast<const CustomCommand&>(command);
            if (const VertexBuffer* buffer = custom.vertexBuffer()) {
                // Start and count are in vertices and are scaled to bytes: start 2 and count 3
                // with 28-byte vertices skip 56 bytes and copy 84.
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
    // The base class goes first, since the loop below reads its sorted() entries.
    CountingRenderer::render(list, target);
    target_ = target;
    frame_.clear();
    for (const DrawList::Entry& entry : sorted()) {
        frame_.push_back(record(entry));
    }
}

std::vector<std::string> RecordingRenderer::drawOrder() const {
    std::vector<std::string> names;
    for (const RecordedCommand& command : frame_) {
        // Commands without an owner, or whose owner has no name, are left out, so the result can
        // be shorter than the frame.
        if (!command.owner.empty()) {
            names.push_back(command.owner);
        }
    }
    return names;
}

}  // namespace mv
