// The draw calls the counting and recording renderers report against those the GLES renderer issues on
// the offscreen context, for the same hand-made draw lists: the benchmarks' figures come from the
// counting one.
#include <gtest/gtest.h>

#include <functional>

#include "engine/Director.h"
#include "engine/RecordingRenderer.h"
#include "engine_test_support.h"
#include "support/DrawListBuilder.h"

namespace mv {
namespace {

using engine_test::DrawListBuilder;
using engine_test::whiteSquare;

// Keeps one offscreen GLES driver and four textures of the same plain white square, so the cases
// differ only in what is asked for, never in what an image holds. The two plain textures stand
// apart; the two packed ones are separate images that share an atlas page.
class BatchingTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogQuiet(true);
        // A fatal failure in SetUp keeps the test body from running, so without a context nothing
        // is drawn or compared.
        ASSERT_TRUE(gles_.ok()) << "no GLES context on the offscreen driver";
        red_ = Texture::create(whiteSquare(8), 1.0f);
        green_ = Texture::create(whiteSquare(8), 1.0f);
        packedA_ = Texture::createPacked(whiteSquare(8), 1.0f);
        packedB_ = Texture::createPacked(whiteSquare(8), 1.0f);
    }

    // Declared before the textures, so it is destroyed after them: their references are released
    // while the driver still exists.
    HeadlessDriver gles_;
    Ref<Texture> red_, green_, packedA_, packedB_;
};

TEST_F(BatchingTest, CountedDrawCallsAreThoseTheGlesRendererIssues) {
    // A quad has four vertices and a 16-bit index tells 65536 of them apart: 65536 / 4 = 16384. A
    // batch of segment + 10 quads therefore needs a second call for its last ten.
    const std::size_t segment = 16384;  // quads that 16-bit indices reach
    struct Case {
        const char* name;
        std::function<void(DrawListBuilder&)> fill;
        int drawCalls;  // what the GLES renderer issues
    };
    const Case cases[] = {
        {"one texture",
         [&](DrawListBuilder& b) {
             b.quads(red_.get(), 2);
             b.quads(red_.get(), 3);
         },
         1},
        {"two images of one atlas page",
         [&](DrawListBuilder& b) {
             b.quads(packedA_.get(), 1);
             b.quads(packedB_.get(), 1);
         },
         1},
        {"another texture",
         [&](DrawListBuilder& b) {
             b.quads(red_.get(), 1);
             b.quads(green_.get(), 1);
         },
         2},
        {"another blend",
         [&](DrawListBuilder& b) {
             b.quads(red_.get(), 1);
             b.quads(red_.get(), 1, kBlendAdditive);
         },
         2},
        {"another colour offset",
         [&](DrawListBuilder& b) {
             b.quads(red_.get(), 1);
             b.quads(red_.get(), 1, kBlendPremultiplied, Vec4(0.5f));
         },
         2},
        {"a clip parts a batch",
         [&](DrawListBuilder& b) {
             // All three quads use the same texture and blend, so only the change of clip on
             // either side of the middle one can part them.
             b.quads(red_.get(), 1);
             b.clip();
             b.quads(red_.get(), 1);
             b.endClip();
             b.quads(red_.get(), 1);
         },
         3},
        {"quads without a texture neither draw nor part a batch",
         [&](DrawListBuilder& b) {
             b.quads(red_.get(), 1);
             b.quads(nullptr, 4);
             b.quads(red_.get(), 1);
         },
         1},
        {"a command without quads neither draws nor parts a batch",
         [&](DrawListBuilder& b) {
             b.quads(red_.get(), 1);
             b.quads(green_.get(), 0);
             b.quads(red_.get(), 1);
         },
         1},
        {"a batch beyond the index range is drawn in pieces",
         [&](DrawListBuilder& b) { b.quads(red_.get(), segment + 10); }, 2},
        {"a small batch across a segment's end is drawn in two",
         [&](DrawListBuilder& b) {
             // 16379 quads leave room for five in the first segment. The ten green ones are split
             // five and five, which with the red call makes three.
             b.quads(red_.get(), segment - 5);
             b.quads(green_.get(), 10);
         },
         3},
        {"meshes alike are one call",
         [](DrawListBuilder& b) {
             b.mesh(3);
             b.mesh(6);
             b.mesh(3);
         },
         1},
        {"a mesh of another blend",
         [](DrawListBuilder& b) {
             b.mesh(3);
             b.mesh(3, kBlendAdditive);
         },
         2},
        {"quads part a run of meshes",
         [&](DrawListBuilder& b) {
             b.mesh(3);
             b.quads(red_.get(), 1);
             b.mesh(3);
         },
         3},
        {"quads without a texture still part a run of meshes",
         [&](DrawListBuilder& b) {
             // The untextured quad adds no call of its own, yet it ends the run of meshes. Between
             // quads of one texture the same command changes nothing.
             b.mesh(3);
             b.quads(nullptr, 1);
             b.mesh(3);
         },
         2},
        {"a mesh drawing no vertex makes no call",
         [&](DrawListBuilder& b) {
             // Unlike an empty quad command, an empty mesh does part the batch around it: two
             // calls for the quads, none for the mesh.
             b.quads(red_.get(), 1);
             b.mesh(0);
             b.quads(red_.get(), 1);
         },
         2},
        {"a run of meshes drawing no vertex makes no call",
         [](DrawListBuilder& b) {
             b.mesh(0);
             b.mesh(0);
         },
         0},
    };
    const RenderTarget target{480, 800, {0, 0, 480, 800}};
    RenderBackend& gles = *gles_.director().getRenderer();
    for (const Case& c : cases) {
        DrawListBuilder builder;
        c.fill(builder);
        gles.render(builder.list(), target);
        // One GLES renderer serves all the cases and each is held to its own figure, so the counts
        // must start over with every render.
        const RenderStats drawn = gles.stats();
        EXPECT_EQ(drawn.drawCalls, c.drawCalls) << c.name;
        CountingRenderer counting;
        RecordingRenderer recording;
        // The casts give both pointers one type, which the braced list needs to be iterated.
        for (RenderBackend* other :
             {static_cast<RenderBackend*>(&counting), static_cast<RenderBackend*>(&recording)}) {
            other->render(builder.list(), target);
            // Compared with what GLES reported and not with the table, so a wrong figure in the
            // table fails only the check above.
            EXPECT_EQ(other->stats().drawCalls, drawn.drawCalls) << c.name;
            EXPECT_EQ(other->stats().quads, drawn.quads) << c.name;
            EXPECT_EQ(other->stats().customVertices, drawn.customVertices) << c.name;
        }
    }
}

}  // namespace
}  // namespace mv
