// Shared helpers of the skeleton tests: the hand-made fixtures and an armature built from them.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/skeleton/Armature.h"
#include "engine/skeleton/SkeletonParser.h"

namespace skeleton_test {

// The tolerance is absolute, and the tests apply it alike to pixel positions, colour factors and
// texture coordinates.
inline constexpr float kTolerance = 1e-3f;

inline std::string fixturePath(const std::string& name) {
    return std::string(MIRVALDEX_SOURCE_DIR) + "/tests/engine/fixtures/skeleton/" + name;
}

// A file that cannot be opened gives an empty string, so a missing fixture shows up as the
// parser's error, not as a read error.
inline std::string readText(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

inline std::string readFixture(const std::string& name) {
    return readText(fixturePath(name));
}

// A function that returns a value cannot use ASSERT_TRUE, so a failed parse is recorded and null
// comes back; callers must check the pointer before they use it.
inline std::shared_ptr<const mv::skeleton::SkeletonData> loadSkeleton(const std::string& name) {
    mv::skeleton::SkeletonParseResult result = mv::skeleton::parseSkeleton(readFixture(name));
    EXPECT_TRUE(result.data) << name << ": " << result.error;
    return result.data;
}

// The named armature, or the first one; it must exist.
inline mv::skeleton::Armature buildArmature(const std::shared_ptr<const mv::skeleton::SkeletonData>& data,
                                            const std::string& name = "") {
    // The data must not be null here, and at(0) throws when the file holds no armature.
    const mv::skeleton::ArmatureData* armature = name.empty() ? &data->armatures.at(0) : data->armature(name);
    EXPECT_NE(armature, nullptr) << name;
    // After a failed lookup the test continues with a default-constructed armature instead of
    // dereferencing null.
    return armature ? mv::skeleton::Armature(data, *armature, armature->skin("")) : mv::skeleton::Armature();
}

inline void expectMatrix(const mv::skeleton::Affine2D& actual, const mv::skeleton::Affine2D& expected,
                         const std::string& what) {
    // The trace adds the label to a failure of any of the six comparisons below.
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.a, expected.a, kTolerance);
    EXPECT_NEAR(actual.b, expected.b, kTolerance);
    EXPECT_NEAR(actual.c, expected.c, kTolerance);
    EXPECT_NEAR(actual.d, expected.d, kTolerance);
    EXPECT_NEAR(actual.tx, expected.tx, kTolerance);
    EXPECT_NEAR(actual.ty, expected.ty, kTolerance);
}

}  // namespace skeleton_test
