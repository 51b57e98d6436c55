// Reading exports: the format's defaults and quirks, and one clear error for each kind of bad file.
#include <algorithm>
#include <cmath>

#include "engine/skeleton/ImageQuad.h"
#include "engine/skeleton/TextureAtlasData.h"
#include "skeleton_fixtures.h"

namespace {

using namespace skeleton_test;
using mv::skeleton::parseSkeleton;
using mv::skeleton::parseTextureAtlas;

// A one-armature file around the given armature members.
std::string withArmature(const std::string& members) {
    // The head ends in a comma with the armature object still open, so members must hold at least
    // one entry, written without the surrounding braces; an empty string would leave a trailing
    // comma and a syntax error. The fixed version 5.5 gets the text past the version check, so
    // that a failure comes from the members under test.
    return R"({"name": "T", "version": "5.5", "armature": [{"name": "Armature", )" + members + "}]}";
}

// Each input must give no data and an error that names the place, going inwards from the armature
// through the animation, skin or slot to the value at fault. Elements with a usable name are
// quoted; others are shown by position, as in bone[1], skin[0] and frame[1].
TEST(SkeletonParser, BadFilesGiveOneClearError) {
    struct Case {
        const char* what;
        std::string json, error;
    };
    // Positions count from 1: in the bad token case the third line has two spaces, nine characters
    // of quoted key, a colon, a space and then 5.5.5, whose second dot stands in column 17.
    // Keyframe starts are running sums of durations, so two keyframes of 2000000000 frames would
    // reach 4000000000, past the 2147483647 an int can hold. Each duration fits alone, and the
    // blame falls on frame[1], whose duration crosses the limit.
    const Case cases[] = {
        {"cut short", readFixture("broken_syntax_ske.json"),
         "not a JSON object: a syntax error at line 2, column 1"},
        {"bad token", "{\n  \"name\": \"T\",\n  \"version\": 5.5.5\n}",
         "a syntax error at line 3, column 17"},
        {"not an object", "[1, 2]", "not a JSON object"},
        {"old version", R"({"version": "3.0", "compatibleVersion": "3.0"})",
         "unsupported format version '3.0'"},
        {"absolute data", R"({"version": "4.5", "isGlobal": 1})",
         "absolute (isGlobal) data is not supported"},
        {"unknown parent", withArmature(R"("bone": [{"name": "a", "parent": "b"}])"),
         "armature 'Armature': bone 'a': no parent bone 'b'"},
        {"cycle", withArmature(R"("bone": [{"name": "a", "parent": "b"}, {"name": "b", "parent": "a"}])"),
         "cycle"},
        {"twice", withArmature(R"("bone": [{"name": "a"}, {"name": "a"}])"),
         "bone 'a': the name is used twice"},
        {"wrong type", withArmature(R"("bone": [{"name": "a", "transform": {"x": "left"}}])"),
         "armature 'Armature': bone 'a': 'x' is not a number"},
        {"name of the wrong type", withArmature(R"("bone": [{"name": "a"}, {"name": 7}])"),
         "armature 'Armature': bone[1]: 'name' is not a string"},
        {"slot without bone", withArmature(R"("bone": [], "slot": [{"name": "s", "parent": "z"}])"),
         "slot 's': no bone 'z'"},
        {"timeline of no bone",
         withArmature(
             R"("bone": [], "animation": [{"name": "go", "bone": [{"name": "q", "translateFrame": []}]}])"),
         "animation 'go': bone 'q': no such bone"},
        {"bad zOrder", withArmature(R"("bone": [{"name": "b"}], "slot": [{"name": "s", "parent": "b"}],
                       "animation": [{"name": "z", "zOrder": {"frame": [{"zOrder": [0, 5]}]}}])"),
         "animation 'z': zOrder: frame[0]: 'zOrder' cannot move slot 0 there"},
        {"curve of strings",
         withArmature(R"("bone": [{"name": "b"}], "animation": [{"name": "c", "bone": [{"name": "b",
                       "translateFrame": [{"curve": ["a", "b", "c", "d"]}]}]}])"),
         "animation 'c': bone 'b': translateFrame[0]: malformed value"},
        {"combined keyframe",
         withArmature(R"("bone": [{"name": "b"}], "animation": [{"name": "w", "bone": [{"name": "b",
                       "frame": [{}, {"transform": {"x": "left"}}]}]}])"),
         "animation 'w': bone 'b': frame[1]: 'x' is not a number"},
        {"event values",
         withArmature(R"("animation": [{"name": "e", "frame": [{}, {"events": [{"ints": ["one"]}]}]}])"),
         "animation 'e': frame[1]: 'ints' holds a value that is not a number"},
        {"display", withArmature(R"("bone": [{"name": "b"}], "slot": [{"name": "s", "parent": "b"}],
                       "skin": [{"slot": [{"name": "s", "display": [{}, {"transform": {"x": "left"}}]}]}])"),
         "armature 'Armature': skin[0]: slot 's': display[1]: 'x' is not a number"},
        {"skin of no slot", withArmature(R"("skin": [{"name": "only", "slot": [{"name": "nope"}]}])"),
         "skin 'only': slot 'nope': no such slot"},
        // Numbers an int cannot hold are refused, not wrapped into others.
        {"duration out of range", withArmature(R"("animation": [{"name": "d", "duration": 1e10}])"),
         "animation 'd': 'duration' is out of range"},
        {"keyframes too long", withArmature(R"("animation": [{"name": "k",
                       "frame": [{"duration": 2000000000}, {"duration": 2000000000}, {}]}])"),
         "animation 'k': frame[1]: 'duration' takes the keyframes past the last frame a timeline can hold"},
        {"zOrder out of range",
         withArmature(R"("bone": [{"name": "b"}], "slot": [{"name": "s", "parent": "b"}],
                       "animation": [{"name": "z", "zOrder": {"frame": [{"zOrder": [1e20, 0]}]}}])"),
         "animation 'z': zOrder: frame[0]: 'zOrder' holds a number out of range"},
        {"zOrder moved past any place",
         withArmature(R"("bone": [{"name": "b"}], "slot": [{"name": "s", "parent": "b"}],
                       "animation": [{"name": "z", "zOrder": {"frame": [{"zOrder": [0, 2147483647]}]}}])"),
         "'zOrder' cannot move slot 0 there"},
        {"event number out of range",
         withArmature(R"("animation": [{"name": "e", "frame": [{"events": [{"ints": [1, -1e20]}]}]}])"),
         "animation 'e': frame[0]: 'ints' holds a number out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const mv::skeleton::SkeletonParseResult result = parseSkeleton(c.json);
        // No half-filled result may come back, because the data pointer is what the other tests
        // check to tell success from failure.
        EXPECT_FALSE(result.data);
        // The expected text is searched for inside the message, so a case may give just the part
        // that matters: the cycle case asks for that one word and leaves open which bone is named.
        EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
    }
}

TEST(SkeletonParser, DefaultsFollowTheExportsNotThePage) {
    const std::string json = withArmature(R"(
        "frameRate": 0,
        "bone": [{"name": "b"}],
        "slot": [{"name": "s", "parent": "b"}],
        "skin": [{"name": "only", "slot": [{"name": "s", "display": [{"name": "p"}, {"name": "q", "pivot": {"x": 0.25}},
                                                                 {"type": "mesh", "name": "m"}]}]}],
        "animation": [{"name": "a", "duration": 4,
                       "slot": [{"name": "s", "displayFrame": [{}]}],
                       "bone": [{"name": "b", "translateFrame": [{"tweenEasing": null}, {"x": 1}]}]}])");
    // The second argument is the load scale. It doubles lengths such as the translation checked at
    // the end, while ratios such as the pivots stay as written.
    const mv::skeleton::SkeletonParseResult result = parseSkeleton(json, 2);
    ASSERT_TRUE(result.data) << result.error;
    const mv::skeleton::ArmatureData& armature = result.data->armatures.at(0);
    EXPECT_EQ(armature.frameRate, 24) << "a frame rate of 0 means 24";
    // The JSON names no default animation, so the one animation it holds has to take that place.
    EXPECT_EQ(armature.defaultAnimation, "a");
    // The empty name asks for the default skin, although the file calls its skin 'only'.
    const mv::skeleton::SkinData* skin = armature.skin("");
    ASSERT_NE(skin, nullptr) << "the only skin is the default one";
    const auto& displays = skin->displays.at(0);
    // The mesh keeps its place as an empty third entry, because display indexes count positions in
    // the file's list; dropping it would shift any entry behind it.
    ASSERT_EQ(displays.size(), 3u);
    EXPECT_EQ(displays[0]->pivotX, 0.5f) << "no pivot: centred";
    EXPECT_EQ(displays[1]->pivotX, 0.25f);
    // Whether the pivot object is there decides the default: without one x is 0.5, but inside one
    // a coordinate left out is 0, so y does not fall back to the centre.
    EXPECT_EQ(displays[1]->pivotY, 0.0f) << "a pivot without y has y 0";
    EXPECT_FALSE(displays[2]) << "displays other than images are left empty";
    const mv::skeleton::AnimationData& animation = armature.animations.at(0);
    EXPECT_EQ(animation.playTimes, 1);
    EXPECT_EQ(animation.slots.at(0).display.at(0).value, 0)
        << "a display keyframe without value shows entry 0";
    const auto& translate = animation.bones.at(0).translate;
    EXPECT_FALSE(translate.at(0).easing.tweens()) << "a null tweenEasing holds";
    // Starts are running sums of the durations before them: the first keyframe counts as 1 frame,
    // so the second starts at 0 + 1 = 1.
    EXPECT_EQ(translate.at(1).start, 1) << "a keyframe without duration lasts one frame";
    EXPECT_EQ(translate.at(1).value.x, 2) << "lengths take the load scale";
}

// Whole numbers up to the ends of an int read as written, whatever a float would round them to.
TEST(SkeletonParser, WholeNumbersReadExactlyToTheEndsOfAnInt) {
    // The numbers are picked to expose a detour through float: 16777217 is one more than 2 to the
    // power 24 and would be rounded to 16777216, while 2147483647 would become 2147483648, one
    // more than an int holds.
    const mv::skeleton::SkeletonParseResult result = parseSkeleton(withArmature(R"(
        "bone": [{"name": "b"}],
        "slot": [{"name": "s", "parent": "b", "blendMode": 1e300, "displayIndex": -2147483648}],
        "animation": [{"name": "a", "duration": 2147483647, "playTimes": 16777217,
                       "frame": [{"events": [{"ints": [2147483647, -2.5]}]}],
                       "bone": [{"name": "b",
                                 "rotateFrame": [{"clockwise": -2147483648}, {"rotate": 90}]}]}])"));
    ASSERT_TRUE(result.data) << result.error;
    const mv::skeleton::ArmatureData& armature = result.data->armatures.at(0);
    // Written as a subtraction because 2147483648 does not fit an int, so the plain negative
    // literal would not have type int.
    EXPECT_EQ(armature.slots.at(0).displayIndex, -2147483647 - 1);
    // 1e300 fits no int, yet unlike the out-of-range numbers among the bad files it does not fail
    // the load: the blend mode falls back to Normal.
    EXPECT_EQ(armature.slots.at(0).blendMode, mv::skeleton::BlendMode::Normal);
    const mv::skeleton::AnimationData& animation = armature.animations.at(0);
    EXPECT_EQ(animation.duration, 2147483647);
    EXPECT_EQ(animation.playTimes, 16777217);
    EXPECT_EQ(animation.events.at(0).value.at(0).ints, (std::vector<int>{2147483647, -3}))
        << "halves round away from zero";
    // The extreme turn count sits on the first keyframe, while the check reads the second. It asks
    // only that the rotation stays finite, not for a particular angle.
    EXPECT_TRUE(std::isfinite(animation.bones.at(0).rotate.at(1).value.rotation));
}

TEST(SkeletonParser, SlotsDrawInListOrderUnlessAZIndexSaysOtherwise) {
    const mv::skeleton::SkeletonParseResult result = parseSkeleton(withArmature(R"(
        "bone": [{"name": "b"}],
        "slot": [{"name": "s0", "parent": "b", "zIndex": 1}, {"name": "s1", "parent": "b"},
                 {"name": "s2", "parent": "b", "zIndex": -1}, {"name": "s3", "parent": "b"}])"));
    ASSERT_TRUE(result.data) << result.error;
    const mv::skeleton::Armature armature = buildArmature(result.data);
    // A slot without a zIndex counts as 0, and equal values keep their list order. The keys of s0
    // to s3 are 1, 0, -1 and 0, so s2 is drawn first, then s1 and s3, and s0 last, on top of the
    // others.
    EXPECT_EQ(armature.drawOrder(), (std::vector<int>{2, 1, 3, 0}));
}

// Content that can be read but not drawn is no error: the data still loads, and notDrawn tells
// what will be absent from the picture.
TEST(SkeletonParser, WhatIsNotDrawnIsNamedKindByKind) {
    const mv::skeleton::SkeletonParseResult result = parseSkeleton(readFixture("not_drawn_ske.json"));
    ASSERT_TRUE(result.data) << result.error;
    // Kinds are joined by semicolons and the names within a kind by commas. The whole string is
    // compared, so the order of kinds and names counts too.
    EXPECT_EQ(result.notDrawn,
              "nested armatures 'Cape'; meshes 'faceMesh'; surface bones 'cloth', 'flag'; "
              "deform timelines in 'walk'; IK constraints 'legIK'; crossfade times of 'walk'; "
              "sound frames in 'walk', 'run'; "
              "blend modes 'multiply' (slot 'shadow'), 'screen' (slot 'tint')");

    struct Case {
        const char *what, *members, *notDrawn;
    };
    // In the numbered blend modes case the 1 on slot 's' is not reported, 3 is translated to its
    // name 'darken', and 99, which has no name, appears as the number itself.
    const Case cases[] = {
        {"old sound on a bone keyframe", R"("bone": [{"name": "b"}], "animation": [{"name": "old",
            "bone": [{"name": "b", "frame": [{"duration": 2, "sound": "tick"}]}]}])",
         "sound frames in 'old'"},
        {"typed timelines", R"("animation": [{"name": "new", "timeline": [{"type": 40}]}])",
         "typed timelines in 'new'"},
        {"path constraint", R"("path": [{"name": "rail"}])", "path constraints 'rail'"},
        {"numbered blend modes",
         R"("bone": [{"name": "b"}], "slot": [{"name": "s", "parent": "b", "blendMode": 1},
            {"name": "t", "parent": "b", "blendMode": 3}, {"name": "u", "parent": "b", "blendMode": 99}])",
         "blend modes 'darken' (slot 't'), '99' (slot 'u')"},
        {"unknown display", R"("bone": [{"name": "b"}], "slot": [{"name": "s", "parent": "b"}],
            "skin": [{"slot": [{"name": "s", "display": [{"type": "polygon", "name": "p"}]}]}])",
         "displays 'p' (type 'polygon')"},
    };
    for (const Case& c : cases) {
        const mv::skeleton::SkeletonParseResult other = parseSkeleton(withArmature(c.members));
        ASSERT_TRUE(other.data) << c.what << ": " << other.error;
        // Exact equality, unlike the substring search used for errors, also shows that a case
        // reports nothing besides its own kind.
        EXPECT_EQ(other.notDrawn, c.notDrawn) << c.what;
    }
}

TEST(SkeletonParser, ImageOnlyDataHasNothingNotDrawn) {
    // A file from the project's resources joins the two fixtures, so the check for false reports
    // also covers data kept outside the test fixtures.
    const std::string bird = std::string(MIRVALDEX_SOURCE_DIR) + "/resources/anim/BIRD_ske.json";
    for (const std::string& file : {fixturePath("playback_ske.json"), fixturePath("tweens_ske.json"), bird}) {
        const mv::skeleton::SkeletonParseResult result = parseSkeleton(readText(file));
        ASSERT_TRUE(result.data) << file << ": " << result.error;
        EXPECT_EQ(result.notDrawn, "") << file;
    }
}

// parseTextureAtlas() supplies the regions and placeImage() turns one into four corners, clockwise
// from the upright top-left: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left. Each corner
// carries its position after the matrix and its texture coordinates as fractions of the 256 x 128
// atlas.
TEST(SkeletonAtlas, TrimmedAndRotatedRegionsArePlacedWhereTheExportMeant) {
    const mv::skeleton::TextureAtlasParseResult atlas = parseTextureAtlas(readFixture("atlas_tex.json"));
    ASSERT_TRUE(atlas.data) << atlas.error;
    mv::skeleton::ImageDisplayData display;

    // 30 x 20 pixels from a 50 x 30 image, starting at (6, 4) inside it; the pivot is the untrimmed centre.
    const mv::skeleton::AtlasRegion* trimmed = atlas.data->region("parts/middleA");
    ASSERT_NE(trimmed, nullptr);
    // The display keeps its default pivot, the middle of 50 x 30, which is (25, 15). The trimmed
    // part starts at (6, 4), so its top-left corner lies at (6 - 25, 4 - 15) = (-19, -11), and
    // adding 30 x 20 gives (11, 9). Centring on the trimmed size would give (-15, -10) instead.
    mv::skeleton::ImageQuad quad = placeImage({}, display, *trimmed, 256, 128, 1);
    EXPECT_NEAR(quad[0].x, -19, kTolerance);
    EXPECT_NEAR(quad[0].y, -11, kTolerance);
    EXPECT_NEAR(quad[2].x, 11, kTolerance);
    EXPECT_NEAR(quad[2].y, 9, kTolerance);
    // Texture coordinates follow the stored, trimmed rectangle, which starts at x 40 and ends at y
    // 20; the offset inside the untrimmed image plays no part in them.
    EXPECT_NEAR(quad[0].u, 40 / 256.0f, kTolerance);
    EXPECT_NEAR(quad[2].v, 20 / 128.0f, kTolerance);

    // Stored turned clockwise: the upright top-left corner is the stored top-right one.
    const mv::skeleton::AtlasRegion* rotated = atlas.data->region("parts/middleB");
    ASSERT_NE(rotated, nullptr);
    // A pivot of (0, 0) puts the upright top-left corner on the matrix's translation, so the far
    // corner is 5 plus the doubled size: 5 + 2 * 60 = 125 and 5 + 2 * 20 = 45.
    display.pivotX = 0;
    display.pivotY = 0;
    quad = placeImage({2, 0, 0, 2, 5, 5}, display, *rotated, 256, 128, 1);
    EXPECT_NEAR(quad[2].x, 5 + 2 * 60, kTolerance) << "upright it is 60 wide";
    EXPECT_NEAR(quad[2].y, 5 + 2 * 20, kTolerance);
    // In atlas pixels. The stored rectangle spans x 100 to 120 and y 10 to 70, so it is 20 wide
    // and 60 tall. Following the upright top edge from corner 0 to corner 1 therefore runs down
    // the stored right side, from (120, 10) to (120, 70).
    const float expectedUv[4][2] = {{120, 10}, {120, 70}, {100, 70}, {100, 10}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(quad[i].u * 256, expectedUv[i][0], kTolerance) << "corner " << i;
        EXPECT_NEAR(quad[i].v * 128, expectedUv[i][1], kTolerance) << "corner " << i;
    }
}

TEST(SkeletonAtlas, BadDescriptionsAreRefused) {
    // 4294967297 is one more than 2 to the power 32: cut down to 32 bits it would pass as a width
    // of 1, so it has to be refused. 1e400 is beyond a double, so reading the JSON itself fails
    // and the message names no field.
    const std::pair<const char*, const char*> cases[] = {
        {"{", "not a JSON object"},
        {R"({"SubTexture": []})", "no imagePath"},
        {R"({"imagePath": "a.png", "SubTexture": [{"x": 1}]})", "SubTexture[0]: no name"},
        {R"({"imagePath": "a.png", "SubTexture": [{"name": "n", "width": -3}]})",
         "SubTexture 'n': a negative rectangle"},
        {R"({"imagePath": "a.png", "SubTexture": [{"name": "n"}, {"name": "m", "y": "top"}]})",
         "SubTexture 'm': 'y' is not a number"},
        {R"({"imagePath": "a.png", "SubTexture": [{"name": "w", "width": 4294967297}]})",
         "SubTexture 'w': 'width' is out of range"},
        {R"({"imagePath": "a.png", "width": 1e400})",
         "not a JSON object: it holds a number too large to read"},
    };
    for (const auto& [json, error] : cases) {
        const mv::skeleton::TextureAtlasParseResult result = parseTextureAtlas(json);
        EXPECT_FALSE(result.data) << json;
        EXPECT_NE(result.error.find(error), std::string::npos) << result.error;
    }
}

// Text of the file reaches an error only as a short excerpt with its control bytes escaped: a terminal
// escape, a bell, a line break and a megabyte of text, wherever the file puts them.
TEST(SkeletonParser, TextOfTheFileReachesAnErrorOnlyShortAndEscaped) {
    // A complete JSON string, quotes included, ready to be pasted in as a value. The raw literal
    // keeps the backslashes, so it is the JSON reader that turns them into a real escape, bell and
    // line break.
    const std::string hostile = R"("\u001b[2J\u0007\n)" + std::string(1'000'000, 'A') + R"(")";
    // The excerpt expected in messages. The escape, the three characters after it, the bell, the
    // line break and 26 letters make 1 + 3 + 1 + 1 + 26 = 32 characters of the original; the
    // control bytes are written out in hexadecimal and three dots mark the cut.
    const std::string shown = R"('\x1b[2J\x07\x0a)" + std::string(26, 'A') + "...'";
    struct Case {
        const char* what;
        std::string json, place;
    };
    const Case cases[] = {
        {"version", R"({"version": )" + hostile + "}", "unsupported format version " + shown},
        {"number too large for a double", R"({"version": )" + std::string(1'000'000, '9') + "}",
         "not a JSON object: it holds a number too large to read"},
        {"bone twice", withArmature(R"("bone": [{"name": )" + hostile + R"(}, {"name": )" + hostile + "}]"),
         "armature 'Armature': bone " + shown + ": the name is used twice"},
        {"parent", withArmature(R"("bone": [{"name": "a", "parent": )" + hostile + "}]"),
         "bone 'a': no parent bone " + shown},
        {"slot's bone", withArmature(R"("slot": [{"name": "s", "parent": )" + hostile + "}]"),
         "slot 's': no bone " + shown},
        {"armature", R"({"version": "5.5", "armature": [{"name": )" + hostile + R"(, "frameRate": "fast"}]})",
         "armature " + shown + ": 'frameRate' is not a number"},
        {"animation", withArmature(R"("animation": [{"name": )" + hostile + R"(, "duration": "long"}])"),
         "animation " + shown + ": 'duration' is not a number"},
        {"timeline", withArmature(R"("animation": [{"name": "a", "slot": [{"name": )" + hostile + "}]}]"),
         "animation 'a': slot " + shown + ": no such slot"},
        {"skin", withArmature(R"("skin": [{"slot": [{"name": )" + hostile + "}]}]"),
         "skin[0]: slot " + shown + ": no such slot"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const mv::skeleton::SkeletonParseResult result = parseSkeleton(c.json);
        ASSERT_FALSE(result.data);
        EXPECT_NE(result.error.find(c.place), std::string::npos) << result.error;
        // A message that carried the whole text would have over a million characters; 200 leaves
        // room for the excerpt and the path around it.
        EXPECT_LT(result.error.size(), 200u);
        // Printable ASCII only. Bytes from 0x80 up fail as well: where char is signed they are
        // negative and miss the lower bound, where it is unsigned they miss the upper one.
        EXPECT_TRUE(std::all_of(result.error.begin(), result.error.end(), [](char b) {
            return b >= 0x20 && b < 0x7f;
        })) << result.error;
    }

    // The same excerpt rule holds for notDrawn, which comes from a load that succeeds. The skin
    // also stands before the bones and slots it refers to, so the order of members in the file
    // must not matter.
    const mv::skeleton::SkeletonParseResult mesh = parseSkeleton(
        withArmature(R"("skin": [{"slot": [{"name": "s", "display": [{"type": "mesh", "name": )" + hostile +
                     "}]}]}], " + R"("bone": [{"name": "b"}], "slot": [{"name": "s", "parent": "b"}])"));
    ASSERT_TRUE(mesh.data) << mesh.error;
    EXPECT_EQ(mesh.notDrawn, "meshes " + shown);

    // The atlas parser has to shorten names in the same way. A negative x is enough to have the
    // region refused, without a width or height.
    const mv::skeleton::TextureAtlasParseResult atlas =
        parseTextureAtlas(R"({"imagePath": "a.png", "SubTexture": [{"name": )" + hostile + R"(, "x": -1}]})");
    ASSERT_FALSE(atlas.data);
    EXPECT_EQ(atlas.error, "SubTexture " + shown + ": a negative rectangle");
}

}  // namespace
