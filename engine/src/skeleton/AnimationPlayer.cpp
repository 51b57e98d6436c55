// Playhead of one animation.
#include "engine/skeleton/AnimationPlayer.h"

#include <algorithm>
#include <cmath>

namespace mv::skeleton {

namespace {
// Relative: float seconds carry about 1e-7 of their size in rounding.
constexpr double kFrameTolerance = 1e-6;
// How far short of the end a seek to the end stops.
constexpr double kEndBackstepSeconds = 1e-6;
}  // namespace

void AnimationPlayer::play(const AnimationData& animation, float frameRate, int playTimes) {
    animation_ = &animation;
    frameRate_ = frameRate;
    // A single pose has no loops to repeat: it plays once and completes at once.
    playTimes_ = animation.duration == 0 ? 1 : std::max(0, playTimes);
    time_ = 0;
    backstep_ = 0;
    started_ = false;
    paused_ = false;
    completed_ = false;
}

void AnimationPlayer::seek(const AnimationData& animation, float frameRate, double seconds) {
    play(animation, frameRate, 1);
    started_ = true;
    paused_ = true;
    const double duration = animation.duration;
    if (duration == 0) {
        return;  // a single pose
    }
    const double frames = framesAt(std::max(0.0, seconds));
    if (frames == duration) {
        backstep_ = kEndBackstepSeconds * frameRate;
    }
    time_ = (frames > duration ? std::fmod(frames, duration) : frames) / frameRate;
}

void AnimationPlayer::clear() {
    *this = AnimationPlayer();
}

bool AnimationPlayer::loopsAgain() const {
    return playTimes_ == 0 || locate(playedFrames()).loop + 1 < playTimes_;
}

// At 47.99999 frames the tolerance is 4.8e-5, so the result is 48; 47.9 stays as it is.
double AnimationPlayer::framesAt(double seconds) const {
    // Seconds arrive as floats: a time meant as a whole frame (an exact multiple of the duration above all)
    // may land a rounding error short of it, and must not show the frame before.
    const double frames = seconds * frameRate_;
    const double whole = std::round(frames);
    return std::abs(frames - whole) <= kFrameTolerance * std::max(1.0, whole) ? whole : frames;
}

AnimationPlayer::Position AnimationPlayer::locate(double frames) const {
    if (!animation_ || animation_->duration == 0) {
        return {};
    }
    const double duration = animation_->duration;
    if (playTimes_ > 0 && frames >= duration * playTimes_) {
        return {static_cast<double>(playTimes_ - 1), duration};
    }
    const double loop = std::floor(frames / duration);
    return {loop, frames - loop * duration};
}

void AnimationPlayer::advance(float seconds, std::vector<SkeletonEvent>& events) {
    if (!isPlaying()) {
        return;
    }
    if (!started_) {
        started_ = true;
        report(SkeletonEventType::Start, events);
        reportFrameEvents(0, 0, true, events);
        if (animation_->duration == 0) {
            report(SkeletonEventType::LoopComplete, events);
            report(SkeletonEventType::Complete, events);
            completed_ = true;
        }
        return;
    }
    const Position before = locate(playedFrames());
    time_ += seconds;
    const Position after = locate(playedFrames());
    const bool finished =
        playTimes_ > 0 && playedFrames() >= static_cast<double>(animation_->duration) * playTimes_;
    if (!finished && after.loop == before.loop) {
        reportFrameEvents(before.local, after.local, false, events);
        return;
    }
    reportFrameEvents(before.local, animation_->duration, false, events);
    report(SkeletonEventType::LoopComplete, events);
    if (finished) {
        time_ = static_cast<double>(animation_->duration) * playTimes_ / frameRate_;
        backstep_ = 0;
        completed_ = true;
        report(SkeletonEventType::Complete, events);
    } else {
        reportFrameEvents(0, after.local, true, events);
    }
}

void AnimationPlayer::report(SkeletonEventType type, std::vector<SkeletonEvent>& events) const {
    events.push_back({type, animation_->name, {}});
}

// Leaving out the start keeps an event on the frame where the last step ended from being reported
// twice.
void AnimationPlayer::reportFrameEvents(double from, double to, bool fromIncluded,
                                        std::vector<SkeletonEvent>& events) const {
    for (const Keyframe<std::vector<EventData>>& key : animation_->events) {
        const double start = key.start;
        const bool reached = (fromIncluded ? start >= from : start > from) && start <= to;
        if (!reached) {
            continue;
        }
        for (const EventData& event : key.value) {
            events.push_back({SkeletonEventType::FrameEvent, animation_->name, event});
        }
    }
}

}  // namespace mv::skeleton
