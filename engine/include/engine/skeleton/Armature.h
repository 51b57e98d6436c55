// A posed instance of an armature: bones in their world placement, slots with their display and colour,
// the draw order, and the animation playing on it. Knows nothing of drawing.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/AnimationPlayer.h"
#include "engine/skeleton/PlacedBone.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonEvent.h"

namespace mv::skeleton {

struct SlotState {
    int displayIndex = 0;
    ColorTransform color;
    // The placement of the displayed image (its bone's world matrix times the display's transform);
    // meaningful only while `display()` is set.
    Affine2D displayWorld;
};

class Armature {
public:
    // An empty armature: no bones, no slots, nothing plays.
    Armature() = default;
    // `armature` and `skin` must belong to `data`; a null skin leaves every slot empty.
    Armature(std::shared_ptr<const SkeletonData> data, const ArmatureData& armature, const SkinData* skin);

    // Plays by name (empty: the default animation); `playTimes` -1 takes the animation's own count.
    // An unknown name logs once and changes nothing; false then.
    bool play(const std::string& animation, int playTimes = -1);
    // Shows `animation` at `progress` of its length (0..1), stopped there.
    bool gotoAndStopByProgress(const std::string& animation, float progress);
    bool gotoAndStopByTime(const std::string& animation, float seconds);
    void stop() { player_.pause(); }
    void resume() { player_.resume(); }

    // Advances the animation, poses the armature and returns what happened, for the caller to deliver.
    [[nodiscard]] std::vector<SkeletonEvent> advance(float seconds);

    [[nodiscard]] bool empty() const { return !armature_; }
    [[nodiscard]] const ArmatureData* data() const { return armature_; }
    [[nodiscard]] const AnimationPlayer& player() const { return player_; }
    [[nodiscard]] const Affine2D& boneWorld(int bone) const { return placedBones_[bone].world; }
    [[nodiscard]] const std::vector<SlotState>& slots() const { return slots_; }
    // Slot indices, back to front.
    [[nodiscard]] const std::vector<int>& drawOrder() const { return drawOrder_; }
    // The image a slot shows now, or null.
    [[nodiscard]] const ImageDisplayData* display(int slot) const;

private:
    const AnimationData* findAnimation(const std::string& name) const;
    void pose();
    void poseBones(const AnimationData* animation, double frame, bool loopsAgain);
    void poseSlots(const AnimationData* animation, double frame, bool loopsAgain);

    std::shared_ptr<const SkeletonData> data_;
    const ArmatureData* armature_ = nullptr;
    const SkinData* skin_ = nullptr;
    AnimationPlayer player_;
    std::vector<BoneTransform> boneLocal_;
    std::vector<PlacedBone> placedBones_;
    std::vector<SlotState> slots_;
    std::vector<int> setupDrawOrder_;  // by zIndex, then list order
    std::vector<int> drawOrder_;
};

}  // namespace mv::skeleton
