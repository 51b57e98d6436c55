// The draw calls the counting and recording renderers report against those the GLES renderer issues on
// the offscreen context, for the same hand-made draw lists: the benchmarks' figures come from the
// counting one.
#include <gtest/gtest.h>

#include <deque>
#include <functional>

#include "engine/ClipBeginCommand.h"
#include "engine/ClipEndCommand.h"
#include "engine/CustomCommand.h"
#include "engine/Director.h"
#include "engine/DrawList.h"
#include "engine/RecordingRenderer.h"
#include "engine/Texture.h"
#include "engine_test_support.h"

namespace mv {
namespace {

// Runs each hand-filled draw list through the GLES renderer first, then through the counting and
// the recording one. The table's figure is checked against the GLES renderer alone; the other two
// are compared with what it reported in draw calls, quads and custom vertices. A builder owns the
// commands behind its list, so it has to outlive the three renders of its case. The images are
// plain white: the textures differ by identity, not by colour, and no pixel is read back.
Image solid(int size) {
    return {size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4, 255)};
}

// Commands and their quads kept alive for one list.
class ListBuilder {
public:
    ListBuilder() { mesh_ = ProgramState::createPositionColor(kMeshVertexSize); }

    void quads(const Texture* texture, std::size_t count, BlendFunc blend = kBlendPremultiplied,
               Vec4 colorOffset = Vec4(0.0f)) {
        // A deque does not move its elements when one is added at the end, so a command and its
        // quads keep their addresses while later ones join. The quads stay as constructed, since
        // only their number and state matter here. A count of 0 gives an empty vector.
        std::vector<Quad>& quads = quadStore_.emplace_back(count);
        QuadCommand& command = quadCommands_.emplace_back();
        command.init(0.0f, texture, blend, quads.data(), count);
        command.setColorOffset(colorOffset);
        list_.add(command);
    }
    void mesh(std::size_t vertices, BlendFunc blend = kBlendPremultiplied) {
        CustomCommand& command = customCommands_.emplace_back();
        command.init(0.0f, blend);
        command.setProgramState(mesh_.get());
        // The buffer is left unfilled because only counts are compared. It must exist before add,
        // which refuses a vertex count that is not a multiple of three; 0, 3 and 6 pass.
        command.createVertexBuffer(kMeshVertexSize, vertices, BufferUsage::Dynamic);
        list_.add(command);
    }
    void clip() {
        ClipBeginCommand& command = clipBegins_.emplace_back();
        command.init(0.0f, Rect{{0.0f, 0.0f}, {200.0f, 200.0f}});
        list_.add(command);
    }
    void endClip() {
        ClipEndCommand& command = clipEnds_.emplace_back();
        command.init(0.0f);
        list_.add(command);
    }
    [[nodiscard]] const DrawList& list() const { return list_; }

private:
    // Seven floats a vertex, x, y, z and r, g, b, a: 7 * 4 = 28.
    static constexpr std::size_t kMeshVertexSize = 28;
    DrawList list_;
    // Shared by the builder's meshes, so only the blend can tell them apart. Declared ahead of the
    // command deques, it is destroyed after them.
    Ref<ProgramState> mesh_;
    std::deque<std::vector<Quad>> quadStore_;
    std::deque<QuadCommand> quadCommands_;
    std::deque<CustomCommand> customCommands_;
    std::deque<ClipBeginCommand> clipBegins_;
    std::deque<ClipEndCommand> clipEnds_;
};

class BatchingTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogQuiet(true);
        // A fatal failure in SetUp keeps the test body from running, so nothing is drawn without a
        // context.
        ASSERT_TRUE(gles_.ok()) << "no GLES context on the offscreen driver";
        red_ = Texture::create(solid(8), 1.0f);
        green_ = Texture::create(solid(8), 1.0f);
        // Packed textures can lie on one atlas page and join a batch; the two made above cannot.
        packedA_ = Texture::createPacked(solid(8), 1.0f);
        packedB_ = Texture::createPacked(solid(8), 1.0f);
    }

    // Declared before the textures, so they are released while the driver still exists.
    HeadlessDriver gles_;
    Ref<Texture> red_, green_, packedA_, packedB_;
};

TEST_F(BatchingTest, CountedDrawCallsAreThoseTheGlesRendererIssues) {
    // Four vertices a quad: 16384 * 4 = 65536, as many as the values 0 to 65535.
    const std::size_t segment = 16384;  // quads that 16-bit indices reach
    struct Case {
        const char* name;
        std::function<void(ListBuilder&)> fill;
        int drawCalls;  // what the GLES renderer issues
    };
    const Case cases[] = {
        {"one texture",
         [&](ListBuilder& b) {
             b.quads(red_.get(), 2);
             b.quads(red_.get(), 3);
         },
         1},
        {"two images of one atlas page",
         [&](ListBuilder& b) {
             b.quads(packedA_.get(), 1);
             b.quads(packedB_.get(), 1);
         },
         1},
        {"another texture",
         [&](ListBuilder& b) {
             b.quads(red_.get(), 1);
             b.quads(green_.get(), 1);
         },
         2},
        {"another blend",
         [&](ListBuilder& b) {
             b.quads(red_.get(), 1);
             b.quads(red_.get(), 1, kBlendAdditive);
         },
         2},
        {"another colour offset",
         [&](ListBuilder& b) {
             b.quads(red_.get(), 1);
             b.quads(red_.get(), 1, kBlendPremultiplied, Vec4(0.5f));
         },
         2},
        {"a clip parts a batch",
         [&](ListBuilder& b) {
             b.quads(red_.get(), 1);
             b.clip();
             // Same texture and blend as before the clip, yet it cannot join: the clip's begin and
             // its end each close a batch, leaving three calls of one quad.
             b.quads(red_.get(), 1);
             b.endClip();
             b.quads(red_.get(), 1);
         },
         3},
        {"quads without a texture neither draw nor part a batch",
         [&](ListBuilder& b) {
             b.quads(red_.get(), 1);
             b.quads(nullptr, 4);
             b.quads(red_.get(), 1);
         },
         1},
        {"a command without quads neither draws nor parts a batch",
         [&](ListBuilder& b) {
             b.quads(red_.get(), 1);
             // Another texture, but with no quads it must be passed over before textures are
             // compared, or the two red quads would fall into two calls.
             b.quads(green_.get(), 0);
             b.quads(red_.get(), 1);
         },
         1},
        {"a batch beyond the index range is drawn in pieces",
         [&](ListBuilder& b) { b.quads(red_.get(), segment + 10); }, 2},
        {"a small batch across a segment's end is drawn in two",
         [&](ListBuilder& b) {
             b.quads(red_.get(), segment - 5);
             // These start at quad 16379, so five fit before 16384 and five go to the next
             // segment: one red call and two green ones.
             b.quads(green_.get(), 10);
         },
         3},
        {"meshes alike are one call",
         [](ListBuilder& b) {
             b.mesh(3);
             b.mesh(6);
             b.mesh(3);
         },
         1},
        {"a mesh of another blend",
         [](ListBuilder& b) {
             b.mesh(3);
             b.mesh(3, kBlendAdditive);
         },
         2},
        {"quads part a run of meshes",
         [&](ListBuilder& b) {
             b.mesh(3);
             b.quads(red_.get(), 1);
             b.mesh(3);
         },
         3},
        {"quads without a texture still part a run of meshes",
         [&](ListBuilder& b) {
             b.mesh(3);
             // Unlike in a run of quads, these end the run although they draw nothing.
             b.quads(nullptr, 1);
             b.mesh(3);
         },
         2},
        {"a mesh drawing no vertex makes no call",
         [&](ListBuilder& b) {
             b.quads(red_.get(), 1);
             // It draws nothing but still closes the quad batch, hence two calls and not one.
             b.mesh(0);
             b.quads(red_.get(), 1);
         },
         2},
        {"a run of meshes drawing no vertex makes no call",
         [](ListBuilder& b) {
             b.mesh(0);
             b.mesh(0);
         },
         0},
    };
    const RenderTarget target{480, 800, {0, 0, 480, 800}};
    RenderBackend& gles = *gles_.director().getRenderer();
    for (const Case& c : cases) {
        ListBuilder builder;
        c.fill(builder);
        gles.render(builder.list(), target);
        // Taken by value, as the yardstick for the other two. The GLES renderer serves all the
        // cases, so its figures have to start afresh with each render to match the table.
        const RenderStats drawn = gles.stats();
        EXPECT_EQ(drawn.drawCalls, c.drawCalls) << c.name;
        CountingRenderer counting;
        RecordingRenderer recording;
        for (RenderBackend* other :
             {static_cast<RenderBackend*>(&counting), static_cast<RenderBackend*>(&recording)}) {
            other->render(builder.list(), target);
            EXPECT_EQ(other->stats().drawCalls, drawn.drawCalls) << c.name;
            EXPECT_EQ(other->stats().quads, drawn.quads) << c.name;
            EXPECT_EQ(other->stats().customVertices, drawn.customVertices) << c.name;
        }
    }
}

}  // namespace
}  // namespace mv
