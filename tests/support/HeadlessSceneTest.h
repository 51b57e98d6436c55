// The fixture every scene test builds on: a data folder of the test's own (its settings file there too),
// the shipped resources, English, the voice on, and a headless driver with a state store loaded from
// that folder (seeded from the shipped levels), plus taps on nodes and routes that note where a scene
// went.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/DirectorOptions.h"
#include "engine/HeadlessDriver.h"
#include "engine/Node.h"
#include "support/TempFolder.h"

namespace test_support {

inline constexpr float kTolerance = 1e-3f;

// The point of the node's anchor in world coordinates.
mv::Point worldPosition(const mv::Node* node);

// Routes that only note where they lead, as "main", "levels 1", "lesson 0 3", "lesson free",
// "garden final", "garden 0 4", "journal", "end".
void recordRoutes(std::vector<std::string>& visits);

class HeadlessSceneTest : public ::testing::Test {
protected:
    // Each test's data folder is named `folderPrefix` and a random number.
    explicit HeadlessSceneTest(std::string folderPrefix) : folderPrefix_(std::move(folderPrefix)) {}

    void SetUp() override;
    void TearDown() override;

    // Opens the driver with a 480-pixel-wide window of `height` pixels, set up as the game sets its
    // view, so the visible height is that (never below the game's lowest), and loads the store from the
    // test's folder. Without `drawFrames` only screenshots draw.
    void startDriver(int height = 800, mv::RendererKind renderer = mv::RendererKind::Recording,
                     bool drawFrames = true);
    // The same with a window of any shape: a wide one shows the game's portrait play area between bands.
    void startDriverInWindow(int width, int height, mv::RendererKind renderer = mv::RendererKind::Recording,
                             bool drawFrames = true);

    mv::HeadlessDriver& driver() { return *driver_; }
    [[nodiscard]] mv::Node* find(const std::string& path) const { return driver_->find(path); }
    // Taps the middle of the node as it stands on screen.
    void tap(const mv::Node* node);

    std::string dataFolder_;
    std::unique_ptr<mv::HeadlessDriver> driver_;

private:
    std::string folderPrefix_;
    std::unique_ptr<TempFolder> folder_;
};

}  // namespace test_support
