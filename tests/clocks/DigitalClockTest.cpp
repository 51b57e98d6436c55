// The digital clock driven by real touches: its digits and tints, stepping and holding its buttons,
// wrapping, dimmed and hidden buttons, and the tap mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClockScene.h"
#include "clocks/DigitalClock.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/ui/Button.h"

namespace {

// Plays touches at fixed points of a headless scene and checks what the digital clock makes of
// them: its time, its digit textures and tints, and the reports of its two callbacks. The fixture
// places a clock at the centre, records its moves and presses, and forwards each frame's time to
// it, so holds can be followed frame by frame. Pressing steps the time at once and further steps
// need frames to run, so a test has to step the driver between touch down and touch up to see a
// repeat.
constexpr mv::Point kCentre{240.0f, 400.0f};
// The hour buttons lie left of the centre and the minute buttons right of it. These points fit a
// clock at scale 1 only, as the offsets are not scaled.
const mv::Point kHourPlus = kCentre + mv::Point(-DigitalClock::kButtonX, DigitalClock::kButtonY);
const mv::Point kHourMinus = kCentre + mv::Point(-DigitalClock::kButtonX, -DigitalClock::kButtonY);
const mv::Point kMinutePlus = kCentre + mv::Point(DigitalClock::kButtonX, DigitalClock::kButtonY);
const mv::Point kMinuteMinus = kCentre + mv::Point(DigitalClock::kButtonX, -DigitalClock::kButtonY);

struct Moved {
    int minuteDelta, hourDelta;
    bool finished;
    bool operator==(const Moved&) const = default;
};

class DigitalClockTest : public ::testing::Test {
protected:
    DigitalClockTest() {
        world.layer->addChild(clocktest::FrameForwarder::create([this](float dt) {
            if (current) {
                current->update(dt);
            }
        }));
    }

    DigitalClock* makeClock(int hour, int minute, float scale = 1.0f) {
        DigitalClock* clock = world.place(DigitalClock::create(), kCentre, scale);
        current = clock;
        clock->setTime(hour, minute);
        // Set after the first setTime, so the vectors hold only what the test itself brings about.
        clock->setMovedCallback([this](int m, int h, bool finished) { moves.push_back({m, h, finished}); });
        clock->setPressedCallback([this](int m, int h) { presses.emplace_back(m, h); });
        return clock;
    }

    // No frame runs between down and up, so a press gives a single step and can never reach the
    // repeat.
    void press(mv::Point button) {
        world.driver.touchDown(button);
        world.driver.touchUp(button);
    }

    // The hour comes first here, the reverse of the pairs in presses, and both have the same type,
    // so the compiler will not catch a mix-up.
    static std::pair<int, int> timeOf(const Clock* clock) {
        int hour = -1;
        int minute = -1;
        clock->getTime(hour, minute);
        return {hour, minute};
    }

    static std::string digitsOf(DigitalClock* clock) {
        std::string shown;
        for (const char* name : {"h_0", "h_1", "m_0", "m_1"}) {
            auto* digit = static_cast<mv::Sprite*>(clock->getChildByName(name));
            for (int d = 0; d <= 9; ++d) {
                // Reads a digit by finding which cached texture the sprite holds. A sprite with
                // none of the ten adds nothing, so the string comes out shorter than four and the
                // comparison fails.
                if (digit->getTexture() ==
                    mv::TextureCache::instance().get("img/d_" + std::to_string(d) + ".png")) {
                    shown += std::to_string(d);
                }
            }
        }
        return shown;
    }

    clocktest::ClockScene world;
    mv::Ref<DigitalClock> current;  // the clock the layer forwards its frames to
    std::vector<Moved> moves;
    std::vector<std::pair<int, int>> presses;  // (minute, hour), as the callback hands them
};

TEST_F(DigitalClockTest, DigitsShowTheTwentyFourHourTime) {
    // An hour and a minute below ten show that both are padded with a zero.
    DigitalClock* clock = makeClock(7, 5);
    EXPECT_EQ(digitsOf(clock), "0705");
    clock->setTime(19, 30);
    EXPECT_EQ(digitsOf(clock), "1930");
    clock->setTime(0, 0);
    EXPECT_EQ(digitsOf(clock), "0000");
}

TEST_F(DigitalClockTest, HighlightsTintTheDigitsRedOrGrey) {
    DigitalClock* clock = makeClock(12, 0);
    const mv::Color3B red{255, 0, 0};
    const mv::Color3B grey{100, 100, 100};
    // The last two arguments choose the red pair, hours and then minutes; the pair not chosen
    // turns grey.
    clock->setView(DigitalClockView::NoButtons, false, true);
    EXPECT_EQ(clock->getChildByName("h_0")->getColor(), grey);
    EXPECT_EQ(clock->getChildByName("h_1")->getColor(), grey);
    EXPECT_EQ(clock->getChildByName("m_0")->getColor(), red);
    EXPECT_EQ(clock->getChildByName("m_1")->getColor(), red);
    clock->setView(DigitalClockView::NoButtons, true, false);
    EXPECT_EQ(clock->getChildByName("h_1")->getColor(), red);
    EXPECT_EQ(clock->getChildByName("m_0")->getColor(), grey);
}

TEST_F(DigitalClockTest, HoldingMinutePlusFromTenFiftyEight) {
    DigitalClock* clock = makeClock(10, 58);
    world.driver.touchDown(kMinutePlus);
    EXPECT_EQ(timeOf(clock), std::make_pair(10, 59)) << "the first step comes at once";
    // The waits add up to 0.78, 0.81 and 0.99 s, which fall on either side of the steps due at 0.8
    // and 0.95 s and stay short of the one at 1.1 s.
    world.driver.advance(0.78f);
    EXPECT_EQ(timeOf(clock), std::make_pair(10, 59)) << "47 frames are short of 0.8 s";
    world.driver.advance(0.03f);
    EXPECT_EQ(timeOf(clock), std::make_pair(11, 0)) << "the second after 0.8 s";
    world.driver.advance(0.18f);
    EXPECT_EQ(timeOf(clock), std::make_pair(11, 1)) << "then every 0.15 s";
    world.driver.touchUp(kMinutePlus);
    // Each step is reported with both deltas zero, even though the minute changed, so a listener
    // has to read the new time from the clock. The last entry is the finish on the lift.
    EXPECT_EQ(moves, (std::vector<Moved>{{0, 0, false}, {0, 0, false}, {0, 0, false}, {0, 0, true}}));
    world.driver.advance(1.0f);
    EXPECT_EQ(timeOf(clock), std::make_pair(11, 1)) << "released: no more steps";
    EXPECT_EQ(digitsOf(clock), "1101");
}

TEST_F(DigitalClockTest, HeldButtonStepsOnTheExactFramesAtSixtyFramesASecond) {
    DigitalClock* clock = makeClock(10, 58);
    world.driver.touchDown(kMinutePlus);
    std::vector<int> stepFrames;
    // Taken after the touch, so the immediate step to 10:59 is not counted among the frames.
    std::pair<int, int> shown = timeOf(clock);
    for (int frame = 1; frame <= 66; ++frame) {
        world.driver.step();
        if (timeOf(clock) != shown) {
            stepFrames.push_back(frame);
            shown = timeOf(clock);
        }
    }
    world.driver.touchUp(kMinutePlus);
    // At sixty frames a second 0.8 s is frame 48, and each further 0.15 s adds nine frames.
    EXPECT_EQ(stepFrames, (std::vector<int>{48, 57, 66})) << "0.8 s, 0.95 s and 1.1 s after the press";
    EXPECT_EQ(timeOf(clock), std::make_pair(11, 2));
}

TEST_F(DigitalClockTest, StepsWrapTheDay) {
    struct Case {
        int hour, minute;
        mv::Point button;
        std::pair<int, int> time;
    };
    // Minute steps carry into the hour both ways, 0:00 back to 23:59 and 9:59 on to 10:00, while
    // hour steps wrap at midnight and keep the minute.
    const Case cases[] = {
        {0, 30, kHourMinus, {23, 30}}, {0, 0, kMinuteMinus, {23, 59}}, {23, 59, kMinutePlus, {0, 0}},
        {23, 15, kHourPlus, {0, 15}},  {9, 59, kMinutePlus, {10, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute);
        DigitalClock* clock = makeClock(c.hour, c.minute);
        press(c.button);
        EXPECT_EQ(timeOf(clock), c.time);
        // The next clock stands at the same point, so this one must leave the layer or two clocks
        // would lie under the touch.
        clock->removeFromParent();
    }
}

TEST_F(DigitalClockTest, SlidingOffTheButtonStopsTheRepeat) {
    DigitalClock* clock = makeClock(5, 0);
    world.driver.touchDown(kHourPlus);
    // The finger moves 200 units away and lifts there. The step made on the press stays, 5:00 to
    // 6:00, and the finish is reported although the lift is off the button.
    world.driver.touchMove(kHourPlus + mv::Point(0, 200));
    world.driver.touchUp(kHourPlus + mv::Point(0, 200));
    world.driver.advance(2.0f);
    EXPECT_EQ(timeOf(clock), std::make_pair(6, 0));
    EXPECT_EQ(moves.back(), (Moved{0, 0, true}));
}

TEST_F(DigitalClockTest, DimmedControlsLookGreyAndChangeNothing) {
    DigitalClock* clock = makeClock(8, 20);
    clock->setControlsTouchEnabled(false);
    for (mv::Node* child : clock->getChildren()) {
        // The digits are children of the clock too, so the cast picks out the buttons alone.
        if (auto* button = dynamic_cast<mv::Button*>(child)) {
            EXPECT_FALSE(button->isBright());
        }
    }
    for (mv::Point button : {kHourPlus, kHourMinus, kMinutePlus, kMinuteMinus}) {
        press(button);
    }
    EXPECT_EQ(timeOf(clock), std::make_pair(8, 20));
    // Not even a finish is reported for the four presses.
    EXPECT_TRUE(moves.empty());
}

TEST_F(DigitalClockTest, DimmingWhileHeldEndsTheRepeat) {
    DigitalClock* clock = makeClock(8, 20);
    world.driver.touchDown(kMinutePlus);
    clock->setControlsTouchEnabled(false);
    world.driver.advance(2.0f);
    world.driver.touchUp(kMinutePlus);
    EXPECT_EQ(timeOf(clock), std::make_pair(8, 21));
    // One finish for the whole hold: dimming and the later lift must not each report one.
    EXPECT_EQ(moves, (std::vector<Moved>{{0, 0, false}, {0, 0, true}}));
}

TEST_F(DigitalClockTest, ListenerMayTakeTheClockAwayWhenTheHoldEnds) {
    DigitalClock* clock = makeClock(8, 20);
    // Emptied first, so the forwarder has no clock to update in the frame that runs after the
    // listener has removed it. The step on the press needs no frame, so the touch still works.
    current.reset();
    bool removed = false;
    // Replaces the recording callback from makeClock, so moves stays empty in this test.
    clock->setMovedCallback([clock, &removed](int, int, bool finished) {
        if (finished) {
            clock->removeFromParent();
            removed = true;
        }
    });
    world.driver.touchDown(kHourPlus);
    world.driver.touchUp(kHourPlus);
    world.driver.step();
    EXPECT_TRUE(removed);
    EXPECT_EQ(world.layer->getChildrenCount(), 1u) << "only the frame forwarder is left";
}

TEST_F(DigitalClockTest, HiddenButtonsCannotBePressed) {
    struct Case {
        DigitalClockView view;
        // The second time includes the first press, as both go to the same clock: with all buttons
        // 1:01 becomes 2:01 and then 2:02, and with the hour buttons alone it stays at 2:01.
        std::pair<int, int> afterHourPlus, afterMinutePlus;
    };
    const Case cases[] = {
        {DigitalClockView::NoButtons, {1, 1}, {1, 1}},
        {DigitalClockView::HourButtons, {2, 1}, {2, 1}},
        {DigitalClockView::MinuteButtons, {1, 1}, {1, 2}},
        {DigitalClockView::AllButtons, {2, 1}, {2, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.view));
        DigitalClock* clock = makeClock(1, 1);
        clock->setView(c.view, true, true);
        press(kHourPlus);
        EXPECT_EQ(timeOf(clock), c.afterHourPlus);
        press(kMinutePlus);
        EXPECT_EQ(timeOf(clock), c.afterMinutePlus);
        clock->removeFromParent();
    }
}

TEST_F(DigitalClockTest, TapOnTheWholeClock) {
    // A reference to the running count, so later checks see new touches without asking again. The
    // node lies below the clock in the layer and gets only what the clock lets through.
    int& behind = world.countTouchesBehind();

    DigitalClock* clock = makeClock(14, 45, 0.6f);
    clock->setView(DigitalClockView::NoButtons, true, true);
    world.driver.tap(kCentre);
    EXPECT_TRUE(presses.empty()) << "touch is off by default";
    EXPECT_EQ(behind, 1) << "and the touch passes on";

    clock->setTouchEnabled(true);
    // At scale 0.6 the body reaches 105 to each side and 40.5 up and down, so this point is just
    // inside and the next two are just outside.
    world.driver.tap(kCentre + mv::Point(104, 40));
    EXPECT_EQ(presses, (std::vector<std::pair<int, int>>{{45, 14}})) << "inside 175 x 0.6 by 67.5 x 0.6";
    world.driver.tap(kCentre + mv::Point(106, 0));
    world.driver.tap(kCentre + mv::Point(0, 41));
    EXPECT_EQ(presses.size(), 1u) << "outside the scaled body";
    world.driver.touchDown(kCentre);
    world.driver.touchUp(kCentre + mv::Point(0, 60));
    EXPECT_EQ(presses.size(), 1u) << "a tap must also end on the clock";
    // One touch from before touch was turned on and the two outside the body. The two that began
    // on the clock were kept by it, even the one that lifted elsewhere and gave no press.
    EXPECT_EQ(behind, 3);
}

}  // namespace
