// The frame's signature, written field by field so that padding never counts.
#include "FrameSignature.h"

#include <cstring>

#include "engine/ClipBeginCommand.h"
#include "engine/CustomCommand.h"
#include "engine/QuadCommand.h"
#include "engine/Texture.h"

namespace mv {

// Flattens the target, the projection and the queued commands into one run of bytes and compares
// it with the run from the call before. Commands go in by list order, so the same commands in
// another order count as a change. Each call replaces the remembered frame, so asking twice about
// one frame answers false the second time. Whatever comes to affect the pixels must be appended as
// well, or a frame that differs only in that is taken for unchanged.
bool FrameSignature::changes(const DrawList& list, const RenderTarget& target) {
    next_.clear();
    append(target.width);
    append(target.height);
    append(target.playArea.x);
    append(target.playArea.y);
    append(target.playArea.width);
    append(target.playArea.height);
    append(target.clear);
    append(target.band);
    append(list.projection());
    for (const DrawList::Entry& entry : list.entries()) {
        appendCommand(*entry.command);
    }
    const bool changed = !known_ || next_ != last_;
    // The swap keeps this frame for the next comparison and leaves the older storage in next_, to
    // be refilled without a new allocation.
    last_.swap(next_);
    known_ = true;
    return changed;
}

void FrameSignature::appendCommand(const DrawCommand& command) {
    append(command.type());
    append(command.globalZ());
    append(command.blend().source);
    append(command.blend().destination);
    switch (command.type()) {
        case DrawCommand::Type::Quads: {
            const auto& quads = static_cast<const QuadCommand&>(command);
            append(quads.texture() ? quads.texture()->serial() : 0);
            append(quads.colorOffset());
            // Written ahead of the vertices, so that lists of different lengths cannot run
            // together into the same bytes.
            append(quads.quadCount());
            for (std::size_t i = 0; i < quads.quadCount(); ++i) {
                for (const QuadVertex* corner : {&quads.quads()[i].bottomLeft, &quads.quads()[i].bottomRight,
                                                 &quads.quads()[i].topLeft, &quads.quads()[i].topRight}) {
                    append(corner->position);
                    append(corner->color);
                    append(corner->texCoord);
                }
            }
            break;
        }
        case DrawCommand::Type::Custom: {
            const auto& custom = static_cast<const CustomCommand&>(command);
            const VertexBuffer* buffer = custom.vertexBuffer();
            // The vertices are not copied here: the serial tells one buffer from another, the
            // version one content from the next.
            append(buffer ? buffer->serial() : 0);
            append(buffer ? buffer->version() : 0);
            append(custom.drawStart());
            append(custom.drawCount());
            append(custom.primitive());
            if (const ProgramState* program = custom.programState()) {
                append(program->type());
                appendBytes(program->mvpMatrix(), 16 * sizeof(float));
            }
            break;
        }
        case DrawCommand::Type::ClipBegin:
            append(static_cast<const ClipBeginCommand&>(command).rect());
            break;
        case DrawCommand::Type::ClipEnd:
            break;
    }
}

// Takes the raw bytes, so it suits only types without padding or pointers: padding can differ
// between equal values, and a pointer would give its address instead of what it points to.
template <typename Value>
void FrameSignature::append(const Value& value) {
    appendBytes(&value, sizeof(value));
}

void FrameSignature::appendBytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    next_.insert(next_.end(), bytes, bytes + size);
}

}  // namespace mv
