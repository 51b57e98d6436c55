// Reads "*_ske.json" exports into skeleton data.
//
// [SECTION] keyframes and easing
// [SECTION] bones, slots and skins
// [SECTION] animations
// [SECTION] armatures and the file
#include "engine/skeleton/SkeletonParser.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <map>

#include "engine/Math.h"
#include "skeleton/JsonFields.h"
#include "skeleton/NotDrawn.h"

namespace mv::skeleton {

namespace {

// Turns the text of a skeleton export into armatures with bones, slots, skins and animations, or
// into one error message. `parseSkeleton` parses the JSON, checks the version, and reads each
// armature in a fixed order, because slots look up bones, skins look up slots, and animations look
// up both by name. Names become indices on the way, and keyframe durations become start frames.
// Older layouts are brought to the newer one while reading. Problems are thrown as `FormatError`,
// gather their place in the file as they pass through `within`, and are caught only in
// `parseSkeleton`.
const std::string kVersions[] = {"4.0", "4.5", "5.0", "5.5", "5.6"};
// Used when the file gives no frame rate, and when the rate an armature ends up with is zero or
// negative.
constexpr float kDefaultFrameRate = 24;

// [SECTION] keyframes and easing

TweenEasing readEasing(const Json& frame) {
    // A curve takes precedence over "tweenEasing". A list holding anything but numbers makes
    // nlohmann throw, which `within` in `readTimeline` turns into a format error naming the
    // keyframe.
    if (const Json* curve = field(frame, "curve")) {
        return TweenEasing::curve(curve->get<std::vector<float>>());
    }
    // A missing or null "tweenEasing" means no tween at all, which differs from a value of 0;
    // hence the test before reading the number, whose fallback is never used.
    if (!field(frame, "tweenEasing")) {
        return TweenEasing::hold();
    }
    return TweenEasing::eased(numberField(frame, "tweenEasing", 0));
}

// Reads a keyframe list, named `list` in the file; each keyframe starts where the previous one's duration
// ends.
template <typename Value, typename ReadValue>
Timeline<Value> readTimeline(const Json& frames, const char* list, bool tweened, ReadValue readValue) {
    // The start frames never decrease from one keyframe to the next, and the binary search in
    // `mergeEvents` relies on that. Durations of 2, 0 and 3 give starts of 0, 2 and 2.
    Timeline<Value> timeline;
    int start = 0;
    for (std::size_t k = 0; k < frames.size(); ++k) {
        within(indexLabel(list, k), [&] {
            const Json& frame = frames[k];
            Keyframe<Value> key;
            key.start = start;
            // Lists that cannot be blended, such as display indices, events and draw orders, pass
            // `tweened` as false, and their easing settings are not even read.
            key.easing = tweened ? readEasing(frame) : TweenEasing::hold();
            key.value = readValue(frame);
            timeline.push_back(std::move(key));
            // A missing duration counts as one frame and a negative one as none, so `start` cannot
            // go backwards.
            const int duration = std::max(0, integerField(frame, "duration", 1));
            // Compared by subtraction, since adding first could overflow an int; `start` is never
            // negative, so the subtraction cannot. The last keyframe is checked as well, although
            // nothing starts after it.
            if (duration > std::numeric_limits<int>::max() - start) {
                throw FormatError("'duration' takes the keyframes past the last frame a timeline can hold");
            }
            start += duration;
        });
    }
    return timeline;
}

// The file gives the directions of the two axes in degrees; they are stored as a rotation and the
// skew between the axes, in radians. With skX 30 and skY 10 the rotation is 10 degrees and the
// skew 20. The load scale applies to the position alone: scaling scX and scY too would apply it
// twice. Without a "transform" the default-constructed value is returned.
BoneTransform readTransform(const Json& owner, float scale) {
    BoneTransform transform;
    const Json* values = field(owner, "transform");
    if (!values) {
        return transform;
    }
    const float skewX = numberField(*values, "skX", 0) * kRadiansPerDegree;
    const float skewY = numberField(*values, "skY", 0) * kRadiansPerDegree;
    transform.x = numberField(*values, "x", 0) * scale;
    transform.y = numberField(*values, "y", 0) * scale;
    transform.rotation = normaliseAngle(skewY);
    transform.skew = normaliseAngle(skewX - skewY);
    transform.scaleX = numberField(*values, "scX", 1);
    transform.scaleY = numberField(*values, "scY", 1);
    return transform;
}

// Takes a pointer, so that the result of `field` can be passed directly: null gives the default
// colour. Multipliers are percentages in the file, so an "aM" of 50 becomes 0.5, while offsets are
// taken as they are.
ColorTransform readColor(const Json* color) {
    ColorTransform result;
    if (!color) {
        return result;
    }
    result.alphaMultiplier = numberField(*color, "aM", 100) / 100;
    result.redMultiplier = numberField(*color, "rM", 100) / 100;
    result.greenMultiplier = numberField(*color, "gM", 100) / 100;
    result.blueMultiplier = numberField(*color, "bM", 100) / 100;
    result.alphaOffset = numberField(*color, "aO", 0);
    result.redOffset = numberField(*color, "rO", 0);
    result.greenOffset = numberField(*color, "gO", 0);
    result.blueOffset = numberField(*color, "bO", 0);
    return result;
}

// Whole turns to add between two rotate keyframes: `clockwise` 0 takes the shorter way, N > 0 turns
// clockwise (angles grow, y being down) with N - 1 extra turns, N < 0 the mirror image.
float rotationStep(float fromDegrees, float toDegrees, int clockwise) {
    float difference = toDegrees - fromDegrees;
    if (clockwise == 0) {
        // The remainder lies between -180 and 180: from 350 to 10 the raw difference of -340
        // becomes 20. An exact half turn can come out with either sign, so the next line settles
        // on the positive one.
        difference = std::remainder(difference, 360.0f);
        return difference == -180.0f ? 180.0f : difference;
    }
    const float turns = std::fabs(static_cast<float>(clockwise));
    // A difference that already points the right way covers part of the first turn, otherwise a
    // full turn is needed to make it do so. From 350 to 10 with N = 1 the step is -340 + 360 = 20;
    // with N = 2 it is -340 + 720 = 380.
    if (clockwise > 0) {
        return difference + 360.0f * (difference >= 0 ? turns - 1 : turns);
    }
    return difference - 360.0f * (difference <= 0 ? turns - 1 : turns);
}

// Angles are made continuous here, so that blending between neighbouring keyframes turns the
// intended way. Raw values 350, 10, 30 with "clockwise" 0 become 350, 370, 390 degrees before the
// conversion to radians.
Timeline<RotateValue> readRotateTimeline(const Json& frames, const char* list) {
    Timeline<RotateValue> timeline = readTimeline<RotateValue>(frames, list, true, [](const Json& frame) {
        return RotateValue{numberField(frame, "rotate", 0), numberField(frame, "skew", 0)};
    });
    // Unwrap in degrees against the previous raw value, then keep radians.
    float unwrapped = timeline.empty() ? 0 : timeline.front().value.rotation;
    // Steps are measured between raw values and summed in `unwrapped`; the raw value has to be
    // kept apart because the loop overwrites each keyframe with its unwrapped angle in radians.
    float previousRaw = unwrapped;
    for (std::size_t k = 0; k < timeline.size(); ++k) {
        RotateValue& value = timeline[k].value;
        if (k > 0) {
            // The direction of a turn is stored on the keyframe it starts from, hence the look
            // back to k - 1 for the value and for the place named in an error. `frames` and
            // `timeline` have the same length, so one index serves both.
            const int clockwise =
                within(indexLabel(list, k - 1), [&] { return integerField(frames[k - 1], "clockwise", 0); });
            unwrapped += rotationStep(previousRaw, value.rotation, clockwise);
            previousRaw = value.rotation;
        }
        value.rotation = unwrapped * kRadiansPerDegree;
        value.skew *= kRadiansPerDegree;
    }
    return timeline;
}

// [SECTION] bones, slots and skins

// Bones may name a parent listed after them; the runtime needs parents first.
std::vector<BoneData> readBones(const Json& bones, float scale) {
    std::vector<BoneData> unordered;
    std::vector<std::string> parents;
    std::map<std::string, std::size_t> byName;
    forEachElement(bones, "bone", [&](const Json& bone) {
        BoneData data;
        data.name = textField(bone, "name");
        data.setup = readTransform(bone, scale);
        data.inheritTranslation = flagField(bone, "inheritTranslation", true);
        data.inheritRotation = flagField(bone, "inheritRotation", true);
        data.inheritScale = flagField(bone, "inheritScale", true);
        data.inheritReflection = flagField(bone, "inheritReflection", true);
        parents.push_back(textField(bone, "parent"));
        // `byName` maps a name to its position in `unordered`, so the entry is made before the
        // bone is pushed. Bones without a name share the empty one, so a second such bone is
        // refused too.
        if (!byName.emplace(data.name, unordered.size()).second) {
            throw FormatError("the name is used twice");
        }
        unordered.push_back(std::move(data));
    });
    std::vector<BoneData> ordered;
    // Maps a bone's place in the file to its place in `ordered`; -1 marks a bone not placed yet.
    std::vector<int> newIndex(unordered.size(), -1);
    // Each pass places the bones whose parent is placed; a pass that places none means a cycle.
    while (ordered.size() < unordered.size()) {
        // With b (child of a) listed before a, the first pass skips b and places a at 0, and the
        // second places b at 1 with parent 0. A parent's index is therefore always lower than its
        // child's.
        const std::size_t before = ordered.size();
        for (std::size_t i = 0; i < unordered.size(); ++i) {
            if (newIndex[i] >= 0) {
                continue;
            }
            int parent = -1;
            // An empty parent name makes the bone a root, which keeps the parent index -1.
            if (!parents[i].empty()) {
                // An unknown parent is told apart from one that is not placed yet; otherwise it
                // would be reported as a cycle.
                auto found = byName.find(parents[i]);
                if (found == byName.end()) {
                    throw FormatError("bone " + quotedText(unordered[i].name) + ": no parent bone " +
                                      quotedText(parents[i]));
                }
                parent = newIndex[found->second];
                if (parent < 0) {
                    continue;
                }
            }
            // The index is taken before the push, while the size still equals the position the
            // bone is about to get.
            newIndex[i] = static_cast<int>(ordered.size());
            ordered.push_back(unordered[i]);
            ordered.back().parent = parent;
        }
        if (ordered.size() == before) {
            throw FormatError("the bones' parents form a cycle");
        }
    }
    return ordered;
}

// Add is the only mode told apart; all others become normal, and `describeNotDrawn` names them for
// the log.
BlendMode readBlendMode(const Json& slot) {
    const Json* mode = field(slot, "blendMode");
    if (!mode) {
        return BlendMode::Normal;
    }
    // Numbered modes drop any fraction; read as a double, so that no number is too large for it.
    const bool add = mode->is_string() ? mode->get<std::string>() == "add"
                                       : mode->is_number() && std::trunc(mode->get<double>()) == 1;
    return add ? BlendMode::Add : BlendMode::Normal;
}

std::vector<SlotData> readSlots(const Json& slots, const std::vector<BoneData>& bones) {
    std::vector<SlotData> result;
    forEachElement(slots, "slot", [&](const Json& slot) {
        SlotData data;
        data.name = textField(slot, "name");
        const std::string bone = textField(slot, "parent");
        auto found =
            std::find_if(bones.begin(), bones.end(), [&](const BoneData& b) { return b.name == bone; });
        if (found == bones.end()) {
            throw FormatError("no bone " + quotedText(bone));
        }
        // The index refers to the reordered list of `readBones`, not to the bone's place in the
        // file, so that order must not change afterwards.
        data.bone = static_cast<int>(found - bones.begin());
        data.displayIndex = integerField(slot, "displayIndex", 0);
        data.zIndex = integerField(slot, "zIndex", 0);
        data.color = readColor(field(slot, "color"));
        data.blendMode = readBlendMode(slot);
        result.push_back(std::move(data));
    });
    return result;
}

// Returns an empty entry, not an error, for a null display or one that is no image. The entry
// keeps its place in the slot's list, so display indices in slots and keyframes still count the
// way the file does.
DisplaySlotEntry readDisplay(const Json& display, float scale) {
    if (display.is_null() || textField(display, "type", "image") != "image") {
        return std::nullopt;
    }
    ImageDisplayData image;
    image.name = textField(display, "name");
    // The display's name doubles as the name of its image in the atlas unless a path is given.
    image.texture = textField(display, "path", image.name);
    image.transform = readTransform(display, scale);
    if (const Json* pivot = field(display, "pivot")) {
        image.pivotX = numberField(*pivot, "x", 0);
        image.pivotY = numberField(*pivot, "y", 0);
    }
    return image;
}

SkinData readSkin(const Json& skin, const ArmatureData& armature, float scale) {
    SkinData data;
    data.name = textField(skin, "name");
    if (data.name.empty()) {
        data.name = "default";
    }
    // One list per slot of the armature, so `displays` is indexed by slot and a slot the skin does
    // not mention has an empty list. The slots must have been read before.
    data.displays.resize(armature.slots.size());
    forEachElement(arrayField(skin, "slot"), "slot", [&](const Json& slot) {
        const int index = armature.slotIndex(textField(slot, "name"));
        if (index < 0) {
            throw FormatError("no such slot");
        }
        const Json& displays = arrayField(slot, "display");
        for (std::size_t k = 0; k < displays.size(); ++k) {
            // Displays are pushed at the end, so a slot listed twice in a skin has its displays
            // joined in file order.
            within(indexLabel("display", k),
                   [&] { data.displays[index].push_back(readDisplay(displays[k], scale)); });
        }
    });
    return data;
}

// [SECTION] animations

// Older exports keep one combined keyframe list per bone; it splits into the three lists of 5.5 with the
// same offsets (rotate = skY, skew = skX - skY) and each keyframe's tween settings on all three.
void splitCombinedBoneFrame(const Json& frame, Json& split) {
    // Only settings the frame really holds are copied: a missing "tweenEasing" has to stay
    // missing, because `readEasing` takes that as no tween. The values are copied unread and
    // checked when the split lists are read.
    Json common = Json::object();
    for (const char* key : {"duration", "tweenEasing", "curve"}) {
        if (frame.is_object() && frame.contains(key)) {
            common[key] = frame[key];
        }
    }
    // Static, so that `values` can refer to it; with no transform every number below takes its
    // default.
    static const Json noTransform = Json::object();
    const Json* transform = field(frame, "transform");
    const Json& values = transform ? *transform : noTransform;
    const float skewX = numberField(values, "skX", 0), skewY = numberField(values, "skY", 0);
    Json translate = common, rotate = common, scale = common;
    // Positions go in unscaled, since `readBoneTimelines` applies the load scale to these lists as
    // it does to newer ones.
    translate["x"] = numberField(values, "x", 0);
    translate["y"] = numberField(values, "y", 0);
    rotate["rotate"] = skewY;
    rotate["skew"] = skewX - skewY;
    // Stored under the key that `readRotateTimeline` looks for; the older "tweenRotate" is read
    // the same way as "clockwise".
    rotate["clockwise"] = integerField(frame, "tweenRotate", 0);
    scale["x"] = numberField(values, "scX", 1);
    scale["y"] = numberField(values, "scY", 1);
    split["translateFrame"].push_back(std::move(translate));
    split["rotateFrame"].push_back(std::move(rotate));
    split["scaleFrame"].push_back(std::move(scale));
}

// Each keyframe adds one entry to all three lists, so index k in any of them is also frame k of
// the file and errors can name it.
Json splitCombinedBoneFrames(const Json& frames) {
    Json split = {
        {"translateFrame", Json::array()}, {"rotateFrame", Json::array()}, {"scaleFrame", Json::array()}};
    for (std::size_t k = 0; k < frames.size(); ++k) {
        within(indexLabel("frame", k), [&] { splitCombinedBoneFrame(frames[k], split); });
    }
    return split;
}

BoneTimelines readBoneTimelines(const Json& entry, const ArmatureData& armature, float scale) {
    BoneTimelines result;
    result.bone = armature.boneIndex(textField(entry, "name"));
    if (result.bone < 0) {
        throw FormatError("no such bone");
    }
    const bool combined = field(entry, "frame") != nullptr;
    // Kept in a local because `timelines` refers to it until the end of the function; with
    // separate lists it stays null and `entry` is read directly.
    const Json split = combined ? splitCombinedBoneFrames(arrayField(entry, "frame")) : Json();
    const Json& timelines = combined ? split : entry;
    // Errors name the list the file holds.
    auto list = [combined](const char* key) { return combined ? "frame" : key; };
    result.translate = readTimeline<Vector2>(
        arrayField(timelines, "translateFrame"), list("translateFrame"), true, [&](const Json& f) {
            // Offsets are scaled like the setup positions in `readTransform`. The scale list below
            // is made of factors, so it is left unscaled and defaults to 1.
            return Vector2{numberField(f, "x", 0) * scale, numberField(f, "y", 0) * scale};
        });
    result.rotate = readRotateTimeline(arrayField(timelines, "rotateFrame"), list("rotateFrame"));
    result.scale = readTimeline<Vector2>(arrayField(timelines, "scaleFrame"), list("scaleFrame"), true,
                                         [](const Json& f) {
                                             return Vector2{numberField(f, "x", 1), numberField(f, "y", 1)};
                                         });
    return result;
}

SlotTimelines readSlotTimelines(const Json& entry, const ArmatureData& armature) {
    SlotTimelines result;
    result.slot = armature.slotIndex(textField(entry, "name"));
    if (result.slot < 0) {
        throw FormatError("no such slot");
    }
    // Older exports combine display and colour keyframes in one list, with the older key names.
    const bool combined = field(entry, "frame") != nullptr;
    const char* displayList = combined ? "frame" : "displayFrame";
    // When the lists are combined, the same keyframes are read twice, once here for the display
    // and once below for the colour. Displays cannot be blended, so tweening is off here and on
    // for colours.
    result.display = readTimeline<int>(arrayField(entry, displayList), displayList, false, [](const Json& f) {
        // "value" wins over the older "displayIndex", and a keyframe with neither shows display 0.
        return integerField(f, "value", integerField(f, "displayIndex", 0));
    });
    const char* colorList = combined ? "frame" : "colorFrame";
    result.color =
        readTimeline<ColorTransform>(arrayField(entry, colorList), colorList, true, [](const Json& f) {
            // The newer key is tried first, then the older one; `readColor` gives the default
            // colour when both are missing.
            const Json* value = field(f, "value");
            return readColor(value ? value : field(f, "color"));
        });
    return result;
}

// Turns (setup index, places towards the front) pairs into the slot indices back to front; slots not
// listed keep their relative order in the places left.
std::vector<int> readDrawOrder(const Json& frame, std::size_t slotCount) {
    const std::vector<int> moves = integerList(frame, "zOrder");
    // No moves give an empty list rather than the slots in setup order.
    if (moves.empty()) {
        return {};
    }
    if (moves.size() % 2 != 0) {
        throw FormatError("'zOrder' holds an odd number of values");
    }
    const int count = static_cast<int>(slotCount);
    std::vector<int> order(slotCount, -1);
    std::vector<int> unchanged;
    int original = 0;
    for (std::size_t i = 0; i < moves.size(); i += 2) {
        const int slot = moves[i];
        // Wide enough for any offset from any slot.
        const std::int64_t target = std::int64_t{slot} + moves[i + 1];
        // The pairs must come in rising slot order, each slot at most once: after slot 2 has
        // moved, `original` is 3 and another 2 is refused. The target must lie within the list and
        // still be free. The range checks come before `order[target]` is read, so the index is
        // valid there.
        if (slot < original || slot >= count || target < 0 || target >= count || order[target] >= 0) {
            throw FormatError("'zOrder' cannot move slot " + std::to_string(slot) + " there");
        }
        // Slots passed over on the way to the next moved one are collected, so `unchanged` stays
        // in setup order.
        while (original < slot) {
            unchanged.push_back(original++);
        }
        order[target] = original++;
    }
    while (original < count) {
        unchanged.push_back(original++);
    }
    // Filled from the back, so that `pop_back` hands out the slots in reverse. With four slots and
    // the pair 0, 2, slot 0 goes to place 2 and 1, 2, 3 remain: place 3 gets 3, place 1 gets 2,
    // place 0 gets 1, giving 1, 2, 0, 3. The free places always equal the remaining slots in
    // number, because each move takes one of both.
    for (int i = count - 1; i >= 0; --i) {
        if (order[i] < 0) {
            order[i] = unchanged.back();
            unchanged.pop_back();
        }
    }
    return order;
}

EventData readEvent(const Json& event) {
    EventData data;
    data.name = textField(event, "name");
    data.bone = textField(event, "bone");
    data.slot = textField(event, "slot");
    data.ints = integerList(event, "ints");
    // The lists are converted whole by nlohmann, so an element of the wrong type throws; `within`
    // puts the keyframe's place in front of that error.
    data.floats = arrayField(event, "floats").get<std::vector<float>>();
    data.strings = arrayField(event, "strings").get<std::vector<std::string>>();
    return data;
}

// Collects from three places, in this order: the "events" list, those "actions" that are frame
// events, and a single name under "event". Actions of other types are passed over.
std::vector<EventData> readFrameEvents(const Json& frame) {
    std::vector<EventData> events;
    for (const Json& event : arrayField(frame, "events")) {
        events.push_back(readEvent(event));
    }
    constexpr int kFrameEventAction = 10;
    for (const Json& action : arrayField(frame, "actions")) {
        if (integerField(action, "type", 0) == kFrameEventAction) {
            events.push_back(readEvent(action));
        }
    }
    if (std::string name = textField(frame, "event"); !name.empty()) {
        events.push_back(EventData{std::move(name), {}, {}, {}, {}, {}});
    }
    return events;
}

using EventTimeline = Timeline<std::vector<EventData>>;

// Older exports also hang events on the keyframes of a bone or slot list; they name that bone or slot.
EventTimeline readOwnedEvents(const Json& timelines, std::string EventData::*owner) {
    const std::string ownerName = textField(timelines, "name");
    // Keyframes without an event give empty lists, which are kept here so that the durations add
    // up, and dropped later by `mergeEvents`. Entries of the newer layout have no "frame" list and
    // give an empty timeline.
    return readTimeline<std::vector<EventData>>(
        arrayField(timelines, "frame"), "frame", false, [&](const Json& frame) {
            std::vector<EventData> events;
            if (std::string name = textField(frame, "event"); !name.empty()) {
                events.push_back(EventData{std::move(name), {}, {}, {}, {}, {}});
                // The pointer to member says whether the name belongs in `bone` or `slot`, which
                // lets one function serve both lists.
                events.back().*owner = ownerName;
            }
            return events;
        });
}

// Adds the events of `more` to the keyframes of `events` that start on the same frame, after theirs, or
// as keyframes of their own, keeping the list in order of time.
void mergeEvents(EventTimeline& events, EventTimeline more) {
    for (Keyframe<std::vector<EventData>>& key : more) {
        // Skipping these avoids adding keyframes to the animation's list that carry nothing.
        if (key.value.empty()) {
            continue;
        }
        // Finds the first keyframe that starts later, so the one before it is the last to start at
        // or before this frame. If several start on the same frame, the events join the last of
        // them. With starts 0 and 5, an event at 5 is appended to the second, and one at 3 is
        // inserted between them.
        auto after = std::upper_bound(events.begin(), events.end(), key.start,
                                      [](int start, const auto& other) { return start < other.start; });
        if (after != events.begin() && std::prev(after)->start == key.start) {
            std::vector<EventData>& same = std::prev(after)->value;
            std::move(key.value.begin(), key.value.end(), std::back_inserter(same));
        } else {
            events.insert(after, std::move(key));
        }
    }
}

AnimationData readAnimation(const Json& animation, const ArmatureData& armature, float scale) {
    AnimationData data;
    data.name = textField(animation, "name", "default");
    // Negative durations and play counts are raised to 0; a missing play count means 1.
    data.duration = std::max(0, integerField(animation, "duration", 0));
    data.playTimes = std::max(0, integerField(animation, "playTimes", 1));
    // The animation's own events come first and are then merged with those of bones and slots, so
    // on one frame they stand in the order animation, bones, slots.
    data.events =
        readTimeline<std::vector<EventData>>(arrayField(animation, "frame"), "frame", false, readFrameEvents);
    forEachElement(arrayField(animation, "bone"), "bone", [&](const Json& timelines) {
        data.bones.push_back(readBoneTimelines(timelines, armature, scale));
        mergeEvents(data.events, readOwnedEvents(timelines, &EventData::bone));
    });
    forEachElement(arrayField(animation, "slot"), "slot", [&](const Json& timelines) {
        data.slots.push_back(readSlotTimelines(timelines, armature));
        mergeEvents(data.events, readOwnedEvents(timelines, &EventData::slot));
    });
    if (const Json* zOrder = field(animation, "zOrder")) {
        // The outer `within` adds "zOrder" to the place, since the list inside it is also called
        // "frame" and an error would otherwise look like one in the animation's own list.
        data.drawOrder = within("zOrder", [&] {
            return readTimeline<std::vector<int>>(
                arrayField(*zOrder, "frame"), "frame", false,
                [&](const Json& f) { return readDrawOrder(f, armature.slots.size()); });
        });
    }
    return data;
}

// [SECTION] armatures and the file

std::string readDefaultAnimation(const Json& armature) {
    // Two forms are understood: an object with a "gotoAndPlay" name, and a pair such as
    // ["gotoAndPlay", "walk"]. The first match ends the search, other actions are ignored, and an
    // empty result leaves the choice to `readArmature`.
    for (const Json& action : arrayField(armature, "defaultActions")) {
        if (action.is_object()) {
            if (std::string name = textField(action, "gotoAndPlay"); !name.empty()) {
                return name;
            }
        } else if (action.is_array() && action.size() == 2 && action[0] == "gotoAndPlay") {
            return action[1].get<std::string>();
        }
    }
    return "";
}

ArmatureData readArmature(const Json& armature, float fileFrameRate, float scale) {
    ArmatureData data;
    data.name = textField(armature, "name");
    const float frameRate = numberField(armature, "frameRate", fileFrameRate);
    data.frameRate = frameRate > 0 ? frameRate : kDefaultFrameRate;
    // Bones, slots, skins and animations must be read in this order, as each step looks up names
    // in the parts of `data` already filled.
    data.bones = readBones(arrayField(armature, "bone"), scale);
    data.slots = readSlots(arrayField(armature, "slot"), data.bones);
    forEachElement(arrayField(armature, "skin"), "skin",
                   [&](const Json& skin) { data.skins.push_back(readSkin(skin, data, scale)); });
    forEachElement(arrayField(armature, "animation"), "animation", [&](const Json& animation) {
        data.animations.push_back(readAnimation(animation, data, scale));
    });
    data.defaultAnimation = readDefaultAnimation(armature);
    // Without a default action the first animation in the file is taken; an armature without
    // animations keeps an empty name.
    if (data.defaultAnimation.empty() && !data.animations.empty()) {
        data.defaultAnimation = data.animations.front().name;
    }
    return data;
}

SkeletonParseResult failure(std::string error) {
    return {nullptr, std::move(error), ""};
}

// One matching field is enough, so a file of a newer version is accepted if it declares itself
// compatible with a listed one. A file with neither field is refused, as an empty text matches no
// entry.
bool supportedVersion(const Json& file) {
    const std::string version = textField(file, "version");
    const std::string compatible = textField(file, "compatibleVersion");
    return std::any_of(std::begin(kVersions), std::end(kVersions),
                       [&](const std::string& known) { return known == version || known == compatible; });
}

}  // namespace

SkeletonParseResult parseSkeleton(std::string_view json, float scale) {
    try {
        // The readers hand out references and pointers into this object, so it has to live until
        // the last of them, `describeNotDrawn`, is done.
        const Json file = parseObject(json);
        // Checked before anything else is read, so that an unknown version is reported as such and
        // not as some malformed field.
        if (!supportedVersion(file)) {
            return failure("unsupported format version " + quotedText(textField(file, "version")));
        }
        // Legacy data in armature space rather than relative to the parents would pose every bone wrongly.
        if (flagField(file, "isGlobal", false)) {
            return failure("absolute (isGlobal) data is not supported: export it again as relative data");
        }
        auto data = std::make_shared<SkeletonData>();
        data->name = textField(file, "name");
        // Passed down as the default for armatures without a rate of their own. A zero or negative
        // value is passed on unchanged and replaced in `readArmature`.
        const float frameRate = numberField(file, "frameRate", kDefaultFrameRate);
        forEachElement(arrayField(file, "armature"), "armature", [&](const Json& armature) {
            data->armatures.push_back(readArmature(armature, frameRate, scale));
        });
        // The search for undrawn features runs only after everything has been read without an
        // error, so a failed result never carries such a list.
        return {std::move(data), "", describeNotDrawn(file)};
    } catch (const FormatError& error) {
        return failure(error.what());
    } catch (const Json::exception& error) {
        // A value of the wrong type that nlohmann reads for us outside any element; its text quotes none
        // of the file.
        return failure(std::string("malformed value: ") + error.what());
    }
}

}  // namespace mv::skeleton
