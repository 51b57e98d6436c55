// Notifications of a playing armature, delivered after the update that caused them.
#pragma once

#include <string>

#include "engine/skeleton/SkeletonData.h"

namespace mv::skeleton {

enum class SkeletonEventType {
    Start,         // the first update of a play
    FrameEvent,    // the playhead reached an event keyframe
    LoopComplete,  // a loop ended, the last one included
    Complete,      // the final loop of a finite play ended
};

struct SkeletonEvent {
    SkeletonEventType type = SkeletonEventType::Start;
    std::string animation;
    EventData event;  // FrameEvent only
};

}  // namespace mv::skeleton
