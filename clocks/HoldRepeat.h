// The timing of a held button: the first step at once, the second after a pause, then a steady beat.
#pragma once

class HoldRepeat {
public:
    static constexpr float kFirstDelay = 0.8f;
    static constexpr float kInterval = 0.15f;

    // Starts holding; the caller makes the first step itself, at once.
    void startHolding();
    // Stops the steps; the next hold waits the first delay again.
    void stopHolding();
    // Advances by one frame; true when the next step is due. At most one step per frame, so a long
    // frame never makes the time jump.
    bool update(float dt);
    [[nodiscard]] bool holding() const { return holding_; }

private:
    bool holding_ = false;
    float repeatTimer_ = 0.0f;
};
