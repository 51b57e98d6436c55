// Slot colour offsets: carried by the quad commands (plain slots still batch together) and drawn by the
// GLES renderer as additions to the straight colour, checked at probe points of a real frame.
#include "engine/ColorLayer.h"
#include "engine/Director.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine_test_support.h"
#include "skeleton_fixtures.h"

namespace {

using mv::skeleton::ArmatureDisplay;
using mv::skeleton::SkeletonFactory;
using skeleton_test::fixturePath;

// The fixture's atlas image is solid red; every slot shows a 40 x 20 piece of it, drawn at scale 2
// around (240, 400): plain (120, 400), plainToo (240, 320), shifted (240, 400), faded (360, 400),
// ghost (240, 480).
ArmatureDisplay* addOffsetArmature(mv::Scene* scene) {
    SkeletonFactory& factory = SkeletonFactory::getInstance();
    factory.clear();
    EXPECT_TRUE(factory.loadSkeletonData(fixturePath("color_offset_ske.json")));
    EXPECT_TRUE(factory.loadTextureAtlas(fixturePath("atlas_tex.json")));
    ArmatureDisplay* display = factory.buildArmatureDisplay("Armature", "OFFSETS", "", "PLAYBACK");
    display->setName("armature");
    display->setPosition(240, 400);
    display->setScale(2);
    scene->addChild(display);
    return display;
}

void expectOffset(const mv::Vec4& actual, const mv::Vec4& expected, const std::string& what) {
    SCOPED_TRACE(what);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(actual[i], expected[i], 1e-3f) << "channel " << i;
    }
}

class SkeletonColorOffsets : public engine_test::RecordingSceneTest {
protected:
    void TearDown() override { SkeletonFactory::getInstance().clear(); }

    std::vector<const mv::RecordedCommand*> armatureCommands() const {
        std::vector<const mv::RecordedCommand*> commands;
        for (const mv::RecordedCommand& command : frame()) {
            if (command.owner == "armature") {
                commands.push_back(&command);
            }
        }
        return commands;
    }
};

TEST_F(SkeletonColorOffsets, OffsetsTravelWithTheCommandsAndPlainSlotsStillBatch) {
    ArmatureDisplay* display = addOffsetArmature(scene_);
    driver_.step();
    std::vector<const mv::RecordedCommand*> commands = armatureCommands();
    ASSERT_EQ(commands.size(), 4u);
    EXPECT_EQ(commands[0]->quads.size(), 2u) << "plain and plainToo in one command";
    expectOffset(commands[0]->colorOffset, {0, 0, 0, 0}, "plain");
    expectOffset(commands[1]->colorOffset, {0, 128 / 255.0f, 64 / 255.0f, 0}, "shifted");
    expectOffset(commands[2]->colorOffset, {-1, 1, 0, 0}, "faded");
    expectOffset(commands[3]->colorOffset, {0, 0, 0, -128 / 255.0f}, "ghost");
    EXPECT_EQ(commands[1]->quads[0].topLeft.color, (mv::Color4B{128, 255, 255, 255})) << "multipliers stay";
    EXPECT_EQ(driver_.director().getRenderer()->stats().drawCalls, 4);

    // The node's tint scales the offsets like the colour; its opacity scales the alpha offset.
    display->setColor({255, 0, 255});
    display->setOpacity(51);
    driver_.step();
    commands = armatureCommands();
    ASSERT_EQ(commands.size(), 4u);
    expectOffset(commands[1]->colorOffset, {0, 0, 64 / 255.0f, 0}, "tinted shifted");
    expectOffset(commands[3]->colorOffset, {0, 0, 0, -128 / 255.0f * 0.2f}, "fainter ghost");

    // An animated offset: halfway to green 255.
    display->setColor({255, 255, 255});
    ASSERT_TRUE(display->gotoAndStopByProgress("flash", 0.5f));
    driver_.step();
    commands = armatureCommands();
    ASSERT_EQ(commands.size(), 5u) << "plain no longer batches with plainToo";
    expectOffset(commands[0]->colorOffset, {0, 0.5f, 0, 0}, "flashing plain");
}

TEST(SkeletonColorOffsetPixels, OffsetsAddToTheStraightColourAndAlpha) {
    mv::setLogQuiet(true);
    mv::HeadlessDriver driver;
    ASSERT_TRUE(driver.ok()) << "no GLES context on the offscreen driver";
    mv::Scene* scene = mv::Scene::create();
    scene->addChild(mv::ColorLayer::create({0, 0, 128, 255}));
    addOffsetArmature(scene);
    driver.show(scene);
    driver.step();
    const mv::Image shot = driver.screenshot();
    SkeletonFactory::getInstance().clear();
    ASSERT_EQ(shot.height, 800);
    struct Probe {
        const char* what;
        int x, y;
        mv::Color4B expected;
    };
    // Red halved plus (0, 128, 64); red with red -255 and green +255 at half alpha over the blue
    // background; red at alpha 1 - 128/255 over it.
    const Probe probes[] = {
        {"plain", 120, 400, {255, 0, 0, 255}},      {"plainToo", 240, 320, {255, 0, 0, 255}},
        {"shifted", 240, 400, {128, 128, 64, 255}}, {"faded", 360, 400, {0, 128, 64, 255}},
        {"ghost", 240, 480, {127, 0, 64, 255}},     {"background", 40, 40, {0, 0, 128, 255}},
    };
    for (const Probe& probe : probes) {
        const mv::Color4B actual = shot.at(probe.x, shot.height - 1 - probe.y);
        EXPECT_NEAR(actual.r, probe.expected.r, 3) << probe.what;
        EXPECT_NEAR(actual.g, probe.expected.g, 3) << probe.what;
        EXPECT_NEAR(actual.b, probe.expected.b, 3) << probe.what;
    }
}

}  // namespace
