// The held button's beat: at once, after 0.8 s, then every 0.15 s, never twice in a frame.
#include <gtest/gtest.h>

#include <vector>

#include "clocks/HoldRepeat.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The frames (counted from 1) in which a step falls while holding for `frames` frames of length `dt`.
std::vector<int> stepFrames(float dt, int frames) {
    HoldRepeat repeat;
    repeat.press();
    std::vector<int> steps;
    for (int frame = 1; frame <= frames; ++frame) {
        if (repeat.update(dt)) {
            steps.push_back(frame);
        }
    }
    return steps;
}

TEST(HoldRepeat, StepsAfterPauseThenOnABeat) {
    std::vector<int> steps = stepFrames(kFrame, 60);
    // 0.8 s and 0.95 s at 60 frames a second; rounding of the frame time may delay a step by a frame.
    ASSERT_EQ(steps.size(), 2u);
    EXPECT_NEAR(steps[0], 48, 1);
    EXPECT_NEAR(steps[1], 57, 1);
    std::vector<int> longer = stepFrames(kFrame, 120);
    ASSERT_EQ(longer.size(), 8u) << "0.8 s, then every 0.15 s up to 1.85 s";
    for (std::size_t i = 2; i < longer.size(); ++i) {
        EXPECT_NEAR(longer[i] - longer[i - 1], 9, 1);
    }
}

TEST(HoldRepeat, LongFramesStepOncePerFrame) {
    std::vector<int> steps = stepFrames(2.0f, 3);
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
}

TEST(HoldRepeat, ReleaseStopsAndResets) {
    HoldRepeat repeat;
    repeat.press();
    EXPECT_FALSE(repeat.update(0.5f));
    repeat.release();
    EXPECT_FALSE(repeat.holding());
    EXPECT_FALSE(repeat.update(1.0f));
    repeat.press();
    EXPECT_FALSE(repeat.update(0.5f)) << "a new hold waits the full pause again";
    EXPECT_TRUE(repeat.update(0.3f));
}

}  // namespace
