// The frame's draw list.
#include "engine/DrawList.h"

#include <algorithm>

#include "engine/Assert.h"
#include "engine/CustomCommand.h"

namespace mv {

namespace {

// What the renderer would otherwise draw as garbage, checked where it enters the list.
void validate(const CustomCommand& command) {
    MV_ASSERT(command.vertexBuffer() != nullptr, "a custom command is queued before createVertexBuffer");
    MV_ASSERT(command.programState() != nullptr, "a custom command is queued without a program state");
    // The remainder test lets an empty command through, as 0 is a multiple of three.
    MV_ASSERT(command.primitive() != Primitive::Triangles || command.drawCount() % 3 == 0,
              "a triangle list needs a multiple of three vertices");
    // A layout with stride 0 skips the comparison with the buffer.
    MV_ASSERT(command.programState()->vertexLayout().stride() == 0 ||
                  command.programState()->vertexLayout().stride() == command.vertexBuffer()->vertexSize(),
              "the vertex layout's stride differs from the buffer's vertex size");
}

}  // namespace

// Stores the command's address, not a copy: the command must live until the list is cleared, and
// changes made to it after this call still show when the list is sorted and drawn.
void DrawList::add(DrawCommand& command, const Node* owner) {
    if (command.type() == DrawCommand::Type::Custom) {
        validate(static_cast<const CustomCommand&>(command));
    }
    entries_.push_back({&command, owner});
}

void DrawList::clear() {
    entries_.clear();
}

std::vector<DrawList::Entry> DrawList::sorted() const {
    std::vector<Entry> result = entries_;
    // The sort has to be stable, since commands of equal globalZ must keep the order they were
    // added in: A, B, C with globalZ 0, 1, 0 come out as A, C, B. It works on a copy, so entries_
    // keeps its order.
    std::stable_sort(result.begin(), result.end(), [](const Entry& a, const Entry& b) {
        return a.command->globalZ() < b.command->globalZ();
    });
    return result;
}

}  // namespace mv
