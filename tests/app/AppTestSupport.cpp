// The shell's test fixture.
#include "AppTestSupport.h"

#include <filesystem>

#include "engine/Files.h"
#include "engine/Language.h"
#include "engine/Log.h"
#include "garden/SceneFlow.h"
#include "state/DataHolder.h"

namespace app_test {

// Prepares the folder, the paths, the language and the routes, but makes no driver: a test calls
// startDriver itself and so picks the height and the renderer.
void SceneTest::SetUp() {
    mv::setLogQuiet(true);
    auto folder = std::filesystem::temp_directory_path() /
                  ("mirvaldex_app_tests_" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // A run that broke off before TearDown leaves its folder behind, and a state file in it would
    // be loaded as if this test had saved it.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The slash at the end matters, because tests append file names straight to this string.
    dataFolder_ = folder.string() + "/";
    mv::Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
    mv::Files::setWritablePath(dataFolder_);
    mv::Language::setOverride("en");
    recordRoutes();
}

// The driver goes before the store that its scenes read, and the folder goes last, once neither is
// left to use it.
void SceneTest::TearDown() {
    driver_.reset();
    DataHolder::destroyInstance();
    mv::Language::setOverride("");
    std::filesystem::remove_all(dataFolder_);
}

void SceneTest::startDriver(int height, mv::RendererKind renderer) {
    mv::HeadlessDriver::Settings settings;
    settings.renderer = renderer;
    settings.windowHeight = height;
    driver_ = std::make_unique<mv::HeadlessDriver>(settings);
    // A failed ASSERT returns from this function alone, so the calling test goes on and must not
    // count on a driver.
    ASSERT_TRUE(driver_->ok());
    // The store reads the folders when it is made, after the driver set them up.
    DataHolder::destroyInstance();
    ASSERT_TRUE(DataHolder::getInstance()->loadState());
}

void SceneTest::recordRoutes() {
    SceneFlow::install({
        .mainMenu = [this] { visits_.push_back("main"); },
        .levelMenu = [this](int block) { visits_.push_back("levels " + std::to_string(block)); },
        .lesson =
            [this](LevelDescription* description) {
                // A null description stands for free play; block 1, level 3 is noted as "lesson 1
                // 3".
                visits_.push_back(description ? "lesson " + std::to_string(description->block) + " " +
                                                    std::to_string(description->level)
                                              : "lesson free");
            },
        .garden =
            [this](bool final, int block, int level) {
                visits_.push_back(final ? "garden final"
                                        : "garden " + std::to_string(block) + " " + std::to_string(level));
            },
        .journal = [this] { visits_.push_back("journal"); },
        .endGame = [this] { visits_.push_back("end"); },
    });
}

mv::Node* SceneTest::find(const std::string& path) const {
    return driver_->find(path);
}

void SceneTest::tap(const mv::Node* node) {
    ASSERT_NE(node, nullptr);
    driver_->tap(worldPosition(node));
}

mv::Point worldPosition(const mv::Node* node) {
    // A node's position is in its parent's space, so the parent converts it. Without a parent it
    // is already in world units.
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                             : node->getPosition();
}

}  // namespace app_test
