// The draw calls a frame's sorted draw list is drawn with: which commands join one call, which make
// none, and where the 16-bit indices split a batch. The GLES renderer draws by it and the counting
// renderer counts by it, so the benchmarks' figures are the calls the GPU really gets.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/DrawList.h"
#include "engine/QuadCommand.h"

namespace mv {

class Texture;

// 16-bit indices reach 65536 vertices: four per quad.
inline constexpr std::size_t kMaxIndexedQuads = 16384;

class DrawPlan {
public:
    struct Step {
        DrawCommand::Type type = DrawCommand::Type::Quads;
        std::size_t first = 0;  // the entry it starts at
        std::size_t end = 0;    // one past its last entry
        // Quads: consecutive quad commands of one drawn texture (the atlas page), blend and colour
        // offset, at their place in the frame's stream of textured quads. Commands without a texture or
        // without quads are left out of the stream and do not part a batch.
        const Texture* texture = nullptr;
        BlendFunc blend;
        Vec4 colorOffset{0.0f};
        std::size_t firstQuad = 0;
        std::size_t quadCount = 0;
        // Custom: the vertices of the run, none when its first command lacks a buffer or a program.
        std::size_t vertices = 0;
    };
    // What one indexed draw of a quad batch reaches: quads within one segment of the stream, the
    // stretch of it that 16-bit indices address.
    struct IndexedDraw {
        std::size_t segmentStart = 0;  // the segment's first quad in the stream
        std::size_t firstInSegment = 0;
        std::size_t quadCount = 0;
    };

    explicit DrawPlan(const std::vector<DrawList::Entry>& entries);

    [[nodiscard]] const std::vector<Step>& steps() const { return steps_; }
    // Calls `draw` with each indexed draw of a quad batch, in order; walked in place, since the
    // renderer does it for every batch of every frame.
    template <typename Draw>
    static void forEachIndexedDraw(const Step& quads, Draw&& draw);
    // Indexed draws of the quad batches, plus one for each custom run that draws any vertex.
    [[nodiscard]] int drawCalls() const;

private:
    void addQuads(const QuadCommand& command, std::size_t entry);
    // Closes the quad batch being gathered, if any.
    void endBatch();
    // The custom run starting at `first`: it and the custom commands right after it that draw with it.
    void addCustomRun(const std::vector<DrawList::Entry>& entries, std::size_t first);

    std::vector<Step> steps_;
    Step batch_;
    std::size_t nextQuad_ = 0;
};

template <typename Draw>
void DrawPlan::forEachIndexedDraw(const Step& quads, Draw&& draw) {
    std::size_t first = quads.firstQuad;
    std::size_t left = quads.quadCount;
    while (left > 0) {
        const std::size_t segmentStart = first / kMaxIndexedQuads * kMaxIndexedQuads;
        const std::size_t inSegment = first - segmentStart;
        const std::size_t count = std::min(left, kMaxIndexedQuads - inSegment);
        draw(IndexedDraw{segmentStart, inSegment, count});
        first += count;
        left -= count;
    }
}

}  // namespace mv
