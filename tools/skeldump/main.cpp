// skeldump: loads a skeleton export (and optionally its atlas) and prints, as JSON, every slot's world
// transform, displayed image and colour for one animation at the given times, or renders those times
// side by side into a PNG film strip.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "FilmStrip.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonParser.h"
#include "engine/skeleton/TextureAtlasData.h"
#include "tools/usage/Usage.h"

namespace {

using Json = nlohmann::ordered_json;
namespace sk = mv::skeleton;

const char* const kUsage =
    "usage: skeldump SKELETON_ske.json [--atlas ATLAS_tex.json] [--armature NAME] [--animation NAME]\n"
    "                [--times T1,T2,...] [--loop] [--strip OUT.png [--cell PIXELS]]\n"
    "Prints each slot's world transform (a, b, c, d, tx, ty; y down), image and colour multipliers at the\n"
    "given times in seconds (default 0). --loop samples a looping play, so that the last keyframe tweens\n"
    "back to the first; otherwise the animation plays once. Without --armature, the first armature; without\n"
    "--animation, its default one. With --atlas, images missing from the atlas are flagged. What the data\n"
    "holds that the game does not draw (meshes, constraints, sounds ...) is named on standard error.\n"
    "--strip renders the times side by side instead, each in a square cell (default 240 pixels), with the\n"
    "engine's own renderer; it needs --atlas.\n";

// An empty string means the option was not given; a filled `strip` chooses the film strip over the
// JSON dump, and only then does `cellPixels` matter.
struct Options {
    std::string skeleton, atlas, armature, animation, strip;
    std::vector<float> times;
    bool loop = false;
    int cellPixels = 240;
};

// Reads "0,0.5,1" as three times, in the order given. One bad item refuses the whole list. An
// empty list gives an empty vector, which parseOptions turns into the single time 0.
std::optional<std::vector<float>> parseTimes(const std::string& list) {
    std::vector<float> times;
    std::stringstream stream(list);
    std::string item;
    while (std::getline(stream, item, ',')) {
        char* end = nullptr;
        const float time = std::strtof(item.c_str(), &end);
        // Each test catches something strtof lets through: an empty item leaves `end` on the
        // terminator as a full read does, "1s" stops early, and "inf" and "nan" are numbers to it.
        if (item.empty() || *end != '\0' || !std::isfinite(time) || time < 0) {
            return std::nullopt;
        }
        times.push_back(time);
    }
    return times;
}

// Goes through the arguments once, each option with a value moving `i` past that value. An option
// that lacks its value matches no branch of its own and, starting with a dash, ends in the last
// one as an error, just like an unknown option or a second skeleton file.
std::optional<Options> parseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool hasValue = i + 1 < argc;
        if (argument == "--loop") {
            options.loop = true;
        } else if (argument == "--atlas" && hasValue) {
            options.atlas = argv[++i];
        } else if (argument == "--armature" && hasValue) {
            options.armature = argv[++i];
        } else if (argument == "--animation" && hasValue) {
            options.animation = argv[++i];
        } else if (argument == "--strip" && hasValue) {
            options.strip = argv[++i];
        } else if (argument == "--cell" && hasValue) {
            options.cellPixels = std::atoi(argv[++i]);
            // This also refuses text without a number, for which atoi returns 0.
            if (options.cellPixels < 16 || options.cellPixels > 2048) {
                return std::nullopt;
            }
        } else if (argument == "--times" && hasValue) {
            std::optional<std::vector<float>> times = parseTimes(argv[++i]);
            if (!times) {
                return std::nullopt;
            }
            options.times = *times;
        } else if (options.skeleton.empty() && argument[0] != '-') {
            options.skeleton = argument;
        } else {
            return std::nullopt;
        }
    }
    if (options.skeleton.empty() || (!options.strip.empty() && options.atlas.empty())) {
        return std::nullopt;
    }
    // Covers both a missing --times and an empty list, so the dump has at least one frame.
    if (options.times.empty()) {
        options.times = {0};
    }
    return options;
}

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "skeldump: cannot read %s\n", path.c_str());
        return std::nullopt;
    }
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Four decimals keep dumps readable and stable across compilers.
double rounded(float value) {
    // For example 1.23456 becomes 12345.6, rounds to 12346 and comes out as 1.2346.
    const double result = std::round(static_cast<double>(value) * 10000) / 10000;
    // A tiny negative value such as -0.00001 rounds to negative zero, which equals 0 and is
    // replaced by plain 0 here, so dumps do not differ by a mere sign.
    return result == 0 ? 0 : result;
}

// Reads whatever pose the armature holds now, so poseAt must have run first. Slots come out in
// draw order, not in the order of the data; each index serves both the fixed slot data and its
// current state.
Json slotsNow(const sk::Armature& armature, const sk::TextureAtlasData* atlas) {
    Json slots = Json::array();
    for (const int index : armature.drawOrder()) {
        const sk::SlotData& data = armature.data()->slots[index];
        const sk::SlotState& state = armature.slots()[index];
        const sk::ImageDisplayData* image = armature.display(index);
        // A slot that shows no image has no display transform to report, so its bone's transform
        // stands in and the slot is still listed, with a null image.
        const sk::Affine2D& world = image ? state.displayWorld : armature.boneWorld(data.bone);
        Json slot;
        slot["name"] = data.name;
        slot["image"] = image ? Json(image->texture) : Json(nullptr);
        // The key appears only for an image the atlas lacks; without an atlas nothing can be
        // flagged.
        if (image && atlas && !atlas->region(image->texture)) {
            slot["missingFromAtlas"] = true;
        }
        slot["transform"] = {rounded(world.a), rounded(world.b),  rounded(world.c),
                             rounded(world.d), rounded(world.tx), rounded(world.ty)};
        const sk::ColorTransform& color = state.color;
        slot["color"] = {{"a", rounded(color.alphaMultiplier)},
                         {"r", rounded(color.redMultiplier)},
                         {"g", rounded(color.greenMultiplier)},
                         {"b", rounded(color.blueMultiplier)}};
        slots.push_back(std::move(slot));
    }
    return slots;
}

// Puts the armature into the pose for one time, counted from the animation's start. A looping pose
// is reached by playing and advancing the whole time, not the step from the previous frame, so
// each call begins with its own play.
bool poseAt(sk::Armature& armature, const std::string& animation, float time, bool loop) {
    if (!loop) {
        return armature.gotoAndStopByTime(animation, time);
    }
    if (!armature.play(animation, 0)) {
        return false;
    }
    (void)armature.advance(0);
    (void)armature.advance(time);
    armature.stop();
    return true;
}

// Loads and checks everything first, then builds the entire text and prints it once at the end;
// any failure returns 1 with standard output still empty.
int dump(const Options& options) {
    const std::optional<std::string> skeletonText = readFile(options.skeleton);
    if (!skeletonText) {
        return 1;
    }
    const sk::SkeletonParseResult skeleton = sk::parseSkeleton(*skeletonText);
    if (!skeleton.data) {
        std::fprintf(stderr, "skeldump: %s: %s\n", options.skeleton.c_str(), skeleton.error.c_str());
        return 1;
    }
    if (!skeleton.notDrawn.empty()) {
        std::fprintf(stderr, "skeldump: %s: not drawn: %s\n", options.skeleton.c_str(),
                     skeleton.notDrawn.c_str());
    }
    // Stays without data when no --atlas is given, and slotsNow then receives a null pointer.
    sk::TextureAtlasParseResult atlas;
    if (!options.atlas.empty()) {
        const std::optional<std::string> atlasText = readFile(options.atlas);
        if (!atlasText) {
            return 1;
        }
        atlas = sk::parseTextureAtlas(*atlasText);
        if (!atlas.data) {
            std::fprintf(stderr, "skeldump: %s: %s\n", options.atlas.c_str(), atlas.error.c_str());
            return 1;
        }
    }
    // The first armature is taken only if there is one; with an empty list the lookup by name runs
    // instead, so front() is not called on an empty vector and the null check below reports it.
    const sk::ArmatureData* armatureData = options.armature.empty() && !skeleton.data->armatures.empty()
                                               ? &skeleton.data->armatures.front()
                                               : skeleton.data->armature(options.armature);
    if (!armatureData) {
        std::fprintf(stderr, "skeldump: %s has no armature '%s'\n", options.skeleton.c_str(),
                     options.armature.c_str());
        return 1;
    }
    sk::Armature armature(skeleton.data, *armatureData, armatureData->skin(""));
    const std::string animation =
        options.animation.empty() ? armatureData->defaultAnimation : options.animation;
    // Looked up before posing because the header needs its duration and play count, and so that an
    // unknown name gets a message.
    const sk::AnimationData* animationData = armatureData->animation(animation);
    if (!animationData) {
        std::fprintf(stderr, "skeldump: armature '%s' has no animation '%s'\n", armatureData->name.c_str(),
                     animation.c_str());
        return 1;
    }

    Json header;
    header["data"] = skeleton.data->name;
    header["armature"] = armatureData->name;
    header["animation"] = animation;
    header["frameRate"] = armatureData->frameRate;
    // The duration counts frames: 30 frames at a rate of 24 make 1.25 seconds. The cast keeps the
    // division from dropping the fraction.
    header["duration"] = rounded(static_cast<float>(animationData->duration) / armatureData->frameRate);
    header["playTimes"] = animationData->playTimes;
    // One slot per line: a dump stays short enough to read and to diff.
    std::string text = header.dump();
    // Takes off the header's closing brace so that the frames can be added by hand inside the same
    // object; the last "]}" closes it again.
    text.pop_back();
    text += ",\n \"frames\": [";
    for (std::size_t i = 0; i < options.times.size(); ++i) {
        if (!poseAt(armature, animation, options.times[i], options.loop)) {
            return 1;
        }
        text += i == 0 ? "\n" : ",\n";
        text += "  {\"time\": " + Json(rounded(options.times[i])).dump() + ", \"slots\": [";
        const Json slots = slotsNow(armature, atlas.data.get());
        // Each slot is dumped by itself to put it on a line of its own, with the comma before
        // every slot but the first, so none trails.
        for (std::size_t k = 0; k < slots.size(); ++k) {
            text += (k == 0 ? "\n    " : ",\n    ") + slots[k].dump();
        }
        text += "]}";
    }
    text += "]}";
    std::printf("%s\n", text.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Must come before parseOptions, which would refuse --help as an unknown option and end with
    // status 2.
    if (tools::answeredHelp(argc, argv, kUsage)) {
        return 0;
    }
    const std::optional<Options> options = parseOptions(argc, argv);
    if (!options) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (!options->strip.empty()) {
        // Filled by position, so the order must follow the fields of FilmStripRequest; swapping
        // two of the strings would still compile.
        const FilmStripRequest request{options->skeleton,   options->atlas, options->armature,
                                       options->animation,  options->times, options->loop,
                                       options->cellPixels, options->strip};
        return renderFilmStrip(request) ? 0 : 1;
    }
    return dump(*options);
}
