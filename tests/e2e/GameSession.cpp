// The game on the headless driver.
#include "GameSession.h"

#include <cmath>
#include <filesystem>
#include <random>

#include "app/AppDelegate.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Language.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "state/DataHolder.h"

namespace e2e {

// Runs the game frame by frame on simulated time. The constructor only stores its arguments;
// launch must succeed before layer, step or tap, which use driver_ without a check. step counts
// the frames it runs in frames_, and advance and waitUntil measure time in those frames, not by
// the machine's clock.
GameSession::GameSession(std::string dataFolder, const Settings& settings)
    : dataFolder_(std::move(dataFolder)), settings_(settings) {}

GameSession::~GameSession() {
    driver_.reset();
    DataHolder::destroyInstance();
}

bool GameSession::launch() {
    mv::setLogQuiet(true);
    mv::Files::setResourceRoot(MIRVALDEX_TEST_RESOURCES);
    mv::Files::setWritablePath(dataFolder_);
    mv::Language::setOverride("en");
    mv::HeadlessDriver::Settings driverSettings;
    driverSettings.renderer = settings_.renderer;
    driverSettings.windowHeight = settings_.windowHeight;
    frameTime_ = driverSettings.frameTime;
    driver_ = std::make_unique<mv::HeadlessDriver>(driverSettings);
    if (!driver_->ok()) {
        return false;
    }
    AppDelegate delegate;
    if (!delegate.applicationDidFinishLaunching()) {
        return false;
    }
    // The launch seeds both generators with the clock; the run is repeatable from the settings' seed.
    mv::Random::seed(settings_.seed);
    mv::Random::seed48(static_cast<long>(settings_.seed));
    step();
    return true;
}

bool GameSession::relaunch() {
    driver_.reset();
    // Without this the new launch would find the old store still in memory instead of starting
    // from the data folder. frames_ is not reset, so seconds() runs on across launches.
    DataHolder::destroyInstance();
    return launch();
}

mv::Node* GameSession::layer() const {
    mv::Director& director = driver_->director();
    mv::Scene* scene = director.getRunningScene();
    if (!scene || director.isInTransition() || scene->getChildren().empty()) {
        return nullptr;
    }
    return scene->getChildren().front();
}

void GameSession::step(int frames) {
    driver_->step(frames);
    frames_ += frames;
}

void GameSession::advance(float seconds) {
    // Rounds up to whole frames; the small subtraction absorbs float error. At 1/60 s a frame,
    // 0.1f gives about 6.00000009, which would otherwise become 7 frames instead of 6.
    step(static_cast<int>(std::ceil(seconds / frameTime_ - 1e-6)));
}

bool GameSession::waitUntil(const std::function<bool()>& ready, float limit) {
    long last = frames_ + static_cast<long>(limit / frameTime_);
    // The condition is asked before the first step and again after the last, so one that already
    // holds costs no frame and one met on the final frame still counts.
    while (!ready()) {
        if (frames_ >= last) {
            return false;
        }
        step();
    }
    return true;
}

void GameSession::tap(const mv::Node* node) {
    tap(worldPosition(node));
}

void GameSession::tap(mv::Point world) {
    driver_->tap(world);
    step();
}

bool GameSession::onScreen(const mv::Node* node) const {
    mv::Point at = worldPosition(node);
    mv::Size visible = driver_->director().getVisibleSize();
    return node->isVisibleInTree() && at.x >= 0.0f && at.y >= 0.0f && at.x <= visible.width &&
           at.y <= visible.height;
}

mv::Point worldPosition(const mv::Node* node) {
    // A position is relative to the parent, so the parent converts it; without a parent it is
    // taken as world coordinates.
    return node->getParent() ? node->getParent()->convertToWorldSpace(node->getPosition())
                             : node->getPosition();
}

std::string freshFolder(const std::string& stem) {
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(std::random_device{}()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder.string() + "/";
}

}  // namespace e2e
