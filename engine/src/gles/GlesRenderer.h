// The GLES2 renderer: executes a frame's draw list. All quads of a frame go into one stream buffer and
// consecutive quads that share a texture and blend are one indexed draw at their offset (QuadStream);
// custom commands keep GPU buffers of their own, uploaded only when their vertices changed
// (MeshBuffers); textures are made on first draw (GpuTextures); clips are scissors (ScissorStack).
// State is set only when it changes (GlState).
#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <vector>

#include "BuiltInPrograms.h"
#include "GlState.h"
#include "GpuTextures.h"
#include "MeshBuffers.h"
#include "QuadStream.h"
#include "ScissorStack.h"
#include "core/DrawPlan.h"
#include "engine/CustomCommand.h"
#include "engine/RenderBackend.h"

namespace mv::gles {

class GlesRenderer : public RenderBackend {
public:
    explicit GlesRenderer(bool waitEachFrame) : waitEachFrame_(waitEachFrame) {}
    // The programs' sources to the driver, which builds them until init asks for them.
    void startBuildingPrograms();
    [[nodiscard]] bool init();

    void render(const DrawList& list, const RenderTarget& target) override;
    [[nodiscard]] Image readPixels() override;
    [[nodiscard]] RenderStats stats() const override { return stats_; }

private:
    void beginFrame(const RenderTarget& target);
    void clearTarget(const RenderTarget& target);
    void drawQuads(const DrawPlan::Step& batch);
    // The custom commands from `first` to before `end`, which draw together.
    void drawCustomRun(const std::vector<DrawList::Entry>& entries, std::size_t first, std::size_t end);
    void drawCustom(const CustomCommand& command, GLuint buffer, std::size_t start, std::size_t count);
    void applyBlend(const BlendFunc& blend);

    bool waitEachFrame_;
    GlState gl_;
    BuiltInPrograms programs_;
    QuadStream quads_{gl_};
    MeshBuffers meshes_{gl_};
    GpuTextures textures_{gl_};
    ScissorStack scissors_{gl_};
    Mat4 projection_{1.0f};
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    RenderStats stats_;
};

}  // namespace mv::gles
