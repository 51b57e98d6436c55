// The shared scene fixture.
#include "support/HeadlessSceneTest.h"

#include "app/view/GameView.h"
#include "engine/Files.h"
#include "engine/Language.h"
#include "engine/Log.h"
#include "garden/SceneFlow.h"
#include "state/DataHolder.h"
#include "state/LevelDescription.h"
#include "state/Settings.h"
#include "state/Voice.h"

namespace test_support {

// Runs the game's scenes without a window. SetUp prepares a data folder and points the engine at
// it, the test then starts a driver, which also loads the state store, and TearDown takes
// everything down again. Much of this state is global, so what one test leaves behind would reach
// the next. Taps go through worldPosition, which converts from the parent's space, or takes the
// position as it is for a node without a parent.
mv::Point worldPosition(const mv::Node* node) {
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                             : node->getPosition();
}

// The routes keep a reference to `visits`, so the vector must live for as long as a scene may
// still follow one.
void recordRoutes(std::vector<std::string>& visits) {
    SceneFlow::install({
        .mainMenu = [&visits] { visits.push_back("main"); },
        .levelMenu = [&visits](int block) { visits.push_back("levels " + std::to_string(block)); },
        .lesson =
            [&visits](LevelDescription* description) {
                // A lesson without a description is the free one.
                visits.push_back(description ? "lesson " + std::to_string(description->block) + " " +
                                                   std::to_string(description->level)
                                             : "lesson free");
            },
        .garden =
            [&visits](bool final, int block, int level) {
                visits.push_back(final ? "garden final"
                                       : "garden " + std::to_string(block) + " " + std::to_string(level));
            },
        .journal = [&visits] { visits.push_back("journal"); },
        .endGame = [&visits] { visits.push_back("end"); },
    });
}

void HeadlessSceneTest::SetUp() {
    mv::setLogQuiet(true);
    folder_ = std::make_unique<TempFolder>(folderPrefix_);
    dataFolder_ = folder_->path();
    mv::Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
    mv::Files::setWritablePath(dataFolder_);
    mv::Language::setOverride("en");
}

void HeadlessSceneTest::TearDown() {
    // The driver goes before the store and the settings its scenes may use, and the folder last of
    // all.
    driver_.reset();
    DataHolder::destroyInstance();
    // The next test has a data folder of its own, and hears the voice as a first launch does.
    Settings::destroyInstance();
    Voice::instance().setEnabled(true);
    // Drops the routes of recordRoutes, whose vector may have ended with the test's body.
    SceneFlow::install({});
    mv::Language::setOverride("");
    folder_.reset();
}

void HeadlessSceneTest::startDriver(int height, mv::RendererKind renderer, bool drawFrames) {
    startDriverInWindow(480, height, renderer, drawFrames);
}

void HeadlessSceneTest::startDriverInWindow(int width, int height, mv::RendererKind renderer,
                                            bool drawFrames) {
    driver_.reset();  // the director serves one driver at a time
    mv::HeadlessDriver::Settings settings;
    settings.renderer = renderer;
    settings.windowWidth = width;
    settings.windowHeight = height;
    settings.drawFrames = drawFrames;
    driver_ = std::make_unique<mv::HeadlessDriver>(settings);
    // A failed assertion leaves this method alone; the calling test goes on unless it checks for
    // the failure itself.
    ASSERT_TRUE(driver_->ok()) << "no headless director";
    GameView::applyTo(driver_->director());
    // The store reads the folders when it is made, after the driver set them up.
    DataHolder::destroyInstance();
    ASSERT_TRUE(DataHolder::getInstance()->loadState());
}

void HeadlessSceneTest::tap(const mv::Node* node) {
    // find() may have come back empty-handed; this reports it before worldPosition would follow a
    // null pointer.
    ASSERT_NE(node, nullptr);
    driver_->tap(worldPosition(node));
}

}  // namespace test_support
