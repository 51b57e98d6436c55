// The application's run: options, the data folder, director, launch, loop.
#include "engine/Application.h"

#include <string>

#include "core/Platform.h"
#include "core/PlatformServices.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Language.h"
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
    if (needsDataFolderAlone() && !Files::holdWritablePath()) {
        sayAnotherCopyPlays(options);
        return 3;
    }
    options.context = contextAttributes();
    Director* director = Director::getInstance();
    if (!director->init(options)) {
        platform::reportCannotStart();
        return 1;
    }
    director->setLifecycleHandlers([this] { applicationDidEnterBackground(); },
                                   [this] { applicationWillEnterForeground(); });
    director->yieldToEventLoop();  // the launch in tasks of its own
    bool launched = applicationDidFinishLaunching();
    if (!launched) {
        platform::reportCannotStart();
    }
    int status = launched ? director->run() : 1;
    director->setLifecycleHandlers(nullptr, nullptr);
    director->shutdown();
    return status;
}

// A copy started from an icon has no terminal for the line, hence the box too, in words for whoever
// clicked; `--lang` is heeded here already, since the director that would set it never starts.
void Application::sayAnotherCopyPlays(const DirectorOptions& options) const {
    logError("another %s is already playing with the data folder %s", options.title.c_str(),
             Files::writablePath().c_str());
    if (!options.language.empty()) {
        Language::setOverride(options.language);
    }
    std::string notice = anotherCopyNotice(Language::device());
    if (!notice.empty()) {
        Platform::showMessage(options, notice);
    }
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
