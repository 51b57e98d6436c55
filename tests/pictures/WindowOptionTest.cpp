// The picture tools' window: --window WIDTHxHEIGHT taken out of the command line, and a landscape
// window shown as the game shows it, a 480 x 640 portrait area between bands.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/Director.h"
#include "engine/Log.h"
#include "support/CommandLine.h"
#include "tools/shots/Shots.h"
#include "tools/shots/WindowOption.h"

namespace {

// Runs shots::takeWindowOption on made-up command lines and records what it changed: the window
// size in the settings and the arguments that remain. take() begins from shots::driverSettings(),
// so a call without the option shows the default size. The last test skips the command line, sets
// a landscape size directly and checks the view that applyGameView() gives a driver.
struct Taken {
    bool ok;
    std::vector<std::string> left;  // the arguments after the tool's name
    int width;
    int height;
};

Taken take(std::vector<std::string> arguments) {
    CommandLine line(std::move(arguments));
    int argc = line.argc();
    char** argv = line.argv();
    mv::HeadlessDriver::Settings settings = shots::driverSettings();
    // Changes argc, argv and settings in place, so all three are read after the call.
    const bool ok = shots::takeWindowOption(argc, argv, settings, "screens");
    Taken taken{ok, {}, settings.windowWidth, settings.windowHeight};
    for (int i = 1; i < argc; ++i) {
        taken.left.emplace_back(argv[i]);
    }
    // C programs may rely on argv[argc] being null, and this has to hold again after arguments are
    // taken out.
    EXPECT_EQ(argv[argc], nullptr) << "the arguments end with a null";
    return taken;
}

TEST(WindowOption, TakesTheSizeOutAndLeavesTheOtherArguments) {
    Taken none = take({"screens", "out"});
    EXPECT_TRUE(none.ok);
    EXPECT_EQ(none.left, std::vector<std::string>{"out"});
    EXPECT_EQ(none.width, 480);
    EXPECT_EQ(none.height, 800);

    // The option is tried before and after the folder, as its place must not matter.
    for (const auto& arguments : {std::vector<std::string>{"screens", "--window", "1280x720", "out"},
                                  std::vector<std::string>{"screens", "out", "--window", "1280x720"}}) {
        Taken wide = take(arguments);
        EXPECT_TRUE(wide.ok);
        EXPECT_EQ(wide.left, std::vector<std::string>{"out"});
        EXPECT_EQ(wide.width, 1280);
        EXPECT_EQ(wide.height, 720);
    }
}

TEST(WindowOption, RefusesWhatIsNoSize) {
    // Each value breaks the form in one way: a missing part, a zero or negative side, text after
    // the size, a space, a side too large, or no number at all.
    for (const char* value :
         {"1280", "1280x", "x720", "0x720", "1280x-1", "1280x720x", "1280 x720", "99999x720", "big"}) {
        SCOPED_TRACE(value);
        EXPECT_FALSE(take({"screens", "--window", value, "out"}).ok);
    }
    // The option as the last argument, with no value to read after it.
    EXPECT_FALSE(take({"screens", "--window"}).ok);
}

TEST(WindowOption, ALandscapeWindowShowsTheGamesPortraitArea) {
    mv::setLogQuiet(true);
    mv::HeadlessDriver::Settings settings = shots::driverSettings();
    settings.renderer = mv::RendererKind::Recording;
    settings.windowWidth = 1280;
    settings.windowHeight = 720;
    mv::HeadlessDriver driver(settings);
    ASSERT_TRUE(shots::applyGameView(driver, "screens"));
    // 480 x 640 is 3:4. The largest such area in 1280 x 720 pixels is 540 x 720, which leaves 740
    // pixels of width for the bands.
    EXPECT_EQ(driver.director().getVisibleSize(), (mv::Size{480.0f, 640.0f}));
    EXPECT_TRUE(driver.director().getViewLayout().isLetterboxed());
}

}  // namespace
