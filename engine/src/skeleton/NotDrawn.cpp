// Finding what a skeleton export holds that the runtime does not draw.
#include "skeleton/NotDrawn.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace mv::skeleton {

namespace {

// The kinds in the order they are reported.
enum Kind {
    // The values count up from zero and index both `kKindLabels` and the lists in `Findings`, so a
    // new kind goes before `KindCount` and needs its label at the same position. Moving a kind
    // moves it in the reported line too.
    NestedArmatures,
    Meshes,
    SurfaceBones,
    OtherDisplays,
    DeformTimelines,
    TypedTimelines,
    IkConstraints,
    PathConstraints,
    CrossfadeTimes,
    SoundFrames,
    BlendModes,
    KindCount
};

// Each label is followed directly by the names found, which is why some end in "in" or "of": the
// name after them is that of the animation holding the feature, not of the feature itself.
constexpr std::array<const char*, KindCount> kKindLabels = {
    "nested armatures",   "meshes",         "surface bones",    "displays",           "deform timelines in",
    "typed timelines in", "IK constraints", "path constraints", "crossfade times of", "sound frames in",
    "blend modes"};

// The numbered forms of the blend modes, in the format's order.
constexpr std::array<const char*, 14> kBlendModes = {
    "normal", "add",   "alpha",   "darken",   "difference", "erase",  "hardlight",
    "invert", "layer", "lighten", "multiply", "overlay",    "screen", "subtract"};

// Elements by kind, each named once, in the order first met.
class Findings {
public:
    // A linear search keeps the names unique while leaving them in the order they came, which a
    // sorted set would lose. Names are compared as already quoted, so two long names with the same
    // excerpt count as one.
    void add(Kind kind, const std::string& name) {
        std::vector<std::string>& names = names_[kind];
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(name);
        }
    }

    // Kinds without names are skipped, so nothing found gives an empty string. Meshes a and b with
    // an IK constraint c give "meshes a, b; IK constraints c".
    [[nodiscard]] std::string describe() const {
        std::string line;
        for (int kind = 0; kind < KindCount; ++kind) {
            if (names_[kind].empty()) {
                continue;
            }
            // The separator goes in front of each kind but the first one written, so skipped kinds
            // leave no stray "; ".
            line += line.empty() ? "" : "; ";
            line += kKindLabels[kind];
            for (std::size_t i = 0; i < names_[kind].size(); ++i) {
                line += (i == 0 ? " " : ", ") + names_[kind][i];
            }
        }
        return line;
    }

private:
    std::array<std::vector<std::string>, KindCount> names_;
};

// A value of the wrong type reads as an empty list here, where the parser's readers raise a format
// error. The empty array is static because the caller gets a reference that must outlive the call.
const Json& listOf(const Json& object, const char* key) {
    static const Json empty = Json::array();
    const Json* value = field(object, key);
    return value && value->is_array() ? *value : empty;
}

// Like `listOf`, takes the fallback for a value of the wrong type instead of throwing.
std::string textOf(const Json& object, const char* key, const std::string& fallback = "") {
    const Json* value = field(object, key);
    return value && value->is_string() ? value->get<std::string>() : fallback;
}

std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Missing and non-numeric values read as 0, which neither the sound action test nor the crossfade
// test below counts as a find.
double numberOf(const Json& object, const char* key) {
    const Json* value = field(object, key);
    return value && value->is_number() ? value->get<double>() : 0;
}

void findDisplays(const Json& armature, Findings& findings) {
    for (const Json& skin : listOf(armature, "skin")) {
        for (const Json& slot : listOf(skin, "slot")) {
            for (const Json& display : listOf(slot, "display")) {
                // A display without a type counts as an image, as in the parser's `readDisplay`,
                // so it is not reported.
                const std::string type = textOf(display, "type", "image");
                // A display without a name is called by its path; with neither, the quoted name is
                // empty.
                const std::string name = quotedText(textOf(display, "name", textOf(display, "path")));
                if (type == "armature") {
                    findings.add(NestedArmatures, name);
                } else if (type == "mesh") {
                    findings.add(Meshes, name);
                } else if (type != "image" && type != "boundingBox" && type != "path") {
                    // Bounding boxes and paths are invisible by nature; anything else would have shown.
                    findings.add(OtherDisplays, name + " (type " + quotedText(type) + ")");
                }
            }
        }
    }
}

// A surface bends the bones on it as a mesh bends its image; they are posed as ordinary bones instead.
void findSurfaceBones(const Json& armature, Findings& findings) {
    constexpr int kSurfaceType = 1;
    for (const Json& bone : listOf(armature, "bone")) {
        const Json* type = field(bone, "type");
        // The type may be written as a word, in upper or lower case, or as a number. Any other
        // JSON type is no surface.
        const bool surface =
            type && (type->is_string() ? lowerCase(type->get<std::string>()) == "surface"
                                       : type->is_number() && type->get<double>() == kSurfaceType);
        if (surface) {
            findings.add(SurfaceBones, quotedText(textOf(bone, "name")));
        }
    }
}

void findBlendModes(const Json& armature, Findings& findings) {
    for (const Json& slot : listOf(armature, "slot")) {
        const Json* mode = field(slot, "blendMode");
        std::string name;
        if (mode && mode->is_string()) {
            name = mode->get<std::string>();
        } else if (mode && mode->is_number()) {
            // Whole numbers of the list, as the parser reads them (it drops any fraction).
            const auto number = mode->get<double>();
            // The range is checked on the double before the cast, since casting a negative or too
            // large double to an index is undefined. So 10.7 becomes index 10, "multiply", while
            // 20 is outside the list and is reported by its digits.
            const bool listed = number >= 0 && number < static_cast<double>(kBlendModes.size());
            name = listed ? kBlendModes[static_cast<std::size_t>(number)] : mode->dump();
        }
        // The name stays empty when the mode is missing or neither text nor number, and such a
        // slot is left out. The comparison is exact, so "Add" would be reported; `readBlendMode`
        // in the parser compares just as strictly.
        if (!name.empty() && name != "normal" && name != "add") {
            findings.add(BlendModes, quotedText(name) + " (slot " + quotedText(textOf(slot, "name")) + ")");
        }
    }
}

// True as soon as one keyframe names a sound itself or carries an action of the sound type. An
// empty sound name does not count.
bool hasSound(const Json& keyframes) {
    constexpr int kSoundAction = 11;
    return std::any_of(keyframes.begin(), keyframes.end(), [](const Json& frame) {
        const Json& actions = listOf(frame, "actions");
        return !textOf(frame, "sound").empty() ||
               std::any_of(actions.begin(), actions.end(),
                           [](const Json& action) { return numberOf(action, "type") == kSoundAction; });
    });
}

void findInAnimations(const Json& armature, Findings& findings) {
    for (const Json& animation : listOf(armature, "animation")) {
        // The fallback matches the one in `readAnimation`, so an unnamed animation goes by the
        // same name in the report and in the loaded data.
        const std::string name = quotedText(textOf(animation, "name", "default"));
        if (!listOf(animation, "ffd").empty()) {
            findings.add(DeformTimelines, name);
        }
        if (!listOf(animation, "timeline").empty()) {
            findings.add(TypedTimelines, name);
        }
        // A missing time reads as 0 and is not reported.
        if (numberOf(animation, "fadeInTime") > 0) {
            findings.add(CrossfadeTimes, name);
        }
        // Older exports may hang sounds on bone and slot keyframes too.
        bool sound = hasSound(listOf(animation, "frame"));
        // Once a sound is found the short circuit skips the remaining searches; the animation is
        // named once however many sounds it holds.
        for (const char* timelines : {"bone", "slot"}) {
            for (const Json& timeline : listOf(animation, timelines)) {
                sound = sound || hasSound(listOf(timeline, "frame"));
            }
        }
        if (sound) {
            findings.add(SoundFrames, name);
        }
    }
}

}  // namespace

// One `Findings` gathers from all armatures of the file, so a name that occurs in two of them
// under the same kind is listed once. The order of the searches here only affects the order of
// names within a kind, since `describe` puts the kinds in enum order.
std::string describeNotDrawn(const Json& file) {
    Findings findings;
    for (const Json& armature : listOf(file, "armature")) {
        findDisplays(armature, findings);
        findSurfaceBones(armature, findings);
        for (const Json& constraint : listOf(armature, "ik")) {
            findings.add(IkConstraints, quotedText(textOf(constraint, "name")));
        }
        for (const Json& constraint : listOf(armature, "path")) {
            findings.add(PathConstraints, quotedText(textOf(constraint, "name")));
        }
        findInAnimations(armature, findings);
        findBlendModes(armature, findings);
    }
    return findings.describe();
}

}  // namespace mv::skeleton
