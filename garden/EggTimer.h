// The frame-time accumulator every scene runs: at most once per frame, whenever more than a step has
// gathered, the background's egg sequence moves on a step (and, in the garden and the journal, its clock
// a minute with it).
#pragma once

class DynamicBackground;

class EggTimer {
public:
    static constexpr float kStepSeconds = 0.1f;

    // Whether the background's clock runs a minute per step or stands at the time the scene set.
    enum class Clock { Stands, Runs };

    explicit EggTimer(Clock clock = Clock::Stands) : clock_(clock) {}

    // Gathers the frame's time; true when a step was taken this frame.
    bool update(float dt, DynamicBackground& background);

private:
    Clock clock_;
    float gathered_ = 0.0f;
};
