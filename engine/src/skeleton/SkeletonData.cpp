// Lookups by name in skeleton data.
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>

namespace mv::skeleton {

namespace {

// With duplicate names the first match wins. The pointer leads into the vector, so it lasts only
// until the vector is changed or destroyed.
template <typename Item>
const Item* findNamed(const std::vector<Item>& items, const std::string& name) {
    auto found =
        std::find_if(items.begin(), items.end(), [&](const Item& item) { return item.name == name; });
    return found == items.end() ? nullptr : &*found;
}

// The distance from the start of the vector is the index; -1 means no such name.
template <typename Item>
int indexNamed(const std::vector<Item>& items, const std::string& name) {
    const Item* item = findNamed(items, name);
    return item ? static_cast<int>(item - items.data()) : -1;
}

}  // namespace

const AnimationData* ArmatureData::animation(const std::string& animationName) const {
    return findNamed(animations, animationName);
}

// A given name must match exactly, and a miss returns null without falling back. An empty name
// picks the skin called "default", then the first skin, so it gives null only when the armature
// has no skins.
const SkinData* ArmatureData::skin(const std::string& skinName) const {
    if (!skinName.empty()) {
        return findNamed(skins, skinName);
    }
    // An export whose only skin carries a name still has that skin as its default.
    const SkinData* fallback = skins.empty() ? nullptr : &skins.front();
    const SkinData* named = findNamed(skins, std::string("default"));
    return named ? named : fallback;
}

int ArmatureData::boneIndex(const std::string& boneName) const {
    return indexNamed(bones, boneName);
}

int ArmatureData::slotIndex(const std::string& slotName) const {
    return indexNamed(slots, slotName);
}

const ArmatureData* SkeletonData::armature(const std::string& armatureName) const {
    return findNamed(armatures, armatureName);
}

}  // namespace mv::skeleton
