// Turning a sorted draw list into draw calls.
#include "core/DrawPlan.h"

#include "engine/CustomCommand.h"
#include "engine/Texture.h"

namespace mv {

namespace {

// Walks the sorted entries once and turns them into steps in the same order. Quad commands gather
// in batch_, which stays open from entry to entry until a command that cannot join it, another
// command type or the end of the list closes it. nextQuad_ runs on across batches and so gives
// each its place in the quad stream. Custom commands merge into runs instead, and drawCalls later
// counts from the finished steps.
DrawPlan::Step stepAt(DrawCommand::Type type, std::size_t entry) {
    DrawPlan::Step step;
    step.type = type;
    step.first = entry;
    step.end = entry + 1;
    return step;
}

}  // namespace

DrawPlan::DrawPlan(const std::vector<DrawList::Entry>& entries) {
    for (std::size_t i = 0; i < entries.size();) {
        const DrawCommand& command = *entries[i].command;
        if (command.type() == DrawCommand::Type::Quads) {
            addQuads(static_cast<const QuadCommand&>(command), i);
            ++i;
            continue;
        }
        endBatch();
        if (command.type() == DrawCommand::Type::Custom) {
            addCustomRun(entries, i);
        } else {
            steps_.push_back(stepAt(command.type(), i));
        }
        // Both branches have just pushed a step, and its `end` lies past every entry it took in,
        // so a merged custom run is not visited again.
        i = steps_.back().end;
    }
    endBatch();
}

void DrawPlan::addQuads(const QuadCommand& command, std::size_t entry) {
    if (!command.texture() || command.quadCount() == 0) {
        return;
    }
    const Texture* drawn = &command.texture()->drawnTexture();
    // Only neighbours join: textures A, A, B, A make three batches, because moving the last A
    // forward would change what covers what.
    if (batch_.quadCount > 0 && (drawn != batch_.texture || !(command.blend() == batch_.blend) ||
                                 command.colorOffset() != batch_.colorOffset)) {
        endBatch();
    }
    if (batch_.quadCount == 0) {
        batch_ = stepAt(DrawCommand::Type::Quads, entry);
        batch_.texture = drawn;
        batch_.blend = command.blend();
        batch_.colorOffset = command.colorOffset();
        batch_.firstQuad = nextQuad_;
    }
    // The range can span entries that were left out: quads at 0 and 2 with an empty command at 1
    // give first 0 and end 3.
    batch_.end = entry + 1;
    batch_.quadCount += command.quadCount();
    nextQuad_ += command.quadCount();
}

void DrawPlan::endBatch() {
    if (batch_.quadCount > 0) {
        steps_.push_back(batch_);
    }
    // A quadCount of 0 is what marks that no batch is open.
    batch_ = {};
}

void DrawPlan::addCustomRun(const std::vector<DrawList::Entry>& entries, std::size_t first) {
    const auto& head = static_cast<const CustomCommand&>(*entries[first].command);
    const bool drawable = head.vertexBuffer() && head.programState();
    Step run = stepAt(DrawCommand::Type::Custom, first);
    run.vertices = drawable ? head.drawCount() : 0;
    // Each follower is compared with the head of the run, not with the command just before it.
    while (run.end < entries.size() && entries[run.end].command->type() == DrawCommand::Type::Custom &&
           head.drawsWith(static_cast<const CustomCommand&>(*entries[run.end].command))) {
        run.vertices += static_cast<const CustomCommand&>(*entries[run.end].command).drawCount();
        ++run.end;
    }
    steps_.push_back(run);
}

int DrawPlan::drawCalls() const {
    int calls = 0;
    for (const Step& step : steps_) {
        if (step.type == DrawCommand::Type::Quads) {
            // One batch can take several calls: 20000 quads from stream position 0 split into
            // 16384 and 3616, and 10 quads from position 16380 into 4 and 6.
            forEachIndexedDraw(step, [&calls](const IndexedDraw&) { ++calls; });
        } else if (step.type == DrawCommand::Type::Custom && step.vertices > 0) {
            ++calls;
        }
    }
    return calls;
}

}  // namespace mv
