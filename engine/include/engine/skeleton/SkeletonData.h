// Skeleton data as read from a "*_ske.json" export: armatures with bones, slots, skins and animations.
// Angles are in radians, lengths in armature units (pixels times the scale the data was loaded with).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/skeleton/ColorTransform.h"
#include "engine/skeleton/Timeline.h"
#include "engine/skeleton/Transform.h"

namespace mv::skeleton {

struct BoneData {
    std::string name;
    int parent = -1;  // bones are kept parent-first, so a parent's index is always smaller
    BoneTransform setup;
    bool inheritTranslation = true, inheritRotation = true, inheritScale = true;
    // Only for a bone that keeps its own scale and turns with its parent: false, a mirrored parent does not
    // turn its y axis over.
    bool inheritReflection = true;
};

enum class BlendMode { Normal, Add };

struct ImageDisplayData {
    std::string name;
    std::string texture;  // the atlas entry: the display's path, else its name
    BoneTransform transform;
    float pivotX = 0.5f, pivotY = 0.5f;  // fractions of the untrimmed image placed at the origin
};

// One entry of a slot's display list; empty for a blank frame.
using DisplaySlotEntry = std::optional<ImageDisplayData>;

struct SlotData {
    std::string name;
    int bone = 0;
    int displayIndex = 0;  // -1 shows nothing
    int zIndex = 0;        // sorts before the order of the list
    ColorTransform color;
    BlendMode blendMode = BlendMode::Normal;
};

struct SkinData {
    std::string name;                                     // "default" for the export's unnamed skin
    std::vector<std::vector<DisplaySlotEntry>> displays;  // by slot index
};

struct Vector2 {
    float x = 0, y = 0;
};

// Rotation keyframes are unwrapped at load time, so that plain interpolation turns the way authored.
struct RotateValue {
    float rotation = 0, skew = 0;
};

struct BoneTimelines {
    int bone = 0;
    Timeline<Vector2> translate;   // offsets added to the setup position
    Timeline<RotateValue> rotate;  // offsets added to the setup rotation and skew
    Timeline<Vector2> scale;       // factors of the setup scale
};

struct SlotTimelines {
    int slot = 0;
    Timeline<int> display;
    Timeline<ColorTransform> color;  // replaces the setup colour
};

struct EventData {
    std::string name, bone, slot;
    std::vector<int> ints;
    std::vector<float> floats;
    std::vector<std::string> strings;
};

struct AnimationData {
    std::string name;
    int duration = 0;   // frames
    int playTimes = 1;  // 0 loops forever
    std::vector<BoneTimelines> bones;
    std::vector<SlotTimelines> slots;
    Timeline<std::vector<int>> drawOrder;  // each value lists slot indices back to front
    Timeline<std::vector<EventData>> events;
};

struct ArmatureData {
    std::string name;
    float frameRate = 24;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<SkinData> skins;
    std::vector<AnimationData> animations;
    std::string defaultAnimation;

    [[nodiscard]] const AnimationData* animation(const std::string& animationName) const;
    // An empty name asks for the default skin.
    [[nodiscard]] const SkinData* skin(const std::string& skinName) const;
    [[nodiscard]] int boneIndex(const std::string& boneName) const;
    [[nodiscard]] int slotIndex(const std::string& slotName) const;
};

struct SkeletonData {
    std::string name;
    std::vector<ArmatureData> armatures;

    [[nodiscard]] const ArmatureData* armature(const std::string& armatureName) const;
};

}  // namespace mv::skeleton
