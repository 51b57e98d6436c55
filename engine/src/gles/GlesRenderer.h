// The GLES2 renderer: executes a frame's draw list, batching consecutive quads that share a texture
// and blend into one indexed draw.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "GlesProgram.h"
#include "engine/CustomCommand.h"
#include "engine/RenderBackend.h"
#include "engine/Texture.h"

namespace mv::gles {

class GlesRenderer : public RenderBackend {
public:
    explicit GlesRenderer(bool waitEachFrame) : waitEachFrame_(waitEachFrame) {}
    ~GlesRenderer() override;
    [[nodiscard]] bool init();

    void render(const DrawList& list, const RenderTarget& target) override;
    [[nodiscard]] Image readPixels() override;
    [[nodiscard]] RenderStats stats() const override { return stats_; }

private:
    void addQuads(const QuadCommand& command);
    void flushQuads();
    void drawCustom(const CustomCommand& command);
    void clearTarget(const RenderTarget& target);
    void beginClip(const Rect& world);
    void endClip();
    void applyBlend(const BlendFunc& blend);
    void applyScissor();
    GLuint textureFor(const Texture& texture);

    bool waitEachFrame_;
    GlesProgram quadProgram_;
    GlesProgram colorOffsetProgram_;  // quads with a colour offset; plain ones keep the plain program
    GlesProgram colorProgram_;
    GLuint quadBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLuint streamBuffer_ = 0;
    std::unordered_map<std::uint64_t, GLuint> textures_;

    std::vector<QuadVertex> batch_;
    const Texture* batchTexture_ = nullptr;
    BlendFunc batchBlend_;
    Vec4 batchColorOffset_{0.0f};
    Mat4 projection_{1.0f};
    int drawableWidth_ = 0;
    int drawableHeight_ = 0;
    PixelRect playArea_;
    // In pixels, each the intersection with the one below; the play area at the bottom.
    std::vector<Rect> clips_;
    RenderStats stats_;
};

}  // namespace mv::gles
