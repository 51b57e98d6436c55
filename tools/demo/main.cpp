// The engine demo: `engine_demo --headless --frames 90 --screenshot demo.png` renders it to a file.
#include <string>

#include "engine/Application.h"
#include "engine/Director.h"
#include "engine/DirectorOptions.h"
#include "tools/demo/DemoScene.h"
#include "tools/usage/Usage.h"

namespace {

// Sets up the director and starts the first round once the application has launched.
class DemoApplication : public mv::Application {
public:
    bool applicationDidFinishLaunching() override {
        mv::Director* director = mv::Director::getInstance();
        director->setAnimationInterval(1.0 / 60.0);
        // Resolution and scale are set before the scene is created, because createDemoScene places
        // its nodes by the director's visible size.
        director->setDesignResolution({480.0f, 800.0f});
        director->setContentScaleFactor(2.0f);
        director->runWithScene(demo::createDemoScene());
        return true;
    }
};

}  // namespace

int main(int argc, char** argv) {
    const std::string usage =
        std::string("usage: engine_demo [OPTION]...\nPlays the engine's demo scene.\n") +
        mv::DirectorOptions::usage() + "\n";
    // A request for help is dealt with before the application object exists, so it ends with
    // status 0 without starting the engine's run.
    if (tools::answeredHelp(argc, argv, usage.c_str())) {
        return 0;
    }
    return DemoApplication().run(argc, argv);
}
