// The GLES renderer's cache of GL state, on the recording GL: what a draw needs is set again whenever
// it differs from what GL holds, however little differs, and whatever happened to GL between frames.
#include <gtest/gtest.h>

#include <functional>

#include "RecordingGl.h"
#include "engine/AutoreleasePool.h"
#include "engine/Log.h"
#include "gles/GlesRenderer.h"
#include "support/DrawListBuilder.h"

namespace mv {
namespace {

using engine_test::DrawListBuilder;
using engine_test::whiteSquare;

// Shares its source factor with premultiplied blending, GL_ONE and GL_ONE_MINUS_SRC_ALPHA, so a
// cache that compared the source alone would miss the change.
constexpr BlendFunc kBothOne{BlendFactor::One, BlendFactor::One};

class GlesStateCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogQuiet(true);
        renderer_.startBuildingPrograms();
        ASSERT_TRUE(renderer_.init());
    }
    // Drained here, while renderer_ still exists: the fixture's members are destroyed after
    // TearDown.
    void TearDown() override { AutoreleasePool::instance().drain(); }

    // One frame of `texture`'s quad; its draws.
    std::vector<recording_gl::Draw> frameOf(const Texture* texture) {
        DrawListBuilder builder;
        builder.quads(texture, 1);
        renderer_.render(builder.list(), kTarget);
        // Taking the draws empties the record, so each call returns those of its own frame.
        return recording_gl::takeDraws();
    }

    static constexpr RenderTarget kTarget{480, 800, {0, 0, 480, 800}};
    // One renderer serves all cases of a test, so what its cache holds carries over from case to
    // case.
    gles::GlesRenderer renderer_{false};
};

TEST_F(GlesStateCacheTest, EachDrawHasItsOwnBlendHoweverLittleItDiffersFromTheLast) {
    Ref<Texture> texture = Texture::create(whiteSquare(4), 1.0f);
    struct Case {
        const char* name;
        std::function<void(DrawListBuilder&)> second;  // after premultiplied quads
        GLenum source;
        GLenum destination;
    };
    const Case cases[] = {
        {"quads of {One, One}: the destination factor alone differs",
         [&](DrawListBuilder& b) { b.quads(texture.get(), 1, kBothOne); }, GL_ONE, GL_ONE},
        {"a mesh of {One, One}", [](DrawListBuilder& b) { b.mesh(3, kBothOne); }, GL_ONE, GL_ONE},
        {"quads of straight alpha: the source factor alone differs",
         [&](DrawListBuilder& b) { b.quads(texture.get(), 1, kBlendAlpha); }, GL_SRC_ALPHA,
         GL_ONE_MINUS_SRC_ALPHA},
    };
    // The first draw is a check too: the first case leaves GL at GL_ONE, GL_ONE, and the next
    // case's premultiplied quads must set GL_ONE_MINUS_SRC_ALPHA again.
    for (const Case& c : cases) {
        DrawListBuilder builder;
        builder.quads(texture.get(), 1);
        c.second(builder);
        renderer_.render(builder.list(), kTarget);
        const std::vector<recording_gl::Draw> draws = recording_gl::takeDraws();
        // Guards the indexing below, and shows that quads and what follows them with another blend
        // are not merged into one draw.
        ASSERT_EQ(draws.size(), 2u) << c.name;
        EXPECT_EQ(draws[0].blendSource, static_cast<GLenum>(GL_ONE)) << c.name;
        EXPECT_EQ(draws[0].blendDestination, static_cast<GLenum>(GL_ONE_MINUS_SRC_ALPHA)) << c.name;
        EXPECT_EQ(draws[1].blendSource, c.source) << c.name;
        EXPECT_EQ(draws[1].blendDestination, c.destination) << c.name;
    }
}

TEST_F(GlesStateCacheTest, TheTextureIsBoundAgainInTheNextFrameWhateverBecameOfItsName) {
    struct Case {
        const char* name;
        // Between the frames; what the second frame draws.
        std::function<Ref<Texture>(Ref<Texture>& first)> between;
    };
    const Case cases[] = {
        {"the texture died and a new one was given its name",
         [](Ref<Texture>& first) {
             // Both the reference held here and the pool's must go before the new texture is made,
             // or the old name would still be taken. Size 8 instead of 4 then lets the width tell
             // the two images apart.
             first.reset();
             AutoreleasePool::instance().drain();
             return Ref<Texture>(Texture::create(whiteSquare(8), 1.0f));
         }},
        {"another user of GL bound a texture of its own",
         [](Ref<Texture>& first) {
             // The renderer isn't told of this. Were it to rely on what it bound last frame, it
             // would skip the bind and the draw would be noted with texture 0.
             glBindTexture(GL_TEXTURE_2D, 0);
             return first;
         }},
    };
    for (const Case& c : cases) {
        Ref<Texture> first = Texture::create(whiteSquare(4), 1.0f);
        const std::vector<recording_gl::Draw> before = frameOf(first.get());
        ASSERT_EQ(before.size(), 1u) << c.name;
        Ref<Texture> second = c.between(first);
        const std::vector<recording_gl::Draw> after = frameOf(second.get());
        ASSERT_EQ(after.size(), 1u) << c.name;
        // In the first case this proves that the name was reused, without which the width check
        // below would prove little.
        EXPECT_EQ(after[0].texture, before[0].texture) << c.name << ": drawn under the same name";
        EXPECT_EQ(after[0].textureWidth, second->pixelsWide()) << c.name << ": showing its own image";
    }
}

}  // namespace
}  // namespace mv
