// Posing an armature from its setup and the animation playing on it.
#include "engine/skeleton/Armature.h"

#include <algorithm>
#include <numeric>

#include "engine/Log.h"

namespace mv::skeleton {

namespace {

// Nothing clamps t: 0 gives the first point, and a value outside 0 to 1 would run past the ends.
Vector2 lerp(const Vector2& from, const Vector2& to, float t) {
    return {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
}

// Reads a timeline at a frame: locateSegment picks the two keys around it and how far between them
// it lies, and blend mixes their values. The timeline must hold at least one key, since it is
// indexed straight away, so callers test empty() first.
template <typename Value, typename Blend>
Value sample(const Timeline<Value>& timeline, double frame, int duration, bool loopsAgain, Blend blend) {
    const TimelineSegment segment = locateSegment(timeline, frame, duration, loopsAgain);
    const Value& from = timeline[segment.from].value;
    // With a single key to go by there is nothing to mix, and its value is returned exactly as
    // stored.
    if (segment.from == segment.to) {
        return from;
    }
    return blend(from, timeline[segment.to].value, segment.progress, segment.wraps);
}

RotateValue blendRotation(const RotateValue& from, const RotateValue& to, float t, bool wraps) {
    // Unwrapped keyframes already turn the authored way; the wrap back to the start takes the shorter way,
    // for the skew too.
    auto change = [wraps](float start, float end) {
        return wraps ? normaliseAngle(end - start) : end - start;
    };
    return {from.rotation + change(from.rotation, to.rotation) * t,
            from.skew + change(from.skew, to.skew) * t};
}

}  // namespace

// The armature and skin are kept as bare pointers and must outlive this object; data_ shares
// ownership of the skeleton data. The skin may be null, in which case display() finds no image for
// any slot.
Armature::Armature(std::shared_ptr<const SkeletonData> data, const ArmatureData& armature,
                   const SkinData* skin)
    : data_(std::move(data)), armature_(&armature), skin_(skin) {
    boneLocal_.resize(armature.bones.size());
    placedBones_.resize(armature.bones.size());
    slots_.resize(armature.slots.size());
    setupDrawOrder_.resize(armature.slots.size());
    std::iota(setupDrawOrder_.begin(), setupDrawOrder_.end(), 0);
    // Stable, so slots of equal zIndex keep their order in the data: zIndex values 2, 0, 2 give
    // the draw order 1, 0, 2.
    std::stable_sort(setupDrawOrder_.begin(), setupDrawOrder_.end(),
                     [&](int a, int b) { return armature.slots[a].zIndex < armature.slots[b].zIndex; });
    drawOrder_ = setupDrawOrder_;
    // Comes after the resizing, as posing writes into those arrays by index.
    pose();
}

// An empty name means the armature's default animation. Without an armature the result is null and
// nothing is logged.
const AnimationData* Armature::findAnimation(const std::string& name) const {
    if (!armature_) {
        return nullptr;
    }
    const std::string& wanted = name.empty() ? armature_->defaultAnimation : name;
    const AnimationData* animation = armature_->animation(wanted);
    if (!animation) {
        // The default animation's name comes from the file.
        logError("skeleton: armature '%s' has no animation '%s'", escapedPrefix(armature_->name).c_str(),
                 escapedPrefix(wanted).c_str());
    }
    return animation;
}

// A negative playTimes takes the count stored with the animation; 0 loops without end. The first
// frame is posed here already, while the Start event waits for the first advance(). An unknown
// name leaves the player and the pose untouched.
bool Armature::play(const std::string& animation, int playTimes) {
    const AnimationData* found = findAnimation(animation);
    if (!found) {
        return false;
    }
    player_.play(*found, armature_->frameRate, playTimes < 0 ? found->playTimes : playTimes);
    pose();
    return true;
}

bool Armature::gotoAndStopByProgress(const std::string& animation, float progress) {
    const AnimationData* found = findAnimation(animation);
    if (!found) {
        return false;
    }
    // Duration counts frames: 48 frames at 24 per second make 2 seconds, so a progress of 0.25
    // seeks to 0.5 seconds. Negative progress counts as 0, and past 1 the seek wraps round, so
    // 1.25 shows the same pose as 0.25.
    const float seconds = static_cast<float>(found->duration) / armature_->frameRate;
    return gotoAndStopByTime(animation, std::max(0.0f, progress) * seconds);
}

bool Armature::gotoAndStopByTime(const std::string& animation, float seconds) {
    const AnimationData* found = findAnimation(animation);
    if (!found) {
        return false;
    }
    player_.seek(*found, armature_->frameRate, seconds);
    pose();
    return true;
}

// The events are handed back once the new pose is in place, so a caller may react to one by
// calling play() without disturbing the player's own step.
std::vector<SkeletonEvent> Armature::advance(float seconds) {
    std::vector<SkeletonEvent> events;
    player_.advance(seconds, events);
    pose();
    return events;
}

// The image a slot shows now, or null for no skin, a slot out of range, a display index outside
// the list (-1, say) or an empty entry. The skin must have a display list for every slot.
const ImageDisplayData* Armature::display(int slot) const {
    if (!skin_ || slot < 0 || slot >= static_cast<int>(slots_.size())) {
        return nullptr;
    }
    const std::vector<DisplaySlotEntry>& list = skin_->displays[slot];
    const int index = slots_[slot].displayIndex;
    if (index < 0 || index >= static_cast<int>(list.size()) || !list[index]) {
        return nullptr;
    }
    return &*list[index];
}

// Rebuilt from the setup each time, so nothing adds up from frame to frame. Bones go first because
// the slots' images are placed by their bones' world transforms.
void Armature::pose() {
    if (!armature_) {
        return;
    }
    const AnimationData* animation = player_.animation();
    const double frame = player_.frame();
    // With two plays this is true during the first and false during the second, which has no start
    // to blend back to.
    const bool loopsAgain = player_.loopsAgain();
    poseBones(animation, frame, loopsAgain);
    poseSlots(animation, frame, loopsAgain);
}

void Armature::poseBones(const AnimationData* animation, double frame, bool loopsAgain) {
    const std::vector<BoneData>& bones = armature_->bones;
    for (std::size_t i = 0; i < bones.size(); ++i) {
        boneLocal_[i] = bones[i].setup;
    }
    if (animation) {
        const int duration = animation->duration;
        for (const BoneTimelines& timelines : animation->bones) {
            BoneTransform& local = boneLocal_[timelines.bone];
            if (!timelines.translate.empty()) {
                const Vector2 offset = sample(timelines.translate, frame, duration, loopsAgain,
                                              [](auto& a, auto& b, float t, bool) { return lerp(a, b, t); });
                // Translation and rotation are offsets added to the setup, scale is a factor on
                // it: a setup x of 10 with an offset of 5 gives 15, a setup scale of 2 with a
                // factor of 1.5 gives 3.
                local.x += offset.x;
                local.y += offset.y;
            }
            if (!timelines.rotate.empty()) {
                const RotateValue offset =
                    sample(timelines.rotate, frame, duration, loopsAgain, blendRotation);
                local.rotation += offset.rotation;
                local.skew += offset.skew;
            }
            if (!timelines.scale.empty()) {
                const Vector2 factor = sample(timelines.scale, frame, duration, loopsAgain,
                                              [](auto& a, auto& b, float t, bool) { return lerp(a, b, t); });
                local.scaleX *= factor.x;
                local.scaleY *= factor.y;
            }
        }
    }
    // Runs after all local transforms are final. A parent must come before its children in the
    // list, or a child would be placed by its parent's previous pose. A negative parent marks a
    // root.
    for (std::size_t i = 0; i < bones.size(); ++i) {
        const int parent = bones[i].parent;
        placedBones_[i] = placeBone(bones[i], boneLocal_[i], parent >= 0 ? &placedBones_[parent] : nullptr);
    }
}

void Armature::poseSlots(const AnimationData* animation, double frame, bool loopsAgain) {
    const std::vector<SlotData>& slots = armature_->slots;
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots_[i].displayIndex = slots[i].displayIndex;
        slots_[i].color = slots[i].color;
    }
    drawOrder_ = setupDrawOrder_;
    if (animation) {
        const int duration = animation->duration;
        for (const SlotTimelines& timelines : animation->slots) {
            SlotState& state = slots_[timelines.slot];
            // A display index cannot be blended, so the earlier key's value holds until the next
            // key.
            if (!timelines.display.empty()) {
                state.displayIndex =
                    timelines.display[locateSegment(timelines.display, frame, duration, false).from].value;
            }
            // Unlike the bones' values, a keyed colour replaces the setup colour instead of
            // combining with it.
            if (!timelines.color.empty()) {
                state.color =
                    sample(timelines.color, frame, duration, loopsAgain,
                           [](auto& a, auto& b, float t, bool) { return ColorTransform::lerp(a, b, t); });
            }
        }
        if (!animation->drawOrder.empty()) {
            const std::vector<int>& order =
                animation->drawOrder[locateSegment(animation->drawOrder, frame, duration, false).from].value;
            // A key with an empty list stands for the setup order, already copied in above.
            if (!order.empty()) {
                drawOrder_ = order;
            }
        }
    }
    // Follows the display step, since display() reads the index just set. A slot without an image
    // keeps its old displayWorld, so check display() before using it.
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (const ImageDisplayData* image = display(static_cast<int>(i))) {
            slots_[i].displayWorld = boneWorld(slots[i].bone) * image->transform.toMatrix();
        }
    }
}

}  // namespace mv::skeleton
