// An image on screen. Its content size is the image's pixel size divided by the content scale.
//
// A missing image never fails: `create` logs one line naming the file and returns a sprite showing
// a magenta checker placeholder, so a missing file is seen at once and a child never sees a crash.
#pragma once

#include <string>

#include "engine/Node.h"
#include "engine/QuadCommand.h"
#include "engine/Texture.h"

namespace mv {

class Sprite : public Node {
public:
    // `file` is a resource path ("img/star.png") or an absolute path.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);

    // Replaces the image; the content size follows the new image.
    void setTexture(const std::string& file);
    void setTexture(Texture* texture);
    [[nodiscard]] Texture* getTexture() const { return texture_.get(); }

    void setBlendFunc(BlendFunc blend) { blend_ = blend; }
    [[nodiscard]] BlendFunc getBlendFunc() const { return blend_; }

    void draw(DrawList& list, const Mat4& transform, std::uint8_t opacity) override;

protected:
    Sprite();
    bool initWithTexture(Texture* texture);

private:
    // Of the texture along the width; a sprite far below its image's size draws from a smaller copy.
    [[nodiscard]] float texelsPerPixel(const Mat4& transform) const;

    Ref<Texture> texture_;
    BlendFunc blend_ = kBlendPremultiplied;
    Quad quad_;
    QuadCommand command_;
};

}  // namespace mv
