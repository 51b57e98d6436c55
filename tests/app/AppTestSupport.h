// What the shell's tests share: a headless driver at a chosen window height, a state store over a fresh
// data folder seeded from the shipped levels, routes that record where a scene went, and taps on nodes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/DirectorOptions.h"
#include "engine/HeadlessDriver.h"
#include "engine/Node.h"

namespace app_test {

inline constexpr float kTolerance = 1e-3f;

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens the driver with a 480-pixel-wide window of `height` pixels, so the visible height is that.
    void startDriver(int height = 800, mv::RendererKind renderer = mv::RendererKind::Recording);
    // Routes that only note where they lead, as "main", "levels 1", "lesson 0 3", "lesson free",
    // "garden final", "garden 0 4", "journal", "end".
    void recordRoutes();

    mv::HeadlessDriver& driver() { return *driver_; }
    [[nodiscard]] mv::Node* find(const std::string& path) const;
    // Taps the middle of the node as it stands on screen.
    void tap(const mv::Node* node);
    [[nodiscard]] std::string lastVisit() const { return visits_.empty() ? "" : visits_.back(); }

    std::string dataFolder_;
    std::unique_ptr<mv::HeadlessDriver> driver_;
    std::vector<std::string> visits_;
};

// The point of the node's anchor in world coordinates.
mv::Point worldPosition(const mv::Node* node);

}  // namespace app_test
