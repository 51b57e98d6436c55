// The button widget driven by touches through the director: event sequences for taps, drags off,
// cancels, grey, disabled and hidden buttons, its looks, and handlers that remove the button.
#include <gtest/gtest.h>

#include <vector>

#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/HeadlessDriver.h"
#include "engine/InputEvent.h"
#include "engine/Log.h"
#include "engine/RecordingRenderer.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "engine/TouchListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/GreyLook.h"
#include "engine_test_support.h"

namespace mv {
namespace {

using Event = Button::Event;
using Events = std::vector<Event>;

// Touches at kCenter land on the button, which is placed there. kFarAway lies 180 to the right and
// 300 along y from it, which the tests count as off the button.
const Point kCenter{240.0f, 400.0f};
const Point kFarAway{420.0f, 700.0f};

// Each test gets its own driver, scene and button. What the button reports collects in `events_`,
// and what it lets through is counted in `touchesBehind_`, so a test can tell a touch that was
// taken from one that passed by.
class ButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogQuiet(true);
        // Must come before makeButton(), whose image paths are relative to this root.
        Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
        ASSERT_TRUE(driver_.ok());
        scene_ = Scene::create();
        button_ = makeButton();
        // Behind the button, to see which touches pass through.
        auto* behind = TouchListener::create();
        // Returning true claims the touch, so the count goes up once per touch that gets this far.
        behind->onBegan = [this](const Touch&) {
            ++touchesBehind_;
            return true;
        };
        scene_->addTouchListener(behind);
        scene_->addChild(button_);
        driver_.show(scene_);
    }

    // A round button at the centre whose events go to `events_`.
    Button* makeButton() {
        Button* button = Button::create("img/btn_round.png", "img/btn_round_press.png");
        button->setPosition(kCenter);
        // The lambda keeps its own copy of `button`, so each button checks that it is named as its
        // own sender. All buttons made here write to the same `events_`, so a test with several
        // must clear it between them.
        button->setTouchHandler([this, button](Button* sender, Event event) {
            EXPECT_EQ(sender, button);
            events_.push_back(event);
        });
        return button;
    }

    void cancelTouch() {
        // Only the type is set, and the event goes straight to the director. The other fields keep
        // their defaults, so the cancel names no position.
        InputEvent cancel;
        cancel.type = InputEvent::Type::TouchCancel;
        driver_.director().handleInput(cancel);
    }

    // Declared first, so it is built before the other members and destroyed after them.
    HeadlessDriver driver_{{RendererKind::Recording}};
    Scene* scene_ = nullptr;
    Button* button_ = nullptr;
    Events events_;
    int touchesBehind_ = 0;
};

// All cases press the same button, so each has to leave it released for the next one. Sliding off
// reports only Moved. Whether the touch ends as Ended or Cancelled depends on where the finger is
// when it lifts, which is why coming back still counts as a press.
TEST_F(ButtonTest, ReportsTheTouchSequence) {
    struct Case {
        const char* name;
        std::vector<Point> path;  // down at the first point, moves through the rest, up at the last
        Events expected;
    };
    const Point nearby = kCenter + Point(10.0f, -10.0f);
    const Case cases[] = {
        {"tap", {kCenter}, {Event::Began, Event::Ended}},
        {"slide within", {kCenter, nearby}, {Event::Began, Event::Moved, Event::Ended}},
        {"drag off", {kCenter, kFarAway}, {Event::Began, Event::Moved, Event::Cancelled}},
        {"drag off and back",
         {kCenter, kFarAway, nearby},
         {Event::Began, Event::Moved, Event::Moved, Event::Ended}},
        {"down elsewhere, up on it", {kFarAway, kCenter}, {}},
    };
    for (const Case& c : cases) {
        events_.clear();
        driver_.touchDown(c.path.front());
        // The first point was the touch down, so moves start at index 1. A tap has one point: the
        // loop is skipped and both down and up happen at kCenter.
        for (std::size_t i = 1; i < c.path.size(); ++i) {
            driver_.touchMove(c.path[i]);
        }
        driver_.touchUp(c.path.back());
        driver_.step();
        EXPECT_EQ(events_, c.expected) << c.name;
        EXPECT_FALSE(button_->isHighlighted()) << c.name;
    }
}

// The cancel closes the touch, so the lift that follows must add neither an Ended nor a second
// Cancelled.
TEST_F(ButtonTest, ACancelledTouchReportsCancelled) {
    driver_.touchDown(kCenter);
    cancelTouch();
    driver_.touchUp(kCenter);
    EXPECT_EQ(events_, (Events{Event::Began, Event::Cancelled}));
}

TEST_F(ButtonTest, APalmRestingElsewhereLeavesItsTapsAndASecondFingerOnItIsIgnored) {
    driver_.touchDown(kFarAway, 7);  // taken by the listener behind, not by the button
    driver_.tap(kCenter, 1);
    EXPECT_EQ(events_, (Events{Event::Began, Event::Ended}));
    events_.clear();
    driver_.touchDown(kCenter, 1);
    driver_.touchDown(kCenter, 2);
    driver_.touchUp(kFarAway, 2);  // a lift off the button, by the finger it did not take
    EXPECT_TRUE(button_->isHighlighted());
    driver_.touchUp(kCenter, 1);
    EXPECT_EQ(events_, (Events{Event::Began, Event::Ended}));
    driver_.touchUp(kFarAway, 7);
}

// Every case gets a fresh button in its own holder node, so one change cannot leak into the next.
// The holder also gives the last case a parent to hide without hiding the whole scene.
TEST_F(ButtonTest, OnlyAPressableButtonTakesTheTouch) {
    struct Case {
        const char* name;
        void (*change)(Button&);
    };
    const Case cases[] = {
        {"grey", [](Button& b) { b.setBright(false); }},
        {"disabled", [](Button& b) { b.setEnabled(false); }},
        {"hidden", [](Button& b) { b.setVisible(false); }},
        {"hidden parent", [](Button& b) { b.getParent()->setVisible(false); }},
    };
    // The fixture's button sits at the same point and would take the taps, leaving
    // `touchesBehind_` at 0.
    button_->removeFromParent();
    for (const Case& c : cases) {
        Node* holder = Node::create();
        Button* button = makeButton();
        holder->addChild(button);
        scene_->addChild(holder);
        c.change(*button);
        events_.clear();
        touchesBehind_ = 0;
        driver_.tap(kCenter);
        EXPECT_EQ(events_, Events{}) << c.name;
        // A button that cannot be pressed does not stand in the way of what lies behind it.
        EXPECT_EQ(touchesBehind_, 1) << c.name;
        holder->removeFromParent();
    }
}

// The events are read only after the lift, so this fixes their order but not whether Cancelled
// comes at the change to grey or at the lift.
TEST_F(ButtonTest, TurningGreyWhileHeldCancelsTheTouch) {
    driver_.touchDown(kCenter);
    button_->setBright(false);
    driver_.touchUp(kCenter);
    EXPECT_EQ(events_, (Events{Event::Began, Event::Cancelled}));
}

// The texture serials of the frame's quads, in drawing order.
std::vector<std::uint64_t> drawnTextures(const RecordingRenderer& recording) {
    std::vector<std::uint64_t> serials;
    for (const RecordedCommand& command : recording.frame()) {
        // Each quad command adds one serial, however many quads it holds.
        if (command.type == DrawCommand::Type::Quads) {
            serials.push_back(command.textureSerial);
        }
    }
    return serials;
}

TEST_F(ButtonTest, ShowsThePressedImageWhileTheFingerIsOnIt) {
    // Comparing serials works only if a sprite and a button made from the same path share one
    // texture.
    Ref<Texture> normal = Sprite::create("img/btn_round.png")->getTexture();
    Ref<Texture> pressed = Sprite::create("img/btn_round_press.png")->getTexture();
    const RecordingRenderer& recording = *driver_.recording();
    driver_.step();
    // Comparing the whole list also shows that nothing else is drawn, so below the pressed image
    // must replace the normal one and not lie over it.
    EXPECT_EQ(drawnTextures(recording), std::vector<std::uint64_t>{normal->serial()});
    driver_.touchDown(kCenter);
    driver_.step();
    EXPECT_TRUE(button_->isHighlighted());
    EXPECT_EQ(drawnTextures(recording), std::vector<std::uint64_t>{pressed->serial()});
    // The finger is still down here, so the normal look has to return on leaving the button,
    // before any lift.
    driver_.touchMove(kFarAway);
    driver_.step();
    EXPECT_EQ(drawnTextures(recording), std::vector<std::uint64_t>{normal->serial()});
    driver_.touchUp(kFarAway);
}

TEST_F(ButtonTest, GreyButtonsDrawInShadesOfGrey) {
    button_->setBright(false);
    driver_.step();
    const std::vector<std::uint64_t> serials = drawnTextures(*driver_.recording());
    ASSERT_EQ(serials.size(), 1u);
    // A different serial means the grey look has a texture of its own, apart from the colour one
    // in the cache.
    EXPECT_NE(serials[0], TextureCache::instance().get("img/btn_round.png")->serial());
    // The colour image is not grey, or the check would prove nothing.
    const Image& colour = TextureCache::instance().get("img/btn_round.png")->image();
    bool colourful = false;
    // Four bytes per pixel, colour first and alpha last. Writing the bound as i + 3 < size keeps
    // all four reads inside the buffer and also holds for an empty one.
    for (std::size_t i = 0; i + 3 < colour.pixels.size(); i += 4) {
        colourful = colourful || colour.pixels[i] != colour.pixels[i + 1] ||
                    colour.pixels[i + 1] != colour.pixels[i + 2];
    }
    EXPECT_TRUE(colourful);
    // Relies on the button's first child being the sprite that shows its image. If the order of
    // children changes, the cast gives null and the next line stops the test.
    const auto* image = dynamic_cast<Sprite*>(button_->getChildren().front());
    ASSERT_NE(image, nullptr);
    const Image& greyed = image->getTexture()->image();
    for (std::size_t i = 0; i + 3 < greyed.pixels.size(); i += 4) {
        // ASSERT stops at the first bad pixel, where EXPECT would report every one of them.
        ASSERT_EQ(greyed.pixels[i], greyed.pixels[i + 1]);
        ASSERT_EQ(greyed.pixels[i + 1], greyed.pixels[i + 2]);
        // Dimmed, not only colourless: the white face of the round button must not stay white.
        if (greyed.pixels[i + 3] == 255) {
            // Pressing luminance into 110 + luminance * 100 / 255 sends black to 110 and white to
            // 210. Only opaque pixels are held to these bounds, since fading by alpha makes the
            // others darker.
            ASSERT_LE(greyed.pixels[i], 210);
            ASSERT_GE(greyed.pixels[i], 110);
        }
    }
}

// One straight colour fading out along a row, as at the soft rim of a button.
constexpr std::uint8_t kRimAlphas[] = {255, 128, 32, 0};

// Writes a one-row PNG, one pixel for each entry of kRimAlphas, and returns its path. The save is
// checked with EXPECT because ASSERT cannot be used in a function that returns a value.
std::string softRimImage() {
    const std::string path = engine_test::scratchFolder() + "soft_rim.png";
    Image image{static_cast<int>(std::size(kRimAlphas)), 1, {}};
    for (std::uint8_t alpha : kRimAlphas) {
        image.pixels.insert(image.pixels.end(), {200, 100, 50, alpha});
    }
    EXPECT_TRUE(image.savePng(path));
    return path;
}

// The rim keeps its alpha and is the opaque pixel's grey faded with it, as an image loaded grey would
// be: greying the already faded colour and fading it again darkens the rim into a fringe. The opaque
// pixel is (200, 100, 50)'s grey: luminance 124, pressed into the middle greys as 110 + 124 * 100 / 255.
TEST_F(ButtonTest, GreyCopyOfASoftRimKeepsItsAlphaAndIsFadedOnce) {
    Button* button = Button::create(softRimImage());
    ASSERT_NE(button, nullptr);
    scene_->addChild(button);
    button->setBright(false);
    const Image& greyed = static_cast<Sprite*>(button->getChildren().front())->getTexture()->image();
    const Color4B opaque = greyed.at(0, 0);
    const int opaqueGrey = opaque.r;
    // 124 * 100 / 255 is 48 in whole numbers, and 110 + 48 = 158. The tolerance of 1 leaves room
    // for rounding.
    EXPECT_NEAR(opaqueGrey, 158, 1);
    EXPECT_EQ(opaque.g, opaque.r);
    EXPECT_EQ(opaque.b, opaque.r);
    EXPECT_EQ(opaque.a, 255);
    // Pixel 0 is the opaque reference, so the loop starts at the first faded one.
    for (int x = 1; x < greyed.width; ++x) {
        const Color4B pixel = greyed.at(x, 0);
        const std::uint8_t alpha = kRimAlphas[x];
        EXPECT_EQ(pixel.a, alpha);
        // Adding 127 rounds to the nearest value. With a grey of 158, alpha 128 gives 20351 / 255
        // = 79, alpha 32 gives 5183 / 255 = 20, and alpha 0 gives 0.
        EXPECT_NEAR(pixel.r, (opaqueGrey * alpha + 127) / 255, 1) << "alpha " << int{alpha};
    }
}

TEST_F(ButtonTest, GreyButtonsOfOneImageShareOneGreyCopy) {
    Button* other = Button::create("img/btn_round.png");
    other->setPosition(100.0f, 100.0f);
    scene_->addChild(other);
    button_->setBright(false);
    other->setBright(false);
    driver_.step();
    const std::vector<std::uint64_t> serials = drawnTextures(*driver_.recording());
    // Expects one quad command per button. Drawing both in a single command would fail here even
    // with a shared texture.
    ASSERT_EQ(serials.size(), 2u);
    EXPECT_EQ(serials[0], serials[1]);
}

// A picture shown with a button greys as the button does: one copy of an image, white and black pressed
// into the middle greys.
TEST_F(ButtonTest, PicturesGreyedWithAButtonShareItsGreyCopy) {
    button_->setBright(false);
    const Texture* drawn = static_cast<Sprite*>(button_->getChildren().front())->getTexture();
    EXPECT_EQ(greyTexture(*TextureCache::instance().get("img/btn_round.png")), drawn);
    EXPECT_EQ(greyColor(kWhite3B), (Color3B{210, 210, 210}));
    EXPECT_EQ(greyColor(kBlack3B), (Color3B{110, 110, 110}));
}

TEST_F(ButtonTest, TitleIsCentredAndFadesWithTheButton) {
    // Leaves the cloud button alone in the scene, so the quads counted below are all its own.
    button_->removeFromParent();
    ButtonStyle style;
    style.normalImage = "img/cloud.png";
    style.title = "Play";
    style.titleStyle.size = 36.0f;
    style.titleStyle.color = {0, 128, 255};
    Button* cloud = Button::create(style);
    ASSERT_NE(cloud->getTitleLabel(), nullptr);
    const Size size = cloud->getContentSize();
    EXPECT_FLOAT_EQ(cloud->getTitleLabel()->getPositionX(), size.width / 2);
    EXPECT_FLOAT_EQ(cloud->getTitleLabel()->getPositionY(), size.height / 2);
    cloud->getTitleLabel()->setPositionY(50.0f);
    cloud->setPosition(Point(240.0f, 150.0f));
    cloud->setOpacity(128);
    scene_->addChild(cloud);
    driver_.step();
    int quads = 0;
    for (const RecordedCommand& command : driver_.recording()->frame()) {
        for (const Quad& quad : command.quads) {
            // The opacity of 128 is set on the button only, so the title's quad passes only if it
            // takes on its parent's fading.
            EXPECT_LE(quad.topLeft.color.a, 128);
            ++quads;
        }
    }
    EXPECT_EQ(quads, 2);  // the cloud and its title
}

TEST_F(ButtonTest, TitleKeepsItsTextAndPlaceUnderANewStyleAndGreysWithTheButton) {
    button_->setTitleText("+");
    button_->getTitleLabel()->setPositionY(30.0f);
    LabelStyle style;
    style.size = 40.0f;
    style.color = {80, 80, 80};
    button_->setTitleStyle(style);
    // Fetched again because a new style may put another label in place of the old one; the test
    // does not rely on it being the same object.
    Label* title = button_->getTitleLabel();
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "+");
    EXPECT_FLOAT_EQ(title->getStyle().size, 40.0f);
    EXPECT_FLOAT_EQ(title->getPositionY(), 30.0f);
    EXPECT_EQ(title->getTextColor(), (Color3B{80, 80, 80}));

    // The first style's {80, 80, 80} is already grey and would pass the check below without any
    // greying, so a colourful one is needed.
    style.color = {0, 128, 255};
    button_->setTitleStyle(style);
    button_->setBright(false);
    const Color3B grey = button_->getTitleLabel()->getTextColor();
    EXPECT_EQ(grey.r, grey.g);
    EXPECT_EQ(grey.g, grey.b);
    button_->setBright(true);
    // The authored colour has to survive being grey, as it cannot be worked out again from the
    // grey.
    EXPECT_EQ(button_->getTitleLabel()->getTextColor(), (Color3B{0, 128, 255}));
}

// The button is removed while it is still delivering its own Ended event. The two frames
// afterwards must run without it, and the scene ends up empty because the button was its only
// child.
TEST_F(ButtonTest, AHandlerMayRemoveTheButton) {
    button_->setTouchHandler([](Button* sender, Event event) {
        if (event == Event::Ended) {
            sender->removeFromParent();
        }
    });
    driver_.tap(kCenter);
    driver_.step(2);
    EXPECT_TRUE(scene_->getChildren().empty());
}

}  // namespace
}  // namespace mv
