// The armature display in a scene: loading through the shared factory, what it draws, opacity, listeners,
// and the errors that must leave a display drawing nothing.
#include <algorithm>

#include "engine/Files.h"
#include "engine/Log.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "engine_test_support.h"
#include "skeleton_fixtures.h"

namespace {

using mv::skeleton::ArmatureDisplay;
using mv::skeleton::SkeletonEvent;
using mv::skeleton::SkeletonEventType;
using mv::skeleton::SkeletonFactory;
using skeleton_test::fixturePath;

// Each test runs against the one shared factory, so the fixture empties it before loading the
// playback skeleton and its atlas, and again afterwards; otherwise what one test loaded would
// still be found by the next. Tests then step the driver and judge a display by the quads recorded
// under the node name "armature".
class SkeletonDisplay : public engine_test::RecordingSceneTest {
protected:
    void SetUp() override {
        // This override hides the base version, so the base has to be called by hand, before
        // anything uses the driver or scene.
        RecordingSceneTest::SetUp();
        SkeletonFactory& factory = SkeletonFactory::getInstance();
        factory.clear();
        ASSERT_TRUE(factory.loadSkeletonData(fixturePath("playback_ske.json")));
        ASSERT_TRUE(factory.loadTextureAtlas(fixturePath("atlas_tex.json")));
    }
    void TearDown() override { SkeletonFactory::getInstance().clear(); }

    // The name set here is the one drawnQuads() filters by; a test that builds its display
    // directly has to set it too.
    ArmatureDisplay* addDisplay(const std::string& armature, const std::string& data) {
        ArmatureDisplay* display = SkeletonFactory::getInstance().buildArmatureDisplay(armature, data);
        EXPECT_NE(display, nullptr);
        display->setName("armature");
        display->setPosition(100, 200);
        scene_->addChild(display);
        return display;
    }
    // The quads the display drew in the last frame, in drawing order.
    std::vector<mv::Quad> drawnQuads() const {
        // Slots may be batched, so one command can hold several quads. Joining them gives one list
        // to index by slot, however the commands were split; it is empty when the display drew
        // nothing.
        std::vector<mv::Quad> quads;
        for (const mv::RecordedCommand& command : frame()) {
            if (command.owner == "armature") {
                quads.insert(quads.end(), command.quads.begin(), command.quads.end());
            }
        }
        return quads;
    }
};

TEST_F(SkeletonDisplay, DrawsTheSetupPoseBackToFrontWithYUp) {
    addDisplay("Armature", "PLAYBACK");
    driver_.step();
    const std::vector<mv::Quad> quads = drawnQuads();
    ASSERT_EQ(quads.size(), 3u);
    // back: 40 x 20 centred on the root bone; middle: the rotated region upright, 60 x 20; front: 16 x 16
    // centred 10 units right of the root (bone 7 plus display 3). Armature y down becomes node y up.
    engine_test::expectNear(mv::Point(quads[0].topLeft.position), {80, 210}, "back");
    engine_test::expectNear(mv::Point(quads[0].bottomRight.position), {120, 190}, "back");
    // Half of 60 x 20 around the display's position (100, 200): left 100 - 30 = 70, top 200 + 10 =
    // 210. An unturned region would give 20 x 60 and a corner at (90, 230).
    engine_test::expectNear(mv::Point(quads[1].topLeft.position), {70, 210}, "middle");
    // Centre 100 + 7 + 3 = 110, half size 8: x runs from 102 to 118 and y from 208 down to 192.
    engine_test::expectNear(mv::Point(quads[2].topLeft.position), {102, 208}, "front");
    engine_test::expectNear(mv::Point(quads[2].bottomRight.position), {118, 192}, "front");
    // The middle slot's setup colour: alpha 0.5 and red 0.2, premultiplied.
    EXPECT_EQ(quads[1].topLeft.color, (mv::Color4B{26, 128, 128, 128}));
    EXPECT_EQ(quads[0].topLeft.color, (mv::Color4B{255, 255, 255, 255}));
}

TEST_F(SkeletonDisplay, OpacityCascadesIntoEverySlot) {
    mv::Node* parent = mv::Node::create();
    scene_->addChild(parent);
    ArmatureDisplay* display = SkeletonFactory::getInstance().buildArmatureDisplay("Armature", "PLAYBACK");
    display->setName("armature");
    parent->addChild(display);
    // Set on the parent rather than the display, so the value has to pass through two nodes before
    // it reaches the slots.
    parent->setOpacity(128);
    driver_.step();
    const std::vector<mv::Quad> quads = drawnQuads();
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].topLeft.color.a, 128);
    // The middle slot's own alpha of 0.5 multiplies the inherited 128, giving 64; the back slot
    // has full alpha and shows 128 unchanged.
    EXPECT_EQ(quads[1].topLeft.color.a, 64);
    // At zero opacity no quads are recorded at all, rather than fully transparent ones.
    display->setOpacity(0);
    driver_.step();
    EXPECT_TRUE(drawnQuads().empty());
}

TEST_F(SkeletonDisplay, ListenersHearAfterTheUpdateAndMayPlayTheNextAnimation) {
    ArmatureDisplay* display = addDisplay("Armature", "PLAYBACK");
    std::vector<std::string> heard;
    display->addEventListener(SkeletonEventType::Complete, [&](const SkeletonEvent& event) {
        heard.push_back("complete " + event.animation);
        // Without this check the end of "thrice" would start "thrice" again, and it would never
        // stay finished.
        if (event.animation == "once") {
            display->play("thrice");
        }
    });
    display->addEventListener(SkeletonEventType::FrameEvent,
                              [&](const SkeletonEvent& event) { heard.push_back(event.event.name); });
    ASSERT_TRUE(display->play("once"));
    // One advance runs past the end of "once", so the frame events come first, then the
    // completion, and then "loopStart" from the animation the listener has just started.
    driver_.advance(1.2f);
    EXPECT_EQ(heard, (std::vector<std::string>{"begin", "middle", "end", "complete once", "loopStart"}));
    EXPECT_EQ(display->getArmature().player().animation()->name, "thrice");
    driver_.advance(3.2f);
    EXPECT_EQ(heard.back(), "complete thrice");
}

TEST_F(SkeletonDisplay, ADisplayMayRemoveItselfFromItsOwnCompletion) {
    ArmatureDisplay* display = addDisplay("Armature", "PLAYBACK");
    // The listener takes the display out of the tree while that display's own event is still being
    // delivered, so delivery has to survive the removal.
    display->addEventListener(SkeletonEventType::Complete,
                              [display](const SkeletonEvent&) { display->removeFromParent(); });
    ASSERT_TRUE(display->play("pose"));
    // Several frames, so that the scene also keeps running after the display has gone.
    driver_.step(3);
    EXPECT_EQ(driver_.find("armature"), nullptr);
}

TEST_F(SkeletonDisplay, WhatCannotBeBuiltIsLoggedAndDrawsNothing) {
    SkeletonFactory& factory = SkeletonFactory::getInstance();
    EXPECT_FALSE(factory.loadSkeletonData(fixturePath("no_such_ske.json")));
    EXPECT_FALSE(factory.loadSkeletonData(fixturePath("broken_syntax_ske.json")));
    EXPECT_FALSE(factory.loadTextureAtlas(fixturePath("playback_ske.json"))) << "a skeleton is no atlas";
    EXPECT_EQ(factory.getSkeletonData("BROKEN"), nullptr);

    // Unknown data, an unknown armature in loaded data, and an unknown armature with no data
    // named.
    const std::pair<const char*, const char*> builds[] = {
        {"Armature", "NOSUCH"}, {"Nosuch", "PLAYBACK"}, {"Nosuch", ""}};
    for (const auto& [armature, data] : builds) {
        // A failed build still returns a display, an empty one, so callers can name it, place it
        // and add it without a null check; its play calls just return false.
        ArmatureDisplay* display = factory.buildArmatureDisplay(armature, data);
        ASSERT_NE(display, nullptr) << armature << " of " << data;
        EXPECT_TRUE(display->isEmpty());
        EXPECT_FALSE(display->play("once"));
        EXPECT_FALSE(display->gotoAndStopByProgress("once", 0));
        display->setName("armature");
        scene_->addChild(display);
        driver_.step();
        EXPECT_TRUE(drawnQuads().empty()) << armature << " of " << data;
        // The next round reuses the name, so this display has to leave the scene first or the two
        // would be counted together.
        display->removeFromParent();
    }
}

TEST_F(SkeletonDisplay, WhatIsNotDrawnIsLoggedInOneLineAndTheImagesStillDraw) {
    SkeletonFactory& factory = SkeletonFactory::getInstance();
    ::testing::internal::CaptureStderr();
    // The capture surrounds only the load: the notice is given when the data is read, not when an
    // armature is built or drawn.
    ASSERT_TRUE(factory.loadSkeletonData(fixturePath("not_drawn_ske.json")));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_NE(log.find("not_drawn_ske.json: not drawn: nested armatures 'Cape'; meshes 'faceMesh';"),
              std::string::npos)
        << log;

    // The skeleton comes from one data set and its images from another: the last argument picks
    // the atlas loaded in SetUp.
    ArmatureDisplay* display = factory.buildArmatureDisplay("Rig", "NOTDRAWN", "", "PLAYBACK");
    display->setName("armature");
    scene_->addChild(display);
    driver_.step();
    EXPECT_EQ(drawnQuads().size(), 2u) << "the body and the additive glow; mesh and nested armature not";
}

TEST_F(SkeletonDisplay, WithoutItsAtlasAnArmatureStillPlaysButDrawsNothing) {
    // Drops the atlas that SetUp loaded; only the skeleton is loaded again.
    SkeletonFactory::getInstance().clear();
    ASSERT_TRUE(SkeletonFactory::getInstance().loadSkeletonData(fixturePath("playback_ske.json")));
    ArmatureDisplay* display = addDisplay("Armature", "");
    // Unlike a failed build, this display has its armature, so it is not empty and its animations
    // play; only the images are absent.
    EXPECT_FALSE(display->isEmpty());
    EXPECT_TRUE(display->play("once"));
    driver_.step();
    EXPECT_TRUE(drawnQuads().empty());
}

// An atlas is data from anywhere: its image path may not lead out of the folder it was loaded from.
TEST_F(SkeletonDisplay, AnAtlasWhoseImageLiesOutsideItsFolderIsRefused) {
    const std::string atlas = engine_test::scratchFolder() + "escaping_tex.json";
    // One path climbs out with parent folders, the other is absolute. The rest of the atlas is the
    // same in both rounds, so the path is what gets it refused.
    for (const char* imagePath : {"../../../../etc/hostname", "/etc/hostname"}) {
        SCOPED_TRACE(imagePath);
        ASSERT_TRUE(mv::Files::writeAtomically(
            atlas, std::string(R"({"name": "ESCAPING", "width": 2, "height": 2, "imagePath": ")") +
                       imagePath + R"(", "SubTexture": []})"));
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(SkeletonFactory::getInstance().loadTextureAtlas(atlas));
        std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
        EXPECT_NE(log.find(imagePath), std::string::npos) << log;
        // A refused atlas leaves nothing registered under its name.
        EXPECT_EQ(SkeletonFactory::getInstance().getTextureAtlas("ESCAPING"), nullptr);
    }
}

// A damaged or hostile file gets one log line that names it and the place, quoting only a short, escaped
// piece of what it holds.
TEST_F(SkeletonDisplay, AFileThatCannotBeReadIsLoggedInOneShortPrintableLine) {
    const std::string file = engine_test::scratchFolder() + "hostile_ske.json";
    ASSERT_TRUE(mv::Files::writeAtomically(
        file,
        R"({"version": "5.5", "armature": [{"name": "Armature", "bone": [{"name": "a", "parent": "\u001b]0;)" +
            std::string(100'000, 'x') + R"(\u0007"}]}]})"));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(SkeletonFactory::getInstance().loadSkeletonData(file));
    const std::string log = ::testing::internal::GetCapturedStderr();
    ASSERT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    // The doubled backslash stands for one in the log: the escape character must appear as the
    // four printable characters \x1b.
    EXPECT_NE(log.find(file + ": armature 'Armature': bone 'a': no parent bone '\\x1b]0;xxx"),
              std::string::npos)
        << log;
    // The bound grows with the path, whose length depends on the scratch folder, and leaves 200
    // characters for everything else, far fewer than the parent name holds.
    EXPECT_LT(log.size(), file.size() + 200);
    // Stops before the last character, the newline counted above. That count is asserted, so the
    // log cannot be empty here and stepping back from its end is valid.
    EXPECT_TRUE(std::all_of(log.begin(), log.end() - 1, [](char b) { return b >= 0x20 && b < 0x7f; })) << log;
}

}  // namespace
