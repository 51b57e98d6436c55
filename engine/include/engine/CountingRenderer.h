// A renderer that draws nothing and copies nothing: it counts the frame as the GLES renderer draws it
// (batches, uploads). What the game and the engine cost without any renderer's own work.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/RenderBackend.h"

namespace mv {

class CountingRenderer : public RenderBackend {
public:
    void render(const DrawList& list, const RenderTarget& target) override;
    [[nodiscard]] Image readPixels() override { return {}; }
    [[nodiscard]] RenderStats stats() const override { return stats_; }
    // Frames rendered since the renderer was made.
    [[nodiscard]] std::uint64_t framesRendered() const { return framesRendered_; }

protected:
    // The list in drawing order, as counted.
    [[nodiscard]] const std::vector<DrawList::Entry>& sorted() const { return sorted_; }

private:
    void countUploads(const DrawList& list);
    void countDraws();

    std::vector<DrawList::Entry> sorted_;
    RenderStats stats_;
    std::uint64_t framesRendered_ = 0;
    // The version of each custom buffer drawn in the last frame, as a GPU copy would hold it.
    std::unordered_map<std::uint64_t, std::uint64_t> bufferVersions_;
};

}  // namespace mv
