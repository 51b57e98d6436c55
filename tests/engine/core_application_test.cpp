// The application's run: options, launch, the loop to its frame limit, the screenshot, exit status.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine_test_support.h"

namespace mv {
namespace {

class CountingApplication : public Application {
public:
    explicit CountingApplication(bool launches) : launches_(launches) {}
    bool applicationDidFinishLaunching() override {
        Director::getInstance()->runWithScene(Scene::create());
        return launches_;
    }
    bool launches_;
};

TEST(ApplicationTest, RunsTheFramesAskedForAndSavesTheScreenshot) {
    setLogQuiet(true);
    std::string shot = engine_test::scratchFolder() + "application.png";
    std::filesystem::remove(shot);
    const char* argv[] = {"app",          "--headless", "--frames",     "3",
                          "--frame-time", "0.02",       "--screenshot", shot.c_str()};
    CountingApplication app(true);
    EXPECT_EQ(app.run(static_cast<int>(std::size(argv)), argv), 0);
    EXPECT_TRUE(std::filesystem::exists(shot));
    EXPECT_FALSE(Director::getInstance()->isInitialised());
}

TEST(ApplicationTest, ExitStatusTellsABadOptionAndAFailedLaunch) {
    setLogQuiet(true);
    const char* bad[] = {"app", "--frames"};
    EXPECT_EQ(CountingApplication(true).run(2, bad), 2);
    const char* good[] = {"app", "--headless", "--frames", "1"};
    EXPECT_EQ(CountingApplication(false).run(4, good), 1);
}

}  // namespace
}  // namespace mv
