// The held button's beat: at once, after 0.8 s, then every 0.15 s, never twice in a frame.
#include <gtest/gtest.h>

#include <vector>

#include "clocks/HoldRepeat.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The frames (counted from 1) in which a step falls while holding for `frames` frames of length `dt`.
std::vector<int> stepFrames(float dt, int frames) {
    HoldRepeat repeat;
    repeat.startHolding();
    std::vector<int> steps;
    for (int frame = 1; frame <= frames; ++frame) {
        if (repeat.update(dt)) {
            steps.push_back(frame);
        }
    }
    return steps;
}

TEST(HoldRepeat, StepsAfterPauseThenOnABeat) {
    // 0.8 s, then every 0.15 s up to 2 s, each in the frame where it falls: the float sum of the frame
    // times must not push a step into the next frame.
    EXPECT_EQ(stepFrames(kFrame, 120), (std::vector<int>{48, 57, 66, 75, 84, 93, 102, 111, 120}));
    // A frame that ends a hair before the step is due does not take it early.
    EXPECT_EQ(stepFrames(0.79f / 48.0f, 49), (std::vector<int>{49}));
}

TEST(HoldRepeat, LongFramesStepOncePerFrame) {
    std::vector<int> steps = stepFrames(2.0f, 3);
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
}

TEST(HoldRepeat, StopHoldingEndsTheStepsAndANewHoldWaitsThePauseAgain) {
    HoldRepeat repeat;
    repeat.startHolding();
    EXPECT_FALSE(repeat.update(0.5f));
    repeat.stopHolding();
    EXPECT_FALSE(repeat.holding());
    EXPECT_FALSE(repeat.update(1.0f));
    repeat.startHolding();
    EXPECT_FALSE(repeat.update(0.5f)) << "a new hold waits the full pause again";
    EXPECT_TRUE(repeat.update(0.3f));
}

}  // namespace
