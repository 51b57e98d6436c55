// The mesh-node pattern as every procedural class uses it: the vertex layout, the blend per class, the
// command queued at each draw, and positions carried into world space on the CPU.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "MeshTestSupport.h"
#include "engine/Director.h"
#include "engine/DrawList.h"
#include "engine/Ref.h"
#include "scenery/DynamicEarth.h"
#include "scenery/DynamicSky.h"
#include "scenery/Egg.h"

namespace {

using meshtest::near;

class MeshNodeTest : public meshtest::PoolTest {};

TEST_F(MeshNodeTest, BlendFunctionPerClass) {
    mv::Ref<MeshNode> sky = DynamicSky::create({240.0f, 160.0f});
    mv::Ref<MeshNode> earth = DynamicEarth::create({240.0f, 160.0f});
    mv::Ref<MeshNode> egg = Egg::create(true, true, true, true);
    // With One the source colour is added in full, with SrcAlpha it is first scaled by its alpha.
    // Red 1.0 at alpha 0.5 over black gives 1.0 with the first function and 0.5 with the second.
    const mv::BlendFunc over{mv::BlendFactor::One, mv::BlendFactor::OneMinusSrcAlpha};
    const mv::BlendFunc alpha{mv::BlendFactor::SrcAlpha, mv::BlendFactor::OneMinusSrcAlpha};
    EXPECT_EQ(sky->getBlendFunc(), over);
    EXPECT_EQ(earth->getBlendFunc(), over);
    EXPECT_EQ(egg->getBlendFunc(), alpha);
}

TEST_F(MeshNodeTest, InitGlDeclaresTheVertexLayoutAndSizesTheBufferOnce) {
    mv::Ref<MeshNode> sky = DynamicSky::create({240.0f, 160.0f});
    const mv::ProgramState* state = sky->getProgramState();
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->type(), mv::ProgramType::PositionColor);
    EXPECT_EQ(sky->getCommand().programState(), state);
    const auto& attributes = state->vertexLayout().attributes();
    ASSERT_EQ(attributes.size(), 2u);
    EXPECT_EQ(attributes[0].name, "a_position");
    EXPECT_EQ(attributes[0].format, mv::VertexFormat::Float3);
    EXPECT_EQ(attributes[0].offset, 0u);
    EXPECT_FALSE(attributes[0].normalized);
    EXPECT_EQ(attributes[1].name, "a_color");
    EXPECT_EQ(attributes[1].format, mv::VertexFormat::Float4);
    // The colour follows three position floats of 4 bytes each, hence offset 12; its own four
    // floats add 16 and make the stride 28.
    EXPECT_EQ(attributes[1].offset, 12u);
    EXPECT_EQ(state->vertexLayout().stride(), 28u);
    const mv::VertexBuffer* buffer = sky->getCommand().vertexBuffer();
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->vertexSize(), 28u);
    // Two bands of 24 columns, each column drawn as two triangles of three points: 2 * 24 * 6 =
    // 288.
    EXPECT_EQ(buffer->capacity(), 288u);
    EXPECT_EQ(buffer->usage(), mv::BufferUsage::Dynamic);
    EXPECT_EQ(sky->getCommand().drawCount(), 288u);
    EXPECT_EQ(sky->getCommand().primitive(), mv::Primitive::Triangles);
    // Records are zeroed until the first draw.
    for (const auto& record : sky->getVertexRecords()) {
        ASSERT_EQ(record.x, 0.0f);
        // The default sky colours are opaque, so a drawn record would carry alpha 1 here.
        ASSERT_EQ(record.a, 0.0f);
    }
}

TEST_F(MeshNodeTest, DrawQueuesOneCommandWithTheProjectionAndTheWorldPositions) {
    mv::Ref<mv::Node> parent = mv::Node::create();
    mv::Ref<Egg> egg = Egg::create(true, true, true, true);
    egg->setColors(EggColorMode::Solid, {1.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f});
    egg->setAlpha(0.5f);
    egg->setPositionZ(3.0f);
    egg->setGlobalZOrder(7.0f);
    parent->addChild(egg);
    // The move, scale and turn sit on the parent, so the vertices come out right only if the egg's
    // draw takes in its ancestors' transforms and not just its own.
    parent->setPosition(100.0f, 50.0f);
    parent->setScale(2.0f);
    parent->setRotation(90.0f);
    // Kept to show that drawing writes world positions to the records alone. If it changed the
    // local points, the next draw would transform them a second time.
    const std::vector<mv::Vec2> pointsBefore = egg->points();

    mv::DrawList list;
    const mv::Mat4 projection = mv::Director::getInstance()->getProjectionMatrix();
    list.setProjection(projection);
    parent->visit(list, mv::Mat4(1.0f), 255);

    // Checked with ASSERT because entry 0 is read right after.
    ASSERT_EQ(list.entries().size(), 1u);
    const auto& command = static_cast<const mv::CustomCommand&>(*list.entries()[0].command);
    EXPECT_EQ(list.entries()[0].owner, egg.get());
    EXPECT_EQ(command.globalZ(), 7.0f);
    EXPECT_EQ(command.blend(), egg->getBlendFunc());
    // All 64 bytes, sixteen floats, must equal the bare projection. The vertices are already in
    // world space, so a matrix that also held the node's transform would apply it twice.
    EXPECT_EQ(std::memcmp(command.programState()->mvpMatrix(), &projection[0][0], 64), 0);
    EXPECT_EQ(egg->points(), pointsBefore);

    // Turned clockwise by 90 degrees, doubled, moved: (x, y) lands at (100 + 2y, 50 - 2x). The point
    // carries the node's z, which its transform moves once more.
    const auto& records = egg->getVertexRecords();
    // Taken from the node's own matrix, so the expected depth follows whatever the parent does to
    // z. One value serves every vertex, since a turn and scale within the plane keep x and y out
    // of z.
    const float worldZ = (egg->getNodeToWorldTransform() * mv::Vec4(0.0f, 0.0f, 3.0f, 1.0f)).z;
    for (std::size_t i = 0; i < records.size(); ++i) {
        const mv::Vec2 point = egg->points()[i];
        // A point (10, 20) doubles to (20, 40), turns clockwise to (40, -20) and moves to (140,
        // 30), which is 100 + 2 * 20 and 50 - 2 * 10. The match is within a tolerance because the
        // turn goes through rounded sine and cosine values.
        ASSERT_TRUE(near(mv::Vec2(records[i].x, records[i].y),
                         mv::Vec2(100.0f + 2.0f * point.y, 50.0f - 2.0f * point.x)))
            << "vertex " << i;
        ASSERT_EQ(records[i].z, worldZ);
        // Both colours were given alpha 1, so the 0.5 can only come from setAlpha.
        ASSERT_EQ(records[i].a, 0.5f);
    }
    // The whole record array is what the command draws.
    ASSERT_EQ(command.vertexBuffer()->sizeInBytes(), records.size() * 28);
    // The sizes were found equal just before, so this compare stays within both arrays.
    EXPECT_EQ(std::memcmp(command.vertexBuffer()->data(), records.data(), records.size() * 28), 0);
}

}  // namespace

// The world vertices, and so the GPU copy, are redone only when what they are made of changed.
TEST_F(MeshNodeTest, VerticesAreRedoneOnlyWhenShapeColoursOrTransformChange) {
    struct Case {
        const char* name;
        // A std::function rather than a plain function pointer, because the case with the same
        // colours captures `red`.
        std::function<void(mv::Node& parent, Egg& egg)> change;
        bool redone;
    };
    const mv::Color4F red{1.0f, 0.0f, 0.0f, 1.0f};
    // The cases run in this order on one parent and one egg, and their changes add up. Each is
    // judged against the draw just before it, so a new case must differ from, or repeat, the state
    // its predecessors leave.
    const Case cases[] = {
        {"nothing", [](mv::Node&, Egg&) {}, false},
        {"the parent moves",
         [](mv::Node& parent, Egg&) { parent.setPositionX(parent.getPositionX() + 1.0f); }, true},
        {"the node turns", [](mv::Node&, Egg& egg) { egg.setRotation(egg.getRotation() + 5.0f); }, true},
        {"its depth", [](mv::Node&, Egg& egg) { egg.setPositionZ(egg.getPositionZ() + 1.0f); }, true},
        {"the same colours", [&](mv::Node&, Egg& egg) { egg.setColors(EggColorMode::Solid, red, red); },
         false},
        {"the same brightness", [](mv::Node&, Egg& egg) { egg.setBrightness(0.5f); }, false},
        {"another brightness", [](mv::Node&, Egg& egg) { egg.setBrightness(0.25f); }, true},
        {"another alpha", [](mv::Node&, Egg& egg) { egg.setAlpha(0.5f); }, true},
    };
    mv::Ref<mv::Node> parent = mv::Node::create();
    mv::Ref<Egg> egg = Egg::create(true, true, true, true);
    egg->setColors(EggColorMode::Solid, red, red);
    // The starting values that the "same colours" and "same brightness" cases set again; change
    // them here and those cases stop being repeats.
    egg->setBrightness(0.5f);
    parent->addChild(egg);
    // Each call visits the tree with a fresh list, so no commands pile up between draws, and
    // returns the version of the egg's vertex buffer, which stands for whether the vertices were
    // written again.
    const auto draw = [&] {
        mv::DrawList list;
        parent->visit(list, mv::Mat4(1.0f), 255);
        return egg->getCommand().vertexBuffer()->version();
    };
    // The first draw has to fill the vertices whatever happens, so it is done before the loop;
    // otherwise the "nothing" case would see that first fill as a change.
    std::uint64_t version = draw();
    for (const Case& c : cases) {
        c.change(*parent, *egg);
        std::uint64_t now = draw();
        // Only a difference counts, not its size, so the test does not depend on how far one
        // rewrite moves the version.
        EXPECT_EQ(now != version, c.redone) << c.name;
        // Carried forward so that one case's rewrite is not counted again in the next.
        version = now;
    }
}
