// Helpers shared by the core_ and render_ tests: one float tolerance, test images made on the fly,
// and a recording driver with an empty scene.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/Files.h"
#include "engine/HeadlessDriver.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/RecordingRenderer.h"
#include "engine/Scene.h"
#include "support/TempFolder.h"

namespace engine_test {

inline constexpr float kTolerance = 1e-3f;

inline void expectNear(mv::Point actual, mv::Point expected, const std::string& what = "") {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
}

// A folder of its own for each test process (ctest runs cases side by side), removed at exit.
inline std::string scratchFolder() {
    static const TempFolder folder("mirvaldex-engine-");
    return folder.path();
}

// A PNG of one colour, `width` x `height` pixels, written once; its absolute path.
inline std::string solidImage(const std::string& name, int width, int height, mv::Color4B color) {
    std::string path = scratchFolder() + name + ".png";
    mv::Image image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = color.r;
        image.pixels[i + 1] = color.g;
        image.pixels[i + 2] = color.b;
        image.pixels[i + 3] = color.a;
    }
    EXPECT_TRUE(image.savePng(path));
    return path;
}

inline std::string testFont() {
    return "/usr/share/fonts/truetype/andika/Andika-Regular.ttf";
}

// A recording driver showing an empty scene, logs quiet.
class RecordingSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        mv::setLogQuiet(true);
        ASSERT_TRUE(driver_.ok());
        scene_ = mv::Scene::create();
        driver_.show(scene_);
    }
    [[nodiscard]] const std::vector<mv::RecordedCommand>& frame() const {
        return driver_.recording()->frame();
    }

    mv::HeadlessDriver driver_{{mv::RendererKind::Recording}};
    mv::Scene* scene_ = nullptr;
};

}  // namespace engine_test
