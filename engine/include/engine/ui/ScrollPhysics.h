// The motion of a scroll view along one axis, as plain numbers: dragging with a rubber band past the
// ends, inertia after release, and the spring back into range.
#pragma once

namespace mv {

class ScrollPhysics {
public:
    // Offsets allowed at rest; `low` <= `high`.
    void setRange(float low, float high);
    [[nodiscard]] float low() const { return low_; }
    [[nodiscard]] float high() const { return high_; }
    // With bounce, a drag may pull past the ends and springs back when let go; without, it stops there.
    void setBounce(bool bounce) { bounce_ = bounce; }
    // With inertia, a flick keeps gliding and slows down after the finger lifts.
    void setInertia(bool inertia) { inertia_ = inertia; }

    [[nodiscard]] float offset() const { return offset_; }
    [[nodiscard]] float velocity() const { return velocity_; }
    // Goes straight to `offset`, brought into range, and stops all motion.
    void jumpTo(float offset);
    // Ends a glide where it is; an overshoot still springs back.
    void stopGlide() { velocity_ = 0.0f; }

    void beginDrag();
    void dragBy(float delta);
    void endDrag();
    [[nodiscard]] bool isDragging() const { return dragging_; }

    // Advances the glide and the spring by `dt` seconds; while dragging, measures the finger's speed.
    void step(float dt);
    // Still gliding or springing back: the view wants more steps.
    [[nodiscard]] bool isMoving() const;

private:
    [[nodiscard]] float clamped(float offset) const;
    [[nodiscard]] float overshoot() const { return offset_ - clamped(offset_); }
    void glide(float dt);
    void springBack(float dt);

    float low_ = 0.0f;
    float high_ = 0.0f;
    bool bounce_ = true;
    bool inertia_ = true;
    float offset_ = 0.0f;
    float velocity_ = 0.0f;
    float dragSinceStep_ = 0.0f;
    bool dragging_ = false;
};

}  // namespace mv
