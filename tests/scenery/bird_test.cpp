// The bird: its shipped animation data, its set-up, and the fold, fade, unfold and flight the tree drives.
#include <gtest/gtest.h>

#include "MeshTestSupport.h"
#include "engine/Files.h"
#include "engine/HeadlessDriver.h"
#include "engine/Log.h"
#include "engine/RecordingRenderer.h"
#include "engine/Scene.h"
#include "engine/skeleton/SkeletonFactory.h"
#include "scenery/Bird2.h"

namespace {

using mv::skeleton::SkeletonFactory;

// Loads the bird's data and shows an empty scene for addBird() to fill. The driver is a member, so
// it exists before SetUp() runs and is checked there. A failed ASSERT in SetUp() makes gtest skip
// the test body, so the tests can use driver_ and scene_ without checking them again.
class BirdTest : public ::testing::Test {
protected:
    void SetUp() override {
        mv::setLogQuiet(true);
        mv::Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
        ASSERT_TRUE(driver_.ok());
        ASSERT_TRUE(meshtest::loadBird());
        scene_ = mv::Scene::create();
        driver_.show(scene_);
    }
    // The factory is shared by the whole process, so the data would otherwise stay loaded for the
    // next test.
    void TearDown() override { SkeletonFactory::getInstance().clear(); }

    // The factory must hold what the test wants before this is called: the test of a bird without
    // data clears it first.
    Bird2* addBird() {
        Bird2* bird = Bird2::create();
        EXPECT_NE(bird, nullptr);
        bird->setName("bird");
        scene_->addChild(bird, 200);
        return bird;
    }
    // Names the player's current animation, or gives "" when there is none. A name does not mean
    // movement: a stopped or completed animation is still named, so tests ask isPlaying() or
    // isCompleted() as well.
    static std::string playing(const Bird2* bird) {
        const auto* animation = bird->getDisplay()->getArmature().player().animation();
        return animation ? animation->name : "";
    }
    // Sums over the commands of the recorded frame, since one command can hold several quads.
    std::size_t drawnQuads() const {
        std::size_t quads = 0;
        for (const mv::RecordedCommand& command : driver_.recording()->frame()) {
            quads += command.quads.size();
        }
        return quads;
    }

    // The recording renderer keeps the draw commands that drawnQuads() counts.
    mv::HeadlessDriver driver_{{mv::RendererKind::Recording}};
    mv::Scene* scene_ = nullptr;
};

TEST_F(BirdTest, TheShippedDataHasWhatTheBirdNeedsAndEveryImage) {
    const auto data = SkeletonFactory::getInstance().getSkeletonData("BIRD");
    const auto atlas = SkeletonFactory::getInstance().getTextureAtlas("BIRD");
    ASSERT_TRUE(data);
    ASSERT_TRUE(atlas);
    const mv::skeleton::ArmatureData* armature = data->armature("Armature");
    ASSERT_NE(armature, nullptr);
    const mv::skeleton::AnimationData* unfold = armature->animation("unfold");
    const mv::skeleton::AnimationData* flying = armature->animation("flying");
    ASSERT_NE(unfold, nullptr);
    ASSERT_NE(flying, nullptr);
    EXPECT_EQ(unfold->playTimes, 1);
    // The duration is in frames, so dividing by the frame rate gives seconds; 0.75 to 1.25 passes.
    // The flight tests below rely on this length.
    EXPECT_NEAR(unfold->duration / armature->frameRate, 1.0f, 0.25f) << "about a second";
    EXPECT_EQ(flying->playTimes, 0) << "the wing beat loops";
    const mv::skeleton::SkinData* skin = armature->skin("");
    ASSERT_NE(skin, nullptr);
    // The displays are indexed by slot, which lets a failure name the slot. A texture name the
    // atlas lacks would leave that part of the bird without an image.
    for (std::size_t slot = 0; slot < skin->displays.size(); ++slot) {
        for (const auto& display : skin->displays[slot]) {
            ASSERT_TRUE(display) << armature->slots[slot].name;
            EXPECT_NE(atlas->region(display->texture), nullptr) << display->texture;
        }
    }
}

TEST_F(BirdTest, StartsFoldedAndStoppedAtAQuarterSize) {
    Bird2* bird = addBird();
    ASSERT_EQ(bird->getChildrenCount(), 1u);
    mv::skeleton::ArmatureDisplay* display = bird->getDisplay();
    EXPECT_FALSE(display->isEmpty());
    EXPECT_FLOAT_EQ(display->getScaleX(), 0.25f);
    EXPECT_EQ(playing(bird), "unfold");
    // Twice the length of the unfolding: had it been running, it would have left frame 0 by now.
    driver_.advance(2.0f);
    EXPECT_FALSE(display->getArmature().player().isPlaying()) << "it waits at the first frame";
    EXPECT_FLOAT_EQ(display->getArmature().player().frame(), 0.0f);
    EXPECT_EQ(drawnQuads(), display->getArmature().slots().size()) << "every part is drawn";
}

TEST_F(BirdTest, AppearFadesInOverOneAndAHalfSeconds) {
    Bird2* bird = addBird();
    bird->appear();
    EXPECT_EQ(bird->getDisplay()->getOpacity(), 0);
    driver_.advance(0.75f);
    // Half of 1.5 seconds gives 255 / 2, about 128; the margin of 6 allows for time passing in
    // whole frames.
    EXPECT_NEAR(bird->getDisplay()->getOpacity(), 128, 6);
    // 0.75 + 0.8 = 1.55 seconds, just past the end of the fade.
    driver_.advance(0.8f);
    EXPECT_EQ(bird->getDisplay()->getOpacity(), 255);
}

TEST_F(BirdTest, UnfoldingEndsInFlightAndAgainWhenRepeated) {
    Bird2* bird = addBird();
    bird->unfold();
    driver_.advance(0.5f);
    EXPECT_EQ(playing(bird), "unfold");
    // 1.1 seconds in all, past the unfolding of about one second, so the change to flying has
    // happened.
    driver_.advance(0.6f);
    EXPECT_EQ(playing(bird), "flying");
    driver_.advance(5.0f);
    EXPECT_EQ(playing(bird), "flying");
    EXPECT_TRUE(bird->getDisplay()->getArmature().player().isPlaying()) << "flying never ends";

    bird->unfold();
    // A single frame is enough to show that the second call breaks into the endless flight and
    // starts over.
    driver_.step();
    EXPECT_EQ(playing(bird), "unfold");
    driver_.advance(1.1f);
    EXPECT_EQ(playing(bird), "flying");
}

TEST_F(BirdTest, TheEndOfAnyOtherAnimationChangesNothing) {
    Bird2* bird = addBird();
    // Played once instead of looping, so that it does come to an end. The bird must answer the end
    // of unfold alone; here it stays on the completed flight.
    ASSERT_TRUE(bird->getDisplay()->play("flying", 1));
    driver_.advance(1.0f);
    EXPECT_EQ(playing(bird), "flying");
    EXPECT_TRUE(bird->getDisplay()->getArmature().player().isCompleted());
}

TEST_F(BirdTest, WithoutItsDataTheBirdIsBuiltAndDrawsNothing) {
    // Cleared between SetUp(), which loaded the data, and addBird(), so the bird is built with
    // none.
    SkeletonFactory::getInstance().clear();
    Bird2* bird = addBird();
    bird->appear();
    bird->unfold();
    driver_.advance(1.5f);
    EXPECT_TRUE(bird->getDisplay()->isEmpty());
    EXPECT_EQ(drawnQuads(), 0u);
}

}  // namespace

namespace {

// Real pixels: the right images land the right way up, head above the body.
TEST(BirdPixels, TheHeadIsYellowAboveACreamBelly) {
    // Stands apart from BirdTest because it reads pixels, while that fixture's driver records
    // commands. It therefore sets up the log, the resources and the factory itself.
    mv::setLogQuiet(true);
    mv::Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
    mv::HeadlessDriver driver;  // 480 x 800 pixels: one pixel per design unit
    ASSERT_TRUE(driver.ok());
    SkeletonFactory& factory = SkeletonFactory::getInstance();
    factory.clear();
    ASSERT_TRUE(factory.loadSkeletonData("anim/BIRD_ske.json"));
    ASSERT_TRUE(factory.loadTextureAtlas("anim/BIRD_tex.json"));
    mv::Scene* scene = mv::Scene::create();
    Bird2* bird = Bird2::create();
    // The middle of the 480 x 800 window, so the bird's origin falls on the same pixel row whether
    // rows are counted from the top or the bottom.
    bird->setPosition(240, 400);
    bird->setScale(4);  // the display's quarter size undone: one armature unit per pixel
    scene->addChild(bird);
    driver.show(scene);
    const mv::Image shot = driver.screenshot();
    ASSERT_FALSE(shot.empty());
    // Armature (0, 0) is inside the belly; the head's centre is 52 right of it and 92 up (armature y down).
    const mv::Color4B belly = shot.at(240, 400);
    // Pixel (280, 318). Up is minus here, because the screenshot's rows count downwards.
    const mv::Color4B head = shot.at(240 + 52 - 12, 400 - 92 + 10);  // beside the eye and the blush
    EXPECT_GT(belly.r, 240);
    EXPECT_GT(belly.g, 230);
    EXPECT_GT(belly.b, 170) << "cream";
    EXPECT_GT(head.r, 240);
    EXPECT_GT(head.g, 190);
    EXPECT_LT(head.b, 110) << "yellow";
    // No TearDown() does this here, and the factory outlives the test.
    factory.clear();
}

}  // namespace
