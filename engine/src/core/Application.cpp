// The application's run: options, director, launch, loop.
#include "engine/Application.h"

#include <string>

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Log.h"

namespace mv {

int Application::run(int argc, const char* const* argv) {
    DirectorOptions options;
    std::string error;
    if (!DirectorOptions::parse(argc, argv, options, error)) {
        logError("%s; %s (--help explains them)", error.c_str(), DirectorOptions::usage());
        return 2;
    }
    // Progress that could not be kept where the user asked is said before any window opens.
    if (!Files::useChosenWritablePath(options.data)) {
        return 2;
    }
    options.context = contextAttributes();
    Director* director = Director::getInstance();
    if (!director->init(options)) {
        return 1;
    }
    director->setLifecycleHandlers([this] { applicationDidEnterBackground(); },
                                   [this] { applicationWillEnterForeground(); });
    int status = applicationDidFinishLaunching() ? director->run() : 1;
    director->setLifecycleHandlers(nullptr, nullptr);
    director->shutdown();
    return status;
}

void Application::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
    Audio::instance().pauseAll();
}

void Application::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
    Audio::instance().resumeAll();
}

}  // namespace mv
