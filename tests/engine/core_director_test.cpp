// The director: the fixed-width view, the fade through white, the loop's start, stop and end, and the
// command-line options.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine_test_support.h"

namespace mv {
namespace {

TEST(DirectorView, VisibleHeightFollowsTheWindowsAspectAtFixedWidth) {
    setLogQuiet(true);
    struct Case {
        int width, height;
        float visibleHeight;
    };
    const Case cases[] = {{480, 800, 800.0f}, {450, 800, 853.3333f}, {600, 800, 640.0f}, {960, 1600, 800.0f}};
    for (const Case& c : cases) {
        HeadlessDriver driver({RendererKind::Recording, c.width, c.height});
        ASSERT_TRUE(driver.ok());
        Size visible = driver.director().getVisibleSize();
        EXPECT_FLOAT_EQ(visible.width, 480.0f);
        EXPECT_NEAR(visible.height, c.visibleHeight, 1e-3f) << c.width << "x" << c.height;
        // Scenes and layers take the visible size.
        EXPECT_NEAR(Scene::create()->getContentSize().height, c.visibleHeight, 1e-3f);
    }
}

// 1/64 s frames are exact in binary, so the half-way frame is exactly frame 16 of a 0.5 s fade.
class FadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogQuiet(true);
        ASSERT_TRUE(driver_.ok());
        std::string image = engine_test::solidImage("fade_red", 8, 8, {255, 0, 0, 255});
        oldScene_ = Scene::create();
        oldScene_->addChild(Sprite::create(image), 0, "old");
        newScene_ = Scene::create();
        newScene_->addChild(Sprite::create(image), 0, "new");
        driver_.show(oldScene_);
    }

    // The scene drawn and the white overlay's alpha (0 when there is none) of the last frame.
    [[nodiscard]] std::pair<std::string, float> drawn() const {
        const auto& frame = driver_.recording()->frame();
        std::string scene = frame.empty() ? "" : frame.front().owner;
        float white = 0.0f;
        if (frame.size() > 1 && frame.back().type == DrawCommand::Type::Custom) {
            float vertex[7];
            std::memcpy(vertex, frame.back().vertices.data(), sizeof(vertex));
            EXPECT_FLOAT_EQ(vertex[3], vertex[6]);  // white, premultiplied: r == alpha
            white = vertex[6];
        }
        return {scene, white};
    }

    HeadlessDriver driver_{{RendererKind::Recording, 480, 800, 1.0 / 64.0}};
    Ref<Scene> oldScene_;
    Ref<Scene> newScene_;
};

TEST_F(FadeTest, OldSceneUntilHalfWayWhiteAtTheMiddleNewSceneAfter) {
    driver_.director().replaceScene(newScene_, 0.5f);
    EXPECT_TRUE(driver_.director().isInTransition());
    struct Sample {
        int frame;
        const char* scene;
        float white;
    };
    const Sample samples[] = {{1, "old", 1.0f / 16.0f}, {8, "old", 0.5f},  {15, "old", 15.0f / 16.0f},
                              {16, "new", 1.0f},        {24, "new", 0.5f}, {31, "new", 1.0f / 16.0f}};
    int frame = 0;
    for (const Sample& sample : samples) {
        driver_.step(sample.frame - frame);
        frame = sample.frame;
        auto [scene, white] = drawn();
        EXPECT_EQ(scene, sample.scene) << "frame " << frame;
        EXPECT_NEAR(white, sample.white, 1.0f / 255.0f) << "frame " << frame;
        EXPECT_EQ(oldScene_->isRunning(), frame < 16) << "frame " << frame;
        EXPECT_EQ(newScene_->isRunning(), frame >= 16) << "frame " << frame;
    }
    driver_.step();
    EXPECT_EQ(drawn(), (std::pair<std::string, float>{"new", 0.0f}));
    EXPECT_FALSE(driver_.director().isInTransition());
    EXPECT_EQ(driver_.director().getRunningScene(), newScene_.get());
}

TEST_F(FadeTest, ASceneChangeDropsTexturesOnlyTheOldSceneShowed) {
    std::string onlyOld = engine_test::solidImage("fade_only_old", 4, 4, {0, 0, 255, 255});
    oldScene_->addChild(Sprite::create(onlyOld));
    driver_.step();
    std::size_t loaded = TextureCache::instance().size();
    oldScene_.reset();
    driver_.director().replaceScene(newScene_);
    driver_.step();
    EXPECT_EQ(TextureCache::instance().size(), loaded - 1);  // the red one is shared and stays
}

TEST_F(FadeTest, PlainReplaceSwitchesOnTheNextFrame) {
    driver_.director().replaceScene(newScene_);
    EXPECT_EQ(driver_.director().getRunningScene(), oldScene_.get());
    driver_.step();
    EXPECT_EQ(drawn(), (std::pair<std::string, float>{"new", 0.0f}));
    EXPECT_FALSE(oldScene_->isRunning());
}

TEST_F(FadeTest, ASecondChangeDuringAFadeCompletesTheFirst) {
    driver_.director().replaceScene(newScene_, 0.5f);
    driver_.step(4);
    Ref<Scene> third = Scene::create();
    driver_.director().replaceScene(third, 0.5f);
    EXPECT_TRUE(newScene_->isRunning());
    driver_.step(40);
    EXPECT_EQ(driver_.director().getRunningScene(), third.get());
    EXPECT_FALSE(newScene_->isRunning());
}

TEST_F(FadeTest, AStoppedLoopRunsNothingUntilStartedAndEndStopsRun) {
    Director& director = driver_.director();
    director.stopAnimation();
    std::uint64_t frames = director.getFrameCount();
    driver_.step(5);
    EXPECT_EQ(director.getFrameCount(), frames);
    director.startAnimation();
    driver_.step(5);
    EXPECT_EQ(director.getFrameCount(), frames + 5);
    director.end();
    EXPECT_EQ(director.run(), 0);  // returns at once
}

TEST(DirectorOptionsTest, ParsesTheCommandLine) {
    const char* argv[] = {"game",         "--width",      "450",         "--height",    "800",
                          "--headless",   "--frame-time", "0.016",       "--frames",    "120",
                          "--screenshot", "out.png",      "--resources", "/res",        "--data",
                          "/data",        "--lang",       "ru",          "--fullscreen"};
    DirectorOptions options;
    std::string error;
    ASSERT_TRUE(DirectorOptions::parse(static_cast<int>(std::size(argv)), argv, options, error)) << error;
    EXPECT_EQ(options.windowWidth, 450);
    EXPECT_EQ(options.windowHeight, 800);
    EXPECT_TRUE(options.headless);
    EXPECT_TRUE(options.fullscreen);
    EXPECT_DOUBLE_EQ(options.fixedFrameTime, 0.016);
    EXPECT_EQ(options.frames, 120);
    EXPECT_EQ(options.screenshot, "out.png");
    EXPECT_EQ(options.resources, "/res");
    EXPECT_EQ(options.data, "/data");
    EXPECT_EQ(options.language, "ru");
}

TEST(DirectorOptionsTest, RejectsBadArguments) {
    const std::vector<std::vector<const char*>> bad = {
        {"game", "--frames"},     {"game", "--frames", "ten"},  {"game", "--width", "-4"},
        {"game", "--width", "0"}, {"game", "--colour", "blue"}, {"game", "--frame-time", "1s"}};
    for (const auto& argv : bad) {
        DirectorOptions options;
        std::string error;
        EXPECT_FALSE(DirectorOptions::parse(static_cast<int>(argv.size()), argv.data(), options, error))
            << argv[1];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace mv
