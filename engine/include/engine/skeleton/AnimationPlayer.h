// The playhead of one animation: time, loops, pausing, and the notifications each advance produces.
#pragma once

#include <vector>

#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonEvent.h"

namespace mv::skeleton {

class AnimationPlayer {
public:
    // Starts at time 0; the first advance shows time 0 and reports the start. `playTimes` 0 loops forever.
    void play(const AnimationData& animation, float frameRate, int playTimes);
    // Shows the animation at `seconds`, paused, as a single play. As the format's own runtime seeks, a time
    // past the end goes round again, and the very end is shown as the instant before it, so that a keyframe
    // held from the end, and its events, come only when the play finishes.
    void seek(const AnimationData& animation, float frameRate, double seconds);
    void clear();
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }

    // Moves the playhead on and appends what happened, in order: start, frame events, loop complete,
    // complete. Several loops passed in one step are reported as one.
    void advance(float seconds, std::vector<SkeletonEvent>& events);

    [[nodiscard]] const AnimationData* animation() const { return animation_; }
    [[nodiscard]] bool isPlaying() const { return animation_ && !paused_ && !completed_; }
    [[nodiscard]] bool isCompleted() const { return completed_; }
    // Time within the current loop in frames; the end of the timeline once a finite play is over.
    [[nodiscard]] double frame() const { return locate(playedFrames()).local; }
    // Whether the timelines should tween from their last keyframe back to the first.
    [[nodiscard]] bool loopsAgain() const;

private:
    struct Position {
        // Whole loops done, kept as the floating count it is computed as: looping forever, or at a frame
        // rate the file may set as high as it likes, it outgrows an int.
        double loop = 0;
        double local = 0;  // frames
    };
    [[nodiscard]] double framesAt(double seconds) const;
    // Frames since the play began.
    [[nodiscard]] double playedFrames() const { return framesAt(time_) - backstep_; }
    [[nodiscard]] Position locate(double frames) const;
    void report(SkeletonEventType type, std::vector<SkeletonEvent>& events) const;
    // Frame events with a keyframe in (from, to], or [from, to] when `fromIncluded`.
    void reportFrameEvents(double from, double to, bool fromIncluded,
                           std::vector<SkeletonEvent>& events) const;

    const AnimationData* animation_ = nullptr;
    float frameRate_ = 24;
    int playTimes_ = 1;
    double time_ = 0;      // seconds since the play began
    double backstep_ = 0;  // frames short of `time_`, which a seek to the end stops at
    bool started_ = false;
    bool paused_ = false;
    bool completed_ = false;
};

}  // namespace mv::skeleton
