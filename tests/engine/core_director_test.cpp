// The director: the fixed-width view and its portrait play area, the fade through white, the loop's start,
// stop and end, and the command-line options.
#include <gtest/gtest.h>

#include <cstring>

#include "engine/Audio.h"
#include "engine/BasicActions.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/TouchListener.h"
#include "engine/ViewLayout.h"
#include "engine_test_support.h"

namespace mv {
namespace {

// Runs the director on a headless driver that records draw commands instead of showing them, and
// compares views, fades, frames and parsed options with numbers worked out by hand. A window size
// gives a view layout, the layout gives the play area in pixels, and touches travel the other way,
// from window fractions to design units. The view tests set the lowest visible height before they
// show a scene. The fade tests share a fixture with two scenes and a clock of 1/64 s, and scene
// changes take effect as frames are stepped. The last tests need no driver: they hand argument
// lists to the option parser.
TEST(DirectorView, VisibleHeightFollowsTheWindowsAspectAtFixedWidth) {
    setLogQuiet(true);
    struct Case {
        int width, height;
        float visibleHeight;
    };
    // The visible height is 480 times height over width: 450x800 gives 480 * 800 / 450 = 853.33.
    // Doubling both sides, as in 960x1600, leaves it at 800, so design units do not depend on the
    // pixel density.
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

TEST(DirectorView, WindowsWiderThanTheLowestHeightAllowsShowACentredPlayArea) {
    struct Case {
        Size window;
        float minHeight;
        float visibleHeight;
        PixelRect area;
    };
    // When 480 * height / width falls under the lowest height, the area keeps the full window
    // height and narrows. For 1280x720 the plain view would be 270 high, so the area becomes 720 *
    // 480 / 640 = 540 wide and starts at (1280 - 540) / 2 = 370. 600x800 meets 640 exactly and
    // gets no bands, 801x600 rounds its left edge of 175.5 down to 175, and a lowest height of 0
    // turns the bands off.
    const Case cases[] = {
        {{480, 800}, 640, 800.0f, {0, 0, 480, 800}},      {{600, 800}, 640, 640.0f, {0, 0, 600, 800}},
        {{1280, 720}, 640, 640.0f, {370, 0, 540, 720}},   {{1024, 768}, 640, 640.0f, {224, 0, 576, 768}},
        {{1920, 1080}, 640, 640.0f, {555, 0, 810, 1080}}, {{801, 600}, 640, 640.0f, {175, 0, 450, 600}},
        {{1280, 720}, 0, 270.0f, {0, 0, 1280, 720}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.window.width) + "x" + std::to_string(c.window.height));
        ViewLayout view(c.window, 480.0f, c.minHeight);
        EXPECT_FLOAT_EQ(view.visibleSize().width, 480.0f);
        EXPECT_NEAR(view.visibleSize().height, c.visibleHeight, 1e-3f);
        EXPECT_EQ(view.playArea(), c.area);
        // The area's corners and middle, as fractions of the window from its top-left corner.
        const float left = static_cast<float>(c.area.x) / c.window.width;
        // Fractions are of the whole window, bands included, so for 1280x720 the area spans
        // 370/1280 to 910/1280.
        const float right = static_cast<float>(c.area.x + c.area.width) / c.window.width;
        // Window fractions count y down from the top while design units count it up from the
        // bottom, so fraction 1 is design 0.
        engine_test::expectNear(view.toDesign({left, 1.0f}), {0.0f, 0.0f}, "bottom-left");
        engine_test::expectNear(view.toDesign({right, 0.0f}), {480.0f, c.visibleHeight}, "top-right");
        // The middle is taken from the area and not from the window: at 801x600 it lies at pixel
        // 400, half a pixel left of the window's own middle.
        engine_test::expectNear(view.toDesign({(left + right) / 2, 0.5f}), {240.0f, c.visibleHeight / 2},
                                "middle");
        engine_test::expectNear(view.toNormalised({480.0f, 0.0f}), {right, 1.0f}, "bottom-right, back");
        engine_test::expectNear(view.toNormalised({240.0f, c.visibleHeight / 2}), {(left + right) / 2, 0.5f},
                                "middle, back");
        // Both edges belong to the area, so a touch exactly on the border counts as inside.
        EXPECT_TRUE(view.inPlayArea({left, 0.5f}));
        EXPECT_TRUE(view.inPlayArea({right, 0.5f}));
        EXPECT_EQ(view.isLetterboxed(), c.area.width < c.window.width);
        // Without bands the area's edges are the window's edges and there is nothing beside them
        // to probe. The narrowest band here is 175 pixels of 801, so a step of 0.01 stays inside
        // the window.
        if (view.isLetterboxed()) {
            EXPECT_FALSE(view.inPlayArea({left - 0.01f, 0.5f}));
            EXPECT_FALSE(view.inPlayArea({right + 0.01f, 0.5f}));
        }
    }
}

TEST(DirectorView, AnEarlierVisibleSizeFitsWholeIntoAResizedDrawable) {
    struct Case {
        Size window, visible;
        PixelRect area;
        bool bands;
    };
    // The smaller of the two scales wins, so that the whole earlier view fits. 1280/480 is 2.67
    // but 720/800 is 0.9, which gives 432x720 starting at (1280 - 432) / 2 = 424. In the second
    // case the width decides with scale 1, and the 160 pixels left over split into 80 above and 80
    // below.
    const Case cases[] = {
        {{1280, 720}, {480, 800}, {424, 0, 432, 720}, true},  // beside
        {{480, 800}, {480, 640}, {0, 80, 480, 640}, true},    // above and below
        {{960, 1600}, {480, 800}, {0, 0, 960, 1600}, false},  // the same shape
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.window.width) + "x" + std::to_string(c.window.height));
        ViewLayout view = ViewLayout::fitting(c.window, c.visible);
        EXPECT_EQ(view.visibleSize(), c.visible);
        EXPECT_EQ(view.playArea(), c.area);
        EXPECT_EQ(view.isLetterboxed(), c.bands);
        const float left = static_cast<float>(c.area.x) / c.window.width;
        // The pixel area counts y from the bottom of the window, so its top edge has to be turned
        // round: 1 - (80 + 640) / 800 = 0.1 for the second case.
        const float top = 1.0f - static_cast<float>(c.area.y + c.area.height) / c.window.height;
        engine_test::expectNear(view.toDesign({left, top}), {0.0f, c.visible.height}, "top-left");
        engine_test::expectNear(view.toDesign({0.5f, 0.5f}), {240.0f, c.visible.height / 2}, "middle");
        engine_test::expectNear(view.toNormalised({0.0f, c.visible.height}), {left, top}, "top-left, back");
        // Holds for the second case alone, where the point at 0.09 of the height lies in the upper
        // band.
        if (top > 0.0f) {
            EXPECT_FALSE(view.inPlayArea({0.5f, top - 0.01f})) << "the band above";
        }
    }
}

// Edges the screen's shape hides are left to bands: a phone's notch and home bar shorten a portrait
// view, a landscape notch moves the play area only when it would reach under it.
TEST(DirectorView, ThePlayAreaKeepsClearOfTheScreensHiddenEdges) {
    struct Case {
        const char* what;
        Size window;
        // In the order left, top, right, bottom, in window pixels.
        SafeInsets insets;
        float visibleHeight;
        PixelRect area;
    };
    // A portrait view loses height: 2220 - 141 - 102 = 1977 pixels at 1080/480 pixels a unit make
    // 878.67 units. Fractional insets round up, 140.2 to 141 and 101.5 to 102, so no hidden pixel
    // is used. In landscape the home bar leaves 1017 pixels, hence a width of 1017 * 480 / 640,
    // about 763. The 600 pixel notch pushes the area from its centred 345 to 600, where it still
    // ends at 1410 of 1500.
    const Case cases[] = {
        {"portrait, notch and home bar",
         {1080, 2220},
         {0, 141, 0, 102},
         986.67f * 1977.0f / 2220.0f,
         {0, 102, 1080, 1977}},
        {"portrait, fractional insets",
         {1080, 2220},
         {0, 140.2f, 0, 101.5f},
         480.0f * 1977.0f / 1080.0f,
         {0, 102, 1080, 1977}},
        {"landscape, centred between the notches, above the home bar",
         {2220, 1080},
         {141, 0, 141, 63},
         640.0f,
         {728, 63, 763, 1017}},
        {"landscape, area pushed beside a notch", {1500, 1080}, {600, 0, 0, 0}, 640.0f, {600, 0, 810, 1080}},
        {"none", {1280, 720}, {}, 640.0f, {370, 0, 540, 720}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ViewLayout view(c.window, 480.0f, 640.0f, c.insets);
        EXPECT_NEAR(view.visibleSize().height, c.visibleHeight, 0.01f);
        EXPECT_EQ(view.playArea(), c.area);
        EXPECT_EQ(view.safeInsets(), c.insets);
        const float left = static_cast<float>(c.area.x) / c.window.width;
        // The bottom inset is already part of the area's y, so for the first case this comes to
        // 141/2220, the lower end of the notch.
        const float top = 1.0f - static_cast<float>(c.area.y + c.area.height) / c.window.height;
        engine_test::expectNear(view.toDesign({left, top}), {0.0f, view.visibleSize().height}, "top-left");
        engine_test::expectNear(view.toNormalised({0.0f, view.visibleSize().height}), {left, top},
                                "and back");
        // Half the inset lies well inside the hidden strip: 70.5 pixels down for an inset of 141.
        if (c.insets.top > 0.0f) {
            EXPECT_FALSE(view.inPlayArea({0.5f, c.insets.top / c.window.height / 2.0f})) << "under the notch";
        }
    }
    // A scene laid out before the notch was known fits whole into what is left.
    ViewLayout fitted = ViewLayout::fitting({1080, 2220}, {480, 986.67f}, {0, 141, 0, 102});
    // The height decides the scale: 1977 / 986.67 is about 2.004, so 480 units take 962 pixels,
    // with (1080 - 962) / 2 = 59 left on either side.
    EXPECT_EQ(fitted.playArea(), (PixelRect{59, 102, 962, 1977}));
}

// A portrait window maps a click exactly as the plain fixed-width view always did.
TEST(DirectorView, PortraitWindowsMapTouchesAsBefore) {
    // The view is 853.33 units high, above the lowest height of 640, so no bands come in.
    ViewLayout view({450.0f, 800.0f}, 480.0f, 640.0f);
    for (Point at : {Point{0.1f, 0.2f}, Point{0.33f, 0.77f}, Point{0.999f, 0.001f}}) {
        Point design = view.toDesign(at);
        // Compared for equality and not for nearness: even a regrouping of the arithmetic that
        // changes the last bit of a float fails here.
        EXPECT_EQ(design.x, at.x * 480.0f);
        EXPECT_EQ(design.y, (1.0f - at.y) * (480.0f * (800.0f / 450.0f)));
    }
}

// A node far wider than the view, claiming every touch it is asked about: only touches that begin in
// the play area reach it, at design units, and the moves of a touch begun in a band do not either.
TEST(DirectorView, TouchesReachTheSceneThroughTheLetterboxAndNotFromTheBands) {
    setLogQuiet(true);
    HeadlessDriver driver({RendererKind::Recording, 1280, 720});
    ASSERT_TRUE(driver.ok());
    Director& director = driver.director();
    // Has to come before the scene is created and shown, since scenes take the visible size of the
    // moment.
    director.setMinVisibleHeight(640.0f);
    Scene* scene = Scene::create();
    std::vector<std::string> log;
    // One decimal is enough to tell the points apart and hides the rounding of the mapping, so the
    // log can be compared as plain text. The listeners hold copies of this lambda, but they all
    // write to the one log it refers to.
    auto note = [&log](const char* phase, const Touch& touch) {
        char line[64];
        std::snprintf(line, sizeof(line), "%s %.1f %.1f", phase, touch.getLocation().x,
                      touch.getLocation().y);
        log.push_back(line);
    };
    auto* listener = TouchListener::create();
    // Returning true claims the touch, without which its later phases would not be expected here.
    listener->onBegan = [note](const Touch& touch) {
        note("began", touch);
        return true;
    };
    listener->onMoved = [note](const Touch& touch) { note("moved", touch); };
    listener->onEnded = [note](const Touch& touch) { note("ended", touch); };
    scene->addTouchListener(listener);
    driver.show(scene);
    EXPECT_EQ(driver.recording()->target().playArea, (PixelRect{370, 0, 540, 720}));
    EXPECT_EQ(director.getVisibleSize(), (Size{480.0f, 640.0f}));

    // The area covers pixels 370 to 910, so 369 and 911 lie just outside it, and 0 and 1279 are
    // the outermost columns of the window.
    for (Point band :
         {Point{369.0f, 360.0f}, Point{0.0f, 0.0f}, Point{911.0f, 700.0f}, Point{1279.0f, 1.0f}}) {
        Point normalised{band.x / 1280.0f, band.y / 720.0f};
        director.handleWindowInput({InputEvent::Type::TouchDown, 0, normalised});
        // The move and the release land in the middle of the play area on purpose: where a touch
        // began decides, not where it goes.
        director.handleWindowInput({InputEvent::Type::TouchMove, 0, {0.5f, 0.5f}});
        director.handleWindowInput({InputEvent::Type::TouchUp, 0, {0.5f, 0.5f}});
    }
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty log.
    EXPECT_TRUE(log.empty()) << log.front();
    // 1.125 pixels a unit: (370 + 1.125 x, 720 - 1.125 y).
    driver.tapWindowPixel({370.0f + 1.125f * 40.0f, 720.0f - 1.125f * 600.0f});
    // The tap lands on pixel (415, 45), which is (45 / 1.125, 675 / 1.125) = (40, 600) in design
    // units. A tap is a press and a release, so no move is logged between them.
    EXPECT_EQ(log, (std::vector<std::string>{"began 40.0 600.0", "ended 40.0 600.0"}));
    // Zero is the setting without bands.
    director.setMinVisibleHeight(0.0f);
}

// Maximising a portrait window on a landscape screen: the running scene stays whole and clickable at
// its own size, between bands; the next scene takes the portrait play area of the new window.
TEST(DirectorView, AWindowResizedUnderASceneShowsItWholeUntilTheNextScene) {
    setLogQuiet(true);
    HeadlessDriver driver({RendererKind::Recording, 480, 800});
    ASSERT_TRUE(driver.ok());
    Director& director = driver.director();
    director.setMinVisibleHeight(640.0f);
    Scene* scene = Scene::create();
    // A point outside the view, so a click that never arrives cannot pass for one that does.
    Point touched{-1.0f, -1.0f};
    auto* listener = TouchListener::create();
    listener->onBegan = [&touched](const Touch& touch) {
        touched = touch.getLocation();
        return true;
    };
    scene->addTouchListener(listener);
    driver.show(scene);

    director.setDrawablePixels({1280.0f, 720.0f});
    // The new area reaches the recorded target with the next frame drawn, so one has to run before
    // the checks.
    driver.step();
    EXPECT_EQ(driver.recording()->target().playArea, (PixelRect{424, 0, 432, 720}));
    // Two sizes are in force until the next scene: the layout keeps the 800 units the running
    // scene was built for, while the director already reports the 640 a new scene will get.
    EXPECT_EQ(director.getViewLayout().visibleSize(), (Size{480.0f, 800.0f}));
    EXPECT_EQ(director.getVisibleSize(), (Size{480.0f, 640.0f}));
    // 0.9 pixels a unit from pixel 424: the scene's top right corner is where it is drawn.
    driver.tapWindowPixel({424.0f + 0.9f * 470.0f, 720.0f - 0.9f * 790.0f});
    engine_test::expectNear(touched, {470.0f, 790.0f}, "a click on the resized scene");

    // The new scene is created after the resize and so is laid out for 640 units, which brings the
    // area from 432 to 540 pixels wide.
    driver.show(Scene::create());
    EXPECT_EQ(driver.recording()->target().playArea, (PixelRect{370, 0, 540, 720}));
    director.setMinVisibleHeight(0.0f);
}

// 1/64 s frames are exact in binary, so the half-way frame is exactly frame 16 of a 0.5 s fade.
class FadeTest : public ::testing::Test {
protected:
    // A fatal failure in here makes the framework skip the test body, so no test goes on with a
    // driver that did not start.
    void SetUp() override {
        setLogQuiet(true);
        ASSERT_TRUE(driver_.ok());
        // Both scenes show the same image, which the texture test relies on: that texture has to
        // survive the change of scenes.
        std::string image = engine_test::solidImage("fade_red", 8, 8, {255, 0, 0, 255});
        oldScene_ = Scene::create();
        oldScene_->addChild(Sprite::create(image), 0, "old");
        newScene_ = Scene::create();
        newScene_->addChild(Sprite::create(image), 0, "new");
        // The old scene has to be running first, or there would be nothing to fade out of.
        driver_.show(oldScene_);
    }

    // The scene drawn and the white overlay's alpha (0 when there is none) of the last frame.
    [[nodiscard]] std::pair<std::string, float> drawn() const {
        const auto& frame = driver_.recording()->frame();
        // The first command belongs to the scene's only sprite, and its owner is the name given in
        // SetUp, so it tells which scene was drawn.
        std::string scene = frame.empty() ? "" : frame.front().owner;
        float white = 0.0f;
        // The overlay is drawn over the scene and is therefore the last command. A single command
        // is the scene on its own, and white stays 0.
        if (frame.size() > 1 && frame.back().type == DrawCommand::Type::Custom) {
            // One vertex is read as seven floats, with red at index 3 and alpha at index 6. A
            // change of the overlay's vertex layout has to be followed here.
            float vertex[7];
            std::memcpy(vertex, frame.back().vertices.data(), sizeof(vertex));
            EXPECT_FLOAT_EQ(vertex[3], vertex[6]);  // white, premultiplied: r == alpha
            white = vertex[6];
        }
        return {scene, white};
    }

    HeadlessDriver driver_{{RendererKind::Recording, 480, 800, 1.0 / 64.0}};
    // These references keep both scenes alive after the director has let go of them, so a test can
    // still ask whether they run.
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
    // The fade lasts 0.5 * 64 = 32 frames. White is n / 16 up to frame 16 and (32 - n) / 16 after
    // it: frame 8 gives 0.5, frame 31 gives 1/16. The scenes change places at full white, where
    // the swap cannot be seen.
    const Sample samples[] = {{1, "old", 1.0f / 16.0f}, {8, "old", 0.5f},  {15, "old", 15.0f / 16.0f},
                              {16, "new", 1.0f},        {24, "new", 0.5f}, {31, "new", 1.0f / 16.0f}};
    int frame = 0;
    for (const Sample& sample : samples) {
        // Steps the difference from the last sample, 7 frames from 1 to 8, so the samples have to
        // stay in rising order.
        driver_.step(sample.frame - frame);
        frame = sample.frame;
        auto [scene, white] = drawn();
        EXPECT_EQ(scene, sample.scene) << "frame " << frame;
        // The tolerance is one step of an 8-bit alpha.
        EXPECT_NEAR(white, sample.white, 1.0f / 255.0f) << "frame " << frame;
        // Together with the next line: exactly one of the two scenes runs at any sampled frame,
        // and the handover falls on frame 16.
        EXPECT_EQ(oldScene_->isRunning(), frame < 16) << "frame " << frame;
        EXPECT_EQ(newScene_->isRunning(), frame >= 16) << "frame " << frame;
    }
    // Frame 32 ends the fade: the overlay is gone, not merely transparent, and the director no
    // longer reports a transition.
    driver_.step();
    EXPECT_EQ(drawn(), (std::pair<std::string, float>{"new", 0.0f}));
    EXPECT_FALSE(driver_.director().isInTransition());
    EXPECT_EQ(driver_.director().getRunningScene(), newScene_.get());
}

TEST_F(FadeTest, ASceneChangeDropsTexturesOnlyTheOldSceneShowed) {
    std::string onlyOld = engine_test::solidImage("fade_only_old", 4, 4, {0, 0, 255, 255});
    oldScene_->addChild(Sprite::create(onlyOld));
    driver_.step();
    // Counted while the old scene still shows both images, so the change is expected to take away
    // exactly one.
    std::size_t loaded = TextureCache::instance().size();
    // The fixture's own reference would keep the old scene and its sprites alive, and with them
    // the use of the texture.
    oldScene_.reset();
    driver_.director().replaceScene(newScene_);
    driver_.step();
    EXPECT_EQ(TextureCache::instance().size(), loaded - 1);  // the red one is shared and stays
}

TEST_F(FadeTest, PlainReplaceSwitchesOnTheNextFrame) {
    driver_.director().replaceScene(newScene_);
    // replaceScene without a duration only notes the change. The running scene stays until the
    // next frame, so code that asks for a change can finish its work in the old scene.
    EXPECT_EQ(driver_.director().getRunningScene(), oldScene_.get());
    driver_.step();
    EXPECT_EQ(drawn(), (std::pair<std::string, float>{"new", 0.0f}));
    EXPECT_FALSE(oldScene_->isRunning());
}

TEST_F(FadeTest, ASecondChangeDuringAFadeCompletesTheFirst) {
    driver_.director().replaceScene(newScene_, 0.5f);
    // Frame 4 of 32 is well before the swap at 16, so the new scene has not entered yet.
    driver_.step(4);
    Ref<Scene> third = Scene::create();
    driver_.director().replaceScene(third, 0.5f);
    // The second request finishes the first at once, without a frame in between: the new scene
    // enters so that it can be the one the second fade leaves.
    EXPECT_TRUE(newScene_->isRunning());
    // More than the 32 frames the second fade needs.
    driver_.step(40);
    EXPECT_EQ(driver_.director().getRunningScene(), third.get());
    EXPECT_FALSE(newScene_->isRunning());
}

// A scene that says its phrase as it enters, as the game's scenes do.
class SpeakingScene : public Scene {
public:
    static SpeakingScene* create() {
        auto* scene = new SpeakingScene();
        return adopt(scene, scene->init());
    }
    // The phrase starts on entering and not on creation, so under a fade it is first heard at the
    // half-way frame.
    void onEnter() override {
        Scene::onEnter();
        Audio::instance().playPhrase({"voice/en/end-great.mp3"});
    }
};

// The silent device plays at the pace of a sound card: a phrase outlasts the few frames below.
TEST_F(FadeTest, ASceneChangeCutsThePhraseAtOnceAndAgainWhenTheOldSceneLeaves) {
    // The phrases name files relative to the resource root, so it has to be set before the first
    // one is played.
    Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
    Audio& audio = Audio::instance();
    ASSERT_TRUE(audio.isAvailable());
    const std::vector<std::string> prompt = {"voice/en/lead-find_the_clock_that_shows.mp3",
                                             "voice/en/end-three.mp3"};
    ASSERT_TRUE(audio.playPhrase(prompt));
    Ref<SpeakingScene> speaking = SpeakingScene::create();
    driver_.director().replaceScene(speaking, 0.5f);
    EXPECT_FALSE(audio.isPhrasePlaying()) << "the way out cuts the old scene's words";

    // Still the old scene's, half-way through the fade: cut when it leaves, and the new scene speaks.
    driver_.step(8);
    ASSERT_TRUE(audio.playPhrase(prompt));
    // Taken after the prompt was asked for again, so the one request more can only be the new
    // scene's.
    int asked = audio.phraseRequests();
    driver_.step(8);
    EXPECT_TRUE(speaking->isRunning());
    EXPECT_EQ(audio.phraseRequests(), asked + 1);
    EXPECT_EQ(audio.lastPhrase(), std::vector<std::string>{"voice/en/end-great.mp3"});
    // Shows the order at the handover: the old words are cut before the new scene enters. The
    // other way round, the cut would silence the phrase just begun.
    EXPECT_TRUE(audio.isPhrasePlaying()) << "the new scene's own words go on";

    // The next scene says nothing, so silence after the change means that the leaving scene's
    // phrase was cut.
    driver_.director().replaceScene(newScene_);
    driver_.step();
    EXPECT_FALSE(audio.isPhrasePlaying());
}

TEST_F(FadeTest, AStoppedLoopRunsNothingUntilStartedAndEndStopsRun) {
    Director& director = driver_.director();
    director.stopAnimation();
    std::uint64_t frames = director.getFrameCount();
    driver_.step(5);
    EXPECT_EQ(director.getFrameCount(), frames);
    director.startAnimation();
    driver_.step(5);
    // Exactly five more: the steps asked for while the loop was stopped are dropped, not caught up
    // with later.
    EXPECT_EQ(director.getFrameCount(), frames + 5);
    director.end();
    // A loop that has been ended does not wait for a window event or a frame, and its exit code is
    // 0.
    EXPECT_EQ(director.run(), 0);  // returns at once
}

// The picture tools run frames undrawn: the scene still moves, and a screenshot draws it on its own.
TEST(DirectorFrames, UndrawnFramesStillUpdateAndScreenshotsDraw) {
    setLogQuiet(true);
    HeadlessDriver::Settings settings;
    settings.renderer = RendererKind::Recording;
    settings.drawFrames = false;
    HeadlessDriver driver(settings);
    ASSERT_TRUE(driver.ok());
    Scene* scene = Scene::create();
    Sprite* sprite = Sprite::create(engine_test::solidImage("undrawn", 4, 4, {255, 0, 0, 255}));
    sprite->runAction(MoveTo::create(0.5f, {100.0f, 0.0f}));
    scene->addChild(sprite);
    driver.show(scene);
    // Twice the length of the move, so the sprite has to stand exactly at its goal and not near
    // it.
    driver.advance(1.0f);
    EXPECT_FLOAT_EQ(sprite->getPosition().x, 100.0f);
    // Frames are counted whether or not they were drawn, so this number says nothing about
    // drawing.
    EXPECT_EQ(driver.director().getFrameCount(), 61u);
    EXPECT_TRUE(driver.recording()->frame().empty());
    (void)driver.screenshot();
    // The one command is the sprite, drawn by the screenshot itself, as no earlier frame recorded
    // anything.
    EXPECT_EQ(driver.recording()->frame().size(), 1u);
}

TEST(DirectorOptionsTest, ParsesTheCommandLine) {
    // As for main, the first entry is the program's name. The switches without a value stand once
    // between other options and once at the end, so neither may swallow the word after it or ask
    // for one.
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
    // Compared as a double: a value that had passed through a float on the way would differ.
    EXPECT_DOUBLE_EQ(options.fixedFrameTime, 0.016);
    EXPECT_EQ(options.frames, 120);
    EXPECT_EQ(options.screenshot, "out.png");
    EXPECT_EQ(options.resources, "/res");
    EXPECT_EQ(options.data, "/data");
    EXPECT_EQ(options.language, "ru");
}

TEST(DirectorOptionsTest, HelpIsAskedByEitherSpellingAnywhere) {
    // Help is found after another option and its value too, but only as a whole word: --helpful, a
    // bare help and -help with one dash all count as something else.
    const struct {
        std::vector<const char*> argv;
        bool asks;
    } cases[] = {
        {{"game"}, false},
        {{"game", "--help"}, true},
        {{"game", "--data", "/data", "-h"}, true},
        {{"game", "--helpful", "help", "-help"}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DirectorOptions::asksForHelp(static_cast<int>(c.argv.size()), c.argv.data()), c.asks)
            << c.argv.back();
    }
}

TEST(DirectorOptionsTest, RejectsBadArguments) {
    // An option without its value, a word where a number belongs, a size that is not positive, an
    // unknown option, a number with a unit stuck to it, and empty values for the options that take
    // text.
    const std::vector<std::vector<const char*>> bad = {
        {"game", "--frames"},     {"game", "--frames", "ten"},  {"game", "--width", "-4"},
        {"game", "--width", "0"}, {"game", "--colour", "blue"}, {"game", "--frame-time", "1s"},
        {"game", "--data", ""},   {"game", "--resources", ""},  {"game", "--screenshot", ""},
        {"game", "--lang", ""}};
    for (const auto& argv : bad) {
        // Made anew for each list, so neither options nor an error text can carry over from the
        // one before.
        DirectorOptions options;
        std::string error;
        EXPECT_FALSE(DirectorOptions::parse(static_cast<int>(argv.size()), argv.data(), options, error))
            << argv[1];
        // A refusal has to come with a text, as the return value alone does not tell the user
        // which argument was wrong.
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace mv
