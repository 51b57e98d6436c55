// libFuzzer target: reading skeleton data, whatever its bytes, and playing what it accepts as the game
// plays its armatures (every armature with its default skin, every animation looped and stepped, the
// displays looked up) must not crash, hang or allocate much.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Log.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonParser.h"

namespace {

// A first frame, a frame step, a step across several keyframes, and one over many loops.
constexpr float kSteps[] = {0.0f, 1.0f / 60, 0.4f, 30.0f};

void lookAtDisplays(const mv::skeleton::Armature& armature) {
    for (int slot : armature.drawOrder()) {
        (void)armature.display(slot);
    }
}

void playAll(const std::shared_ptr<const mv::skeleton::SkeletonData>& data,
             const mv::skeleton::ArmatureData& armatureData) {
    mv::skeleton::Armature armature(data, armatureData, armatureData.skin(""));
    for (const mv::skeleton::AnimationData& animation : armatureData.animations) {
        armature.play(animation.name, 0);
        for (float step : kSteps) {
            (void)armature.advance(step);
            lookAtDisplays(armature);
        }
        armature.gotoAndStopByProgress(animation.name, 0.5f);
        (void)armature.advance(0);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    mv::setLogQuiet(true);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    mv::skeleton::SkeletonParseResult result = mv::skeleton::parseSkeleton(text);
    if (result.data) {
        for (const mv::skeleton::ArmatureData& armature : result.data->armatures) {
            playAll(result.data, armature);
        }
    }
    return 0;
}
