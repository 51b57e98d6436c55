// mirvaldex: the game in a portrait window, or headless for tests and screenshots.
#include <cstdio>
#include <string>

#include "app/AppDelegate.h"
#include "engine/DirectorOptions.h"
#include "state/Languages.h"

namespace {

// The languages come from the game's table, so that a row added there is offered here.
std::string help() {
    // The front row of the table is the one the help names as the language for any other system
    // language, so reordering the rows changes this text. The table must hold at least one row,
    // since front() on an empty container is undefined.
    const LanguageRow& fallback = languageTable().front();
    // Neighbouring literals are joined by the compiler, so a plus sign is needed only around the
    // two values taken from the table. The sizes, defaults and exit codes are typed in by hand: a
    // change to the design size of 480 x 800 or the lowest height of 640 (480 / 640 is the 3:4
    // named here) must be repeated in this text.
    return "Usage: mirvaldex [OPTION]...\n"
           "A game that teaches children to read and set the time on clocks.\n"
           "With no options it opens a 480 x 800 portrait window and plays.\n"
           "\n"
           "  --width N           window width in pixels (default 480)\n"
           "  --height N          window height in pixels (default 800); the view keeps its width\n"
           "                      of 480 design units and shows more or less height; a window\n"
           "                      wider than 3:4 shows a centred portrait area of 480 x 640\n"
           "  --fullscreen        fill the screen (a landscape screen shows the portrait area)\n"
           "  --lang CODE         the game's language: " +
           spokenLanguages() +
           "\n"
           "                      (default: the system's language; any other has " +
           fallback.name +
           ")\n"
           "  --data DIR          folder of the saved progress (default: the per-user data folder)\n"
           "  --resources DIR     folder of img/ sound/ fonts/ anim/ res/ (default: found beside\n"
           "                      the program)\n"
           "  --headless          no visible window (SDL's offscreen driver)\n"
           "  --frame-time S      advance each frame by S seconds instead of the real clock\n"
           "  --frames N          stop after N frames (default 0: no limit)\n"
           "  --screenshot FILE   save the last frame as a PNG when the run stops\n"
           "  --help              show this help and exit\n"
           "\n"
           "Mouse: the finger. Escape or Backspace: back (ends the game on the main menu).\n"
           "Tab, Shift+Tab, arrows: move the focus; Enter or Space: press it. On a clock to set,\n"
           "Up and Down turn the minutes (Shift: by five), Left and Right the hours. Switch\n"
           "scanning (one key) is turned on in the journal.\n"
           "\n"
           "Environment:\n"
           "  MIRVALDEX_DATA       folder of the saved progress, when --data is not given\n"
           "  MIRVALDEX_RESOURCES  resource folder, when --resources is not given\n"
           "  MIRVALDEX_LANG       language, when --lang is not given\n"
           "  LC_ALL, LC_MESSAGES, LANG\n"
           "                       language, when those name none: the first of these, in this order,\n"
           "                       set to a locale other than C or POSIX; then the system's locale\n"
           "  SDL_VIDEODRIVER      SDL's video driver (--headless picks offscreen unless this is set)\n"
           "  SDL_AUDIODRIVER      SDL's sound driver (--headless picks dummy unless this is set)\n"
           "An empty MIRVALDEX_ variable counts as unset.\n"
           "\n"
           "Exit status: 0 when the game ends normally; 1 when it cannot start (no display, resources\n"
           "missing) or save the screenshot; 2 for a wrong option or a data folder that cannot be\n"
           "written; 3 when another Mirvaldex is already playing with the same data folder.\n";
}

}  // namespace

int main(int argc, char** argv) {
    // Asked before the delegate exists, so a request for help never reaches run() and ends with
    // status 0.
    if (mv::DirectorOptions::asksForHelp(argc, argv)) {
        // The temporary string lives until the call returns, which keeps its c_str() valid. fputs
        // adds no line break, so the text brings its own last one.
        std::fputs(help().c_str(), stdout);
        return 0;
    }
    AppDelegate app;
    // What run() returns becomes the process's exit status unchanged, so the codes listed in the
    // help have to match it. The delegate is destroyed only after that value is known.
    return app.run(argc, argv);
}
