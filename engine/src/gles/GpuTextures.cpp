// The GL textures of the engine's textures.
#include "GpuTextures.h"

#include <algorithm>

#include "GlCheck.h"

namespace mv::gles {

// Keeps one GL texture for each engine texture that has been drawn, found by serial. uploaded
// creates it on first use and afterwards sends just the changed regions. A hook set on the Texture
// class deletes the GL texture when its engine texture dies. The hook captures this object, so the
// destructor has to remove it.
GpuTextures::GpuTextures(GlState& gl) : gl_(gl) {
    Texture::setDestroyedHook([this](std::uint64_t serial) {
        if (auto found = textures_.find(serial); found != textures_.end()) {
            glDeleteTextures(1, &found->second);
            textures_.erase(found);
        }
    });
}

// The hook goes first, since textures may outlive this object and would otherwise call into it.
// The GL names still held are then deleted, which needs the context to be current.
GpuTextures::~GpuTextures() {
    Texture::setDestroyedHook(nullptr);
    for (auto& [serial, id] : textures_) {
        glDeleteTextures(1, &id);
    }
}

GLuint GpuTextures::uploaded(const Texture& texture) {
    auto found = textures_.find(texture.serial());
    if (found == textures_.end()) {
        return created(texture);
    }
    // Regions are taken and sent in the same step, so a change is not lost between the two. The
    // texture is bound here because glTexSubImage2D writes into the bound one.
    if (std::vector<Texture::Region> regions = texture.takeChangedRegions(); !regions.empty()) {
        gl_.bindTexture(found->second);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl_.countCalls(1);
        uploadRegions(texture, regions);
    }
    return found->second;
}

GLuint GpuTextures::created(const Texture& texture) {
    GLuint id = 0;
    glGenTextures(1, &id);
    gl_.bindTexture(id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GL's default minifying filter expects mipmaps, and without them the texture would sample as
    // black. GLES2 also requires edge clamping for sizes that are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl_.countCalls(6);
    const Image& image = texture.image();
    std::vector<Texture::Region> regions = texture.takeChangedRegions();
    // Taking the regions here also keeps the next uploaded call from sending them again. An empty
    // list means the whole image is sent.
    if (regions.empty()) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.pixels.data());
        gl_.countCalls(1);
        gl_.countUpload(image.pixels.size());
    } else {
        // An atlas page: only the places written so far hold anything that is drawn.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        gl_.countCalls(1);
        // The null pixels above only reserve storage, so the regions must be written before their
        // texels are drawn.
        uploadRegions(texture, regions);
    }
    MV_GL_CHECK("texture upload");
    textures_.emplace(texture.serial(), id);
    return id;
}

void GpuTextures::uploadRegions(const Texture& texture, const std::vector<Texture::Region>& regions) {
    // GLES2 reads a sub-image only from tightly packed rows: each place is gathered on its own first.
    const Image& image = texture.image();
    const std::size_t pageRow = static_cast<std::size_t>(image.width) * 4;
    for (const Texture::Region& region : regions) {
        const std::size_t row = static_cast<std::size_t>(region.width) * 4;
        // The buffer is kept between calls to reuse its memory, but resized to exactly one region,
        // so its size is also the byte count reported.
        regionBytes_.resize(row * static_cast<std::size_t>(region.height));
        for (int y = 0; y < region.height; ++y) {
            // For a page 256 wide, a row is 1024 bytes; a region at x 2, y 3 starts at 3 * 1024 +
            // 2 * 4 = 3080. Regions must lie within the image.
            const std::uint8_t* from = image.pixels.data() +
                                       static_cast<std::size_t>(region.y + y) * pageRow +
                                       static_cast<std::size_t>(region.x) * 4;
            std::copy(from, from + row, regionBytes_.begin() + static_cast<std::ptrdiff_t>(y * row));
        }
        glTexSubImage2D(GL_TEXTURE_2D, 0, region.x, region.y, region.width, region.height, GL_RGBA,
                        GL_UNSIGNED_BYTE, regionBytes_.data());
        gl_.countCalls(1);
        gl_.countUpload(regionBytes_.size());
    }
    MV_GL_CHECK("texture regions upload");
}

}  // namespace mv::gles
