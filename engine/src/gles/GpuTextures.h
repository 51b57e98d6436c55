// The GL textures of the engine's textures, made on first draw and let go when the texture dies. An
// atlas page sends only the places written since it was last drawn.
#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "GlState.h"
#include "engine/Texture.h"

namespace mv::gles {

class GpuTextures {
public:
    explicit GpuTextures(GlState& gl);
    ~GpuTextures();
    GpuTextures(const GpuTextures&) = delete;
    GpuTextures& operator=(const GpuTextures&) = delete;

    // The GL texture of `texture`, with every change to it sent.
    [[nodiscard]] GLuint uploaded(const Texture& texture);

private:
    GLuint created(const Texture& texture);
    // Into the bound texture.
    void uploadRegions(const Texture& texture, const std::vector<Texture::Region>& regions);

    GlState& gl_;
    std::unordered_map<std::uint64_t, GLuint> textures_;  // by the texture's serial
    std::vector<std::uint8_t> regionBytes_;
};

}  // namespace mv::gles
