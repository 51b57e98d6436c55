// The GLES2 renderer: executes a frame's draw list. All quads of a frame go into one stream buffer (a
// ring of a few, so the driver never waits on a buffer a previous frame still reads), uploaded once,
// and consecutive quads that share a texture and blend are one indexed draw at their offset. Custom
// commands keep a GPU buffer each (consecutive ones that draw together, one per run), uploaded only
// when their vertices changed. State is set only when it changes.
#pragma once

#include <GLES2/gl2.h>

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "GlState.h"
#include "GlesProgram.h"
#include "core/DrawPlan.h"
#include "engine/CustomCommand.h"
#include "engine/QuadCommand.h"
#include "engine/RenderBackend.h"
#include "engine/Texture.h"

namespace mv::gles {

class GlesRenderer : public RenderBackend {
public:
    explicit GlesRenderer(bool waitEachFrame) : waitEachFrame_(waitEachFrame) {}
    ~GlesRenderer() override;
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;
    // The programs' sources to the driver, which builds them until init asks for them.
    void startBuildingPrograms();
    [[nodiscard]] bool init();

    void render(const DrawList& list, const RenderTarget& target) override;
    [[nodiscard]] Image readPixels() override;
    [[nodiscard]] RenderStats stats() const override { return stats_; }

private:
    struct GpuBuffer {
        GLuint id = 0;
        std::uint64_t version = 0;
        std::size_t bytes = 0;
    };
    // Consecutive meshes drawn in one call share a buffer, their drawn ranges one after another.
    struct RunMember {
        const VertexBuffer* buffer = nullptr;
        std::uint64_t serial = 0;
        std::uint64_t version = 0;
        std::size_t start = 0;
        std::size_t count = 0;
    };
    struct GpuRun {
        GLuint id = 0;
        std::vector<RunMember> members;
        bool used = false;  // this frame; runs not drawn in a frame are let go
    };

    void beginFrame(const RenderTarget& target);
    void clearTarget(const RenderTarget& target);
    void streamQuads(const std::vector<DrawList::Entry>& entries);
    void drawQuads(const DrawPlan::Step& batch);
    // The custom commands from `first` to before `end`, which draw together.
    void drawCustomRun(const std::vector<DrawList::Entry>& entries, std::size_t first, std::size_t end);
    void drawCustom(const CustomCommand& command, GLuint buffer, std::size_t start, std::size_t count);
    GLuint uploadedBuffer(const VertexBuffer& buffer);
    GLuint uploadedRun(const std::vector<DrawList::Entry>& entries, std::size_t first, std::size_t end,
                       std::size_t& vertices);
    void dropUnusedRuns();
    void beginClip(const Rect& world);
    void endClip();
    void applyBlend(const BlendFunc& blend);
    void applyScissor();
    GLuint textureFor(const Texture& texture);
    // For the bound texture.
    void uploadRegions(const Texture& texture, const std::vector<Texture::Region>& regions);

    bool waitEachFrame_;
    GlState gl_;
    GlesProgram quadProgram_;
    GlesProgram colorOffsetProgram_;  // quads with a colour offset; plain ones keep the plain program
    GlesProgram colorProgram_;
    static constexpr std::size_t kStreamBuffers = 3;
    std::array<GLuint, kStreamBuffers> streamBuffers_{};
    std::array<std::size_t, kStreamBuffers> streamCapacity_{};
    std::size_t streamIndex_ = 0;
    GLuint indexBuffer_ = 0;
    std::unordered_map<std::uint64_t, GLuint> textures_;
    std::unordered_map<std::uint64_t, GpuBuffer> buffers_;
    std::unordered_map<std::uint64_t, GpuRun> runs_;  // by the serial of the run's first buffer
    std::vector<std::uint8_t> runBytes_;
    std::vector<std::uint8_t> regionBytes_;

    std::vector<QuadVertex> stream_;  // this frame's quads, in drawing order
    Mat4 projection_{1.0f};
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    PixelRect playArea_;
    // In pixels, each the intersection with the one below; the play area at the bottom.
    std::vector<Rect> clips_;
    RenderStats stats_;
};

}  // namespace mv::gles
