// Small images share atlas pages: where an image lies in its page, space given back and reused, and
// that a sprite drawn from a page shows exactly what it shows from a texture of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "core/TextureAtlas.h"
#include "engine/AutoreleasePool.h"
#include "engine/ColorLayer.h"
#include "engine/Sprite.h"
#include "engine_test_support.h"

namespace mv {
namespace {

// Opaque, every pixel different, so premultiplying changes nothing and any misplacement shows.
Image pattern(int width, int height) {
    Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 37 + y * 11);
            p[1] = static_cast<std::uint8_t>(x * 5 + y * 53);
            p[2] = static_cast<std::uint8_t>(x * y * 7);
            p[3] = 255;
        }
    }
    return image;
}

class AtlasTest : public engine_test::RecordingSceneTest {
protected:
    // The page pixel under texel (x, y) of the texture, -1 and the width/height reaching into the border.
    static Color4B inPage(const Texture& texture, int x, int y) {
        const Texture& page = texture.drawnTexture();
        Vec2 corner = texture.toDrawn({0.0f, 0.0f}) *
                      Vec2(static_cast<float>(page.pixelsWide()), static_cast<float>(page.pixelsHigh()));
        return page.image().at(static_cast<int>(corner.x) + x, static_cast<int>(corner.y) + y);
    }
};

TEST_F(AtlasTest, AnImageLiesInItsPageWithItsEdgesRepeatedAround) {
    const Image image = pattern(5, 3);
    Ref<Texture> texture = Texture::createPacked(image, 2.0f);
    ASSERT_NE(&texture->drawnTexture(), texture.get()) << "a small image is packed";
    EXPECT_EQ(texture->contentSize(), (Size{2.5f, 1.5f})) << "its size is its own";
    for (int y = -1; y <= image.height; ++y) {
        for (int x = -1; x <= image.width; ++x) {
            Color4B expected =
                image.at(std::clamp(x, 0, image.width - 1), std::clamp(y, 0, image.height - 1));
            ASSERT_EQ(inPage(*texture, x, y), expected) << x << ", " << y;
        }
    }
    // The far corner maps to the image's far edge.
    Vec2 far = texture->toDrawn({1.0f, 1.0f}) - texture->toDrawn({0.0f, 0.0f});
    EXPECT_FLOAT_EQ(far.x * TextureAtlas::kPageWidth, 5.0f);
    EXPECT_FLOAT_EQ(far.y * TextureAtlas::kPageHeight, 3.0f);
}

TEST_F(AtlasTest, LargeImagesKeepATextureOfTheirOwn) {
    struct Case {
        int width, height;
        bool packed;
    };
    const Case cases[] = {{256, 256, true}, {56, 280, true}, {513, 10, false}, {300, 300, false}};
    for (const Case& c : cases) {
        Ref<Texture> texture = Texture::createPacked(pattern(c.width, c.height), 2.0f);
        EXPECT_EQ(&texture->drawnTexture() != texture.get(), c.packed) << c.width << " x " << c.height;
    }
}

TEST_F(AtlasTest, SpaceIsGivenBackAndAnEmptyPageGoes) {
    const std::size_t pagesBefore = TextureAtlas::instance().pageCount();
    Ref<Texture> kept = Texture::createPacked(pattern(8, 8), 2.0f);
    Ref<Texture> dropped = Texture::createPacked(pattern(30, 20), 2.0f);
    const Vec2 place = dropped->toDrawn({0.0f, 0.0f});
    dropped.reset();
    driver_.step();  // drains the pool
    Ref<Texture> again = Texture::createPacked(pattern(30, 20), 2.0f);
    EXPECT_EQ(again->toDrawn({0.0f, 0.0f}), place) << "the same size takes the place given back";
    EXPECT_EQ(&again->drawnTexture(), &kept->drawnTexture());
    // Images that fill more than a page open a second one; it goes when its images do.
    std::vector<Ref<Texture>> filling;
    while (TextureAtlas::instance().pageCount() == pagesBefore + 1) {
        filling.emplace_back(Texture::createPacked(pattern(250, 250), 2.0f));
    }
    filling.pop_back();
    driver_.step();
    EXPECT_EQ(TextureAtlas::instance().pageCount(), pagesBefore + 1);
    filling.clear();
    kept.reset();
    again.reset();
    driver_.step();
    EXPECT_EQ(TextureAtlas::instance().pageCount(), pagesBefore);
}

// The same image, turned, scaled and placed off the pixel grid, from a page and from a texture of its
// own: the edges' borders make the page sample like a texture clamped to its edge.
TEST(AtlasPixelTest, APackedSpriteLooksExactlyLikeAnUnpackedOne) {
    setLogQuiet(true);
    HeadlessDriver driver({RendererKind::Gles});
    ASSERT_TRUE(driver.ok()) << "no GLES context on the offscreen driver";
    Image image = pattern(60, 40);
    for (std::size_t i = 3; i < image.pixels.size(); i += 28) {
        image.pixels[i] = 90;  // some translucency, premultiplied on both ways
    }
    Ref<Texture> packed = Texture::createPacked(image, 2.0f);
    Ref<Texture> own = Texture::create(image, 2.0f);
    ASSERT_NE(&packed->drawnTexture(), packed.get());
    ASSERT_EQ(&own->drawnTexture(), own.get());
    Image shots[2];
    for (int i = 0; i < 2; ++i) {
        Scene* scene = Scene::create();
        scene->addChild(ColorLayer::create({30, 60, 90, 255}));
        struct Placement {
            Point position;
            float rotation, scale;
        };
        for (Placement p :
             {Placement{{120.3f, 200.7f}, 17.0f, 3.3f}, Placement{{330.5f, 520.25f}, -95.0f, 0.7f},
              Placement{{240.0f, 650.0f}, 0.0f, 5.0f}}) {
            Sprite* sprite = Sprite::createWithTexture(i == 0 ? packed.get() : own.get());
            sprite->setPosition(p.position);
            sprite->setRotation(p.rotation);
            sprite->setScale(p.scale);
            scene->addChild(sprite);
        }
        driver.show(scene);
        shots[i] = driver.screenshot();
    }
    ASSERT_EQ(shots[0].pixels.size(), shots[1].pixels.size());
    std::size_t differing = 0;
    int worst = 0;
    for (std::size_t i = 0; i < shots[0].pixels.size(); ++i) {
        differing += shots[0].pixels[i] != shots[1].pixels[i];
        worst = std::max(worst, std::abs(shots[0].pixels[i] - shots[1].pixels[i]));
    }
    // Texture coordinates interpolated across a page round apart from those across the image alone:
    // a step of one in a channel, here and there where the sprite is turned or scaled, is all it may do.
    EXPECT_LE(worst, 1);
    EXPECT_LT(differing, shots[0].pixels.size() / 1000);
}

}  // namespace
}  // namespace mv
